// Where the chat translator sends its requests: the address the login answer gave, or the build's default. The
// login state plugs in its reader; until then the build's default is used.
#pragma once

#include <functional>
#include <string>

namespace TranslationEndpoint {

// The translation address of this build when the login answer names none.
std::string defaultUrl();

// The reader of the current address; an empty function restores the default.
void setUrlReader(std::function<std::string()> reader);
std::string url();

}  // namespace TranslationEndpoint
