/*
 * Each getter decides at call time between the text its setter stored and the macro the build must
 * define, without which compilation stops.
 */
#include "net/channel/Endpoints.h"

#include <utility>

#if !defined(VAXEL_LOGIN_URL) || !defined(VAXEL_UPDATE_URL) || !defined(VAXEL_TRANSLATE_URL)
#error "the build sets the endpoints (VAXEL_LOGIN_URL, VAXEL_UPDATE_URL, VAXEL_TRANSLATE_URL)"
#endif

namespace {

struct Replacements {
    std::string login;
    std::string update;
    std::string translate;
};

// Built on the first call, so a setter that runs during static initialisation still finds it
// ready.
Replacements& replacements() {
    static Replacements urls;
    return urls;
}

std::string orDefault(const std::string& replacement, const char* built) {
    // Empty counts as unset: after setLoginUrl(""), loginUrl() gives VAXEL_LOGIN_URL again.
    return replacement.empty() ? std::string(built) : replacement;
}

}  // namespace

namespace Endpoints {

std::string loginUrl() {
    return orDefault(replacements().login, VAXEL_LOGIN_URL);
}

std::string updateUrl() {
    return orDefault(replacements().update, VAXEL_UPDATE_URL);
}

std::string translateUrl() {
    return orDefault(replacements().translate, VAXEL_TRANSLATE_URL);
}

void setLoginUrl(std::string url) {
    replacements().login = std::move(url);
}

void setUpdateUrl(std::string url) {
    replacements().update = std::move(url);
}

void setTranslateUrl(std::string url) {
    replacements().translate = std::move(url);
}

}  // namespace Endpoints
