// Opens a web page in the user's browser (the store page, the support site), without a shell in between.
#pragma once

#include <string_view>

namespace engine {

// Hands an http or https URL to xdg-open as its one argument. False, with a warning, for any other URL and for one
// with blanks or control characters; false when the opener cannot be started. Does not wait for the browser.
bool openUrl(std::string_view url);

}  // namespace engine
