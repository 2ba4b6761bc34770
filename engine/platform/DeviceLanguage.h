// The language of the device, for the first choice of the game's language and the target of chat translation.
#pragma once

#include <string_view>

namespace engine {

// Numbered as the game stores them; a language that is not listed is taken for English.
enum class Language : int {
    english = 0,
    chinese = 1,
    french = 2,
    italian = 3,
    german = 4,
    spanish = 5,
    dutch = 6,
    russian = 7,
    korean = 8,
    japanese = 9,
    portuguese = 11,
    norwegian = 13,
    polish = 14,
};

// Of a locale name such as "pt_BR.UTF-8", "zh-Hans" or "de"; English for "C", "POSIX" and unknown languages.
Language languageOfLocale(std::string_view locale);

// On the desktop, from the environment as gettext reads it: the first known entry of the list in LANGUAGE, else
// the first of LC_ALL, LC_MESSAGES and LANG that is set.
Language deviceLanguage();

}  // namespace engine
