/*
 * Runs the popup for scouting a map target. Each entry reads the tile from the parameter, finds
 * the city, tower or guild building there, and fills in its name, icon, coordinates and travel
 * time. The target's report id and scout result then choose one of three views: no report, a
 * report with its age, or a failed scout with a countdown that blocks the next one. A timer
 * callback keeps the last two current and is removed once it has nothing left to update, on a new
 * fill, or on destruction. The buttons send the scout request or open the latest report, and both
 * close the popup.
 */
#include "world/screens/InvestigatePopupLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <cmath>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TurretItem.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/ui/Text.h"
#include "home/state/BuffProxy.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr const char* kMask = "frame/frame_train_cover.png";
constexpr const char* kIconName = "icon_target";
constexpr const char* kSpeedKey = "Spyspeed";
constexpr int kMoveSpeed = 6;
// A float product, so the division in travelSeconds stays in floating point.
constexpr float kSecondsPerHour = 60 * 60;
// A city whose owner has no avatar.
constexpr std::uint32_t kNoHeadIcon = 0xFFFFFFFFu;

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// Looks up a table row by the unsigned id the map records carry. The result may be null, and
// callers test it before use.
template <typename Row>
const Row* row(Item::ItemType type, std::uint32_t id) {
    return ItemManager::getInstance()->getItem<Row>(type, static_cast<int>(id));
}

const ResPathItem* picture(int id) {
    return ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, id);
}

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

void pushPopup(const std::string& key, const std::string& title, engine::Ref<Param> param) {
    Utils::createPopup(key, title, param.get(), false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

}  // namespace

// The string is a function-local static, so it is ready when the constructor passes it to the base
// class, and the returned reference stays valid.
const std::string& InvestigatePopupLayer::getKey() {
    static const std::string key(Res::path_InvestigationOfCrimesSignLayer);
    return key;
}

// Speed is in tiles per hour: 10 tiles at 20 give 0.5 hours, or 1800 seconds. The negated test
// turns away zero, negative and NaN speeds alike, and -1 tells the caller that the time is
// unknown.
int InvestigatePopupLayer::travelSeconds(float distance, float speed) {
    if (!(speed > 0)) return -1;
    // A speed the server sends may be a sliver above 0: the time then stops at the int's end.
    return Utils::toIntSaturated(distance / speed * kSecondsPerHour);
}

// getPassTime returns the count and writes its unit through the second argument. Units above hours
// give an empty string, which the caller takes as a sign to leave the text alone.
std::string InvestigatePopupLayer::reportAgeText(int seconds) {
    int unit = Utils::PTU_seconds;
    const int count = Utils::getPassTime(seconds, unit);
    const char* key = nullptr;
    switch (unit) {
        case Utils::PTU_seconds: key = "secondsago.investigate"; break;
        case Utils::PTU_minutes: key = "minutesago.investigate"; break;
        case Utils::PTU_hours: key = "hoursago.investigate"; break;
        default: return {};
    }
    return Localization::getInstance()->getLocalization(key, "%d", count);
}

InvestigatePopupLayer::InvestigatePopupLayer() : BaseLayer(getKey()) {}

// The timer callback captures this, so it must be gone before the layer is.
InvestigatePopupLayer::~InvestigatePopupLayer() {
    stopListening();
}

bool InvestigatePopupLayer::init() {
    if (!BaseLayer::init()) return false;
    // The layout's position has to be saved before the first fill, because showNoReport and
    // showFailed move this button to the centre and showReport puts it back.
    m_scoutButtonX = widget("btn_sky_1").getPosition().x;
    return true;
}

void InvestigatePopupLayer::onEnter() {
    BaseLayer::onEnter();
    updateUI();
}

void InvestigatePopupLayer::onExit() {
    BaseLayer::onExit();
}

void InvestigatePopupLayer::updateUI() {
    // Each entry fills the popup afresh: the element may have changed or gone since the last.
    stopListening();
    m_targetRect = engine::Rect();
    m_reportId = 0;
    m_scoutResult = false;
    m_blockedUntil = 0;
    m_hasTarget = false;

    std::string name;
    engine::Vec2 tile;
    // If the parameter holds no tile, the fill is skipped and m_hasTarget stays false.
    if (Param::read(getParam(), tile)) fillTarget(tile, name);

    // Without a target the layout's own texts stay.
    if (m_hasTarget) {
        widget<engine::Text>("word_role_name").setString(name);
        const auto& origin = m_targetRect.origin;
        widget<engine::Text>("word_coordinate")
            .setString(Utils::tileText(static_cast<int>(origin.x), static_cast<int>(origin.y)));
        // A missing table row counts as a base speed of 0, to which buffs may still add. If the
        // result isn't above 0, travelSeconds returns -1 and the time is left blank.
        const auto* base = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kSpeedKey);
        const float speed = BuffProxy::getInstance()->getBuffFixedAttribute(
            base ? static_cast<float>(base->m_Value) : 0, kMoveSpeed, false, false);
        // The distance runs between the first tiles of the player's castle and the target,
        // whichever tile was tapped.
        const auto& home = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin;
        const int seconds = travelSeconds(home.distance(origin), speed);
        // Without a scout speed the time is unknown: nothing rather than a wrong figure.
        widget<engine::Text>("word_time_demand").setString(seconds < 0 ? "" : Utils::getTimeFormt(seconds));
    }

    onClick("btn_investigationofcrimes", [this] { detectCastle(); });
    onClick("btn_exit", [this] { close(); });

    // Id 0 stands for no report. The report button gets no handler in this case, as showNoReport
    // hides it.
    if (m_reportId == 0) {
        showNoReport();
        return;
    }
    onClick("btn_investigationofcrimes_2", [this] { readRecentReport(); });
    // The timer item for this report carries both its age and the end of the block. Without it
    // neither view can be filled, so the popup falls back to the one without a report.
    const auto* sign = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_world_node, m_reportId));
    if (!sign) {
        showNoReport();
        return;
    }
    // Must be set before showFailed, which works out the remaining time from it.
    m_blockedUntil = sign->m_tag;
    TimerManager::getInstance()->addCallBack([this](float elapsed, void*) { updateTime(elapsed); }, this);
    m_listening = true;
    // Draws the view at once instead of waiting for the first timer call. If the block has already
    // run out, the callback stays registered until that first call, which then removes it.
    if (m_scoutResult) {
        showReport(sign->m_curSecond);
    } else {
        showFailed();
    }
}

// Sets the target fields and the icon, and hands the name back through the reference. m_hasTarget
// is set only at the end, so an unsupported element or none leaves it false.
void InvestigatePopupLayer::fillTarget(const engine::Vec2& tile, std::string& name) {
    // Any tile of the element will do: the record is stored under its first tile.
    auto map = BigMapProxy::getInstance();
    const auto* element = map->getMapElement(tile);
    // The second lookup can fail too. A null element is fine below: dynamic_cast of null gives
    // null, and the chain ends in the plain return.
    if (!element) {
        engine::Rect range(tile, engine::Size());
        map->findRange(tile, range);
        element = map->getMapElement(range.origin);
    }
    auto& panel = widget("panel_icon");
    // The icon of an earlier fill goes first, even if no new one follows; otherwise icons would
    // pile up or show a former target.
    if (auto* old = panel.getChildByName(kIconName)) panel.removeChild(old, true);
    if (const auto* city = dynamic_cast<const DataStruct::CastleInfo*>(element)) {
        m_targetRect = city->m_rect;
        m_reportId = city->m_reportId;
        m_scoutResult = city->m_scoutResult;
        name = Utils::guildTaggedName(city->m_guildShortName, city->m_name);
        if (city->m_headIcon != kNoHeadIcon) {
            if (const auto* avatar = row<PlayerImageItem>(Item::IT_playerimage, city->m_headIcon)) {
                if (const auto* path = picture(avatar->m_picture)) putIcon(path->m_Icon);
            }
        }
        const int roleId = static_cast<int>(city->m_roleId);
        panel.setTouchEnabled(true);
        // The role id travels in the widget's tag and is read at the click.
        panel.setTag(roleId);
        onClick(panel, [this, &panel] { onPlayerHeadIconClick(panel.getTag()); });
    } else if (const auto* tower = dynamic_cast<const DataStruct::TowerInfo*>(element)) {
        m_targetRect = tower->m_rect;
        m_reportId = tower->m_reportId;
        m_scoutResult = tower->m_scoutResult;
        if (const auto* turret = row<TurretItem>(Item::IT_turret, tower->m_tid)) {
            name = turret->m_TurretName;
            if (const auto* path = picture(turret->m_Icon)) putIcon(path->m_Icon);
        }
        // Only a city has a player to show. Touch is switched off explicitly because an earlier
        // fill with a city may have enabled it and left its handler.
        panel.setTouchEnabled(false);
    } else if (const auto* build = dynamic_cast<const DataStruct::WorldBuild*>(element)) {
        m_targetRect = build->m_rect;
        m_reportId = build->m_reportId;
        m_scoutResult = build->m_scoutResult;
        if (const auto* item = row<GuildBuildItem>(Item::IT_alliancebuild, build->m_tableId)) {
            name = text(item->m_Name);
            if (const auto* path = picture(item->m_Pic_id)) putIcon(path->m_Icon);
        }
        panel.setTouchEnabled(false);
    } else {
        return;
    }
    m_hasTarget = true;
}

void InvestigatePopupLayer::putIcon(const std::string& icon) {
    auto& panel = widget("panel_icon");
    auto node = ClippedNode::createWithFile(Utils::getImagePath(icon, engine::ImageSource::file), kMask);
    if (!node) return;
    const engine::Size size = panel.getContentSize();
    node->setPosition({size.width / 2, size.height / 2});
    node->setScale(kIconScale);
    // The name is how the next fill finds this node to remove it.
    node->setName(kIconName);
    panel.addChild(node);
}

void InvestigatePopupLayer::showNoReport() {
    widget("btn_sky_2").setVisible(false);
    auto& scout = widget("btn_sky_1");
    scout.setVisible(true);
    // With the report button hidden, the scout button stands alone in the centre.
    scout.setPositionX(kCentreX);
    widget("time").setVisible(false);
    // As the layout has them; a fill after a failed scout may have changed them.
    widget("failed_timer").setVisible(false);
    widget("btn_investigationofcrimes").setEnabled(true);
}

// Also runs on each timer call while a report is shown, so it sets every widget itself rather than
// relying on the previous state.
void InvestigatePopupLayer::showReport(int ageSeconds) {
    widget("btn_sky_2").setVisible(true);
    widget("time").setVisible(true);
    // Beside the report button, where the layout has it, and free to scout.
    auto& scout = widget("btn_sky_1");
    scout.setVisible(true);
    scout.setPositionX(m_scoutButtonX);
    widget("failed_timer").setVisible(false);
    widget("btn_investigationofcrimes").setEnabled(true);
    // From a day on the layout's own text stays.
    if (const std::string age = reportAgeText(ageSeconds); !age.empty()) {
        widget<engine::Text>("word_time").setString(age);
    }
}

// Returns whether the block is still running, which updateTime uses to decide if it must keep
// listening. Blocked until 1000 with the server at 940 shows 60 seconds and a disabled button; at
// 1000 the remainder is 0, the countdown disappears and the button works again.
bool InvestigatePopupLayer::showFailed() {
    auto& scout = widget("btn_sky_1");
    scout.setVisible(true);
    scout.setPositionX(kCentreX);
    widget("btn_sky_2").setVisible(false);
    widget("time").setVisible(false);
    const std::int64_t remaining = m_blockedUntil - TimerManager::getInstance()->getSeverTime();
    auto& countdown = widget<engine::Text>("failed_timer");
    auto& button = widget("btn_investigationofcrimes");
    if (remaining > 0) {
        countdown.setVisible(true);
        countdown.setString(Localization::getInstance()->getLocalization(
            "investedfailed.InvestigatePopupLayer", "%s", Utils::getTimeFormt(static_cast<int>(remaining))));
        button.setEnabled(false);
        return true;
    }
    countdown.setVisible(false);
    button.setEnabled(true);
    return false;
}

void InvestigatePopupLayer::updateTime(float /*elapsed*/) {
    if (m_scoutResult) {
        // The item is looked up on each call rather than kept, since it can disappear while the
        // popup is open. When it does, the view without a report takes over and the updates end.
        if (const auto* sign = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_world_node, m_reportId))) {
            showReport(sign->m_curSecond);
        } else {
            showNoReport();
            stopListening();
        }
        return;
    }
    // This branch needs no timer item: the end of the block was stored when the popup was filled.
    if (!showFailed()) stopListening();
}

// Harmless to call repeatedly, as the flag lets only the first call through. The callback is
// removed by the same this pointer it was registered with.
void InvestigatePopupLayer::stopListening() {
    if (!m_listening) return;
    TimerManager::getInstance()->removeCallBack(this);
    m_listening = false;
}

void InvestigatePopupLayer::detectCastle() {
    click();
    // Without a target the request would scout the map's corner.
    if (m_hasTarget) {
        MsgProto::MsgC2SReqInvestigate request;
        request.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(m_targetRect.origin.x));
        request.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(m_targetRect.origin.y));
        sendRequest(std::move(request));
    }
    // The popup closes whether or not a request went out, and doesn't wait for an answer.
    Utils::removePopupSelf(this);
}

void InvestigatePopupLayer::readRecentReport() {
    click();
    // Both values are copied before the popup is removed, since removal may release this layer and
    // its members shouldn't be read afterwards.
    const int report = static_cast<int>(m_reportId);
    const unsigned self = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    Utils::removePopupSelf(this);
    pushPopup(std::string(Res::path_ScoutReportDetailLayer), text("InvestigateReportDetail.layerTitle"),
              Param::createParam(report, self));
}

// Unlike reading a report, this leaves the popup open and puts the player's details on top.
void InvestigatePopupLayer::onPlayerHeadIconClick(int roleId) {
    click();
    pushPopup(std::string(Res::path_PlayerCheckLayer), text("playerInfo.layerTitle"), Param::createParam(roleId));
}

void InvestigatePopupLayer::close() {
    click();
    Utils::removePopupSelf(this);
}
