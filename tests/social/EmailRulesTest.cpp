// The mail screens' rules: a local mail's text with its parameters filled in order, line breaks, and which of the
// selected mails each manage button sends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "social/screens/EmailRules.h"

namespace {

using Mail = DataStruct::EmailInfo;

// A text table of its own: a key it lacks gives the key back.
const std::map<std::string, std::string> kTexts = {
    {"body.test", "Welcome to %s, %s.\\nBring %s."},
    {"a_very_long_parameter_key.test", "Rim"},
    {"short.test", "a name longer than its key"},
    {"slot.test", "%s"},
    {"broken.test", "From\nthe rim"},
};
std::string lookUp(const std::string& key) {
    const auto it = kTexts.find(key);
    return it == kTexts.end() ? key : it->second;
}

TEST(EmailRules, ParametersFillTheSlotsInOrderWhateverTheirLength) {
    struct Case {
        std::string text;
        std::vector<std::string> params;
        std::string filled;
    };
    const Case cases[] = {
        {"to %s and %s", {"a_very_long_parameter_key.test", "short.test"}, "to Rim and a name longer than its key"},
        // A parameter that names no text stands as it is.
        {"place %s", {"7"}, "place 7"},
        // More parameters than slots, and more slots than parameters.
        {"%s", {"1", "2"}, "1"},
        {"%s-%s-%s", {"1"}, "1-%s-%s"},
        // An inserted "%s" is not filled again: the search goes on after it.
        {"%s then %s", {"slot.test", "2"}, "%s then 2"},
        {"no slot", {"1"}, "no slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EmailRules::fillParams(c.text, c.params, lookUp), c.filled);
    }
}

TEST(EmailRules, TheContentOfALocalMailIsItsTextFilledAndEveryMailBreaksItsLines) {
    Mail local;
    local.isLocal = true;
    local.content = "body.test";
    local.params = {"a_very_long_parameter_key.test", "Commander", "short.test"};
    EXPECT_EQ(EmailRules::content(local, lookUp), "Welcome to Rim, Commander.\nBring a name longer than its key.");
    Mail plain;
    plain.content = "One\\nTwo\\n";
    plain.params = {"ignored"};
    EXPECT_EQ(EmailRules::content(plain, lookUp), "One\nTwo\n");
    EXPECT_EQ(EmailRules::content(Mail{}, lookUp), "");
    EXPECT_EQ(EmailRules::breakLines("a\\\\nb"), "a\\\nb");
}

// A sender or a title with line breaks would spill out of its row of the list and over the detail's header: both
// screens draw it on one line, a run of breaks as one blank.
TEST(EmailRules, TitlesAndSenderNamesAreDrawnOnOneLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Rally\nat dawn", "Rally at dawn"},
        {"Lyra\r\nStone", "Lyra Stone"},
        {"\n\n\nLow\rTide\n", " Low Tide "},
        {"One line", "One line"},
        {"", ""},
    };
    for (const auto& [raw, shown] : cases) {
        SCOPED_TRACE(raw);
        Mail mail;
        mail.title = raw;
        mail.senderName = raw;
        EXPECT_EQ(EmailRules::title(mail, lookUp), shown);
        EXPECT_EQ(EmailRules::senderName(mail, lookUp), shown);
    }
    Mail local;
    local.isLocal = true;
    local.title = "broken.test";
    local.senderName = "broken.test";
    EXPECT_EQ(EmailRules::title(local, lookUp), "From the rim");
    EXPECT_EQ(EmailRules::senderName(local, lookUp), "From the rim");
}

TEST(EmailRules, TheButtonsSendOnlyTheMailsTheyConcern) {
    const auto mail = [](int id, int state, bool attached) {
        Mail made;
        made.mailId = id;
        made.state = state;
        if (attached) made.items.push_back({101001, 1});
        return made;
    };
    const std::vector<Mail> selected = {mail(1, Mail::ST_new, true), mail(2, Mail::ST_read, true),
                                        mail(3, Mail::ST_taken, true), mail(4, Mail::ST_new, false),
                                        mail(5, Mail::ST_read, false)};
    EXPECT_EQ(EmailRules::toCollect(selected), (std::vector<int>{1, 2}));
    EXPECT_EQ(EmailRules::toRead(selected), (std::vector<int>{1, 4}));
    bool heldBack = false;
    EXPECT_EQ(EmailRules::toDelete(selected, heldBack), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(heldBack);
    EXPECT_EQ(EmailRules::toDelete({mail(3, Mail::ST_taken, true)}, heldBack), (std::vector<int>{3}));
    EXPECT_FALSE(heldBack);
}

TEST(EmailRules, RedPointTagsAndTitlesOfTheMailTypes) {
    for (const auto& [type, tag, title] : {std::tuple{1, 8, "SystemName.Email"}, std::tuple{2, 9, "GuildName.Email"},
                                           std::tuple{3, 10, "EventName.Email"}}) {
        EXPECT_EQ(EmailRules::redPointTag(type), tag);
        EXPECT_EQ(EmailRules::mailTypeOfTag(tag), type);
        EXPECT_EQ(EmailRules::detailTitleKey(type), title);
    }
    EXPECT_EQ(EmailRules::redPointTag(0), 0);
    EXPECT_EQ(EmailRules::mailTypeOfTag(1), 0);
    EXPECT_EQ(EmailRules::detailTitleKey(4), "");
}

}  // namespace
