// What a player's or a guild's name may be on the local server. A name is shown on other players' screens and
// travels in many answers (the login's snapshot among them), so it must be text that draws as what it reads and
// stays small: valid UTF-8, within the character and byte caps, without control, direction or other format
// characters, not blank at an end and not made only of characters that draw nothing.
#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "server/Features.h"

namespace sample {

namespace {

using Error = MsgProto::MsgS2CNotifyError;

struct Range {
    char32_t first;
    char32_t last;
};

bool inRanges(char32_t code, std::initializer_list<Range> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const Range& range) { return code >= range.first && code <= range.last; });
}

// C0 controls, DEL and the C1 controls.
bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Format characters (the direction marks, embeddings, overrides and isolates among them, the zero-width
// characters, the tags) and the line and paragraph separators: none of them shows as itself, and some reorder or
// hide the text round them.
bool isFormatOrSeparator(char32_t code) {
    return inRanges(code,
                    {{0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
                     {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
                     {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
                     {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
                     {0xE0020, 0xE007F}});
}

// The spaces (controls aside, which are refused anyway).
bool isSpace(char32_t code) {
    return inRanges(code, {{0x0020, 0x0020},
                           {0x00A0, 0x00A0},
                           {0x1680, 0x1680},
                           {0x2000, 0x200A},
                           {0x2028, 0x2029},
                           {0x202F, 0x202F},
                           {0x205F, 0x205F},
                           {0x3000, 0x3000}});
}

// Characters that draw nothing: the spaces, the fillers that stand for an empty letter, the blank braille cell,
// and the characters that are ignored when text is drawn (joiners, variation selectors and the like).
bool isInvisible(char32_t code) {
    return isSpace(code) || isFormatOrSeparator(code) ||
           inRanges(code, {{0x034F, 0x034F},
                           {0x115F, 0x1160},
                           {0x17B4, 0x17B5},
                           {0x180B, 0x180F},
                           {0x2800, 0x2800},
                           {0x3164, 0x3164},
                           {0xFE00, 0xFE0F},
                           {0xFFA0, 0xFFA0},
                           {0xFFF0, 0xFFF8},
                           {0xE0000, 0xE0FFF}});
}

// The code points of well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF), or nothing.
std::optional<std::vector<char32_t>> decode(const std::string& text) {
    std::vector<char32_t> codes;
    codes.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t code = 0;
        // The range the second byte must lie in keeps out overlong forms, surrogates and code points past the last.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            codes.push_back(lead);
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return std::nullopt;
        }
        if (text.size() - at < length) return std::nullopt;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(code);
        at += length;
    }
    return codes;
}

}  // namespace

std::size_t Names::maxBytes(std::size_t maxCharacters) {
    return maxCharacters * kMaxBytesPerCharacter;
}

std::uint32_t Names::refusal(const std::string& name, std::size_t maxCharacters) {
    // The byte cap comes first, so that no work grows with what was sent.
    if (name.empty() || name.size() > maxBytes(maxCharacters)) return Error::E_Name_Len_Err;
    const auto codes = decode(name);
    if (!codes) return Error::E_Name_Ilegal;
    if (codes->size() > maxCharacters) return Error::E_Name_Len_Err;
    const bool hidden = std::any_of(codes->begin(), codes->end(),
                                    [](char32_t code) { return isControl(code) || isFormatOrSeparator(code); });
    const bool blankEnd = isSpace(codes->front()) || isSpace(codes->back());
    const bool allInvisible = std::all_of(codes->begin(), codes->end(), isInvisible);
    if (hidden || blankEnd || allInvisible) return Error::E_Name_Ilegal;
    return Error::E_None;
}

}  // namespace sample
