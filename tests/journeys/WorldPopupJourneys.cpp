// The world popups against the local server, as a player reaches them from the world map and the HUD: the attack
// warnings and their detail, bookmarking a tile and the bookmark list, the gathering detail of the player's march
// at a mine, and a guild's super mine. Where the server does not answer a request of these screens yet, the
// journey answers it with what the server will say, over the same socket.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResourceItem.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "server/WorldModel.h"
#include "support/WorldJourney.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BattleWarningLayer.h"
#include "world/screens/BattleWarningPopup.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BookMarkEditListViewLayer.h"
#include "world/screens/BookMarkListLayer.h"
#include "world/screens/BookMarkPopUpLayer.h"
#include "world/screens/CollectingInfoLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/SuperMineDetialsLayer.h"
#include "world/screens/SuperMineProcessComponent.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/SuperMineProxy.h"

using namespace std::chrono_literals;

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
constexpr std::uint32_t kAttackArmy = 9101;
constexpr std::uint32_t kScoutArmy = 9102;
constexpr std::uint32_t kAttackerRole = 5001;

class WorldPopups : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        // Through the HUD, so that its world-map face with the bookmarks' button is up.
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        waitForEnemyCity();
    }

    std::uint32_t now() const { return static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime()); }

    // ---- Warnings ----
    MsgProto::Intelligence intelligence(std::uint32_t army, MsgProto::Intelligence::EType kind, int seconds) const {
        MsgProto::Intelligence run;
        auto& commander = *run.mutable_m_commander();
        commander.set_m_roleid(kAttackerRole);
        commander.set_m_armyid(army);
        commander.set_m_rname("Vega Maren");
        commander.set_m_rlv(14);
        commander.set_m_avatar(2);
        commander.set_m_guild_short_name("RAX");
        run.mutable_m_pos()->set_m_x(612);
        run.mutable_m_pos()->set_m_y(587);
        run.mutable_m_timer()->set_m_dsttime(now() + static_cast<std::uint32_t>(seconds));
        run.set_m_type(kind);
        return run;
    }
    void pushWarnings(const std::vector<MsgProto::Intelligence>& runs) {
        MsgProto::IntelligenceVec list;
        for (const auto& run : runs) *list.add_m_intelligence_vec() = run;
        Update update;
        update.add_m_types(Update::E_Event_Movetome_enermy);
        update.add_m_values(list.SerializeAsString());
        server().push(update);
        advance(0.5s);
    }
    void pushWarningGone(std::uint32_t army) {
        Update update;
        update.add_m_types(Update::E_Movetome_enermy_Del);
        update.add_m_values(std::string(reinterpret_cast<const char*>(&army), sizeof army));
        server().push(update);
        advance(0.5s);
    }
    static MsgProto::MsgS2CAckIntelligenceDetail detailOf(std::uint32_t army) {
        MsgProto::MsgS2CAckIntelligenceDetail answer;
        auto& detail = *answer.mutable_m_detail();
        detail.set_m_armyid(army);
        const auto addArmy = [&](const char* name, std::uint32_t role, std::vector<std::pair<int, int>> soldiers) {
            auto& one = *detail.add_m_armyinfo();
            one.set_m_rolename(name);
            one.set_m_rolelv(14);
            one.set_m_roleid(role);
            one.set_m_avatar(2);
            for (const auto& [kind, count] : soldiers) {
                auto& soldier = *one.add_m_soldiers();
                soldier.set_m_usoldierid(static_cast<std::uint32_t>(kind));
                soldier.set_m_usoldiernum(static_cast<std::uint32_t>(count));
            }
        };
        addArmy("Vega Maren", kAttackerRole, {{1001, 300}, {1002, 120}, {4003, 40}});
        addArmy("Orin Tal", kAttackerRole + 1, {{1001, 80}});
        for (const auto& [id, value] : {std::pair{1, 1234}, std::pair{2, 500}}) {
            auto& attribute = *detail.add_m_attribute();
            attribute.set_m_attrid(static_cast<std::uint32_t>(id));
            attribute.set_m_attrval(static_cast<std::uint32_t>(value));
        }
        detail.add_m_talent_skill(1);
        detail.add_m_talent_skill(2);
        return answer;
    }

    // ---- Bookmarks ----
    static MsgProto::Favorite favorite(std::uint32_t x, std::uint32_t y, const char* comment, int kind) {
        MsgProto::Favorite one;
        one.mutable_m_pos()->set_m_x(x);
        one.mutable_m_pos()->set_m_y(y);
        one.set_m_comment(comment);
        one.set_m_efavoritetype(static_cast<MsgProto::EFavoriteType>(kind));
        return one;
    }
    // Answers the add and delete requests as the server will, keeping the list it sends after every login.
    void serveBookmarks(std::vector<MsgProto::Favorite> seeded) {
        m_favorites = std::move(seeded);
        server().replace<MsgProto::MsgC2SReqAddFavorite>([this](const MsgProto::MsgC2SReqAddFavorite& request) {
            m_favorites.push_back(request.m_favorite());
            MsgProto::MsgS2CResAddFavorite answer;
            *answer.mutable_m_favorite() = request.m_favorite();
            server().push(answer);
        });
        server().replace<MsgProto::MsgC2SReqDelFavorite>([this](const MsgProto::MsgC2SReqDelFavorite& request) {
            MsgProto::MsgS2CResDelFavorite answer;
            for (const auto& position : request.m_pos()) {
                std::erase_if(m_favorites, [&](const MsgProto::Favorite& one) {
                    return one.m_pos().m_x() == position.m_x() && one.m_pos().m_y() == position.m_y();
                });
                *answer.add_m_pos() = position;
            }
            server().push(answer);
        });
        pushFavorites();
    }
    void pushFavorites() {
        MsgProto::MsgS2CSyncFavorites list;
        for (const auto& one : m_favorites) *list.mutable_m_favorites()->add_m_favorites() = one;
        server().push(list);
        advance(0.5s);
    }
    BookMarkListLayer* bookmarkList() const {
        return dynamic_cast<BookMarkListLayer*>(find(BookMarkListLayer::getKey()));
    }
    std::vector<std::string> shownComments() const {
        std::vector<std::string> comments;
        if (const auto* list = bookmarkList())
            for (const auto& mark : list->getCurrentList()) comments.push_back(mark.m_comment);
        return comments;
    }
    engine::Widget* bookmarkRow(std::size_t index) const {
        const auto* list = bookmarkList();
        return list && list->getEditList() ? list->getEditList()->getListView()->getItem(index) : nullptr;
    }

    // ---- Mines ----
    static const DataStruct::ResourceInfo* mineOf(int owner) {
        for (const auto& [key, element] : BigMapProxy::getInstance()->elements()) {
            const auto* mine = dynamic_cast<const DataStruct::ResourceInfo*>(element.get());
            if (mine && mine->m_owner == owner && mine->m_resType >= 1 && mine->m_resType <= 3) return mine;
        }
        return nullptr;
    }
    void tapMenuButton(int tag) {
        const engine::Node* button = menuButton(tag);
        ASSERT_NE(button, nullptr) << "the tile menu offers " << tag;
        tapNode(*button->findDescendant("panel_touch"));
        advance(1s);
    }

    std::vector<MsgProto::Favorite> m_favorites;
};

TEST_F(WorldPopups, WarningsComeInOpenTheirDetailAndLeaveTheListWhereItWas) {
    pushWarnings({intelligence(kAttackArmy, MsgProto::Intelligence::ET_Fight, 300),
                  intelligence(kScoutArmy, MsgProto::Intelligence::ET_Scout, 200)});
    ASSERT_EQ(RoleProxy::getInstance()->m_battleWarnings.size(), 2u);
    EXPECT_TRUE(RoleProxy::getInstance()->isBattleWarning());
    ASSERT_TRUE(isShown("panel_battlewarn")) << "the HUD's warning button is on";

    // The list shows both runs with their countdowns; opening it marks them seen, so the alarm stops.
    tap("panel_battlewarn");
    advance(1s);
    auto* popup = dynamic_cast<BattleWarningPopup*>(require(BattleWarningPopup::getKey()));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(RoleProxy::getInstance()->isBattleWarning());
    ASSERT_EQ(popup->getList()->getItemCount(), 2u);
    engine::Widget* attack = popup->getList()->getItem(0);
    engine::Widget* scout = popup->getList()->getItem(1);
    EXPECT_EQ(attack->findDescendantAs<engine::Text>("word_result")->getString(), "Attack incoming!");
    EXPECT_EQ(attack->findDescendantAs<engine::Text>("word_info")->getString(),
              "(RAX)Vega Maren is attacking your base.");
    EXPECT_EQ(scout->findDescendantAs<engine::Text>("word_info")->getString(),
              "(RAX)Vega Maren is scouting your base.");
    EXPECT_EQ(attack->findDescendantAs<engine::Text>("word_pos")->getString(), "X:612,Y:587");
    const std::string before = scout->findDescendantAs<engine::Text>("word_time")->getString();
    advance(2s);
    EXPECT_NE(scout->findDescendantAs<engine::Text>("word_time")->getString(), before) << "it counts down";
    EXPECT_FALSE(scout->isTouchEnabled()) << "a scouting run has no detail";
    savePicture("journey-warning-list.png");

    // A removed warning rebuilds the list where it was scrolled.
    popup->getList()->setInnerContainerPosition({0, -40});
    pushWarningGone(kScoutArmy);
    ASSERT_EQ(popup->getList()->getItemCount(), 1u);
    EXPECT_LE(popup->getList()->getInnerContainerPosition().y, 0);

    // The attack opens its detail; its button asks for the armies once and shows them.
    server().replace<MsgProto::MsgC2SReqIntelligenceDetail>(
        [this](const MsgProto::MsgC2SReqIntelligenceDetail& request) { server().push(detailOf(request.m_armyid())); });
    tapNode(*popup->getList()->getItem(0));
    advance(1.5s);
    auto* detail = dynamic_cast<BattleWarningLayer*>(require(BattleWarningLayer::getKey()));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(textOf("word_name"), "(RAX)Vega Maren");
    EXPECT_EQ(textOf("text_coordinate"), "X:612,Y:587");
    tap("detail_btn");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqIntelligenceDetail>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqIntelligenceDetail>()[0].m_armyid(), kAttackArmy);
    ASSERT_TRUE(detail->hasDetail());
    // Two armies: a player row each, the first with three soldier kinds on two rows.
    EXPECT_EQ(detail->rowCount("reinforcement"), 2 + 2 + 1);
    EXPECT_EQ(detail->rowCount("troops_attributes"), 2);
    EXPECT_EQ(detail->rowCount("skill"), 1);
    EXPECT_EQ(textOf("title_reinforcement>word_number"), "540");
    const engine::Node* firstBonus = find("troops_attributes")->getChildByTag(BattleWarningLayer::kFirstRowTag);
    ASSERT_NE(firstBonus, nullptr);
    EXPECT_EQ(firstBonus->findDescendantAs<engine::Text>("troops_attribute_value")->getString(), "+12.34%");
    savePicture("journey-warning-detail.png");
    // The list takes the screen's height: from the heading down to the chat strip, however tall the phone.
    const engine::Rect list = detail->findDescendant("panel_list")->getWorldBoundingBox();
    EXPECT_NEAR(list.maxY(), detail->findDescendant("panel_top")->getWorldBoundingBox().minY(), 1);
    EXPECT_NEAR(list.minY(), detail->findDescendant("panel_bottom")->getWorldBoundingBox().maxY(), 1);

    // A detail of another attack does not fill this one; the same answer again builds the rows once.
    Utils::broadcastLayerMessage(LayerMessage::MT_warning_detail, Param::createParam([] {
                                     DataStruct::BattleWarning other;
                                     other.m_armyId = kAttackArmy + 7;
                                     return other;
                                 }()));
    frames(1);
    EXPECT_EQ(detail->rowCount("reinforcement"), 5);
    server().push(detailOf(kAttackArmy));
    advance(0.5s);
    EXPECT_EQ(detail->rowCount("reinforcement"), 5);
    EXPECT_EQ(countShown("player_item"), 2);

    // A title folds its section and unfolds it again.
    tap("title_attributes");
    frames(2);
    EXPECT_FALSE(isShown("troops_attributes_item"));
    tap("title_attributes");
    frames(2);
    EXPECT_EQ(countShown("troops_attributes_item"), 2);

    // The attacker's head opens his card.
    tap("top_heading>panel_icon");
    advance(1s);
    EXPECT_TRUE(isShown("csd/PlayerCheckLayer.csb"));
    Utils::removePopup(false);
    Utils::removePopup(false);
    advance(0.5s);

    // A position jumps the world map there and closes the popups.
    ASSERT_TRUE(isShown(BattleWarningPopup::getKey()));
    tap("word_pos");
    advance(1s);
    EXPECT_FALSE(isShown(BattleWarningPopup::getKey()));
    const engine::Vec2 centre = worldMap().getTilePositionAt(worldMap().getMapCenterPosition());
    EXPECT_NEAR(centre.x, 612, 2);
    EXPECT_NEAR(centre.y, 587, 2);
}

TEST_F(WorldPopups, ABookmarkIsAddedListedSharedJumpedToAndDeletedAlsoAfterAReconnection) {
    GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = 3001;
    serveBookmarks({favorite(600, 600, "Home field", 1), favorite(640, 610, "Vega's gate", 3)});

    // The enemy city's tile bookmarked as a friend: the popup closes with its message once the server has it.
    const engine::Rect city = enemyCity()->m_rect;
    worldMap().moveToPosition(city, false);
    advance(0.5s);
    tapAt(onScreen(city));
    advance(1s);
    tap("btn_record_1");
    advance(1s);
    auto* popup = dynamic_cast<BookMarkPopUpLayer*>(require(BookMarkPopUpLayer::getKey()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getBookMark().m_type, DataStruct::BookMark::BMT_mark);
    EXPECT_EQ(textOf("word_amount"), "2/100");
    tap("panel_friend");
    EXPECT_TRUE(isShown("panel_friend>img_selected"));
    EXPECT_FALSE(isShown("panel_mark>img_selected"));
    ASSERT_NE(popup->getEditBox(), nullptr);
    popup->getEditBox()->setText("Ally at the gate");
    savePicture("journey-bookmark-popup.png");
    tap("btn_confirm");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqAddFavorite>().size(), 1u);
    const auto added = server().received<MsgProto::MsgC2SReqAddFavorite>()[0].m_favorite();
    EXPECT_EQ(added.m_comment(), "Ally at the gate");
    EXPECT_EQ(added.m_efavoritetype(), MsgProto::eFavoriteType_friendly);
    EXPECT_EQ(added.m_pos().m_x(), static_cast<unsigned>(city.origin.x));
    EXPECT_FALSE(isShown(BookMarkPopUpLayer::getKey()));

    // The list shows it on the first tab and on the friends' tab.
    tap("btn_notes");
    advance(1s);
    ASSERT_NE(bookmarkList(), nullptr);
    using Comments = std::vector<std::string>;
    EXPECT_EQ(shownComments(), (Comments{"Home field", "Ally at the gate", "Vega's gate"}));
    tap("panel_friendly>btn_title");
    frames(1);
    EXPECT_EQ(shownComments(), Comments{"Ally at the gate"});
    EXPECT_TRUE(isShown("panel_friendly>panel_mask"));
    EXPECT_FALSE(isShown("panel_all>panel_mask"));
    tap("panel_all>btn_title");
    frames(1);
    savePicture("journey-bookmark-list.png");

    // Share sends it to the guild chat. The server here does not know the player's guild yet and refuses the
    // talk with an error notice, which this journey has no prompt for.
    expectWarning("no prompt popup to show an error notice in");
    tap("btn_share");
    advance(0.5s);
    EXPECT_FALSE(server().received<MsgProto::MsgC2SSendTalk>().empty());

    // A swipe opens a row's delete button, which deletes that bookmark.
    ASSERT_NE(bookmarkRow(2), nullptr);
    drag(std::string("item_panel"), {-160, 0});
    frames(20);
    tap("anime_btn_1");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqDelFavorite>().size(), 1u);
    EXPECT_EQ(shownComments().size(), 2u);

    // A reconnection replaces the store's records; the open list keeps its own and still taps and deletes.
    pushFavorites();
    pushFavorites();
    ASSERT_EQ(shownComments().size(), 2u);

    // Manage mode from the banner: one selected row is deleted, then the whole tab.
    tap("csd/TopBannerLayer.csb>btn_manage");
    frames(2);
    ASSERT_TRUE(isShown("panel_manage"));
    EXPECT_EQ(textOf("txt_delete"), "Delete all");
    tap("box_choice");
    frames(1);
    EXPECT_EQ(textOf("txt_delete"), "Delete");
    tap("btn_delete");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqDelFavorite>().size(), 2u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqDelFavorite>()[1].m_pos_size(), 1);
    EXPECT_FALSE(isShown("panel_manage"));
    ASSERT_EQ(shownComments().size(), 1u);
    tap("csd/TopBannerLayer.csb>btn_manage");
    frames(2);
    tap("btn_delete");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqDelFavorite>().size(), 3u);
    EXPECT_TRUE(shownComments().empty());

    // A tap on a bookmark closes the list and centres the map there.
    serveBookmarks({favorite(605, 596, "Back home", 1)});
    tap("panel_mark>btn_title");
    tap("panel_all>btn_title");
    frames(1);
    ASSERT_EQ(shownComments(), Comments{"Back home"});
    tap("word_name");
    advance(1s);
    EXPECT_FALSE(isShown(BookMarkListLayer::getKey()));
    const engine::Vec2 centre = worldMap().getTilePositionAt(worldMap().getMapCenterPosition());
    EXPECT_NEAR(centre.x, 605, 2);
    EXPECT_NEAR(centre.y, 596, 2);
}

TEST_F(WorldPopups, TheBookmarkPopupIsFullOnceTheCountReachesTheLimit) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, BookMarkPopUpLayer::kLimitKey);
    ASSERT_NE(row, nullptr);
    const int limit = row->m_Value;
    ASSERT_GT(limit, 1);
    const auto hold = [](int count) {
        MsgProto::MsgS2CSyncFavorites list;
        for (int i = 0; i < count; ++i) {
            *list.mutable_m_favorites()->add_m_favorites() =
                favorite(400 + static_cast<std::uint32_t>(i), 500, "Held", 1 + i % 3);
        }
        const std::string body = list.SerializeAsString();
        BookMarkProxy::getInstance()->handleMsgS2CRefreshMark(reinterpret_cast<const unsigned char*>(body.data()),
                                                              static_cast<unsigned short>(body.size()));
    };
    const auto added = [this] { return server().received<MsgProto::MsgC2SReqAddFavorite>().size(); };
    const std::string prompt(Res::path_PromptLayer);
    const std::string full = Localization::getInstance()->getLocalization("bookmarkTypeFull.bookmark");
    struct Case {
        int held;
        bool full;
    };
    for (const Case& c : {Case{limit, true}, Case{limit + 1, true}, Case{limit - 1, false}}) {
        hold(c.held);
        Utils::createPopup(BookMarkPopUpLayer::getKey(), "",
                           Param::createParam(612.0f, 587.0f, std::string("Tile")).get(), true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        advance(0.5s);
        EXPECT_EQ(textOf("word_amount"), std::to_string(c.held) + "/" + std::to_string(limit));
        const std::size_t before = added();
        tap("btn_confirm");
        advance(0.5s);
        EXPECT_EQ(added(), before + (c.full ? 0 : 1)) << c.held << " held";
        // An added bookmark has a message of its own.
        const bool toldFull = isShown(prompt) && textOf(prompt + ">text_prompt") == full;
        EXPECT_EQ(toldFull, c.full) << c.held << " held";
        Utils::removePopup(true);
        advance(1.5s);
    }
}

TEST_F(WorldPopups, TheGatheringDetailOfTheOwnMarchCountsUpToWhatItCarries) {
    const DataStruct::ResourceInfo* free = mineOf(MsgProto::E_None);
    ASSERT_NE(free, nullptr) << "a free mine in the window";
    const engine::Rect tiles = free->m_rect;
    const engine::Vec2 tile = tiles.origin;
    worldMap().moveToPosition(tiles, false);
    advance(0.5s);
    tapAt(onScreen(tiles));
    advance(1s);
    tapMenuButton(DataStruct::TT_OCCUPY);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    tap("btn_train");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqMarch>().size(), 1u);
    const auto gathering = [&] {
        const auto* mine = BigMapProxy::getInstance()->getMapElement<DataStruct::ResourceInfo>(tile);
        return mine && mine->m_owner == MsgProto::E_self;
    };
    for (int second = 0; second < 300 && !gathering(); ++second) advance(1s);
    ASSERT_TRUE(gathering()) << "the march gathers at the mine";
    const auto& armies = RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies;
    ASSERT_FALSE(armies.empty());
    const std::uint32_t armyId = armies.begin()->first;

    // The detail as the server gives it: half a minute gathered of a minute's stay.
    server().replace<MsgProto::MsgC2SReqMineDetailInfo>([this, armyId](const MsgProto::MsgC2SReqMineDetailInfo&) {
        MsgProto::MsgS2CAckMineDetailInfo answer;
        auto& detail = *answer.mutable_m_mine();
        detail.set_m_armyid(armyId);
        detail.set_m_can_collect_max(40);
        detail.set_m_node_left(4200);
        detail.set_m_collect_speed(1800);
        for (const auto& [kind, count] : {std::pair{1001u, 50u}, std::pair{1002u, 30u}, std::pair{4003u, 20u}}) {
            auto& soldier = *detail.add_m_soldier();
            soldier.set_m_usoldierid(kind);
            soldier.set_m_usoldiernum(count);
        }
        detail.mutable_m_time()->set_m_leftsecond(30);
        detail.mutable_m_time()->set_m_sumsecond(60);
        server().push(answer);
    });
    worldMap().moveToPosition(tiles, false);
    advance(0.5s);
    tapAt(onScreen(tiles));
    advance(1s);
    tapMenuButton(DataStruct::TT_COLLECTING_INFO);
    auto* popup = dynamic_cast<CollectingInfoLayer*>(require(CollectingInfoLayer::getKey()));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqMineDetailInfo>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqMineDetailInfo>()[0].m_pos().m_x(), static_cast<unsigned>(tile.x));
    EXPECT_NE(textOf("panel_mine>nameTxt").find(" (" + std::to_string(static_cast<int>(tile.x)) + ", "),
              std::string::npos);
    EXPECT_EQ(textOf("speedTxt"), "1000/h");
    EXPECT_EQ(textOf("addSpeedTxt"), "+800/h");
    EXPECT_EQ(textOf("mineCountTxt"), "4200");
    EXPECT_EQ(popup->getRowCount(), 2) << "three soldier kinds, two to a row";
    EXPECT_EQ(countShown("soldierItem1") + countShown("soldierItem2"), 3);
    const int first = std::stoi(textOf("collectedTxt"));
    EXPECT_GE(first, 14);
    EXPECT_LE(first, 16);
    savePicture("journey-gathering-detail.png");
    advance(10s);
    EXPECT_GT(std::stoi(textOf("collectedTxt")), first) << "it rises";
    advance(40s);
    EXPECT_EQ(textOf("collectedTxt"), "40") << "to what the march carries";

    // The world map replaces its records as the window moves; the popup keeps its copy of the mine.
    BigMapProxy::getInstance()->removeItem(tile);
    server().push([&] {
        MsgProto::MsgS2CAckMineDetailInfo again;
        again.mutable_m_mine()->set_m_armyid(armyId);
        again.mutable_m_mine()->set_m_node_left(4100);
        again.mutable_m_mine()->set_m_collect_speed(1000);
        return again;
    }());
    advance(0.5s);
    EXPECT_EQ(textOf("mineCountTxt"), "4100");
    EXPECT_FALSE(isShown("addSpeedTxt")) << "no bonus over the base speed";
    ASSERT_TRUE(popup->getMine().has_value());
}

// The guild's super mine stands beside the player's city: in sight as the world map opens there, a tap on it
// offers its details, which show the local server's occupants.
TEST_F(WorldPopups, TheGuildsSuperMineIsInSightWhereTheMapOpensAndATapOnItLeadsToItsDetails) {
    const engine::Rect tiles{static_cast<float>(sample::SampleWorld::kSuperMineX),
                             static_cast<float>(sample::SampleWorld::kSuperMineY), 2, 2};
    ASSERT_TRUE(worldMap().isTilePositionInDisplayRect(tiles.origin)) << "in sight without moving the map";
    const auto* mine = BigMapProxy::getInstance()->getMapElement<DataStruct::ResourceInfo>(tiles.origin);
    ASSERT_NE(mine, nullptr) << "in the window the map asked for";
    tapAt(onScreen(tiles));
    advance(1s);
    tapMenuButton(DataStruct::TT_SUPER_MINE_DETAILS);
    auto* detail = dynamic_cast<SuperMineDetialsLayer*>(require(SuperMineDetialsLayer::getKey()));
    ASSERT_NE(detail, nullptr);
    const auto asked = server().received<MsgProto::MsgC2SReqSuperMineInfo>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_pos().m_x(), sample::SampleWorld::kSuperMineX);
    EXPECT_EQ(asked[0].m_pos().m_y(), sample::SampleWorld::kSuperMineY);
    EXPECT_EQ(detail->getRowCount(), 2) << "the two members' armies gathering there";
}

TEST_F(WorldPopups, TheGuildsSuperMineShowsItsOccupantsCountsTheOwnRowAndEmptiesWhenUsedUp) {
    const std::uint32_t self = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    // 0: two other players' armies; 1: the player's march has joined, listed first; 2: it has left and another has
    // taken its place; 3: it is back, at a mine about to run out.
    int phase = 0;
    server().replace<MsgProto::MsgC2SReqSuperMineInfo>([this, self, &phase](const MsgProto::MsgC2SReqSuperMineInfo&) {
        MsgProto::MsgS2CAckSuperMineInfo answer;
        auto& mine = *answer.mutable_m_super_mine();
        mine.set_m_tableid(801);
        const bool own = phase == 1 || phase == 3;
        mine.set_m_capacity(phase == 3 ? 3 : 90000);
        mine.set_m_total_speed(own ? 10800.5f : 7200.5f);
        mine.set_m_guild_id(3001);
        mine.set_m_guild_name("Nova Vanguard");
        mine.set_m_guild_short_name("NVA");
        mine.mutable_m_time()->set_m_sumsecond(36000);
        mine.mutable_m_time()->set_m_leftsecond(36000);
        const auto addArmy = [&](std::uint32_t role, const char* name, float speed, std::uint32_t gathered) {
            auto& army = *mine.add_m_army_list();
            army.set_m_role_id(role);
            army.set_m_role_name(name);
            army.set_m_role_avatar(1);
            army.set_m_soldier_cnt(500);
            army.set_m_soldier_weight(2500);
            army.set_m_collect_speed(speed);
            army.set_m_get_cnt(gathered);
            army.mutable_m_time()->set_m_sumsecond(3600);
            army.mutable_m_time()->set_m_leftsecond(3600);
        };
        if (own) addArmy(self, "You", 3600, 0);
        if (phase == 2) addArmy(self + 102, "Dax Orr", 3600, 300);
        addArmy(self + 100, "Orin Tal", 3600, 1200);
        addArmy(self + 101, "Sela Crane", 3600.5f, 800);
        mine.set_m_army_cnt(static_cast<std::uint32_t>(mine.m_army_list_size()));
        server().push(answer);
    });
    // As the tile menu opens it: titled with the mine's name. The map does not know the tile here, so the screen's
    // own header takes the name from the answer.
    const auto openDetail = [this] {
        const auto* row = ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, 801);
        const std::string title = row ? Localization::getInstance()->getLocalization(row->m_Name) : std::string();
        Utils::createPopup(SuperMineDetialsLayer::getKey(), title, Param::createParam(620, 590).get(), false, true,
                           false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene, LayerPush::kDefaultZOrder,
                           false, false);
        advance(1s);
        return dynamic_cast<SuperMineDetialsLayer*>(require(SuperMineDetialsLayer::getKey()));
    };

    SuperMineDetialsLayer* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(textOf("posTxt"), "X:620 Y:590");
    EXPECT_EQ(textOf(SuperMineDetialsLayer::getKey() + ">word_title"), "Super Food Field");
    EXPECT_EQ(textOf("panel_info>guildNameTxt"), "(NVA)Nova Vanguard");
    EXPECT_EQ(textOf("panel_info>mineSpeedTxt"), "Gathering speed: 7200/h");
    EXPECT_EQ(textOf("panel_info>mineRoleCountTxt"), "2");
    EXPECT_EQ(detail->getRowCount(), 2);
    EXPECT_TRUE(isShown("arrow"));
    const float stock = detail->getStock();
    advance(5s);
    EXPECT_LT(detail->getStock(), stock - 9) << "two units a second";
    EXPECT_EQ(countShown("hasMineCountTxt"), 2);
    for (const char* none : {"mineRoleItem>hasMineCountTxt", "mineRoleItem>mineSpeedTxt"})
        EXPECT_EQ(textOf(none), "") << "another player's row shows no gathering";
    savePicture("journey-super-mine.png");

    // Once the player's march has joined, its row counts up; the stock then runs out and the table empties.
    // A further answer fills the open popup again: the player's own row, the first, counts up.
    const auto ask = [&](int next) {
        phase = next;
        SuperMineProxy::getInstance()->requestMineDetail({620, 590});
        advance(0.5s);
    };
    ask(1);
    ASSERT_EQ(detail->getRowCount(), 3);
    // Scheduled again by the answer, the count-down still runs once a frame: three units a second.
    const float before = detail->getStock();
    advance(1s);
    EXPECT_NEAR(before - detail->getStock(), 3, 0.5);
    engine::TableView* table = detail->getTableView();
    ASSERT_NE(table, nullptr);
    SuperMineProcessComponent* counter = nullptr;
    int counting = 0;
    int mostHeads = 0;
    std::vector<std::string> gathered;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* found = dynamic_cast<SuperMineProcessComponent*>(&node); found && found->isCounting()) {
            ++counting;
            counter = found;
        }
        if (node.getName() == "panel_icon" && node.isShownInTree())
            mostHeads = std::max(mostHeads, static_cast<int>(node.getChildren().size()));
        if (const auto* text = dynamic_cast<const engine::Text*>(&node);
            text && node.getName() == "hasMineCountTxt" && node.isShownInTree())
            gathered.push_back(text->getString());
        for (const auto& child : node.getChildren()) walk(*child);
    };
    const auto survey = [&] {
        counter = nullptr;
        counting = 0;
        mostHeads = 0;
        gathered.clear();
        walk(*table);
    };
    survey();
    ASSERT_EQ(counting, 1) << "only the own row counts";
    const float amount = counter->getAmount();
    advance(0.5s);
    EXPECT_GT(counter->getAmount(), amount);

    // The march leaves: the row that showed it now shows another player, with one head and no counting.
    ask(2);
    ASSERT_EQ(detail->getRowCount(), 3);
    survey();
    EXPECT_EQ(counting, 0);
    EXPECT_EQ(mostHeads, 1);
    EXPECT_EQ(gathered, (std::vector<std::string>{"", "", ""})) << "no other player's row shows the player's amount";

    // Back at a mine about to run out: the stock is used up and the table empties.
    ask(3);
    ASSERT_EQ(detail->getRowCount(), 3);
    advance(2s);
    EXPECT_EQ(detail->getRowCount(), 0) << "the stock is used up";
    EXPECT_EQ(textOf("panel_info>mineRoleCountTxt"), "0");
    EXPECT_EQ(textOf("panel_info>mineCountTxt"), "Left in the mine: 0");
}

}  // namespace
