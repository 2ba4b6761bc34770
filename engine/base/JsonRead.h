// The one way the client parses JSON. Answers and files may come from anyone, so the parser keeps its nesting on
// the heap: no depth, however great, can exhaust the thread's stack.
#pragma once

#include <rapidjson/document.h>

#include <string_view>

namespace engine {

// True when the text is one JSON value and nothing more; otherwise the document holds the parse error.
bool readJson(rapidjson::Document& document, std::string_view text);

}  // namespace engine
