// Finding and joining a guild against the local server. A player who has never had a guild: the guild button opens
// the search, the quick join pops up over it with its rewards and the recommended guilds; the search by name, its
// limit and the suggestions back on a cleared box; the detail of a full guild and of one that asks for approval;
// the quick join's refusal by the full guild and the join that puts the hall in the search's place; a join from a
// guild's detail pays the first guild's rewards that the quick join shows. A player in a
// guild searches from the first answer on; a detail stays whole when the proxy drops its record; and a player who
// disbanded the guild quick-joins the first recommended guild straight from the search.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildLayer.h"
#include "guild/screens/GuildQuickJoinLayer.h"
#include "guild/screens/GuildSearchDetailLayer.h"
#include "guild/screens/GuildSearchLayer.h"
#include "guild/state/GuildProxy.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SampleServer.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

namespace Guilds = sample::SampleGuilds;

constexpr std::uint32_t kNova = sample::SampleGuild::kId;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// The journeys of a player in the sample guild.
class GuildSearch : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        openHud();
        transferUnderHud(std::string(Res::path_CastleLayer));
    }

    GuildSearchLayer* search() const { return dynamic_cast<GuildSearchLayer*>(find(GuildSearchLayer::getKey())); }
    GuildQuickJoinLayer* quickJoin() const {
        return dynamic_cast<GuildQuickJoinLayer*>(find(GuildQuickJoinLayer::getKey()));
    }
    GuildSearchDetailLayer* detail() const {
        return dynamic_cast<GuildSearchDetailLayer*>(find(GuildSearchDetailLayer::getKey()));
    }
    std::string prompt() const { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); }

    // The titles of the search's rows, in order.
    std::vector<std::string> rows() const {
        std::vector<std::string> titles;
        GuildSearchLayer* layer = search();
        if (!layer) return titles;
        for (std::size_t i = 0; i < layer->getShownGuilds().size(); ++i) {
            engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(static_cast<std::ptrdiff_t>(i));
            auto* label = cell ? dynamic_cast<engine::Text*>(cell->findDescendant("word_guild_name")) : nullptr;
            titles.push_back(label ? label->getString() : std::string());
        }
        return titles;
    }
    // Taps the search's row of that title.
    void tapRow(const std::string& title) {
        GuildSearchLayer* layer = search();
        ASSERT_NE(layer, nullptr);
        for (std::size_t i = 0; i < layer->getShownGuilds().size(); ++i) {
            engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(static_cast<std::ptrdiff_t>(i));
            auto* label = cell ? cell->findDescendant("word_guild_name") : nullptr;
            if (!label || dynamic_cast<engine::Text*>(label)->getString() != title) continue;
            label->setName("tapped_row");
            tap("tapped_row");
            label->setName("word_guild_name");
            advance(0.5s);
            return;
        }
        FAIL() << "no row " << title;
    }
    void searchFor(const std::string& name) {
        ASSERT_NE(search(), nullptr);
        search()->getSearchBox()->setText(name);
        tap(GuildSearchLayer::getKey() + ">btn_search");
        // Within the second that a message shows.
        advance(0.5s);
    }
    // The quick join's row of that guild name, or null.
    engine::Widget* quickRow(const std::string& name) const {
        GuildQuickJoinLayer* layer = quickJoin();
        if (!layer) return nullptr;
        for (const auto& item : layer->getList()->getItems()) {
            auto* label = dynamic_cast<engine::Text*>(item->findDescendant("word_guild_name"));
            if (label && label->getString() == name) return item.get();
        }
        return nullptr;
    }
    void tapQuickRow(const std::string& name) {
        engine::Widget* row = quickRow(name);
        ASSERT_NE(row, nullptr) << name;
        engine::Node* label = row->findDescendant("word_guild_name");
        label->setName("tapped_row");
        tap("tapped_row");
        label->setName("word_guild_name");
        advance(1s);
    }
    std::vector<std::uint32_t> joinsSent() {
        std::vector<std::uint32_t> ids;
        for (const auto& request : server().received<MsgProto::MsgC2SReqGuildJoin>()) ids.push_back(request.m_gid());
        return ids;
    }
    bool joinEnabled() const {
        auto* button = dynamic_cast<engine::Widget*>(find(GuildSearchDetailLayer::getKey() + ">btn_join"));
        return button && button->isEnabled();
    }
    void back() {
        tap("csd/TopBannerLayer.csb>btn_back");
        advance(1s);
    }
    // Opens the search as the HUD does for a player without a guild, whatever the player's guild.
    void openSearch() {
        Utils::createPopup(GuildSearchLayer::getKey(), text("GuildSearch.layerTitle"), nullptr, false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_new_scene, LayerPush::kDefaultZOrder, false,
                           false);
        advance(kSettle);
        ASSERT_NE(search(), nullptr);
    }
};

// A player who has never had a guild, as with `vaxel-server --no-guild`.
class GuildSearchOutside : public GuildSearch {
protected:
    void beforeLogin() override { server().startWithoutGuild(); }
};

TEST_F(GuildSearchOutside, FindsAGuildByNameLooksAtTwoAndQuickJoinsTheWorldsOwnGuild) {
    ASSERT_FALSE(GuildProxy::getInstance()->hasGuild());
    tap("btn_guild");
    advance(kSettle);
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildList>().size(), 1u);
    // The mark is 0: the quick join comes over the search with its rewards and the recommended guilds.
    ASSERT_NE(quickJoin(), nullptr);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRecommendedGuildList>().size(), 1u);
    // Each reward with its picture, its name and the count the server pays for it.
    for (std::size_t k = 0; k < std::size(GuildQuickJoinLayer::kRewards); ++k) {
        const std::string place = std::to_string(k + 1);
        const std::string prefix = GuildQuickJoinLayer::getKey() + ">";
        EXPECT_FALSE(require(prefix + "icon" + place)->getChildren().empty()) << place;
        const auto* goods =
            ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, GuildQuickJoinLayer::kRewards[k]);
        ASSERT_NE(goods, nullptr);
        EXPECT_EQ(textOf(prefix + "word_name" + place), Localization::getInstance()->getLocalization(goods->m_Name));
        EXPECT_EQ(textOf(prefix + "word_count" + place), "×1");
    }
    EXPECT_EQ(quickJoin()->getList()->getItemCount(), 3u);
    EXPECT_NE(quickRow("Nova Vanguard"), nullptr);
    // A full guild would only refuse: it is not recommended.
    EXPECT_EQ(quickRow("Iron Halo"), nullptr);
    EXPECT_FALSE(isShown("createBtn"));
    // A server notice that comes meanwhile waits: the search is a full screen, over which the strip has no place.
    MsgProto::MsgS2CAckSysNotify notice;
    notice.mutable_m_node()->set_m_notify_id(100);
    notice.mutable_m_node()->set_m_type(1);
    notice.mutable_m_node()->set_m_info("Commander Vega took the relic of Orion.");
    ASSERT_TRUE(server().push(notice));
    advance(2s);
    ASSERT_FALSE(isShown("noticeBg"));
    savePicture("guild/quick-join-notice.png");
    tap(GuildQuickJoinLayer::getKey() + ">btn_exit");
    advance(1s);
    ASSERT_EQ(quickJoin(), nullptr);
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(rows().front(), "(NVA)Nova Vanguard");

    searchFor("axis");
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqFindGuildInfo>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqFindGuildInfo>()[0].m_name(), "axis");
    EXPECT_EQ(rows(), std::vector<std::string>{"(RAX)Red Axis"});
    EXPECT_FALSE(isShown("word_nothing"));
    // A name that no guild goes by: the list is empty and says so.
    searchFor("nobody");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(isShown("word_nothing"));
    // Sixteen is the limit: one more is refused without a request.
    searchFor(std::string(17, 'a'));
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqFindGuildInfo>().size(), 2u);
    EXPECT_EQ(prompt(), Localization::getInstance()->getLocalization("GuildNameLimitMax.Guild", "%d", 16));
    advance(2s);
    // Clearing the box brings the suggestions back without asking.
    tap("frame_text");
    search()->getSearchBox()->setText("");
    search()->getSearchBox()->closeKeyboard();
    frames(1);
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_FALSE(isShown("word_nothing"));
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildList>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqFindGuildInfo>().size(), 2u);

    // A full guild's join is disabled.
    tapRow("(IHO)Iron Halo");
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildInfo>().size(), 1u);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(textOf(GuildSearchDetailLayer::getKey() + ">word_guild_name"), "(IHO)Iron Halo");
    EXPECT_EQ(textOf(GuildSearchDetailLayer::getKey() + ">word_number"), "6/6");
    EXPECT_EQ(textOf(GuildSearchDetailLayer::getKey() + ">word_lord"), "Garrick Holt");
    EXPECT_EQ(detail()->numberOfCellsInTableView(detail()->getTableView()), 6);
    EXPECT_FALSE(joinEnabled());
    back();
    ASSERT_EQ(detail(), nullptr);
    // Red Axis asks for approval: the request is recorded and the button stays grey.
    tapRow("(RAX)Red Axis");
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(textOf(GuildSearchDetailLayer::getKey() + ">word_join"), text("joinguild.quest"));
    ASSERT_TRUE(joinEnabled());
    tap(GuildSearchDetailLayer::getKey() + ">btn_join");
    advance(1s);
    EXPECT_EQ(joinsSent(), std::vector<std::uint32_t>{Guilds::kRedAxisId});
    EXPECT_TRUE(GuildProxy::getInstance()->hasReqJoinGuild(Guilds::kRedAxisId));
    EXPECT_FALSE(joinEnabled());
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());
    back();

    // The quick join again: one touch joins Nova Vanguard.
    tap(GuildSearchLayer::getKey() + ">btn_quick");
    advance(1s);
    ASSERT_NE(quickJoin(), nullptr);
    tapQuickRow("Nova Vanguard");
    advance(kSettle);
    const auto sent = joinsSent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kNova), 1);
    ASSERT_TRUE(GuildProxy::getInstance()->hasGuild());
    EXPECT_EQ(GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid, kNova);
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(quickJoin(), nullptr);
    EXPECT_NE(find(GuildLayer::getKey()), nullptr);
    EXPECT_EQ(textOf(GuildLayer::getKey() + ">word_lord"), "Lyra Stone");
}

TEST_F(GuildSearchOutside, JoiningFromTheDetailPaysTheFirstGuildRewardsTheQuickJoinShows) {
    const auto heldOf = [](int id) {
        const auto* entry = BagProxy::getInstance()->getGoodsById(id);
        return entry ? entry->m_second : 0;
    };
    std::vector<int> before;
    for (const int id : GuildQuickJoinLayer::kRewards) before.push_back(heldOf(id));
    tap("btn_guild");
    advance(kSettle);
    ASSERT_NE(quickJoin(), nullptr);
    tap(GuildQuickJoinLayer::getKey() + ">btn_exit");
    advance(1s);
    tapRow("(NVA)Nova Vanguard");
    ASSERT_NE(detail(), nullptr);
    ASSERT_TRUE(joinEnabled());
    tap(GuildSearchDetailLayer::getKey() + ">btn_join");
    advance(kSettle);
    ASSERT_TRUE(GuildProxy::getInstance()->hasGuild());
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(heldOf(GuildQuickJoinLayer::kRewards[k]), before[k] + 1) << GuildQuickJoinLayer::kRewards[k];
}

TEST_F(GuildSearchOutside, OneTouchJoinsOnceAndASecondRecommendedListReplacesTheRows) {
    tap("btn_guild");
    advance(kSettle);
    ASSERT_NE(quickJoin(), nullptr);
    GuildProxy::getInstance()->reqRecommendedGuildList(true);
    advance(1s);
    EXPECT_EQ(quickJoin()->getList()->getItemCount(), 3u);
    // The server keeps this join unanswered: the rows stay inert after the first touch.
    server().answer<MsgProto::MsgC2SReqGuildJoin>(nullptr);
    tapQuickRow("Solar Wardens");
    tapQuickRow("Nova Vanguard");
    EXPECT_EQ(joinsSent(), std::vector<std::uint32_t>{Guilds::kSolarWardensId});
    EXPECT_TRUE(quickJoin()->isJoining());
}

TEST_F(GuildSearchOutside, ARefusedQuickJoinFreesTheRowsForAnother) {
    tap("btn_guild");
    advance(kSettle);
    ASSERT_NE(quickJoin(), nullptr);
    MsgProto::MsgS2CAckGuildJoin refusal;
    refusal.set_m_succ(false);
    server().answer<MsgProto::MsgC2SReqGuildJoin>(&refusal);
    tapQuickRow("Solar Wardens");
    EXPECT_FALSE(quickJoin()->isJoining());
    tapQuickRow("Nova Vanguard");
    EXPECT_EQ(joinsSent(), (std::vector<std::uint32_t>{Guilds::kSolarWardensId, kNova}));
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());
}

TEST_F(GuildSearch, APlayerInAGuildSeesTheFirstSearchAnswerAsResults) {
    openSearch();
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildList>().empty());
    EXPECT_EQ(quickJoin(), nullptr);
    searchFor("axis");
    EXPECT_EQ(rows(), std::vector<std::string>{"(RAX)Red Axis"});
    tapRow("(RAX)Red Axis");
    ASSERT_NE(detail(), nullptr);
    // In a guild the join button is not offered.
    EXPECT_FALSE(isShown(GuildSearchDetailLayer::getKey() + ">btn_join"));
}

TEST_F(GuildSearch, TheDetailKeepsItsOwnCopyWhenTheProxyReplacesAndDropsTheRecord) {
    openSearch();
    searchFor("axis");
    tapRow("(RAX)Red Axis");
    ASSERT_NE(detail(), nullptr);
    // A later detail replaces the proxy's record, and clearing the search results drops it.
    auto proxy = GuildProxy::getInstance();
    proxy->m_detailInfo = std::make_unique<DataStruct::GuildInfo>();
    proxy->m_detailInfo->m_baseInfo.m_gid = Guilds::kDeepDriftId;
    proxy->clearSearchResult();
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(textOf(GuildSearchDetailLayer::getKey() + ">word_guild_name"), "(RAX)Red Axis");
    // Out of the guild, the button is offered again and asks for the guild shown.
    sendRequest(MsgProto::MsgC2SReqGuildDel());
    advance(1s);
    ASSERT_FALSE(proxy->hasGuild());
    ASSERT_TRUE(joinEnabled());
    tap(GuildSearchDetailLayer::getKey() + ">btn_join");
    advance(1s);
    EXPECT_EQ(joinsSent(), std::vector<std::uint32_t>{Guilds::kRedAxisId});
}

TEST_F(GuildSearch, AfterDisbandingTheGuildButtonOpensTheSearchAndQuickJoinJoinsTheFirstRecommended) {
    sendRequest(MsgProto::MsgC2SReqGuildDel());
    advance(1s);
    ASSERT_FALSE(GuildProxy::getInstance()->hasGuild());
    tap("btn_guild");
    advance(kSettle);
    ASSERT_NE(search(), nullptr);
    // The player has had a guild: no quick join pops up, and the disbanded guild is found no more.
    EXPECT_EQ(quickJoin(), nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{"(RAX)Red Axis", "(SOL)Solar Wardens", "Deep Drift", "(IHO)Iron Halo",
                                                "(AMR)Amber Reach"}));
    tap(GuildSearchLayer::getKey() + ">btn_quick");
    advance(kSettle);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRecommendedGuildList>().size(), 1u);
    EXPECT_EQ(quickJoin(), nullptr);
    EXPECT_EQ(joinsSent(), std::vector<std::uint32_t>{Guilds::kSolarWardensId});
    ASSERT_TRUE(GuildProxy::getInstance()->hasGuild());
    EXPECT_EQ(search(), nullptr);
    ASSERT_NE(find(GuildLayer::getKey()), nullptr);
    EXPECT_EQ(textOf(GuildLayer::getKey() + ">word_guild_name"), "(SOL)Solar Wardens");
}

TEST_F(GuildSearch, QuickJoinWithNoGuildRecommendedSaysSoAndSendsNothing) {
    sendRequest(MsgProto::MsgC2SReqGuildDel());
    advance(1s);
    openSearch();
    server().replace<MsgProto::MsgC2SReqRecommendedGuildList>(
        [this](const auto&) { server().push(MsgProto::MsgS2CAckRecommendedGuildList()); });
    tap(GuildSearchLayer::getKey() + ">btn_quick");
    advance(0.5s);
    EXPECT_EQ(prompt(), text("hasNotGuild.guildquick"));
    EXPECT_TRUE(joinsSent().empty());
}

TEST_F(GuildSearch, AGuildGoneSaysSoAndARowTouchedWhileADetailIsAwaitedIsIgnored) {
    openSearch();
    searchFor("a");
    ASSERT_GE(rows().size(), 2u);
    server().replace<MsgProto::MsgC2SReqGuildInfo>(
        [this](const auto&) { server().push(MsgProto::MsgS2CAckGuildInfo()); });
    tapRow("(RAX)Red Axis");
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(prompt(), text("GuildNotExist.Guild"));
    advance(2s);
    server().answer<MsgProto::MsgC2SReqGuildInfo>(nullptr);
    tapRow("(RAX)Red Axis");
    tapRow("(NVA)Nova Vanguard");
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildInfo>().size(), 2u);
    EXPECT_EQ(detail(), nullptr);
}

// The connection goes while a detail and then a join are awaited: once it is back, the rows open a detail again and
// the join button is there to press again; a detail answered twice opens one detail.
TEST_F(GuildSearchOutside, ADetailOrAJoinLostWithTheConnectionCanBeAskedAgainAndATwiceAnswerOpensOneDetail) {
    openSearch();
    if (quickJoin()) tap(GuildQuickJoinLayer::getKey() + ">btn_exit");
    advance(1s);
    auto& game = server().server();
    using Answering = sample::SampleServer::Answering;

    game.setAnswering(Answering::never);
    tapRow("(RAX)Red Axis");
    game.setAnswering(Answering::normally);
    EXPECT_EQ(detail(), nullptr);
    ASSERT_TRUE(dropAndReconnect());
    tapRow("(RAX)Red Axis");
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildInfo>().size(), 2u);
    ASSERT_NE(detail(), nullptr);

    ASSERT_TRUE(joinEnabled());
    game.setAnswering(Answering::never);
    tap(GuildSearchDetailLayer::getKey() + ">btn_join");
    advance(1s);
    game.setAnswering(Answering::normally);
    EXPECT_FALSE(joinEnabled());
    ASSERT_TRUE(dropAndReconnect());
    EXPECT_TRUE(joinEnabled()) << "the join that went with the connection can be asked again";
    back();

    game.setAnswering(Answering::twice);
    tapRow("(IHO)Iron Halo");
    game.setAnswering(Answering::normally);
    EXPECT_EQ(countShown(GuildSearchDetailLayer::getKey()), 1);
}

}  // namespace
