// Where the login flow sends its requests: the login endpoint, and the hot-update and translation endpoints used
// when the login answer names none. Each is a setting of the build that the desktop's options may replace.
#pragma once

#include <string>

namespace LoginEndpoints {

std::string loginUrl();
std::string defaultDownloadUrl();
std::string defaultTranslateUrl();

// An empty address restores the build's.
void setLoginUrl(std::string url);
void setDefaultDownloadUrl(std::string url);
void setDefaultTranslateUrl(std::string url);

}  // namespace LoginEndpoints
