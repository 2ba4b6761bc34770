// The names the local server takes for a player or a guild: a table of names at each rule's edge, with the error
// that refuses each (or none), for the tables' longest name of sixteen characters.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/Features.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;

// The length counts characters, not bytes: sixteen of the three-byte star make 48 bytes and pass,
// while seventeen plain letters make only 17 bytes and are refused.
constexpr std::size_t kMaxCharacters = 16;

// Appends the whole byte sequence each round, so a character of several bytes stays intact; the
// fill constructor of std::string repeats only a single char. A count of zero gives an empty
// string.
std::string times(std::size_t count, const std::string& piece) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// Each row pairs a name with the one error expected for it. Length is judged before form: a letter
// with 65,000 continuation bytes gives the length error, though its bytes are malformed too. With
// 63 such bytes the name is exactly 64 bytes long, within the cap, and so gets the error for its
// form. Fillers and variation selectors pass beside a letter but are refused when nothing visible
// stands with them.
TEST(NameRules, ANameIsWellFormedShortVisibleTextWithoutHiddenCharacters) {
    const std::string rocket = "\xF0\x9F\x9A\x80";  // four bytes
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // without the break, the "e" of "emirP" would become part of the escape before it.
    const struct {
        const char* what;
        // A std::string rather than a char pointer, so that the row with a NUL, built with its
        // length of 5, keeps the bytes after the NUL.
        std::string name;
        std::uint32_t error;
    } cases[] = {
        {"plain", "Vega Prime", Error::E_None},
        {"sixteen characters, three of two bytes", "V\xC3\xA9ga Pr\xC3\xAEme N\xC3\xB8rth", Error::E_None},
        {"sixteen Chinese characters", times(16, "\xE6\x98\x9F"), Error::E_None},
        {"sixteen of four bytes: the byte cap", times(16, rocket), Error::E_None},
        {"a filler between letters",
         "A\xE3\x85\xA4"
         "B",
         Error::E_None},
        {"a variation selector after a letter", "Vega\xEF\xB8\x8F", Error::E_None},
        {"a space inside", "A B", Error::E_None},

        {"empty", "", Error::E_Name_Len_Err},
        {"seventeen letters", std::string(17, 'a'), Error::E_Name_Len_Err},
        {"seventeen Chinese characters", times(17, "\xE6\x98\x9F"), Error::E_Name_Len_Err},
        {"seventeen of four bytes", times(17, rocket), Error::E_Name_Len_Err},
        {"one letter and 65,000 continuation bytes", "A" + std::string(65000, '\x80'), Error::E_Name_Len_Err},

        {"continuation bytes within the byte cap", "A" + std::string(63, '\x80'), Error::E_Name_Ilegal},
        {"a stray continuation byte", "\x80Vega", Error::E_Name_Ilegal},
        {"a lead byte cut short", "Vega\xC3", Error::E_Name_Ilegal},
        {"an overlong slash", "Ve\xC0\xAFga", Error::E_Name_Ilegal},
        {"an overlong of three bytes", "Ve\xE0\x80\xAFga", Error::E_Name_Ilegal},
        {"a surrogate", "Ve\xED\xA0\x80ga", Error::E_Name_Ilegal},
        {"past U+10FFFF", "Ve\xF4\x90\x80\x80ga", Error::E_Name_Ilegal},
        {"a byte no UTF-8 holds", "Ve\xFFga", Error::E_Name_Ilegal},

        {"a line feed", "Ve\nga", Error::E_Name_Ilegal},
        {"a NUL", std::string("Ve\0ga", 5), Error::E_Name_Ilegal},
        {"DEL", "Ve\x7Fga", Error::E_Name_Ilegal},
        {"the C1 next line", "Ve\xC2\x85ga", Error::E_Name_Ilegal},
        {"the C1 escape",
         "Ve\xC2\x9B"
         "2Jga",
         Error::E_Name_Ilegal},
        {"a right-to-left override",
         "Vega\xE2\x80\xAE"
         "emirP",
         Error::E_Name_Ilegal},
        {"a right-to-left mark", "Ve\xE2\x80\x8Fga", Error::E_Name_Ilegal},
        {"an isolate", "\xE2\x81\xA6Vega\xE2\x81\xA9", Error::E_Name_Ilegal},
        {"the Arabic letter mark", "Ve\xD8\x9Cga", Error::E_Name_Ilegal},
        {"a zero-width space", "Ve\xE2\x80\x8Bga", Error::E_Name_Ilegal},
        {"a zero-width joiner", "Ve\xE2\x80\x8Dga", Error::E_Name_Ilegal},
        {"a byte-order mark", "\xEF\xBB\xBFVega", Error::E_Name_Ilegal},
        {"a soft hyphen", "Ve\xC2\xADga", Error::E_Name_Ilegal},
        {"a tag character", "Vega\xF3\xA0\x81\x81", Error::E_Name_Ilegal},
        {"a line separator", "Ve\xE2\x80\xA8ga", Error::E_Name_Ilegal},
        {"a paragraph separator", "Ve\xE2\x80\xA9ga", Error::E_Name_Ilegal},

        {"a space in front", " Vega", Error::E_Name_Ilegal},
        {"a space behind", "Vega ", Error::E_Name_Ilegal},
        {"a no-break space behind", "Vega\xC2\xA0", Error::E_Name_Ilegal},
        {"an ideographic space in front", "\xE3\x80\x80Vega", Error::E_Name_Ilegal},
        {"an em space behind", "Vega\xE2\x80\x83", Error::E_Name_Ilegal},
        {"a hair space (U+200A), the last of its range, in front", "\xE2\x80\x8AVega", Error::E_Name_Ilegal},
        {"a hair space behind", "Vega\xE2\x80\x8A", Error::E_Name_Ilegal},
        {"only spaces", "   ", Error::E_Name_Ilegal},
        {"only Hangul fillers", times(3, "\xE3\x85\xA4"), Error::E_Name_Ilegal},
        {"only the half-width filler", "\xEF\xBE\xA0", Error::E_Name_Ilegal},
        {"only blank braille cells", times(2, "\xE2\xA0\x80"), Error::E_Name_Ilegal},
        {"only a combining grapheme joiner", "\xCD\x8F", Error::E_Name_Ilegal},
        {"only variation selectors", times(2, "\xEF\xB8\x8F"), Error::E_Name_Ilegal},
    };
    // EXPECT lets the loop go on after a mismatch, and the row's description names the failing
    // case, since many of the names hold bytes that don't print.
    for (const auto& c : cases) {
        EXPECT_EQ(sample::Names::refusal(c.name, kMaxCharacters), c.error) << c.what;
    }
    // The caps follow the tables' longest name.
    EXPECT_EQ(sample::Names::refusal("abcd", 3), Error::E_Name_Len_Err);
    // Three characters of four bytes are 12 bytes and still pass at a limit of 3, so the byte cap
    // leaves room for the widest UTF-8 characters.
    EXPECT_EQ(sample::Names::refusal(times(3, rocket), 3), Error::E_None);
    // Four bytes for each character: 16 * 4 = 64.
    EXPECT_EQ(sample::Names::maxBytes(kMaxCharacters), 64u);
}

}  // namespace
