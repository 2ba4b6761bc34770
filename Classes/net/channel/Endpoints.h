// The HTTP endpoints the client starts from: the login, the hot update and the chat translation. Their addresses
// are settings of the build; the desktop program may replace them from its command line before the launch. The
// login answer may name other update and translation addresses, which the login state keeps and which take
// precedence over these.
#pragma once

#include <string>

namespace Endpoints {

// The address in use: the program's replacement, else the build's setting.
std::string loginUrl();
std::string updateUrl();
std::string translateUrl();

// Replaces the build's address for the rest of the run; an empty text restores it. UI thread, before the launch.
void setLoginUrl(std::string url);
void setUpdateUrl(std::string url);
void setTranslateUrl(std::string url);

}  // namespace Endpoints
