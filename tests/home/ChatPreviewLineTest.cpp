// The chat preview's cut and the notice strip's queue order.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "home/screens/ChatPreviewLine.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "social/state/ChatProxy.h"
#include "social/state/ChatRecords.h"
#include "support/GameReset.h"

namespace {

// The tests check how much of a chat line the preview shows and how scrolling notices are ranked.
// A table of cases in this struct feeds normalContent directly, and a second test sends whole chat
// records through ChatProxy and fill and inspects the text elements built from them. The notice
// test needs no layer, since sortKeyOf computes its key from a kind and a time.
struct CutCase {
    const char* what;
    std::string name;
    std::string date;
    std::string text;
    std::string shown;
};

TEST(ChatPreviewLine, TheTextIsCutByCharactersOnABudgetOfBytes) {
    const std::string date = "12:00:00";  // 8 bytes
    // Name, date and text may take 80 bytes together: 4 + 8 + 68 just fits. Beyond that the text
    // keeps 77 - name - date characters, here 77 - 4 - 8 = 65, and gains three dots. A name of 90
    // bytes would make that number negative, so it counts as zero.
    const CutCase cases[] = {
        {"80 bytes in all fit", "Vega", date, std::string(68, 'a'), std::string(68, 'a')},
        {"81 bytes are cut to 77 - name - date", "Vega", date, std::string(69, 'a'), std::string(65, 'a') + "..."},
        // Three bytes a character: the budget counts bytes, the cut counts characters.
        {"multi-byte text", "Vega", date, "\xe6\x98\x9f" + std::string(70, 'b'),
         "\xe6\x98\x9f" + std::string(64, 'b') + "..."},
        {"a name and date that fill the budget leave only the dots", std::string(69, 'N'), date, "hi there", "..."},
        {"a name longer than the budget", std::string(90, 'N'), date, "x", "..."},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(ChatPreviewLine::normalContent(c.name, c.date, c.text), c.shown) << c.what;
    }
}

// Another player's line of 65,000 bytes shows no more than the chat shows of any received text.
TEST(ChatPreviewLine, ALongLineOfAnyKindShowsCut) {
    // ChatProxy is shared by the whole process, so the test starts from a reset game and resets
    // again at the end to leave no line behind.
    resetGame();
    const struct {
        const char* what;
        int messageType;
        int shareType;
    } kinds[] = {
        {"a greeting", DataStruct::ChatInfo::MK_share, DataStruct::ChatInfo::SHK_greeting},
        {"a normal line", DataStruct::ChatInfo::MK_normal, DataStruct::ChatInfo::SHK_none},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        DataStruct::ChatInfo info;
        info.id = 1;
        info.senderName = "Vega";
        // The byte 0xFF cannot occur in valid UTF-8, so cutting and counting must also cope with
        // text that does not decode.
        info.content = std::string(65000, '\xFF');
        info.messageType = kind.messageType;
        info.shareType = kind.shareType;
        auto chat = ChatProxy::getInstance();
        // Clearing first leaves the pushed record as the sole line, which is what the single child
        // expected below rests on.
        chat->clear();
        chat->worldChatInfos.push_back(info);
        const engine::Ref<engine::Panel> panel = engine::Panel::create();
        panel->setContentSize({400, 30});
        ChatPreviewLine::fill(*panel, 400);
        ASSERT_EQ(panel->getChildren().size(), 1u);
        const auto* line = dynamic_cast<const engine::RichText*>(panel->getChildren().front().get());
        ASSERT_NE(line, nullptr);
        for (const auto& element : line->getElements()) {
            // The extra 3 leaves room for the dots. The limit is checked on the elements one by
            // one, not on the line as a whole.
            EXPECT_LE(engine::utf8::length(element.text), DataStruct::kShownTextLength + 3);
        }
    }
    resetGame();
}

TEST(ScrollingNoticeOrder, KindComesFirstThenTheTimeOfDay) {
    std::tm local{};
    // Years count from 1900 and months from 0, so this is 1 June 2024. The -1 lets mktime work out
    // daylight saving, which keeps the hour at 10 in whatever zone the test runs.
    local.tm_year = 124;
    local.tm_mon = 5;
    local.tm_mday = 1;
    local.tm_hour = 10;
    local.tm_isdst = -1;
    const long long tenOClock = std::mktime(&local);
    // The key is kind * 1000000 plus the local time written as hhmmss. Kind 2 at 10:00:00 gives
    // 2100000, and 65 seconds later 10:01:05 gives 2100105.
    EXPECT_EQ(ScrollingNoticeLayer::sortKeyOf(2, tenOClock), 2 * 1000000 + 10 * 10000);
    EXPECT_EQ(ScrollingNoticeLayer::sortKeyOf(2, tenOClock + 65), 2 * 1000000 + 10 * 10000 + 105);
    // A later notice of one kind goes first; a higher kind always does.
    EXPECT_GT(ScrollingNoticeLayer::sortKeyOf(1, tenOClock + 5), ScrollingNoticeLayer::sortKeyOf(1, tenOClock));
    // 50000 seconds later is 23:53:20, so kind 1 reaches 1235320 and still stays below 2100000.
    // The time part ends at 235959 and cannot spill over into the kind.
    EXPECT_GT(ScrollingNoticeLayer::sortKeyOf(2, tenOClock), ScrollingNoticeLayer::sortKeyOf(1, tenOClock + 50000));
}

}  // namespace
