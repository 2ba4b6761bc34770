// Copies the layouts and the shared styles, failing on any that the engine's loader would refuse: not well formed,
// an unknown element, attribute or value form, a style or include that does not exist, an include circle.
#pragma once

#include <filesystem>

namespace resbuild {

bool copyLayouts(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace resbuild
