#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A terminal acts on C0 and C1 controls, and a line break would forge a line of the log; words in any script, and
// the printable punctuation of URLs and file names, are shown as they stand.
TEST(Log, OutsideTextShowsItsControlsEscapedAndEverythingElseAsItStands) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"http://h/a b.zip?x=1&y=%1B", "http://h/a b.zip?x=1&y=%1B"},
        {"data/星图/ü.png", "data/星图/ü.png"},
        {"", ""},
        {"a\x1b]0;owned\x07z", "a\\x1b]0;owned\\x07z"},
        {"one\nwarning: forged\r", "one\\x0awarning: forged\\x0d"},
        {std::string("nul\0tab\t", 8), "nul\\x00tab\\x09"},
        {"del\x7f", "del\\x7f"},
        // CSI as a code point, and as a lone byte that is no UTF-8.
        {"\xc2\x9bK", "\\xc2\\x9bK"},
        {"\x9bK", "\\x9bK"},
        // An overlong form of ESC, a cut sequence, a surrogate: none is UTF-8, each byte is shown.
        {"\xc0\x9b", "\\xc0\\x9b"},
        {"end\xe6\x98", "end\\xe6\\x98"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        // The last code point stays; the first one beyond it does not.
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(escapeForLog(text), shown) << shown;
}

}  // namespace
