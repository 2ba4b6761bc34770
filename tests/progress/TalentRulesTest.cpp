// The talent screens' rules over a few talent rows and the player's talents: ids, levels held, the unlock rule's
// missing conditions (one exact level), the levels one request learns, the bonus texts and the pages of the codes.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/tables/talent.pb.h>

#include "config/rows/TalentItem.h"
#include "progress/StateFixture.h"
#include "progress/screens/TalentRules.h"
#include "progress/screens/TalentUpPopupLayer.h"

namespace {

using progress_test::ProgressStateTest;

class TalentRulesTest : public ProgressStateTest {
protected:
    void SetUp() override {
        ProgressStateTest::SetUp();
        // Type 11 has five levels and 13 two; 12 asks for 11 at level 2 or 13 at level 1, 14 for 11 at level 1 alone
        // and 15 for 13 at level 2 alone.
        for (int level = 1; level <= 5; ++level) add(11, level, 0, 0);
        add(13, 1, 0, 0);
        add(13, 2, 0, 0);
        add(12, 1, TalentRules::talentId(11, 2), TalentRules::talentId(13, 1));
        add(14, 1, TalentRules::talentId(11, 1), 0);
        add(15, 1, 0, TalentRules::talentId(13, 2));
    }
    static void add(int type, int level, int one, int two) {
        TableProto::talent record;
        record.set_m_talentid(static_cast<unsigned>(TalentRules::talentId(type, level)));
        record.set_m_talenttype(static_cast<unsigned>(type));
        record.set_m_talentlevel(static_cast<unsigned>(level));
        record.set_m_conditionid1(static_cast<unsigned>(one));
        record.set_m_conditionid2(static_cast<unsigned>(two));
        ItemManager::getInstance()->insertItem(Item::IT_talent, std::make_unique<TalentItem>(record), false);
    }
    static void hold(std::initializer_list<int> ids) {
        auto& talents = RoleProxy::getInstance()->m_roleInfo.m_talent.m_talents;
        talents.clear();
        for (const int id : ids) talents[id].m_talentId = static_cast<std::uint32_t>(id);
    }
    static std::vector<int> missing(int type) {
        return TalentRules::missingConditions(*TalentRules::displayedRow(type));
    }
};

TEST_F(TalentRulesTest, IdsLevelsAndTheRowShown) {
    EXPECT_EQ(TalentRules::talentId(101, 3), 10103);
    EXPECT_EQ(TalentRules::talentId(1101, 1), 110101);
    hold({});
    EXPECT_EQ(TalentRules::currentLevel(11), 0);
    EXPECT_EQ(TalentRules::displayedRow(11)->m_TalentLevel, 1);
    EXPECT_EQ(TalentRules::maxLevel(11), 5);
    hold({1103});
    EXPECT_EQ(TalentRules::currentLevel(11), 3);
    EXPECT_EQ(TalentRules::displayedRow(11)->m_TalentLevel, 3);
    // A level past the fifth is never looked up: the type shows as not held.
    hold({1106});
    EXPECT_EQ(TalentRules::ownedId(11), 0);
}

TEST_F(TalentRulesTest, ATalentIsLockedOnlyByTheConditionsThatAreNotMetExactly) {
    struct Case {
        const char* what;
        std::initializer_list<int> held;
        int type;
        std::vector<int> missing;
    };
    const Case cases[] = {
        {"no conditions", {}, 11, {}},
        {"two, neither met", {}, 12, {1102, 1301}},
        {"two, the first met", {1102}, 12, {}},
        {"two, the second met", {1301}, 12, {}},
        {"a higher level does not meet a condition", {1103, 1302}, 12, {1102, 1301}},
        {"the first alone, unmet", {}, 14, {1101}},
        {"the first alone, met", {1101}, 14, {}},
        {"the second alone, unmet", {1301}, 15, {1302}},
        {"the second alone, met", {1302}, 15, {}},
    };
    for (const auto& one : cases) {
        hold(one.held);
        EXPECT_EQ(missing(one.type), one.missing) << one.what;
    }
}

TEST_F(TalentRulesTest, OneRequestLearnsTheNextLevelOrAsManyAsThePointsAllow) {
    struct Case {
        int current;
        int points;
        bool most;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {2, 2, true, {1103, 1104}}, {2, 7, true, {1103, 1104, 1105}},
        {2, 7, false, {1103}},      {0, 1, true, {1101}},
        {2, 0, true, {}},           {2, 0, false, {}},
        {5, 3, true, {}},           {5, 3, false, {}},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(TalentRules::levelsToLearn(11, one.current, 5, one.points, one.most), one.ids)
            << one.current << " " << one.points << " " << one.most;
    }
}

TEST_F(TalentRulesTest, TheRequestGoesOutWithTheIdsInOrder) {
    TalentUpPopupLayer::sendAddTalentProtoMsg({1103, 1104});
    const auto sent = sentRequests<MsgProto::MsgC2SReqUpdateTalent>();
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_EQ(sent[0]->m_tid_size(), 2);
    EXPECT_EQ(sent[0]->m_tid(0), 1103U);
    EXPECT_EQ(sent[0]->m_tid(1), 1104U);
}

TEST_F(TalentRulesTest, ValuesPagesAndTheScrollToACell) {
    EXPECT_EQ(TalentRules::valueText(250, true), "2.5%");
    EXPECT_EQ(TalentRules::valueText(250, false), "250");
    EXPECT_EQ(TalentRules::valueText(0, true), "0.0%");
    const std::pair<int, int> pages[] = {{3, 0}, {2, 1}, {4, 2}, {5, 3}, {1, 0}, {0, 0}, {6, 0}};
    for (const auto& [owner, page] : pages) EXPECT_EQ(TalentRules::pageOfOwner(owner), page) << owner;
    EXPECT_STREQ(TalentRules::pageLayout(2), "csd/TalentLayer_vanguard.csb");
    EXPECT_STREQ(TalentRules::pageTitle(2), "commander.talent");
    EXPECT_STREQ(TalentRules::pageTitle(3), "vanguard.talent");
    // A view 600 high over a content 1400 high: a cell at 1000 (100 high) is brought to the top; one near the top
    // cannot scroll past the content's top.
    EXPECT_FLOAT_EQ(TalentRules::scrollToCell(600, 1000, 100), -500);
    EXPECT_FLOAT_EQ(TalentRules::scrollToCell(600, 300, 100), 0);
}

}  // namespace
