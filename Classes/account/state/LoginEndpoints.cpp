#include "account/state/LoginEndpoints.h"

#include <utility>

#include "social/state/TranslationEndpoint.h"

#ifndef VAXEL_LOGIN_URL
#define VAXEL_LOGIN_URL "http://127.0.0.1:8080/Login.php"
#endif
#ifndef VAXEL_UPDATE_URL
#define VAXEL_UPDATE_URL "http://127.0.0.1:8080/Download.php"
#endif

namespace {

struct Overrides {
    std::string login;
    std::string download;
    std::string translate;
};

Overrides& overrides() {
    static Overrides current;
    return current;
}

}  // namespace

namespace LoginEndpoints {

std::string loginUrl() {
    return overrides().login.empty() ? std::string(VAXEL_LOGIN_URL) : overrides().login;
}

std::string defaultDownloadUrl() {
    return overrides().download.empty() ? std::string(VAXEL_UPDATE_URL) : overrides().download;
}

std::string defaultTranslateUrl() {
    return overrides().translate.empty() ? TranslationEndpoint::defaultUrl() : overrides().translate;
}

void setLoginUrl(std::string url) {
    overrides().login = std::move(url);
}

void setDefaultDownloadUrl(std::string url) {
    overrides().download = std::move(url);
}

void setDefaultTranslateUrl(std::string url) {
    overrides().translate = std::move(url);
}

}  // namespace LoginEndpoints
