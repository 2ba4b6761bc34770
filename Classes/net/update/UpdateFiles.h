// The names that hot update keeps for itself in the update folder, the check that a name handed in by a server
// may be used as a plain file name there, and the file digest the downloads are verified with.
#pragma once

#include <string>
#include <string_view>

namespace UpdateFiles {

// The update folder's own state, beside the resources it installs.
inline constexpr std::string_view kVersionFile = "version.pb";
inline constexpr std::string_view kDownloadFile = "download.pb";
inline constexpr std::string_view kSubDownloadFile = "sub_download.pb";
// The folder the main downloads arrive in, and the list of them kept there.
inline constexpr std::string_view kTempFolder = "temp";
inline constexpr std::string_view kDownloadListFile = "download.json";

// True for one of the names above (compared without case, for file systems that ignore it).
bool isReservedName(std::string_view name);

// True when a server-given name can be joined to a folder as one file in it: not empty, not "." or "..", without
// a separator ('/' or '\\') or a control byte, and not a reserved name.
bool isSafeFileName(std::string_view name);

// The MD5 digest of the file's bytes as 32 lowercase hexadecimal digits, read in pieces; empty when the file
// cannot be opened or read.
std::string fileMd5(const std::string& path);

// True for 32 hexadecimal digits, the only digest form the update endpoint gives.
bool isMd5Text(std::string_view text);

}  // namespace UpdateFiles
