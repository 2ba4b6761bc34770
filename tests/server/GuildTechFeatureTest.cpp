// The guild technology on the local server: the login's technology, contributions with their costs, crits and
// cooldown, the cooldown bought off, the recommendation and the level-up.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <optional>

#include "PlayerServerTest.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Error = MsgProto::MsgS2CNotifyError;

// Drives guild technology requests through the player server fixture and checks both sides of
// each: the frames told to the client and the state the server holds. The helpers that touch the
// state take the server's lock themselves, so a test need not hold it when calling them.
class GuildTechFeatureTest : public PlayerServerTest {
protected:
    static constexpr std::uint32_t kEconomyRow = 102;

    // Sends one contribution and returns the frames drained after it, so a test can look for the
    // answer, the errors and the guild update in the same batch. The row defaults to the one the
    // economy line stands at.
    Frames contribute(MsgProto::EResType type, std::uint32_t techId = kEconomyRow) {
        MsgProto::MsgC2SReqGuildTechContribi request;
        request.set_m_res_type(type);
        request.set_m_res(1);
        request.set_m_techid(techId);
        send(request);
        return drain();
    }
    // The technology nodes the guild updates among the frames told, one at a time.
    static std::vector<MsgProto::GuildTechNode> nodes(const Frames& frames) {
        // An update carries two parallel lists: the kind at index i says how to parse the bytes at
        // index i. Entries of other kinds are passed over, since their bytes hold other messages.
        std::vector<MsgProto::GuildTechNode> found;
        for (const auto& update : all<GuildUpdate>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) {
                if (update.m_types(i) == GuildUpdate::get_guild_tech_one) {
                    found.push_back(parsed<MsgProto::GuildTechNode>(update.m_values(i)));
                }
            }
        }
        return found;
    }
    // Returns a copy made while the lock is held, so the caller can read it after the lock is
    // gone. The type has to be one of the nodes held.
    MsgProto::GuildTechNode node(std::uint32_t type) const {
        const auto held = m_server->lock();
        return m_server->state().guild->tech.nodes.at(type);
    }
    // Writes the progress straight into the server's state: nothing is sent to the client, and
    // neither the node's row nor its lock flag changes. It saves a test from contributing many
    // times to reach a threshold.
    void setProgress(std::uint32_t type, std::uint32_t hp) {
        const auto held = m_server->lock();
        m_server->state().guild->tech.nodes.at(type).set_m_hp(hp);
    }
    MsgProto::RoleGuildTechInfo record() const { return snapshot().m_city().m_guildtech(); }
};

TEST_F(GuildTechFeatureTest, TheLoginTellsEveryLineWithEconomyRecommendedAndTheOthersNotLearned) {
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto frames = drain();
    const auto role = all<MsgProto::MsgS2CAckRoleInfo>(frames);
    ASSERT_EQ(role.size(), 1u);
    EXPECT_EQ(role[0].m_city().m_guildtech().m_guild_contrib(), sample::GuildTech::kPlayerContribution);
    const auto guild = all<GuildUpdate>(frames);
    ASSERT_EQ(guild.size(), 1u);
    const auto& update = guild[0];
    // The login's guild update holds several kinds of data, so the technology is looked up by its
    // kind. The position found then serves as the index into the values.
    const auto kind = std::find(update.m_types().begin(), update.m_types().end(), GuildUpdate::get_guild_tech_all);
    ASSERT_NE(kind, update.m_types().end());
    const auto tech = parsed<MsgProto::GuildTech>(update.m_values(static_cast<int>(kind - update.m_types().begin())));
    // The recommendation is told as the line's type, 1, not as a row id such as 102.
    EXPECT_EQ(tech.m_recommend_tableid(), 1u);
    ASSERT_EQ(tech.m_nodes_size(), 6);
    for (const auto& one : tech.m_nodes()) {
        SCOPED_TRACE(one.m_tableid());
        if (one.m_tableid() / 100 == 1) {
            EXPECT_EQ(one.m_tableid(), kEconomyRow);
            EXPECT_FALSE(one.m_is_lv0_lock());
            EXPECT_EQ(one.m_hp(), sample::GuildTech::kRecommendedProgress);
        } else {
            // A line not learned yet is told as its level 1 row with the lock flag set, so the row
            // id alone does not tell it from a line that has reached level 1.
            EXPECT_EQ(one.m_tableid() % 100, 1u);
            EXPECT_TRUE(one.m_is_lv0_lock());
            EXPECT_EQ(one.m_hp(), 0u);
        }
    }
}

// Sends four contributions without moving the clock, so each cooldown adds to the one before and
// all are measured from kStart. The steps depend on their order: the crit falls on the third, and
// gold comes last to show that it still goes through while resources are locked.
TEST_F(GuildTechFeatureTest, ContributionsTakeTheirCostCritEveryThirdAndLockResourcesPastAnHour) {
    const auto before = snapshot().m_city();
    struct Step {
        MsgProto::EResType type;
        std::uint32_t rate;
        std::uint32_t progress;
        std::uint32_t cooldown;  // seconds left after it
        bool locked;
    };
    // Food, crystal, then iron (the third: a crit), then gold, which adds no cooldown.
    const Step steps[] = {{MsgProto::E_food, 1, 260, 1800, false},
                          {MsgProto::E_crystal, 1, 270, 3600, false},
                          {MsgProto::E_iron, 3, 300, 5400, true},
                          {MsgProto::E_gold, 1, 310, 5400, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type);
        const auto frames = contribute(step.type);
        EXPECT_TRUE(errors(frames).empty());
        const auto answers = all<MsgProto::MsgS2CAckGuildTechContribi>(frames);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].m_rate(), step.rate);
        EXPECT_EQ(answers[0].m_tech_exp(), 10 * step.rate);
        EXPECT_EQ(answers[0].m_res_type(), step.type);
        const auto told = nodes(frames);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].m_hp(), step.progress);
        const auto pairs = updates(frames);
        ASSERT_TRUE(pairs.count(Update::E_GuildTech));
        const auto mine = parsed<MsgProto::RoleGuildTechInfo>(pairs.at(Update::E_GuildTech));
        EXPECT_EQ(mine.m_contrib_cd().m_dsttime(), kStart + step.cooldown);
        EXPECT_EQ(mine.m_is_contrib_lock(), step.locked);
    }
    const auto after = snapshot().m_city();
    // The crit multiplies what is gained and not what is paid: iron costs 1000 at a rate of 3, as
    // food does at a rate of 1.
    EXPECT_EQ(after.m_food(), before.m_food() - 1000);
    EXPECT_EQ(after.m_crystal(), before.m_crystal() - 500);
    EXPECT_EQ(after.m_iron(), before.m_iron() - 1000);
    EXPECT_EQ(after.m_gold(), before.m_gold() - 10);
    // The player's own contribution grows by the same experience as the line: 10 + 10 + 30 + 10 =
    // 60.
    EXPECT_EQ(record().m_guild_contrib(), sample::GuildTech::kPlayerContribution + 60);

    // Locked: resources are refused and nothing is taken; once the cooldown has run down they go again.
    auto frames = contribute(MsgProto::E_food);
    EXPECT_EQ(errors(frames), std::vector<std::uint32_t>{Error::E_Guild_Tech_CDing});
    EXPECT_TRUE(nodes(frames).empty());
    EXPECT_EQ(snapshot().m_city().m_food(), after.m_food());
    // Moves the clock to exactly the cooldown's end, kStart + 5400, which already counts as run
    // down.
    m_seconds = m_seconds + 5400;
    frames = contribute(MsgProto::E_food);
    EXPECT_TRUE(errors(frames).empty());
    EXPECT_EQ(nodes(frames).size(), 1u);
}

// Sets the player one short of each price, 499 crystal against 500 and 9 gold against 10, and then
// names a row the guild has not reached. Each request has to fail with its own error and leave
// progress and cooldown as they were.
TEST_F(GuildTechFeatureTest, AContributionTheClientCannotPayOrForAnUnknownTechnologyChangesNothing) {
    {
        const auto held = m_server->lock();
        auto& city = *m_server->state().player->mutable_m_city();
        city.set_m_crystal(499);
        // Gold stands in the role and in the city, so both are set to keep the two figures equal.
        m_server->state().player->mutable_m_role()->set_m_gold(9);
        city.set_m_gold(9);
    }
    struct Case {
        MsgProto::EResType type;
        std::uint32_t techId;
        std::uint32_t error;
    };
    for (const Case& c : {Case{MsgProto::E_crystal, kEconomyRow, Error::E_Guild_Tech_NeedRes},
                          Case{MsgProto::E_gold, kEconomyRow, Error::E_Guild_Tech_NeedGold},
                          Case{MsgProto::E_food, 103, Error::E_Guild_Tech_Lock}}) {
        SCOPED_TRACE(c.error);
        const auto frames = contribute(c.type, c.techId);
        EXPECT_EQ(errors(frames), std::vector<std::uint32_t>{c.error});
        EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildTechContribi>(frames).empty());
    }
    EXPECT_EQ(node(1).m_hp(), sample::GuildTech::kRecommendedProgress);
    // Zero means that no cooldown was ever started; a refused contribution must not start one.
    EXPECT_EQ(record().m_contrib_cd().m_dsttime(), 0u);
}

TEST_F(GuildTechFeatureTest, TheCooldownIsBoughtOffForItsPriceInGold) {
    send(MsgProto::MsgC2SReqGuildTechBuyCD());
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Guild_Tech_BuyCD_NoCd});
    // Two resource contributions make 3600 seconds of cooldown, which does not lock yet: buying
    // off needs a running cooldown, not a locked one.
    contribute(MsgProto::E_food);
    contribute(MsgProto::E_iron);
    m_seconds = m_seconds + 100;  // 3500 s left, at 100 gold per thousand seconds
    const auto gold = snapshot().m_role().m_gold();
    send(MsgProto::MsgC2SReqGuildTechBuyCD());
    const auto pairs = updates(drain());
    ASSERT_TRUE(pairs.count(Update::E_GuildTech));
    const auto mine = parsed<MsgProto::RoleGuildTechInfo>(pairs.at(Update::E_GuildTech));
    // Buying off sets the cooldown's end to the present moment instead of clearing it to 0.
    EXPECT_EQ(mine.m_contrib_cd().m_dsttime(), kStart + 100);
    EXPECT_FALSE(mine.m_is_contrib_lock());
    // 3500 seconds * 100 gold / 1000 = 350.
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_Gold)), gold - 350);
}

TEST(GuildTechCooldownPrice, MultipliesInWholeNumbersDividesInFloatAndAsksAtLeastOne) {
    struct Case {
        std::int64_t remaining;
        std::uint32_t price;
        std::uint32_t gold;
    };
    // 125 * 40 / 1000 is exactly 5, while 124 * 40 / 1000 = 4.96 is cut to 4. Results below one,
    // 0.4 and 0, are raised to 1. The last product is about 1.05e12, too large for 32 bits, so the
    // multiplication has to be done in 64.
    for (const Case& c : {Case{125, 40, 5}, Case{124, 40, 4}, Case{10, 40, 1}, Case{1, 0, 1}, Case{5400, 100, 540},
                          Case{1'048'576, 1'000'000, 1'048'576'000}}) {
        EXPECT_EQ(sample::GuildTech::cooldownPrice(c.remaining, c.price), c.gold) << c.remaining << " x " << c.price;
    }
}

// Runs as the leader, the rank the sample player has unless a test changes it. A level-up is asked
// for with the row the line stands at, and the answer carries the row it moved to.
TEST_F(GuildTechFeatureTest, ALeaderRecommendsALineAndSpendsProgressOnItsNextLevel) {
    MsgProto::MsgC2SReqGuildTechRecommend recommend;
    recommend.set_m_techid(201);
    send(recommend);
    const auto told = all<GuildUpdate>(drain());
    ASSERT_EQ(told.size(), 1u);
    ASSERT_EQ(told[0].m_types(0), GuildUpdate::get_guild_tech_advance);
    // The request names row 201, but the update tells the line's type, 201 / 100 = 2.
    EXPECT_EQ(number<std::uint32_t>(told[0].m_values(0)), 2u);

    MsgProto::MsgC2SReqGuildTechLvup up;
    up.set_m_techid(kEconomyRow);
    send(up);  // 250 of the 300 that level 3 needs
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Guild_Tech_Lvup_NeedExp});
    setProgress(1, 320);
    send(up);
    auto raised = nodes(drain());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].m_tableid(), 103u);
    // The level takes its 300 from the 320 and the rest, 20, counts towards the next one.
    EXPECT_EQ(raised[0].m_hp(), 20u);
    up.set_m_techid(103);
    send(up);
    EXPECT_EQ(errors(drain()), std::vector<std::uint32_t>{Error::E_Guild_Tech_LvMax});

    // A line not learned yet becomes its first level for that row's experience.
    setProgress(5, 100);
    up.set_m_techid(501);
    send(up);
    raised = nodes(drain());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].m_tableid(), 501u);
    EXPECT_FALSE(raised[0].m_is_lv0_lock());
    EXPECT_EQ(raised[0].m_hp(), 0u);
}

TEST_F(GuildTechFeatureTest, OnlyTheLeaderOrAManagerRecommendsOrLevelsUpAndOnlyAMemberContributes) {
    setProgress(1, 320);
    struct Case {
        std::optional<MsgProto::EPower> rank;  // none: outside any guild
        bool levelUp;                          // else a recommendation
        std::uint32_t error;                   // 0: done
    };
    // The refused cases come first and the manager's level-up last, because it spends the progress
    // set above and moves the line to 103. Nothing before it may change the row.
    const Case cases[] = {
        {MsgProto::p_usr, false, Error::E_Guild_Tech_Lvup_Power},
        {MsgProto::p_usr, true, Error::E_Guild_Tech_Lvup_Power},
        {std::nullopt, false, Error::E_Guild_Tech_Lvup_Power},
        {std::nullopt, true, Error::E_Guild_Tech_Lvup_Power},
        {MsgProto::p_mgr, false, 0},
        {MsgProto::p_mgr, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rank ? static_cast<int>(*c.rank) : -1) << (c.levelUp ? " up" : " rec"));
        // Read afresh for each case, before the lock is taken below, since node() takes that lock
        // itself.
        const std::uint32_t row = node(1).m_tableid();
        {
            const auto held = m_server->lock();
            auto& guild = *m_server->state().guild;
            // No rank stands for a player outside the guild: the guild is marked as not existing,
            // while the member's entry stays and gets the plain rank.
            guild.exists = c.rank.has_value();
            guild.member(sample::SamplePlayer::kRoleId)->rank = c.rank.value_or(MsgProto::p_usr);
            guild.tech.recommendedType = 1;
        }
        if (c.levelUp) {
            MsgProto::MsgC2SReqGuildTechLvup up;
            up.set_m_techid(row);
            send(up);
        } else {
            MsgProto::MsgC2SReqGuildTechRecommend recommend;
            recommend.set_m_techid(201);
            send(recommend);
        }
        const auto frames = drain();
        if (c.error != 0) {
            EXPECT_EQ(errors(frames), std::vector<std::uint32_t>{c.error});
            EXPECT_TRUE(all<GuildUpdate>(frames).empty());
            EXPECT_EQ(node(1).m_tableid(), row);
        } else {
            EXPECT_TRUE(errors(frames).empty());
            EXPECT_EQ(all<GuildUpdate>(frames).size(), 1u);
        }
    }
    // The lock is held here already, so the node is read directly and not through node().
    const auto held = m_server->lock();
    EXPECT_EQ(m_server->state().guild->tech.nodes.at(1).m_tableid(), 103u) << "the manager's level-up";
}

// The sample guild is switched off while its technology stays in the state, so the test can check
// that the line's progress did not move. The refusal is the same error as for a row that is not
// open, and the food is kept.
TEST_F(GuildTechFeatureTest, APlayerOutsideTheGuildGivesNothingToItsTechnology) {
    {
        const auto held = m_server->lock();
        m_server->state().guild->exists = false;
    }
    const auto food = snapshot().m_city().m_food();
    const auto frames = contribute(MsgProto::E_food);
    EXPECT_EQ(errors(frames), std::vector<std::uint32_t>{Error::E_Guild_Tech_Lock});
    EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildTechContribi>(frames).empty());
    EXPECT_EQ(snapshot().m_city().m_food(), food);
    EXPECT_EQ(node(1).m_hp(), sample::GuildTech::kRecommendedProgress);
}

}  // namespace
