/*
 * Chooses the translation address anew at each call, so a change in what the reader returns takes
 * effect with the next request.
 */
#include "social/state/TranslationEndpoint.h"

#include <utility>

#ifndef VAXEL_TRANSLATE_URL
#define VAXEL_TRANSLATE_URL "http://127.0.0.1:8080/translate"
#endif

namespace {

std::function<std::string()>& reader() {
    static std::function<std::string()> current;
    return current;
}

}  // namespace

namespace TranslationEndpoint {

std::string defaultUrl() {
    return VAXEL_TRANSLATE_URL;
}

void setUrlReader(std::function<std::string()> urlReader) {
    reader() = std::move(urlReader);
}

std::string url() {
    // An unset reader must not be called, and an empty address from a set one also leads to the
    // default.
    if (reader()) {
        std::string address = reader()();
        if (!address.empty()) return address;
    }
    return defaultUrl();
}

}  // namespace TranslationEndpoint
