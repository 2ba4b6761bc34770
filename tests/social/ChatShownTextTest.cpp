// How much of a received chat text and of its sender's name the screens show: the cut in characters and bytes, and
// the rows of both chat windows, whose height is that of the cut text however long the text that came.
#include <gtest/gtest.h>

#include <string>

#include "social/screens/ChatCells.h"
#include "social/state/ChatRecords.h"

namespace {

std::string repeated(const std::string& unit, std::size_t bytes) {
    std::string text;
    while (text.size() + unit.size() <= bytes) text += unit;
    return text;
}

TEST(ChatShownText, AReceivedTextIsCutToFourTimesWhatCanBeTypedInCharactersAndInBytes) {
    const std::string star = "\xe6\x98\x9f";  // three bytes, one character
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"a typed line stays whole", "meet at <P 12:34 >", "meet at <P 12:34 >"},
        {"at the bound it stays whole", std::string(480, 'a'), std::string(480, 'a')},
        {"one character more is cut", std::string(481, 'a'), std::string(480, 'a') + "..."},
        {"characters of three bytes count once", repeated(star, 481 * 3), repeated(star, 480 * 3) + "..."},
        {"each byte that is no UTF-8 is a character", std::string(65000, '\xFF'), std::string(480, '\xFF') + "..."},
        {"NUL bytes are characters too", std::string(65000, '\0'), std::string(480, '\0') + "..."},
        // One lead byte and a run of continuation bytes counts as one character: the bytes bound it.
        {"a character that never ends", "\xC3" + std::string(64999, '\x80'),
         "\xC3" + std::string(1919, '\x80') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared whole, reported by size: the texts run to thousands of bytes.
        const std::string shown = DataStruct::shownChatText(c.text);
        EXPECT_TRUE(shown == c.shown) << shown.size() << " bytes shown where " << c.shown.size() << " were due";
    }
}

TEST(ChatShownText, ASendersNameIsCutToFourTimesTheLongestNameInCharactersAndInBytes) {
    // A player's name has at most 16 characters; "(TAG)" before it is the guild's.
    const std::string longest = "(ABC)" + repeated("\xf0\x9f\x9a\x80", 16 * 4);
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"the longest name with its guild stays whole", longest, longest},
        {"at the bound it stays whole", std::string(4 * 16, 'W'), std::string(4 * 16, 'W')},
        {"one character more is cut", std::string(4 * 16 + 1, 'W'), std::string(4 * 16, 'W') + "..."},
        {"65,000 bytes that are no UTF-8", std::string(65000, '\xFF'), std::string(4 * 16, '\xFF') + "..."},
        {"a character that never ends", "\xC3" + std::string(64999, '\x80'),
         "\xC3" + std::string(4 * 4 * 16 - 1, '\x80') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = DataStruct::shownChatName(c.name);
        EXPECT_TRUE(shown == c.shown) << shown.size() << " bytes shown where " << c.shown.size() << " were due";
    }
}

TEST(ChatShownText, TheRowOfALongLineIsThatOfItsCutInBothWindows) {
    for (const ChatCells::Style* style : {&ChatCells::kChannelStyle, &ChatCells::kPrivateStyle}) {
        for (const std::string unit : {"\xFF", "W ", "<", "%s%n"}) {
            SCOPED_TRACE(unit);
            const std::string text = repeated(unit, 65000);
            const float height = ChatCells::rowHeight(*style, text, false, false);
            EXPECT_FLOAT_EQ(height, ChatCells::rowHeight(*style, DataStruct::shownChatText(text), false, false));
            EXPECT_GT(height, ChatCells::rowHeight(*style, unit, false, false)) << "the cut text still wraps";
        }
    }
}

}  // namespace
