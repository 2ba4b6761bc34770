/*
 * Checks guild names and short names before they are sent, and turns a refusal into a text key.
 * Names are measured in UTF-16 units, short names in bytes. checkFounding runs the name tests
 * first and ends in checkShortName, so only the first problem found is reported.
 */
#include "guild/screens/GuildNameRules.h"

#include "core/util/StringUtils.h"

namespace GuildNameRules {

namespace {

constexpr std::size_t kShortNameBytes = 3;

// The bytes a UTF-8 sequence takes from its lead byte; 0 for a byte that cannot lead one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms; F5 and above would pass
    // the last Unicode code point.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        bool whole = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Only one byte is skipped, so the rest is read afresh: a text ending in E2 82, a
        // three-byte sequence cut short, counts two units.
        if (!whole) {
            ++units;
            ++i;
            continue;
        }
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

Refusal checkShortName(const std::string& shortName) {
    if (shortName.size() != kShortNameBytes) return Refusal::shortNameLength;
    if (!Utils::checkStr(shortName, true, true, true)) return Refusal::shortNameCharacters;
    return Refusal::none;
}

Refusal checkFounding(const std::string& name, const std::string& shortName, int minLength, int maxLength) {
    const std::size_t length = utf16Length(name);
    if (length == 0) return Refusal::nameEmpty;
    // A bound of 0 or less is switched off, which also keeps a negative number from turning into a
    // huge unsigned one.
    if (minLength > 0 && length < static_cast<std::size_t>(minLength)) return Refusal::nameTooShort;
    if (maxLength > 0 && length > static_cast<std::size_t>(maxLength)) return Refusal::nameTooLong;
    return checkShortName(shortName);
}

const char* refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::nameEmpty: return "GuildNameEmpty.Guild";
        case Refusal::nameTooShort: return "GuildNameLimitMin.Guild";
        case Refusal::nameTooLong: return "GuildNameLimitMax.Guild";
        case Refusal::shortNameLength: return "GuildShortNameLen.Guild";
        case Refusal::shortNameCharacters: return "GuildInvalidShortName.Guild";
        case Refusal::none: break;
    }
    return "";
}

}  // namespace GuildNameRules
