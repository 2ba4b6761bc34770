// The local server's talents over a real socket: which levels a learning request gets (the next level of each type,
// within the points, with either condition of the talent's first level held exactly), a skill's cooldown, and the
// reset's price in goods or gold.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "PlayerServerTest.h"
#include "server/SampleServer.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;

// A reset costs one of this item, or kResetGold gold when the player holds none.
constexpr std::uint32_t kResetItem = 103060;
constexpr std::uint32_t kResetGold = 500;

class TalentFeatureTest : public PlayerServerTest {
protected:
    void SetUp() override {
        PlayerServerTest::SetUp();
        // A known start: type 1101 at level 1, type 1102 at level 1, three points left and two used.
        change([](MsgProto::MsgS2CAckRoleInfo& player) {
            // A talent id is its type times 100 plus the level, and the player holds one row per
            // type, so 110101 is type 1101 at level 1.
            auto& talent = *player.mutable_m_city()->mutable_m_talent();
            talent.clear_m_talents();
            for (const std::uint32_t id : {110101u, 110201u}) talent.add_m_talents()->set_m_tid(id);
            talent.set_m_point(3);
            talent.set_m_point_used(2);
        });
    }
    Frames learn(const std::vector<std::uint32_t>& ids) {
        MsgProto::MsgC2SReqUpdateTalent request;
        for (const auto id : ids) request.add_m_tid(id);
        send(request);
        return drain();
    }
    // m_types and m_values run in parallel, so the type at index i says how to read the value at
    // i. The order sent and any repeats are kept, since the cases compare the exact sequence
    // learned.
    static std::vector<std::uint32_t> learned(const Frames& frames) {
        std::vector<std::uint32_t> ids;
        for (const auto& update : all<Update>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) {
                if (update.m_types(i) == Update::E_talent) {
                    ids.push_back(parsed<MsgProto::TalentInfo>(update.m_values(i)).m_tid());
                }
            }
        }
        return ids;
    }
    // Hides the base's held(item), which the reset test therefore calls by its full name. A set,
    // as the order of the rows does not matter here.
    std::set<std::uint32_t> held() const {
        std::set<std::uint32_t> ids;
        const auto player = snapshot();
        for (const auto& one : player.m_city().m_talent().m_talents()) ids.insert(one.m_tid());
        return ids;
    }
    void change(const std::function<void(MsgProto::MsgS2CAckRoleInfo&)>& edit) {
        // Writes the state past the request handling, under the server's lock until the edit
        // returns, so the edit sees and leaves a whole player.
        const auto lock = m_server->lock();
        edit(*m_server->state().player);
    }
};

TEST_F(TalentFeatureTest, LearningTakesTheNextLevelsWithinThePointsAndStopsAtTheFirstRefusal) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> learned;
        std::vector<std::uint32_t> errors;
    };
    // Points go from 3 to 2 with the first case, stay there through the refusals, and the last
    // case takes them to 1 and then 0. There 110202 has its condition met by 110201, so it is the
    // points that refuse it, and the two levels before it are kept.
    const Case cases[] = {
        // 1103 asks for 110102 or 110201: only the second is held.
        {"either condition", {110301}, {110301}, {}},
        {"a level skipped", {110203}, {}, {Error::E_Talent_Pre}},
        {"a level already held", {110101}, {}, {Error::E_Talent_Pre}},
        {"no such row", {999901}, {}, {Error::E_Talent_Pre}},
        // 1202 asks for 120101, which is not held.
        {"a condition missing", {120201}, {}, {Error::E_Talent_Pre}},
        {"one after another, past the points", {110102, 110103, 110202}, {110102, 110103}, {Error::E_Talent_Point}},
    };
    // The cases run in order on one player.
    for (const auto& one : cases) {
        const auto frames = learn(one.ids);
        EXPECT_EQ(learned(frames), one.learned) << one.what;
        EXPECT_EQ(errors(frames), one.errors) << one.what;
    }
    const auto talent = snapshot().m_city().m_talent();
    EXPECT_EQ(talent.m_point(), 0U);
    EXPECT_EQ(talent.m_point_used(), 5U);
    // A learned level replaces the one below it: 110103 stands where 110101 stood, not beside it.
    EXPECT_EQ(held(), (std::set<std::uint32_t>{110103, 110201, 110301}));
}

TEST_F(TalentFeatureTest, TheUpdateTellsEachLevelThenThePointsLeftAndUsed) {
    const auto frames = learn({110102, 110103});
    // updates() keeps one value for each type, so the two E_talent entries cannot both be read
    // from it; learned() reads the levels from the frames instead.
    const auto pairs = updates(frames);
    ASSERT_TRUE(pairs.count(Update::E_talentpoint) && pairs.count(Update::E_talentpoint_use));
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_talentpoint)), 1U);
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_talentpoint_use)), 4U);
    EXPECT_EQ(learned(frames), (std::vector<std::uint32_t>{110102, 110103}));
}

TEST_F(TalentFeatureTest, AnOwnedReadySkillStartsItsCooldownOnce) {
    MsgProto::MsgC2SReqUseTalentSkill use;
    use.set_m_sid(4011);
    use.set_m_target_cid(0);
    send(use);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Talent_Pre}) << "no talent grants it yet";

    change([](MsgProto::MsgS2CAckRoleInfo& player) {
        player.mutable_m_city()->mutable_m_talent()->add_m_talents()->set_m_tid(130301);
    });
    send(use);
    const auto pairs = updates(drain());
    ASSERT_TRUE(pairs.count(Update::E_talentskill));
    const auto skill = parsed<MsgProto::RoleTalentSkill>(pairs.at(Update::E_talentskill));
    EXPECT_EQ(skill.m_sid(), 4011U);
    EXPECT_EQ(skill.m_cd().m_leftsecond(), 1800U);

    // A use during the cooldown gets no answer at all, not even an error.
    send(use);
    EXPECT_TRUE(drain().empty()) << "still cooling down";
    // Exactly the cooldown's length on the test's clock: the skill is ready at second 1800, not
    // one later.
    m_seconds = m_seconds.load() + 1800;
    send(use);
    EXPECT_TRUE(updates(drain()).count(Update::E_talentskill)) << "ready again";
}

TEST_F(TalentFeatureTest, AResetTakesTheItemElseTheGoldAndGivesEveryPointBack) {
    const auto reset = [&] {
        send(MsgProto::MsgC2SReqRefreshTalentPoint{});
        return drain();
    };
    // 499 gold and no item: one short, so the reset is refused and both talents are kept.
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_role()->set_m_gold(kResetGold - 1); });
    EXPECT_EQ(errors(reset()), std::vector<std::uint32_t>{Error::E_Talent_Reset_Gold_Less});
    EXPECT_EQ(held().size(), 2U);

    give(kResetItem, 1);
    auto pairs = updates(reset());
    ASSERT_TRUE(pairs.count(Update::E_talentAll));
    const auto all = parsed<MsgProto::RoleTalent>(pairs.at(Update::E_talentAll));
    EXPECT_EQ(all.m_talents_size(), 0);
    EXPECT_EQ(all.m_point(), 5U);
    EXPECT_EQ(all.m_point_used(), 0U);
    EXPECT_EQ(PlayerServerTest::held(kResetItem), 0U);
    EXPECT_EQ(snapshot().m_role().m_gold(), kResetGold - 1) << "the item pays";

    // 507 less 500 leaves 7. No talents are held by now and no item is left, yet the reset is
    // served and charged all the same.
    change([](MsgProto::MsgS2CAckRoleInfo& player) { player.mutable_m_role()->set_m_gold(kResetGold + 7); });
    pairs = updates(reset());
    EXPECT_TRUE(pairs.count(Update::E_talentAll));
    EXPECT_EQ(snapshot().m_role().m_gold(), 7U);
}

}  // namespace
