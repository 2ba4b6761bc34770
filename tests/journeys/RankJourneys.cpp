// The rankings against the local server: the profile's ranking button opens the seven categories, the seventh not
// open; a player category asks for its list and shows the podium, the rows from rank 4 and the own bar, whose
// row, podium place and own avatar open the players' cards, and asks again when its countdown runs out; a guild
// category's rows open nothing, and outside a guild its bar reads "not ranked".
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/message/Request.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "journeys/SocialJourney.h"
#include "player/screens/PlayerCheckLayer.h"
#include "player/screens/PlayerInfoLayer.h"
#include "server/SamplePlayer.h"
#include "social/screens/RankLayer.h"
#include "social/screens/RankListLayer.h"
#include "social/screens/RankRules.h"
#include "social/state/RankProxy.h"

using namespace std::chrono_literals;

namespace {

// Expected captions are read from the localization table by key, so the checks hold whatever
// wording the table has.
std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// Each test starts with the category list open over the own profile; a category's list then opens
// over that, and a player's card over the list. Tests must close them from the top down before
// tapping another category.
class Rankings : public SocialJourney {
protected:
    void SetUp() override {
        SocialJourney::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the taps below would run on a screen that never came up.
        if (HasFatalFailure()) return;
        tap("panel_player_info");
        advance(kSettle);
        ASSERT_TRUE(isShown(PlayerInfoLayer::getKey()));
        tap("btn_ranking");
        advance(1s);
        ASSERT_TRUE(isShown(RankLayer::getKey()));
    }

    // Needs RankLayer open, which SetUp asserts; the cast's result is dereferenced without a
    // check.
    engine::ListView& categories() const {
        return *dynamic_cast<engine::ListView*>(require(RankLayer::getKey() + ">panel_list"));
    }
    // Tags count from 1 and list items from 0, so tag 1 taps item 0; a tag below 1 has no item.
    // The second afterwards lets the list open and the server answer.
    void openCategory(int tag) {
        tapNode(*categories().getItem(static_cast<std::size_t>(tag - 1)));
        advance(1s);
    }
    // Null while no ranking list is open; the closed category's test relies on that, the others
    // assert against it before using the list.
    RankListLayer* list() const { return dynamic_cast<RankListLayer*>(find(RankListLayer::getKey())); }
    // Gathers the row widgets, child 1 of each cell, from the cells the table has on screen, not
    // from the whole ranking. In an unscrolled list the front one is therefore the first row under
    // the podium. Without a table the result is empty, so callers check that before calling
    // front().
    std::vector<engine::Widget*> rows() const {
        std::vector<engine::Widget*> shown;
        auto* table = dynamic_cast<engine::TableView*>(require("listLayout")->getChildByTag(1));
        if (!table) return shown;
        for (engine::TableViewCell* cell : table->getVisibleCells())
            if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(1))) shown.push_back(row);
        return shown;
    }
    // The card open over the list, its role id; 0 without one.
    int cardShown() const {
        auto* card = dynamic_cast<PlayerCheckLayer*>(find(PlayerCheckLayer::getKey()));
        return card ? static_cast<int>(card->getRoleId()) : 0;
    }
    // Closes the card alone; the list under it stays open for the next tap.
    void closeCard() {
        Utils::removePopup(false);
        advance(1s);
    }
};

TEST_F(Rankings, SevenCategoriesAndTheLastIsNotOpen) {
    ASSERT_EQ(categories().getItemCount(), 7u);
    const auto* first = dynamic_cast<engine::Text*>(categories().getItem(0)->findDescendant("word_category"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), text("RoleAttackPowerRank.rank"));
    savePicture("journey-rank-categories.png");
    openCategory(RankLayer::kClosedCategory);
    EXPECT_EQ(list(), nullptr);
    // The closed category is turned down before anything is sent: no list, no request, just the
    // prompt.
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqRank>().empty());
    ASSERT_TRUE(isShown(PropmtLayer::getKey()));
    EXPECT_EQ(textOf("text_prompt"), text("rankNotOpen.rank"));
}

TEST_F(Rankings, APlayerListShowsThePodiumTheRowsFromFourAndTheOwnBarAndAsksAgainAfterItsCountdown) {
    openCategory(RankProxy::RT_player_power);
    ASSERT_NE(list(), nullptr);
    const auto asked = server().received<MsgProto::MsgC2SReqRank>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_type(), MsgProto::rt_player_power);
    // These check that both fields are present, not what they hold, so a zero that was explicitly
    // set passes too.
    EXPECT_TRUE(asked[0].has_m_bossid() && asked[0].has_m_dungeonid());
    advance(1s);
    const auto& stored = RankProxy::getInstance()->playerPowerList;
    // More than four entries means three for the podium, the own one and at least one row to tap.
    ASSERT_GT(stored.size(), 4u);
    // The own entry, appended by the server, is left out; the rest from rank 4 are rows.
    EXPECT_EQ(list()->getTopPlayers().size(), 3u);
    // The 4 is the three podium places plus the own entry: ten stored entries would leave six
    // rows.
    EXPECT_EQ(list()->getRestPlayers().size(), stored.size() - 4);
    ASSERT_FALSE(rows().empty());
    const auto* place = dynamic_cast<engine::Text*>(rows().front()->findDescendant("word_2"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->getString(), "4");
    EXPECT_EQ(textOf("nameTxt1"), RankRules::displayName(stored[0].name, stored[0].guildShortName));
    // A reference into the proxy's list, like stored[0]; both are used only before the refresh
    // below, since a new answer may replace the entries.
    const auto& own = stored.back();
    EXPECT_EQ(own.id, static_cast<int>(sample::SamplePlayer::kRoleId));
    EXPECT_EQ(textOf("myRank>word_2"), std::to_string(own.rank));
    savePicture("journey-rank-player-power.png");

    tapNode(*rows().front());
    advance(1s);
    EXPECT_EQ(cardShown(), list()->getRestPlayers().front().id) << "a row opens its player's card";
    closeCard();
    EXPECT_EQ(cardShown(), 0);
    tap("icon_flag_1");
    advance(1s);
    EXPECT_EQ(cardShown(), stored[0].id) << "the podium's first place";
    closeCard();
    tap("myRank>icon_flag");
    advance(1s);
    EXPECT_EQ(cardShown(), own.id);
    closeCard();

    // The list has already been open for at least 8 s of taps and waits, so a full period more
    // brings it to about 308 s: past the first countdown of 300 s but well short of a second one,
    // hence exactly two requests.
    advance(RankListLayer::kRefreshSeconds * 1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRank>().size(), 2u) << "asked again after 300 s";
}

TEST_F(Rankings, GuildRowsOpenNothingAndOutsideAGuildTheBarIsNotRanked) {
    openCategory(RankProxy::RT_guild_power);
    advance(1s);
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(list()->isGuildRanking());
    // The server appends the own guild as the last entry, as it does the own player, and the bar
    // shows that one.
    EXPECT_EQ(textOf("myRank>word_guild_name"), RankProxy::getInstance()->guildPowerList.back().name);
    savePicture("RankingListLayer_2_guild.png");
    // The ranking may hold too few guilds for rows under the podium; the tap is then skipped.
    if (!rows().empty()) {
        tapNode(*rows().front());
        advance(1s);
        EXPECT_EQ(cardShown(), 0) << "a guild row opens nothing";
    }
    Utils::removePopup(false);
    advance(1s);

    sendRequest(MsgProto::MsgC2SReqGuildDel());
    advance(2s);
    // Without this the "not ranked" text below could not be put down to the missing guild.
    ASSERT_FALSE(GuildProxy::getInstance()->hasGuild());
    openCategory(RankProxy::RT_guild_power);
    advance(1s);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(textOf("myRank>word_guild_name"), text("notOnRank.rank"));
    EXPECT_EQ(textOf("myRank>word_2"), "");
}

TEST_F(Rankings, AnOwnEntryOfRankNoughtReadsNotRankedWithEmptyLabelsAndNoPicture) {
    for (const bool guild : {false, true}) {
        SCOPED_TRACE(guild ? "guild" : "player");
        openCategory(guild ? RankProxy::RT_guild_power : RankProxy::RT_player_level);
        advance(1s);
        ASSERT_NE(list(), nullptr);
        // The first place and the own entry, which the server holds but has not ranked.
        MsgProto::MsgS2CAckRankInfo answer;
        // The type has to match the category opened above, or the answer would belong to another
        // list.
        answer.set_m_type(guild ? MsgProto::rt_guild_power : MsgProto::rt_player_lv);
        // Rank 1 goes first and rank 0, the own entry, last, because the own entry is expected at
        // the end of the list.
        for (const std::uint32_t rank : {1u, 0u}) {
            const bool own = rank == 0;
            if (guild) {
                auto& entry = *answer.add_m_lst_guild();
                // The own entry carries the player's real guild id, and in the other branch the
                // real role id, so it is recognised as the own one.
                entry.set_m_gid(own ? GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid : 90001);
                entry.set_m_gname(own ? "Own Guild" : "First Guild");
                entry.set_m_ldr_name("Leader");
                entry.set_m_rank(rank);
                entry.set_m_score(42);
            } else {
                auto& entry = *answer.add_m_lst_player();
                entry.set_m_rid(own ? sample::SamplePlayer::kRoleId : 10002);
                entry.set_m_name(own ? "Own Commander" : "First Commander");
                entry.set_m_rank(rank);
                // The own entry gets a name, a score and an avatar as well, so the empty labels
                // and the hidden picture below follow from its rank of 0 and not from missing
                // data.
                entry.set_m_score(42);
                entry.set_m_avatar(1);
            }
        }
        server().push(answer);
        advance(1s);
        EXPECT_EQ(textOf("myRank>word_guild_name"), text("notOnRank.rank"));
        for (const char* label : {"myRank>word_2", "myRank>word_1", "myRank>word_guild_boss"})
            EXPECT_EQ(textOf(label), "") << label;
        EXPECT_FALSE(isShown("myRank>icon_flag"));
        // Closes the list so that the next turn can tap its category.
        Utils::removePopup(false);
        advance(1s);
    }
}

TEST_F(Rankings, APodiumPlaceOpensThePlayerItShowsWhenRanksArriveOutOfOrder) {
    openCategory(RankProxy::RT_player_level);
    advance(1s);
    ASSERT_NE(list(), nullptr);
    // Second, first and a tie for second: place 1 shows the second entry, place 3 (missing) the last.
    MsgProto::MsgS2CAckRankInfo answer;
    answer.set_m_type(MsgProto::rt_player_lv);
    const std::pair<std::uint32_t, std::uint32_t> entries[] = {{10002, 2}, {10003, 1}, {10004, 2}};
    for (const auto& [id, rank] : entries) {
        auto& entry = *answer.add_m_lst_player();
        entry.set_m_rid(id);
        entry.set_m_name("Commander " + std::to_string(id));
        entry.set_m_rank(rank);
        // Rank 1 scores 9 and both entries of rank 2 score 8, so the scores agree with the tie.
        entry.set_m_score(10 - rank);
    }
    server().push(answer);
    advance(1s);
    tap("icon_flag_1");
    advance(1s);
    // Going by arrival order, place 1 would open 10002; the card has to follow the rank.
    EXPECT_EQ(cardShown(), 10003);
    closeCard();
    tap("icon_flag_3");
    advance(1s);
    EXPECT_EQ(cardShown(), 10004);
}

}  // namespace
