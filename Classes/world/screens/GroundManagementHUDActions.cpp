// What the tile menu's buttons do: the checks that may refuse an action (a shielded target, the player's own
// shield, a cooldown), then the screen, request or world-map message of the action.
#include <Protocol/MsgDefine.pb.h>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/ResourceItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/data/ItemBuffInfo.h"
#include "core/data/OpenGuildBuildingFor.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/FigureText.h"
#include "core/util/Popups.h"
#include "guild/state/HelpProxy.h"
#include "home/state/CityBuffProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "progress/state/TalentSkillProxy.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/TileMenuRules.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/PlanetProxy.h"
#include "world/state/WorldRecords.h"

namespace {

using namespace DataStruct;

// Every notice that say shows uses this one duration; the shield alert and the group-fight error
// go other ways and ignore it.
constexpr float kMessageSeconds = 1.0f;
constexpr const char* kWorldMapChannel = "BigMapLayer";
constexpr const char* kArmyAttackKey = "csd/ArmyAttackLayer.csb";
constexpr const char* kGuildBuildingKey = "csd/GuildBuildingLayer.csb";

// Returns its own string, so a caller can keep it as a title after the lookup is over.
std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// Takes a localization key, not finished text: refusal keys are handed down untranslated and
// looked up only when something is really shown.
void say(std::string_view key) {
    UIManager::getInstance()->showAutoPopMsg(text(key), kMessageSeconds);
}

// A screen of its own with the top banner.
void openScene(const std::string& key, const std::string& title, engine::Ref<Param> param) {
    // The flags are positional. Against openPopup only two arguments differ: the banner flag, true
    // here even for an empty title, and the push mode.
    Utils::createPopup(key, title, param, false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene,
                       LayerPush::kDefaultZOrder, false, false);
}

// A popup over the map: with the top banner when it has a title.
void openPopup(const std::string& key, const std::string& title, engine::Ref<Param> param) {
    // Passing an empty title is how a caller asks for no banner, as the group time, scouting and
    // bookmark popups do.
    Utils::createPopup(key, title, param, false, !title.empty(), false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// The army selection and the guild buildings come back to the map when closed, so they open as popups.
void openArmySelection(engine::Ref<Param> param) {
    openPopup(kArmyAttackKey, text("Army.layerTitle"), std::move(param));
}

// Accepts null, so one call covers both an empty tile and another kind of element. Code that casts
// to CastleInfo relies on this check having passed first.
bool isCity(const BaseData* element) {
    return element && element->dataType == BaseData::DT_city;
}

// A countdown of that name runs with whole seconds left.
bool coolingDown(const std::string& key) {
    // A missing timer counts as finished. With a timer present, anything but 0 in m_curSecond
    // counts as still running.
    const TimerItem* timer = TimerManager::getInstance()->getTimerItem(key);
    return timer && timer->m_curSecond != 0;
}

}  // namespace

// Entry point of every ring button and of the bookmark star: the sender's tag picks the action in
// runAction, and the result decides whether the menu closes.
void GroundManagementHUD::onClick(engine::Widget* sender) {
    if (!sender) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Stored before the action runs, because the own-shield check may open an alert whose confirm
    // handler later reads this tag to know what to resume.
    m_pendingTag = sender->getTag();
    // The action may take the menu off the map: it lives until the click is over.
    engine::Ref<GroundManagementHUD> self(this);
    if (runAction(m_pendingTag)) close();
}

// True closes the menu, even when nothing was opened or sent; false keeps it open. False comes
// from a missing target of an attack, scouting or group fight, from either shield check, and from
// a super mine on cooldown.
bool GroundManagementHUD::runAction(int tag) {
    // Null when the map holds nothing at the tile, so each case that needs the element tests it.
    // The pointer serves this call only; whatever runs later from the alert starts again from
    // m_tile.
    const BaseData* element = BigMapProxy::getInstance()->getMapElement(m_tile);
    switch (tag) {
        case TT_CREATE_METAL:
        case TT_CREATE_PARTICLE:
        case TT_CREATE_CRYSTAL:
        // No element and no shield check is needed here; the tag alone tells the army selection
        // which of the four actions was chosen.
        case TT_COLLECT: showAttackArmyLayer(tag); return true;
        case TT_ATTACK:
        case TT_OCCUPY:
            // The order matters: ownShieldAllows opens an alert as a side effect, so it must run
            // last. A shielded target is then refused at once, without first asking the player
            // about their own shield.
            if (!element || !targetShieldAllows(element, "cityIsCoverCannotAttack.Common") || !ownShieldAllows(tag))
                return false;
            showAttackArmyLayer(tag);
            return true;
        case TT_DETECT:
            if (!element || !targetShieldAllows(element, "cityIsCoverCannotAttack.Common") || !ownShieldAllows(tag))
                return false;
            showDetectLayer(tag);
            return true;
        case TT_GROUP_FIGHT:
            // An already running group fight is not tested here but in showGroupFightLayer; its
            // error still ends in true, so the menu closes in that case too.
            if (!element || !targetShieldAllows(element, "cityIsCoverCannotAttack.Common") || !ownShieldAllows(tag))
                return false;
            showGroupFightLayer(tag);
            return true;
        case TT_TRANSFER_CITY:
            // The world map opens the city-transfer frame itself.
            Utils::sendLayerMessage(kWorldMapChannel, LayerMessage::MT_transfer_frame_add, Param::createParam(0, 0));
            return true;
        case TT_HELP: {
            // The second argument tells the kinds apart (0 city, 1 tower, 2 guild building), and
            // the id comes from a different field for each. The numbers must stay paired with
            // their ids; any other kind sends nothing.
            auto help = HelpProxy::getInstance();
            if (!element) return true;
            if (element->dataType == BaseData::DT_city) {
                help->requestHelpInfo(static_cast<int>(static_cast<const CastleInfo*>(element)->m_cityId), 0);
            } else if (element->dataType == BaseData::DT_tower) {
                help->requestHelpInfo(static_cast<int>(static_cast<const TowerInfo*>(element)->m_gid), 1);
            } else if (element->dataType == BaseData::DT_guild_building) {
                help->requestHelpInfo(static_cast<int>(static_cast<const WorldBuild*>(element)->m_buildId), 2);
            }
            return true;
        }
        case TT_CITY_BUFF: openScene("csd/CityBuffLayer.csb", text("citybuff.layerTitle"), nullptr); return true;
        case TT_ROLE_INFO: {
            // The cast below is valid only for a city; if the tile no longer holds one, the menu
            // just closes.
            if (!isCity(element)) return true;
            const auto& city = static_cast<const CastleInfo&>(*element);
            const std::string title = Utils::guildTaggedName(city.m_guildShortName, city.m_name);
            openPopup("csd/PlayerCheckLayer.csb", title, Param::createParam(static_cast<int>(city.m_roleId)));
            return true;
        }
        case TT_GANK: {
            // The cooldown comes before the element and shield checks, so the player is not asked
            // to confirm an action that cannot run yet. Unlike the super mine's cooldown, this one
            // closes the menu.
            if (coolingDown(TimerKeys::of(TK_talent_skill, tile_menu::kGankSkill))) {
                say("gankCdHasNotOver.gank");
                return true;
            }
            if (!element) return true;
            if (!targetShieldAllows(element, "cityIsCoverCannotGank.Common") || !ownShieldAllows(tag)) return false;
            doGank();
            return true;
        }
        case TT_BOOKMARK:
            // Bookmarks are told apart by tile, so a second one for the same tile is refused with
            // a notice instead of opening the popup.
            if (BookMarkProxy::getInstance()->doContainPt(m_tile)) {
                say("exist.bookmark");
            } else {
                showBookMarkPopUp();
            }
            return true;
        case TT_RELIC_DETAILS: openScene("csd/RelicInfoLayer.csb", text("relicInfo.layerTitle"), nullptr); return true;
        case TT_SUPER_MINE_DETAILS: {
            // The kind is tested before the cast, as the record may have been replaced since the
            // menu opened.
            if (!element || element->dataType != BaseData::DT_mine) return true;
            const auto& mine = static_cast<const ResourceInfo&>(*element);
            const auto* row =
                ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(mine.m_tableId));
            // A missing table row only costs the title; the screen still opens. It gets the origin
            // of the mine's own rectangle.
            openScene(
                "csd/SuperMineInfo.csb", row ? text(row->m_Name) : std::string(),
                Param::createParam(static_cast<int>(mine.m_rect.origin.x), static_cast<int>(mine.m_rect.origin.y)));
            return true;
        }
        case TT_COLLECT_SUPER_MINE_1:
        case TT_COLLECT_SUPER_MINE_2:
        case TT_COLLECT_SUPER_MINE_3: {
            const auto* mine =
                element && element->dataType == BaseData::DT_mine ? static_cast<const ResourceInfo*>(element) : nullptr;
            // The timer name carries the mine's id, so each mine cools down by itself: id 7 looks
            // for "super_mine_7". Without a mine at the tile the cooldown is skipped and the army
            // selection opens.
            if (mine && coolingDown("super_mine_" + std::to_string(mine->m_mineId))) {
                say("superMineIsCd.Common");
                return false;
            }
            openArmySelection(Param::createParam(tag, m_tile.x, m_tile.y));
            return true;
        }
        case TT_INSPIRE: openPopup("csd/RelicInspireLayer.csb", text("inspire.common"), nullptr); return true;
        case TT_GUILD_BUILDING_DETAILS: openGuildBuildingDetails(); return true;
        case TT_REPLACE_GUILD_BUILDING: SendReplaceGuildBuild(); return true;
        case TT_UPGRADE_GUILD_BUILDING: SendUpgradeGuildBuild(); return true;
        case TT_FIX_GUILD_BUILDING: SendFixguildBuild(); return true;
        case TT_BUILD_GUILD_BUILDING:
            openPopup(kGuildBuildingKey, text("GuildBuildLayer.layerTitle"), Param::createParam(0, EOGB_NEW_AT_POINT));
            return true;
        case TT_EXPLORE: {
            if (!element || element->dataType != BaseData::DT_planet) return true;
            // With m_hp at 1 the request goes out; at 0 only the notice appears. The menu closes
            // either way.
            if (static_cast<const PlanetInfo*>(element)->m_hp > 0) {
                PlanetProxy::getInstance()->requestPlanetExplore();
            } else {
                say("exploreTimesFull.planet");
            }
            return true;
        }
        case TT_PLANET_DETAILS: {
            if (!element || element->dataType != BaseData::DT_planet) return true;
            const auto& planet = static_cast<const PlanetInfo&>(*element);
            openScene("csd/PlanetExploreLayer.csb", text("explore.common"),
                      Param::createParam(static_cast<int>(planet.m_tableId), static_cast<int>(planet.m_rect.origin.x),
                                         static_cast<int>(planet.m_rect.origin.y)));
            return true;
        }
        case TT_COLLECTING_INFO:
            openPopup("csd/CollectingInfoLayer.csb", text("collecting.layerTitle"),
                      Param::createParam(static_cast<int>(m_tile.x), static_cast<int>(m_tile.y)));
            return true;
        // A tag without a case, such as TT_RECALL or TT_PVE, does nothing but close the menu.
        default: return true;
    }
}

// Only a city can be refused here. Null or any other element passes, so callers must test for null
// themselves; the isCity test also has to stand before the cast in the same condition.
bool GroundManagementHUD::targetShieldAllows(const DataStruct::BaseData* element, const char* refusalKey) {
    if (!isCity(element) || !CityBuffProxy::getInstance()->getCityCoverBuff(static_cast<const CastleInfo*>(element)))
        return true;
    say(refusalKey);
    return false;
}

// False does not mean a final no: the question has been put to the player, and a confirmation
// carries on in confirmClickHandler.
bool GroundManagementHUD::ownShieldAllows(int tag) {
    const auto shieldType = ItemBuffInfo::kShieldFunType;
    if (!CityBuffProxy::getInstance()->getItemBuffVoByFunType(shieldType)) return true;
    const TimerItem* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_city_buff, shieldType));
    // A buff without a timer, or with a negative m_time, counts as no shield; an m_time of 0 still
    // asks.
    if (!timer || timer->m_time < 0) return true;
    showCityBuffAlertLayer(tag, text("hasItemBuffTips.Common"));
    return false;
}

void GroundManagementHUD::showCityBuffAlertLayer(int /*tag*/, const std::string& message) {
    // The alert may outlive the menu's place on the map; it keeps the menu, and the action looks the tile up again.
    engine::Ref<GroundManagementHUD> self(this);
    Utils::createAlertDialog(
        std::string(), message, AlertData::AT_confirm, [self] { self->confirmClickHandler(); }, nullptr, false, true,
        nullptr, true, false, false);
}

// Handles the same tags that runAction sends through ownShieldAllows; a new action guarded that
// way needs a case here, or confirming it does nothing. The shield is not checked again, since
// that would only raise the same question. The menu may already be off the map by now, hence the
// parent test before closing.
void GroundManagementHUD::confirmClickHandler() {
    switch (m_pendingTag) {
        case TT_ATTACK:
        case TT_OCCUPY: showAttackArmyLayer(m_pendingTag); break;
        case TT_DETECT: showDetectLayer(TT_DETECT); break;
        case TT_GROUP_FIGHT: showGroupFightLayer(TT_GROUP_FIGHT); break;
        case TT_GANK: doGank(); break;
        default: return;
    }
    // Confirmed, the action is done as without the shield: the menu goes.
    if (getParent()) close();
}

void GroundManagementHUD::showAttackArmyLayer(int tag) {
    openArmySelection(Param::createParam(tag));
}

void GroundManagementHUD::showGroupFightLayer(int tag) {
    // A nonzero id means the player already has a team fight army, so a second group fight is
    // refused.
    if (RoleProxy::getInstance()->m_roleInfo.m_castle.m_teamFightArmyId != 0) {
        ErrorManager::getInstance()->showErrorPopup("repeatedgroupfight.GroundManagementHUD");
        return;
    }
    openPopup("csd/GroupTimePopup.csb", std::string(), Param::createParam(tag));
}

void GroundManagementHUD::showDetectLayer(int /*tag*/) {
    // Looked up afresh because this may run from the alert, well after the click; if the element
    // has gone, nothing happens.
    const BaseData* element = BigMapProxy::getInstance()->getMapElement(m_tile);
    if (!element) return;
    switch (element->dataType) {
        // A mine is scouted at once by a request holding its origin. The position fields are
        // unsigned, so the origin must not be negative. The other kinds go through a popup first.
        case BaseData::DT_mine: {
            const auto& origin = static_cast<const ResourceInfo*>(element)->m_rect.origin;
            MsgProto::MsgC2SReqInvestigate request;
            request.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(origin.x));
            request.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(origin.y));
            sendRequest(std::move(request));
            return;
        }
        case BaseData::DT_city:
        case BaseData::DT_tower:
        case BaseData::DT_guild_building:
            openPopup("csd/InvestigationOfCrimesSignLayer.csb", std::string(), Param::createParam(m_tile));
            return;
        default: return;
    }
}

void GroundManagementHUD::doGank() {
    const BaseData* element = BigMapProxy::getInstance()->getMapElement(m_tile);
    // Tested again for the alert's path: the city may have left the tile while the question was
    // open.
    if (!isCity(element)) return;
    TalentSkillProxy::getInstance()->useTalentSkill(
        tile_menu::kGankSkill, static_cast<int>(static_cast<const CastleInfo*>(element)->m_cityId));
}

void GroundManagementHUD::showBookMarkPopUp() {
    // May be null for an empty tile; defaultBookmarkName accepts that and still suggests a name.
    const BaseData* element = BigMapProxy::getInstance()->getMapElement(m_tile);
    openPopup("csd/BookmarkPopup.csb", std::string(),
              Param::createParam(m_tile.x, m_tile.y, defaultBookmarkName(element, m_tile)));
}

void GroundManagementHUD::openGuildBuildingDetails() {
    const auto* building = BigMapProxy::getInstance()->getMapElement<WorldBuild>(m_tile);
    const auto* row = building ? ItemManager::getInstance()->getItem<GuildBuildItem>(
                                     Item::IT_alliancebuild, static_cast<int>(building->m_tableId))
                               : nullptr;
    // No building on the tile, or no table row for it, opens nothing, though runAction still
    // closes the menu.
    if (!row) return;
    openPopup(kGuildBuildingKey, text("GuildBuildLayer.layerTitle"),
              Param::createParam(row->m_Type == tile_menu::kBannerBuildingType ? 1 : 0));
}

// The repair, upgrade and move of a guild building are asked for on the guild buildings screen.
void GroundManagementHUD::SendFixguildBuild() {
    // The repair, upgrade and move buttons pass on the same single parameter as the details
    // button, so the screen is not told which of them was pressed.
    openGuildBuildingDetails();
}

void GroundManagementHUD::SendUpgradeGuildBuild() {
    openGuildBuildingDetails();
}

void GroundManagementHUD::SendReplaceGuildBuild() {
    openGuildBuildingDetails();
}
