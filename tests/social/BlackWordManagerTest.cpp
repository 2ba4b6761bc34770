// The blocked-word filter over the blocked-word table: English with folded capitals and blanks inside words,
// Chinese byte for byte, the longest word on a path, and the converter that masks every received chat text.
#include <gtest/gtest.h>

#include "Protocol/MsgStruct.pb.h"
#include "Protocol/tables/blwords.pb.h"
#include "config/ItemManager.h"
#include "config/rows/BlackWordItem.h"
#include "social/state/BlackWordManager.h"
#include "social/state/ChatConverters.h"
#include "social/state/ChatRecords.h"

namespace {

class WordFilter : public testing::Test {
protected:
    void TearDown() override {
        ItemManager::getInstance()->removeAllItem();
        BlackWordManager::getInstance()->reloadBlackWord();
    }

    static void load(const std::vector<std::string>& words) {
        ItemManager::getInstance()->removeAllItem();
        int id = 1;
        for (const auto& word : words) {
            TableProto::blwords record;
            record.set_m_id(static_cast<unsigned>(id++));
            record.set_m_des(word);
            ItemManager::getInstance()->insertItem(Item::IT_blwords, std::make_unique<BlackWordItem>(record), false);
        }
        BlackWordManager::getInstance()->reloadBlackWord();
    }

    static std::string mask(std::string text, char with = '#') {
        BlackWordManager::getInstance()->replaceBlackWord(text, with);
        return text;
    }
};

TEST_F(WordFilter, MasksEveryMatchInPlace) {
    struct Case {
        std::vector<std::string> words;
        std::string text;
        std::string masked;
    };
    const std::vector<Case> cases{
        {{"abc"}, "xABCy", "x###y"},
        {{"abc"}, "a b c", "#####"},
        {{"abc"}, "ab", "ab"},
        {{"abc"}, " abc", " ###"},
        {{"ab", "abcd"}, "abcde", "####e"},
        {{"ab", "abcd"}, "abcx", "##cx"},
        {{"x"}, "xxx", "xxx"},               // one-byte words never mask
        {{"SPAM"}, "sPaMspam", "########"},  // capitals fold both ways, matches run on
        {{"a b"}, "cab", "c##"},             // blanks inside a table word are ignored
        {{"abc"}, "   ", "   "},
        {{"Ä"}, "ä", "ä"},  // no folding beyond ASCII
        // Chinese: bytes compared as they are, every byte of a match masked.
        {{"傻瓜"}, "你是傻瓜吗", "你是######吗"},
        {{"傻瓜"}, "傻 瓜", "#######"},
        {{"傻瓜"}, "傻子", "傻子"},
    };
    for (const auto& c : cases) {
        load(c.words);
        EXPECT_EQ(mask(c.text), c.masked) << c.text;
    }
}

TEST_F(WordFilter, AnEmptyTrieMatchesNothingAndReloadingReplacesIt) {
    load({});
    EXPECT_EQ(mask("abc"), "abc");
    load({"abc"});
    load({"xyz"});
    EXPECT_EQ(mask("abc xyz"), "abc ###");
}

TEST_F(WordFilter, ReceivedChatTextsArriveMasked) {
    load({"darn", "坏蛋"});
    MsgProto::TalkNode node;
    node.set_m_info("DARN you, 坏蛋!");
    node.set_m_name("darn");  // only the text is filtered
    DataStruct::ChatInfo info;
    Utils::initializeChatInfo(info, node);
    EXPECT_EQ(info.content, "**** you, ******!");
    EXPECT_EQ(info.senderName, "darn");
}

}  // namespace
