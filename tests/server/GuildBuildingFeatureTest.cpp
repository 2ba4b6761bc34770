// The guild's buildings on the local server: told at login, built, upgraded, repaired, moved and removed for the
// guild's treasury (the move for the player's gold), finished on the server's clock, the world map kept alike.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/ServerState.h"
#include "server/WorldModel.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Notice = MsgProto::MsgS2CNewNode;

// A row names one level of a building rather than the building as such: the upgrade test sees the
// fortress's 20001 become 20002 once its upgrade ends.
constexpr std::uint32_t kFortress = 20001;
constexpr std::uint32_t kDepot = 20101;
constexpr std::uint32_t kBanner = 20601;

// The tests speak to the server as a client does, with send() and drain(), and then compare three
// views of the same change: the frames sent, the guild's state and the world map's copy. The
// helpers that reach into the state take the server's lock and hand back copies, so no test works
// on live data after the lock is gone.
class GuildBuildingFeatureTest : public PlayerServerTest {
protected:
    // The kinds of every guild update among the frames, in order, with their values.
    static std::vector<std::pair<int, std::string>> guildPairs(const Frames& frames) {
        std::vector<std::pair<int, std::string>> pairs;
        for (const auto& update : all<GuildUpdate>(frames)) {
            // An update holds two parallel lists, the kind at index i belonging to the value at
            // index i, so they are read together.
            for (int i = 0; i < update.m_types_size(); ++i) pairs.emplace_back(update.m_types(i), update.m_values(i));
        }
        return pairs;
    }
    // When a kind comes more than once the latest value wins; null means that it did not come. The
    // pointer leads into the vector passed in, so a temporary from guildPairs() serves only within
    // the same full expression, while a result kept for later needs a named vector.
    static const std::string* last(const std::vector<std::pair<int, std::string>>& pairs, int kind) {
        const std::string* found = nullptr;
        // Bound by reference, since the address of the element itself is returned; a copy here
        // would leave a dangling pointer.
        for (const auto& [k, value] : pairs) {
            if (k == kind) found = &value;
        }
        return found;
    }
    // Returned by value, so the copy is made before the lock is released and does not follow later
    // changes.
    sample::GuildBuildingsState state() const {
        const auto held = m_server->lock();
        return m_server->state().guild->buildings;
    }
    // The guild's stock that the buildings are paid from.
    struct Treasury {
        std::uint64_t food;
        std::uint64_t iron;
        std::uint64_t crystal;
        std::uint32_t score;
    };
    Treasury treasury() const {
        const auto held = m_server->lock();
        const auto& guild = *m_server->state().guild;
        return {guild.food, guild.iron, guild.crystal, guild.score};
    }
    // The world map's copy of the placed building, or nothing.
    std::optional<MsgProto::WorldBuild> inWorld(std::uint32_t placedId) const {
        // Searches by the placed building's id, which the guild's list calls m_pid and the map
        // m_bid. The hit is copied out under the lock.
        const auto held = m_server->lock();
        for (const auto& one : m_server->state().world->builds) {
            if (one.m_bid() == placedId) return one;
        }
        return std::nullopt;
    }
    // Writes the stock straight into the state. The tests use it to decide which cost is the
    // scarce one, or to rule out cost as a reason for a refusal.
    void setTreasury(std::uint64_t food, std::uint64_t iron, std::uint64_t crystal, std::uint32_t score) {
        const auto held = m_server->lock();
        auto& treasury = *m_server->state().guild;
        treasury.food = food;
        treasury.iron = iron;
        treasury.crystal = crystal;
        treasury.score = score;
    }
    // The clock is moved before the tick, so the tick already sees the later time and ends
    // whatever has fallen due. What it sends waits for the next drain().
    void after(double seconds) {
        m_seconds = m_seconds + seconds;
        m_server->tickNow();
    }
    static MsgProto::MsgC2SReqGuildBuildNew newAt(std::uint32_t row, std::uint32_t x, std::uint32_t y) {
        MsgProto::MsgC2SReqGuildBuildNew request;
        request.set_m_tableid(row);
        request.mutable_m_pos()->set_m_x(x);
        request.mutable_m_pos()->set_m_y(y);
        return request;
    }
};

TEST_F(GuildBuildingFeatureTest, TheLoginTellsTheTreasuryEveryBuildingAndTheSuperMine) {
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto updates = all<GuildUpdate>(drain());
    ASSERT_EQ(updates.size(), 1u);
    const auto& update = updates[0];
    // guildPairs() reads frames, so the single update is packed into a frame of its own message id
    // again.
    const auto pairs = guildPairs({{MsgProto::MSG_MsgS2CUpdateGuild, update.SerializeAsString()}});
    // The guild's record carries the stock the buildings are paid from; crystal short of the fortress's next
    // level (10000).
    ASSERT_NE(last(pairs, GuildUpdate::get_guild_info), nullptr);
    const auto db = parsed<MsgProto::GuildDB>(*last(pairs, GuildUpdate::get_guild_info));
    EXPECT_EQ(db.m_info().m_crystal(), 8000u);
    EXPECT_EQ(db.m_info().m_score(), 4200u);
    const std::string* builds = last(pairs, GuildUpdate::get_build_all);
    ASSERT_NE(builds, nullptr);
    const auto list = parsed<MsgProto::GuildBuildVector>(*builds);
    // The order is fortress, depot, banner, and other tests rely on it when they take the banner
    // from builds[2]. The size is asserted because the indexes below would otherwise run past the
    // end.
    ASSERT_EQ(list.m_builds_size(), 3);
    EXPECT_EQ(list.m_builds(0).m_gbid(), kFortress);
    // An entry stands for a kind of building and its m_worldinfos for the places where it stands,
    // so a kind not yet placed has an entry with none.
    ASSERT_EQ(list.m_builds(0).m_worldinfos_size(), 1);
    EXPECT_EQ(list.m_builds(0).m_worldinfos(0).m_pos().m_pos_from().m_x(), 588u);
    EXPECT_EQ(list.m_builds(1).m_gbid(), kDepot);
    EXPECT_EQ(list.m_builds(1).m_worldinfos_size(), 0) << "the depot is still to be placed";
    ASSERT_EQ(list.m_builds(2).m_worldinfos_size(), 1);
    // The banner is damaged in the list and on the map alike.
    EXPECT_LT(list.m_builds(2).m_worldinfos(0).m_hp(), 2000u);
    // The two records are joined by the placed id; the list's m_hp and the map's m_cur_bval have
    // to show the same damage.
    EXPECT_EQ(inWorld(list.m_builds(2).m_worldinfos(0).m_pid())->m_cur_bval(), list.m_builds(2).m_worldinfos(0).m_hp());
    const std::string* mines = last(pairs, GuildUpdate::get_supermine_all);
    ASSERT_NE(mines, nullptr);
    const auto mineList = parsed<MsgProto::GuildSuperMineVector>(*mines);
    ASSERT_EQ(mineList.m_mines_size(), 1);
    EXPECT_EQ(mineList.m_mines(0).m_holder_num(), 3u);
    // The mine's two corners differ by one in x.
    EXPECT_EQ(mineList.m_mines(0).m_pos().m_pos_to().m_x() - mineList.m_mines(0).m_pos().m_pos_from().m_x(), 1u);
}

TEST_F(GuildBuildingFeatureTest, ABannerIsPaidAtItsGrowingPriceStandsOnTheMapAndEndsItsBuildOnTheClock) {
    send(newAt(kBanner, 640, 640));
    const auto frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckGuildBuildNew>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].m_is_succ());
    // One banner stands: 200 x 1.1.
    EXPECT_EQ(treasury().score, 4200u - 220u);
    // The food charged is 5000, leaving 245000; the growth by 1.1 is checked on the score above.
    EXPECT_EQ(treasury().food, 250000u - 5000u);
    const auto pairs = guildPairs(frames);
    ASSERT_NE(last(pairs, GuildUpdate::get_res_score), nullptr);
    // The update tells what is left and not what was spent: 4200 - 220 = 3980.
    EXPECT_EQ(number<std::uint32_t>(*last(pairs, GuildUpdate::get_res_score)), 3980u);
    const auto entry = parsed<MsgProto::GuildBuild>(*last(pairs, GuildUpdate::get_build_update));
    // The banner's entry is sent whole, with the one that stood before at index 0 and the new one
    // added at index 1.
    ASSERT_EQ(entry.m_worldinfos_size(), 2);
    const auto& placed = entry.m_worldinfos(1);
    EXPECT_EQ(placed.m_state(), MsgProto::gbs_building);
    const auto notices = all<Notice>(frames);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].m_reson(), Notice::cr_build_update);
    // The map's notice and the guild's entry name the building by the same id, which lets a client
    // match the two.
    EXPECT_EQ(notices[0].m_build().m_bid(), placed.m_pid());

    // The same tiles again: refused, nothing taken.
    send(newAt(kBanner, 640, 640));
    const auto refused = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckGuildBuildNew>(refused).size(), 1u);
    EXPECT_FALSE(all<MsgProto::MsgS2CAckGuildBuildNew>(refused)[0].m_is_succ());
    // Still the 3980 left by the first banner, so the refused request was not charged.
    EXPECT_EQ(treasury().score, 3980u);

    // Nothing is requested here: six seconds on the clock are enough to end the build, and the
    // tick itself sends the new entry.
    after(6);
    const auto done = drain();
    const auto finished = parsed<MsgProto::GuildBuild>(*last(guildPairs(done), GuildUpdate::get_build_update));
    EXPECT_EQ(finished.m_worldinfos(1).m_state(), MsgProto::gbs_ok);
    // The end of the build has to reach the map's copy as well as the guild's list, since each
    // holds a state of its own.
    EXPECT_EQ(inWorld(placed.m_pid())->m_bstate(), MsgProto::gbs_ok);
}

// A treasury holding exactly the banner's 5,000 food builds it, and is left with none.
TEST_F(GuildBuildingFeatureTest, ABuildingThatCostsExactlyTheFoodHeldIsBuilt) {
    // Food alone is at its limit; iron, crystal and score are ample. A check that asked for more
    // than the price, instead of at least the price, would refuse here.
    setTreasury(5000, 1000000, 1000000, 4200);
    send(newAt(kBanner, 640, 640));
    const auto answers = all<MsgProto::MsgS2CAckGuildBuildNew>(drain());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].m_is_succ());
    EXPECT_EQ(treasury().food, 0u);
}

TEST_F(GuildBuildingFeatureTest, AnUpgradeNeedsTheNextLevelsCostsAndEndsAtThatLevel) {
    MsgProto::MsgC2SReqGuildBuildLvup request;
    request.set_m_build_tableid(kFortress);
    send(request);
    auto frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckGuildBuildLvup>(frames).size(), 1u);
    // The guild holds 8000 crystal and the next level takes 10000, so the request is refused as a
    // whole and the stock below stays at 8000.
    EXPECT_FALSE(all<MsgProto::MsgS2CAckGuildBuildLvup>(frames)[0].m_is_succ()) << "crystal lacks";
    EXPECT_EQ(treasury().crystal, 8000u);

    // Raises the crystal above the price, so the very same request now goes through and leaves
    // 20000 - 10000 = 10000.
    setTreasury(50000, 50000, 20000, 1000);
    send(request);
    frames = drain();
    EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildBuildLvup>(frames)[0].m_is_succ());
    EXPECT_EQ(treasury().crystal, 10000u);
    // The costs are taken at the start, while the building stays in the levelup state until the
    // clock ends it.
    EXPECT_EQ(parsed<MsgProto::GuildBuild>(*last(guildPairs(frames), GuildUpdate::get_build_update))
                  .m_worldinfos(0)
                  .m_state(),
              MsgProto::gbs_levelup);
    after(6);
    const auto entry = parsed<MsgProto::GuildBuild>(*last(guildPairs(drain()), GuildUpdate::get_build_update));
    // The entry changes its row at the end of the upgrade, so whoever looks for the fortress by
    // 20001 no longer finds it afterwards.
    EXPECT_EQ(entry.m_gbid(), 20002u);
    EXPECT_EQ(entry.m_worldinfos(0).m_state(), MsgProto::gbs_ok);
    EXPECT_EQ(entry.m_worldinfos(0).m_hp(), 20000u);
}

TEST_F(GuildBuildingFeatureTest, ARepairCostsItsShareRestoresTheHitPointsAndCoolsDown) {
    // The id is read from the state, as a repair names both the row and the one placed building
    // that it is for.
    const std::uint32_t banner = state().builds[2].m_worldinfos(0).m_pid();
    MsgProto::MsgC2SReqGuildBuildRepair request;
    request.set_m_tableid(kBanner);
    request.set_m_pid(banner);
    send(request);
    auto frames = drain();
    EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildBuildRepair>(frames)[0].m_is_succ());
    // Both charges are 30 percent of the banner's base price: 1500 of 5000 food and 60 of 200
    // score. The score is not reckoned from the grown price of 220, which would give 66.
    EXPECT_EQ(treasury().food, 250000u - 1500u);
    EXPECT_EQ(treasury().score, 4200u - 60u);
    auto entry = parsed<MsgProto::GuildBuild>(*last(guildPairs(frames), GuildUpdate::get_build_update));
    EXPECT_EQ(entry.m_worldinfos(0).m_hp(), 2000u);
    // A time other than zero means that the cooldown runs; the tick after six seconds sets it back
    // to zero and sends the entry again.
    EXPECT_GT(entry.m_worldinfos(0).m_repair_timer().m_dsttime(), 0u);
    // Whole again: a second repair is refused.
    send(request);
    EXPECT_FALSE(all<MsgProto::MsgS2CAckGuildBuildRepair>(drain())[0].m_is_succ());
    after(6);
    entry = parsed<MsgProto::GuildBuild>(*last(guildPairs(drain()), GuildUpdate::get_build_update));
    EXPECT_EQ(entry.m_worldinfos(0).m_repair_timer().m_dsttime(), 0u);
}

TEST_F(GuildBuildingFeatureTest, AMoveTakesThePlayersGoldAndTheMapFollowsARemovalTakesItOff) {
    // Taken before the move, because the price is checked as a difference from what the player
    // held.
    const std::uint32_t gold = snapshot().m_role().m_gold();
    MsgProto::MsgC2SReqGuildBuildMoveTo move;
    // The placed id 1 is the fortress at x 588, and id 2, removed further down, is the banner.
    move.set_m_pid(1);
    move.mutable_m_pos_to()->set_m_x(650);
    move.mutable_m_pos_to()->set_m_y(650);
    send(move);
    auto frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckGuildBuildMoveTo>(frames).size(), 1u);
    // The player pays the 500 and not the guild, so the change comes as a role update of the gold
    // kind.
    EXPECT_EQ(snapshot().m_role().m_gold(), gold - 500u);
    EXPECT_TRUE(updates(frames).count(Update::E_Gold));
    ASSERT_TRUE(inWorld(1));
    EXPECT_EQ(inWorld(1)->m_pos().m_pos_from().m_x(), 650u);
    const auto notices = all<Notice>(frames);
    // A move reaches the map as two notices in a fixed order: the deletion, still carrying the old
    // corner 588, and then the building at its new place.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].m_reson(), Notice::cr_build_del);
    EXPECT_EQ(notices[0].m_build().m_pos().m_pos_from().m_x(), 588u);
    EXPECT_EQ(notices[1].m_reson(), Notice::cr_build_update);

    MsgProto::MsgC2SReqGuildBuildDel removal;
    removal.set_m_pid(2);
    send(removal);
    frames = drain();
    EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildBuildDel>(frames)[0].m_is_succ());
    // Kept in a named vector because the pointer taken from it is used in the statements that
    // follow.
    const auto removals = guildPairs(frames);
    const std::string* removed = last(removals, GuildUpdate::get_build_del);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(number<std::uint32_t>(*removed), 2u);
    EXPECT_FALSE(inWorld(2));
    // The removal takes away the place and leaves the banner's entry in the list, so the kind can
    // be placed again.
    EXPECT_TRUE(state().builds[2].m_worldinfos().empty());
    send(removal);
    // The id no longer names a placed building, so repeating the removal fails.
    EXPECT_FALSE(all<MsgProto::MsgS2CAckGuildBuildDel>(drain())[0].m_is_succ());
}

TEST_F(GuildBuildingFeatureTest, AMemberOrAPlayerOutsideTheGuildRunsNoneOfItsBuildings) {
    // The stock is made ample so that no refusal below can come from the costs.
    setTreasury(500000, 500000, 500000, 50000);
    const std::uint32_t banner = state().builds[2].m_worldinfos(0).m_pid();
    MsgProto::MsgC2SReqGuildBuildLvup upgrade;
    upgrade.set_m_build_tableid(kFortress);
    MsgProto::MsgC2SReqGuildBuildRepair repair;
    repair.set_m_tableid(kBanner);
    repair.set_m_pid(banner);
    MsgProto::MsgC2SReqGuildBuildMoveTo move;
    move.set_m_pid(1);
    move.mutable_m_pos_to()->set_m_x(650);
    move.mutable_m_pos_to()->set_m_y(650);
    MsgProto::MsgC2SReqGuildBuildDel removal;
    removal.set_m_pid(banner);
    const google::protobuf::Message* requests[] = {&upgrade, &repair, &move, &removal};
    const auto build = newAt(kBanner, 640, 640);
    const std::uint32_t gold = snapshot().m_role().m_gold();
    // A copy of the entries, compared after each round to show that no request left a trace.
    const auto before = state().builds;
    // The first round has the player as a plain member of a standing guild, the second has him
    // outside any.
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "outside the guild" : "a member");
        {
            const auto held = m_server->lock();
            auto& guild = *m_server->state().guild;
            guild.member(sample::SamplePlayer::kRoleId)->rank = MsgProto::p_usr;
            // Clearing the flag puts the player outside while the guild's data stays in place, so
            // the treasury and the buildings can still be compared.
            guild.exists = !outside;
        }
        send(build);
        for (const auto* request : requests) send(*request);
        const auto frames = drain();
        // The loops hold for a refusal and for silence alike; what they rule out is an answer that
        // reports success.
        for (const auto& answer : all<MsgProto::MsgS2CAckGuildBuildNew>(frames)) EXPECT_FALSE(answer.m_is_succ());
        for (const auto& answer : all<MsgProto::MsgS2CAckGuildBuildLvup>(frames)) EXPECT_FALSE(answer.m_is_succ());
        for (const auto& answer : all<MsgProto::MsgS2CAckGuildBuildRepair>(frames)) EXPECT_FALSE(answer.m_is_succ());
        for (const auto& answer : all<MsgProto::MsgS2CAckGuildBuildDel>(frames)) EXPECT_FALSE(answer.m_is_succ());
        // A refused move gets no answer at all, unlike the other requests, whose answers carry a
        // success flag.
        EXPECT_TRUE(all<MsgProto::MsgS2CAckGuildBuildMoveTo>(frames).empty());
        EXPECT_TRUE(all<Notice>(frames).empty());
        EXPECT_TRUE(guildPairs(frames).empty());
        EXPECT_EQ(treasury().food, 500000u);
        EXPECT_EQ(treasury().score, 50000u);
        EXPECT_EQ(snapshot().m_role().m_gold(), gold);
        const auto after = state().builds;
        ASSERT_EQ(after.size(), before.size());
        // Generated messages have no equality operator, so the entries are compared by their
        // serialized bytes.
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].SerializeAsString(), before[i].SerializeAsString());
    }
    // A manager runs them.
    {
        const auto held = m_server->lock();
        auto& guild = *m_server->state().guild;
        guild.exists = true;
        guild.member(sample::SamplePlayer::kRoleId)->rank = MsgProto::p_mgr;
    }
    // The same request that was refused twice now succeeds with nothing but the rank and the
    // membership changed, so the refusals came from those.
    send(build);
    const auto answers = all<MsgProto::MsgS2CAckGuildBuildNew>(drain());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].m_is_succ());
}

TEST_F(GuildBuildingFeatureTest, ABuildingIsPlacedOnlyAtItsGuildLevelAndOnceTheBuildingItNeedsStands) {
    // A guild of its own, founded at level 1, with none of its buildings placed.
    send(MsgProto::MsgC2SReqGuildDel());
    MsgProto::MsgC2SReqGuildNew found;
    found.set_m_name("Star Wardens");
    found.set_m_short_name("SWD");
    send(found);
    drain();
    ASSERT_EQ(state().builds.size(), 3u);
    for (const auto& entry : state().builds) EXPECT_EQ(entry.m_worldinfos_size(), 0) << entry.m_gbid();
    // A founded guild starts with an empty stock, so without this the costs would hide the level
    // and fortress rules.
    setTreasury(500000, 500000, 500000, 50000);
    // True only for exactly one answer that reports success. The row y 660 is fixed, so callers
    // keep buildings apart by x alone.
    const auto placed = [this](std::uint32_t row, std::uint32_t x) {
        send(newAt(row, x, 660));
        const auto answers = all<MsgProto::MsgS2CAckGuildBuildNew>(drain());
        return answers.size() == 1u && answers[0].m_is_succ();
    };
    // Sets the level directly. Lowering it leaves standing buildings alone, which lets the test
    // switch one condition at a time.
    const auto setLevel = [this](std::uint32_t level) {
        const auto held = m_server->lock();
        m_server->state().guild->level = level;
    };
    // The depot asks for guild level 2 and a standing fortress, the banner likewise; the fortress for level 1.
    setLevel(2);
    EXPECT_FALSE(placed(kDepot, 640)) << "no fortress";
    EXPECT_FALSE(placed(kBanner, 640)) << "no fortress";
    setLevel(1);
    ASSERT_TRUE(placed(kFortress, 650));
    setLevel(2);
    // The level is high enough here, so the refusal shows that a fortress under construction does
    // not count as standing.
    EXPECT_FALSE(placed(kDepot, 640)) << "the fortress is still being built";
    after(6);
    drain();
    setLevel(1);
    // Now the fortress stands and the level is the one thing missing, the reverse of the check
    // before.
    EXPECT_FALSE(placed(kDepot, 640)) << "level 1";
    setLevel(2);
    EXPECT_TRUE(placed(kDepot, 640));
    EXPECT_TRUE(placed(kBanner, 645));
    // The new guild's buildings stand on the map under its own id and short name, beside the old guild's.
    const auto fortress = state().builds[0].m_worldinfos(0).m_pid();
    ASSERT_TRUE(inWorld(fortress));
    EXPECT_EQ(inWorld(fortress)->m_owner_id(), sample::GuildFounding::kFoundedId);
    EXPECT_EQ(inWorld(fortress)->m_guild_short_name(), "SWD");
    // Id 1 is still the old guild's fortress, so founding a guild neither clears the map nor
    // reuses its ids.
    ASSERT_TRUE(inWorld(1));
    EXPECT_EQ(inWorld(1)->m_owner_id(), sample::SampleGuild::kId);
}

TEST(GuildBannerPriceOnTheServer, MatchesTheClientsPriceAndStopsAtTheMaximum) {
    EXPECT_EQ(sample::GuildBuildings::bannerPrice(100, 50, 1000, 0), 100u);
    // The rate compounds with each banner standing: 100 x 1.5 x 1.5 = 225, where simple growth
    // would give 200.
    EXPECT_EQ(sample::GuildBuildings::bannerPrice(100, 50, 1000, 2), 225u);
    // Six banners would bring 100 x 1.5^6 to about 1139, so the maximum of 1000 applies.
    EXPECT_EQ(sample::GuildBuildings::bannerPrice(100, 50, 1000, 6), 1000u);
    EXPECT_EQ(sample::GuildBuildings::bannerPrice(200, 10, 5000, 1), 220u);
}

}  // namespace
