// Looks at a file where a full path says it is, never through the resource search path (where a shipped file of
// the same name would answer) and never through a link (which could point out of the update folder).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace LocalFiles {

// A regular file, not a link, at the path.
bool isFileAt(const std::string& path);
// Its size; nothing when there is no regular file at the path.
std::optional<std::uint64_t> sizeAt(const std::string& path);

}  // namespace LocalFiles
