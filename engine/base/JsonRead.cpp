/*
 * Parses JSON text by pointer and length, so it needs no terminator.
 */
#include "engine/base/JsonRead.h"

namespace engine {

bool readJson(rapidjson::Document& document, std::string_view text) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !document.HasParseError();
}

}  // namespace engine
