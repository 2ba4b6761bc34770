// The world popups as their callers open them: the recall of a team fight's march on its way out, without its goods;
// two incoming runs and the detail of the attack, its sections filled; three bookmarks and the popup that adds a
// fourth, and the rows alone in manage mode; a guild's super mine with the player's own army among its occupants.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ResourceItem.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "world/screens/BattleWarningLayer.h"
#include "world/screens/BattleWarningPopup.h"
#include "world/screens/BookMarkEditListViewLayer.h"
#include "world/screens/BookMarkListLayer.h"
#include "world/screens/BookMarkPopUpLayer.h"
#include "world/screens/CollectingInfoLayer.h"
#include "world/screens/ReBackMarchLayer.h"
#include "world/screens/SuperMineDetialsLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/CampaignArmy.h"
#include "world/state/ResProxy.h"
#include "world/state/SuperMineProxy.h"

namespace {

// The mines' element ids on the map.
constexpr std::uint32_t kSuperMineId = 8001;
constexpr std::uint32_t kGatheringMineId = 8002;

using March = DataStruct::CampaignArmy;

// Registers a timer with the given seconds left out of a total. The last second starts one above
// the time left, so 240 seconds left begins with 241 there and the two differ from the start.
void countdown(const std::string& key, int seconds, int total) {
    DataStruct::TimerItem item;
    item.m_time = seconds;
    item.m_total = total;
    item.m_lastSecond = seconds + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

// A popup under the banner, titled, that a touch beside does not close.
void openUnderBanner(const std::string& key, const char* title, engine::Ref<Param> param) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(title), param.get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// The army and its timer are both in place before the popup opens. Indexing the army map creates
// entry 42 if it is absent, and the reference then fills that entry directly.
const GallerySample::Add kRecallSample{ReBackMarchLayer::getKey(), {[](Journey&) {
                                           constexpr int kArmy = 42;
                                           auto& role = RoleProxy::getInstance()->m_roleInfo;
                                           role.m_gold = 150;
                                           March& march = role.m_castle.m_armies[kArmy];
                                           march.m_armyId = kArmy;
                                           march.m_state = March::E_MoveTo;
                                           march.m_moveType = March::mt_teamfight;
                                           // 240 of 600 seconds are left, so the march is 360
                                           // seconds under way. The popup receives the same key in
                                           // its param, and the two must match for it to find this
                                           // timer.
                                           countdown(TimerKeys::of(TK_march, kArmy), 240, 600);
                                           openUnderBanner(ReBackMarchLayer::getKey(), "RebackMarch.layerTitle",
                                                           Param::createParam(kArmy, TimerKeys::of(TK_march, kArmy)));
                                       }}};

// Replaces the warnings with two runs by the same commander against the same tile, which differ in
// army id, type and arrival. Both warning samples start from this list.
void seedWarnings() {
    auto& warnings = RoleProxy::getInstance()->m_battleWarnings;
    warnings.clear();
    // Arrivals are absolute server times, so they are computed from the current time on each run.
    // Reading it once makes both count from the same moment: 300 seconds is five minutes ahead,
    // 185 is three minutes and five seconds.
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
    for (const auto& [army, kind, seconds] : {std::tuple{9101u, 1, 300u}, std::tuple{9102u, 2, 185u}}) {
        DataStruct::BattleWarningBrief brief;
        brief.m_commander.m_roleId = 5001;
        brief.m_commander.m_armyId = army;
        brief.m_commander.m_name = "Vega Maren";
        brief.m_commander.m_level = 14;
        brief.m_commander.m_avatar = 2;
        brief.m_commander.m_guildShortName = "RAX";
        brief.m_x = 612;
        brief.m_y = 587;
        brief.m_arriveTime = now + seconds;
        brief.m_type = kind;
        warnings.push_back(brief);
    }
}

const GallerySample::Add kWarningListSample{
    BattleWarningPopup::getKey(), {[](Journey&) {
        seedWarnings();
        // As the HUD's warning button opens it: bare, without a title.
        Utils::createPopup(BattleWarningPopup::getKey(), "", nullptr, true, false, false, LayerPush::kDefaultBannerType,
                           LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

// Works in two stages: the popup is opened for army 9101 from the seeded list, then a detail is
// built by hand and given straight to the open screen. The refresh cannot come first, since it
// needs the screen to exist.
const GallerySample::Add kWarningDetailSample{
    BattleWarningLayer::getKey(),
    {[](Journey&) {
         seedWarnings();
         openUnderBanner(BattleWarningLayer::getKey(), "layerTitle.BattleWarningLayer", Param::createParam(9101));
         DataStruct::BattleWarning detail;
         // The same army id as in the popup's param and in the first seeded warning; all three
         // have to change together.
         detail.m_armyId = 9101;
         DataStruct::InvestigateArmy army;
         army.m_roleName = "Vega Maren";
         army.m_roleLevel = 14;
         army.m_roleId = 5001;
         army.m_avatar = 2;
         // Three soldier kinds, 460 soldiers in all, so the army section has several entries to
         // lay out.
         for (const auto& [kind, count] : {std::pair{1001u, 300u}, std::pair{1002u, 120u}, std::pair{4003u, 40u}}) {
             DataStruct::SoldierInfo soldier;
             soldier.m_soldierId = kind;
             soldier.m_count = count;
             army.m_soldiers.push_back(soldier);
         }
         detail.m_armies.push_back(army);
         detail.m_attributes = {DataStruct::PairData(1, 1234), DataStruct::PairData(2, 500)};
         detail.m_talentSkills = {1, 2};
         // Opening the popup returns no pointer here, so the screen is looked up by type among the
         // open popups. If none matches, the loop does nothing and the picture lacks the detail.
         for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
             if (auto* screen = dynamic_cast<BattleWarningLayer*>(popup)) {
                 screen->refresh(detail);
                 // Shows the list panel directly, after the refresh has filled the screen, without
                 // going through a touch.
                 screen->widget("panel_list").setVisible(true);
             }
         }
     },
     {},
     std::chrono::seconds(2)}};

// Builds a favourites message with one bookmark of each of three kinds and passes it through the
// proxy's own handler, so the three bookmark samples read marks that were parsed as a received
// message would be.
void seedBookmarks() {
    MsgProto::MsgS2CSyncFavorites list;
    const auto add = [&list](std::uint32_t x, std::uint32_t y, const char* comment, MsgProto::EFavoriteType kind) {
        auto& one = *list.mutable_m_favorites()->add_m_favorites();
        one.mutable_m_pos()->set_m_x(x);
        one.mutable_m_pos()->set_m_y(y);
        one.set_m_comment(comment);
        one.set_m_efavoritetype(kind);
    };
    add(600, 600, "Home field", MsgProto::eFavoriteType_follow);
    add(607, 597, "Ally at the gate", MsgProto::eFavoriteType_friendly);
    add(640, 610, "Vega's gate", MsgProto::eFavoriteType_hostile);
    const std::string body = list.SerializeAsString();
    BookMarkProxy::getInstance()->handleMsgS2CRefreshMark(reinterpret_cast<const unsigned char*>(body.data()),
                                                          static_cast<unsigned short>(body.size()));
    // Sets the player's guild id as part of the seeding, so each sample that calls this function
    // runs with guild 3001.
    GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = 3001;
}

// Passes banner type 2 where the other popups here take the default; that is the banner with the
// manage box.
const GallerySample::Add kBookmarkListSample{
    BookMarkListLayer::getKey(), {[](Journey&) {
        seedBookmarks();
        // As the HUD opens it: under the banner with its manage box.
        Utils::createPopup(BookMarkListLayer::getKey(),
                           Localization::getInstance()->getLocalization("bookmark.layerTitle"), nullptr, false, true,
                           false, 2, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

// The rows alone, as the list embeds them, in manage mode with their check boxes.
const GallerySample::Add kBookmarkRowsSample{
    BookMarkEditListViewLayer::getKey(), {[](Journey&) {
        seedBookmarks();
        Utils::createPopup(BookMarkEditListViewLayer::getKey(), "", nullptr, false, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        // The embedded rows have no list screen around them here, so the sample does its part: it
        // finds the layer by type, initializes it, hands it the marks and then turns on the check
        // boxes. The boxes come last, once there are rows to show them on.
        for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
            auto* rows = dynamic_cast<BookMarkEditListViewLayer*>(popup);
            if (!rows) continue;
            rows->initEvent({600, 690}, {});
            std::vector<DataStruct::BookMark> marks;
            // Walks the kinds from BMT_mark to BMT_enemy inclusive, which relies on their values
            // being consecutive. The marks are copied into one vector, grouped by kind in that
            // order.
            for (int kind = DataStruct::BookMark::BMT_mark; kind <= DataStruct::BookMark::BMT_enemy; ++kind)
                for (const DataStruct::BookMark* mark : BookMarkProxy::getInstance()->getBookMarkVec(kind))
                    marks.push_back(*mark);
            rows->refreshEmail(marks);
            rows->setAllListCellCheckBoxShow(true);
        }
    }}};

// The param holds x, y and a suggested name, written as two floats and a std::string so that it
// carries exactly those types. Tile (612, 587) is not among the three seeded bookmarks, so this is
// a new one.
const GallerySample::Add kBookmarkPopupSample{
    BookMarkPopUpLayer::getKey(), {[](Journey&) {
        seedBookmarks();
        Utils::createPopup(BookMarkPopUpLayer::getKey(), "",
                           Param::createParam(612.0f, 587.0f, std::string("Vega Bastion")).get(), true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

// A held mine on the map at its tile, `size` tiles a side, as the map's window answer brings it.
void placeMine(std::uint32_t id, std::uint32_t tableId, std::uint32_t left, std::uint32_t x, std::uint32_t y,
               std::uint32_t size, MsgProto::EResOwner owner) {
    // The view holds just this one mine and goes through the map model's message handler, so later
    // lookups by tile can find it.
    MsgProto::MsgS2CAckDstView view;
    auto& onMap = *view.add_m_mines();
    onMap.set_m_etype(MsgProto::WorldMine::E_Holde);
    onMap.set_m_umineid(id);
    onMap.set_m_utableid(tableId);
    onMap.set_m_hp(left);
    onMap.set_m_owner(owner);
    auto& from = *onMap.mutable_m_pos()->mutable_m_pos_from();
    from.set_m_x(x);
    from.set_m_y(y);
    // The far corner is inclusive: a mine of size 2 at (620, 590) ends at (621, 591), and one of
    // size 1 ends on its own tile.
    auto& to = *onMap.mutable_m_pos()->mutable_m_pos_to();
    to.set_m_x(x + size - 1);
    to.set_m_y(y + size - 1);
    auto map = BigMapProxy::getInstance();
    // The model takes window answers only while something listens, so an empty listener is set for
    // the length of the call.
    map->onRefreshNode = [](int, const engine::Vec2&) {};
    const std::string bytes = view.SerializeAsString();
    map->handlesgS2CAckDstView(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned short>(bytes.size()));
    // Leaves the model without a listener instead of restoring an earlier one, so call this
    // function only while no map screen has its own listener set.
    map->onRefreshNode = nullptr;
}

// The order matters: the mine is put on the map, the screen opens on its tile, the proxy receives
// the details, and only then does the broadcast tell the open screen about them.
const GallerySample::Add kSuperMineSample{
    SuperMineDetialsLayer::getKey(), {[](Journey&) {
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        // The first army below carries this same role id, which is what makes it the player's own
        // among the three.
        role.m_roleId = 100245;
        MsgProto::SuperMineInfo mine;
        mine.set_m_tableid(801);
        mine.set_m_capacity(90000);
        // The sum of the three armies' speeds, 3 times 3600. It is not computed, so adding an army
        // or changing a speed means changing this too.
        mine.set_m_total_speed(10800);
        mine.set_m_guild_id(3001);
        mine.set_m_guild_name("Nova Vanguard");
        mine.set_m_guild_short_name("NVA");
        // 30000 of 36000 seconds are left, so 6000 have passed. Each army has its own shorter
        // clock, with 3000 of 3600 left.
        mine.mutable_m_time()->set_m_sumsecond(36000);
        mine.mutable_m_time()->set_m_leftsecond(30000);
        // The armies differ only in role, name and amount gathered; soldiers, weight, speed and
        // time are shared. The lambda appends to the message by reference.
        const auto addArmy = [&mine](std::uint32_t roleId, const char* name, std::uint32_t gathered) {
            auto& army = *mine.add_m_army_list();
            army.set_m_role_id(roleId);
            army.set_m_role_name(name);
            army.set_m_role_avatar(1);
            army.set_m_soldier_cnt(500);
            army.set_m_soldier_weight(2500);
            army.set_m_collect_speed(3600);
            army.set_m_get_cnt(gathered);
            army.mutable_m_time()->set_m_sumsecond(3600);
            army.mutable_m_time()->set_m_leftsecond(3000);
        };
        addArmy(100245, "Commander Ash", 0);
        addArmy(100300, "Orin Tal", 1200);
        addArmy(100301, "Sela Crane", 800);
        // Set by hand, so it has to equal the number of addArmy calls above.
        mine.set_m_army_cnt(3);
        // Table row and amount are taken from the details, so the map and the screen agree on
        // them. The tile must be the one in the popup's param, (620, 590).
        placeMine(kSuperMineId, mine.m_tableid(), mine.m_capacity(), 620, 590, 2, MsgProto::E_guild_mem);
        // As the tile menu opens it: full screen, titled with the mine's name.
        const auto* row =
            ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(mine.m_tableid()));
        // A row that is not found gives an empty title instead of a null dereference.
        const std::string title = row ? Localization::getInstance()->getLocalization(row->m_Name) : std::string();
        Utils::createPopup(SuperMineDetialsLayer::getKey(), title, Param::createParam(620, 590).get(), false, true,
                           false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene, LayerPush::kDefaultZOrder,
                           false, false);
        // The broadcast carries only a message type, so the details must already be in the proxy
        // when the screen hears it.
        SuperMineProxy::getInstance()->initSuperMineInfo(mine);
        Utils::broadcastLayerMessage(LayerMessage::MT_super_mine_info);
    }}};

// The gathering detail as the tile menu opens it over the player's own fleet on a food field: half an hour
// gathered of an hour's stay, three kinds of soldiers.
const GallerySample::Add kGatheringSample{
    CollectingInfoLayer::getKey(), {[](Journey&) {
        // The tile is held in constants because the placed mine and the popup's param must name
        // the same one.
        constexpr std::uint32_t kField = 102;
        constexpr std::uint32_t kX = 604;
        constexpr std::uint32_t kY = 596;
        // The 1800 left on the map is the same amount that the detail answer gives as left in the
        // node.
        placeMine(kGatheringMineId, kField, 1800, kX, kY, 1, MsgProto::E_self);
        Utils::createPopup(CollectingInfoLayer::getKey(),
                           Localization::getInstance()->getLocalization("collecting.layerTitle"),
                           Param::createParam(static_cast<int>(kX), static_cast<int>(kY)).get(), false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        // The answer is handed over after the popup opens, as a reply would arrive, so the open
        // screen is there to take it.
        MsgProto::MsgS2CAckMineDetailInfo answer;
        auto& detail = *answer.mutable_m_mine();
        detail.set_m_armyid(1);
        detail.set_m_can_collect_max(1300);
        detail.set_m_node_left(1800);
        detail.set_m_collect_speed(1300);
        // Three kinds with 120, 60 and 20 soldiers, a fleet of 200.
        for (const auto& [kind, count] : {std::pair{1001u, 120u}, std::pair{1002u, 60u}, std::pair{4003u, 20u}}) {
            auto& soldier = *detail.add_m_soldier();
            soldier.set_m_usoldierid(kind);
            soldier.set_m_usoldiernum(count);
        }
        // Half of the 3600 seconds is left, which puts the stay at its midpoint.
        detail.mutable_m_time()->set_m_leftsecond(1800);
        detail.mutable_m_time()->set_m_sumsecond(3600);
        const std::string bytes = answer.SerializeAsString();
        ResProxy::getInstance()->handleMsgS2CAckMineDetailInfo(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                               static_cast<unsigned short>(bytes.size()));
    }}};

}  // namespace
