// The rules of a guild's names that the founding form and the settings check before anything is sent: a name's
// length in UTF-16 code units between the table's bounds, and a short name of exactly three ASCII letters or
// digits. Each refusal names the text the player is shown.
#pragma once

#include <cstddef>
#include <string>

namespace GuildNameRules {

enum class Refusal {
    none,
    nameEmpty,
    nameTooShort,
    nameTooLong,
    shortNameLength,
    shortNameCharacters,
};

// The length of a UTF-8 text in UTF-16 code units: a character outside the basic multilingual plane counts two.
// A malformed byte counts as one unit, so that no text reads shorter than it looks.
std::size_t utf16Length(const std::string& utf8);
// A short name's refusal: not exactly three bytes (an accented letter alone is two), or a byte that is no ASCII
// letter or digit.
Refusal checkShortName(const std::string& shortName);
// The founding form's refusal, tested in this order: the name empty, shorter than `minLength`, longer than
// `maxLength` (both in code units), then the short name.
Refusal checkFounding(const std::string& name, const std::string& shortName, int minLength, int maxLength);
// The text key of a refusal; empty for none. The two length texts of the name carry one "%d".
const char* refusalText(Refusal refusal);

}  // namespace GuildNameRules
