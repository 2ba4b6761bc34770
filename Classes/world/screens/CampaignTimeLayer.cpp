/*
 * Fills the bar of one march from a copied record and keeps it current from that march's timer.
 * After init, updateInfo hides the buttons, copies the record, shows the texts and buttons that
 * fit the state, and hooks updateTime to the timer. The click handlers work from that copy, or
 * from the tag updateInfo put on a button, so they act on the march shown last. They leave the bar
 * itself unchanged and hand the work to the world map, a popup, the server or CampaignManager.
 * When the timer runs out, updateTime reports the army to the world map, and the destructor
 * detaches the callback.
 */
#include "world/screens/CampaignTimeLayer.h"

#include <algorithm>
#include <cmath>

#include <Protocol/MsgDefine.pb.h>
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "world/state/CampaignManager.h"

namespace {

using March = DataStruct::CampaignArmy;

constexpr double kFullPercent = 100;
constexpr const char* kTargetTextKey = "toCoordinate.march";
// The recall and speed-up keys differ only in their last digit, so they are easy to swap by
// mistake.
constexpr const char* kRecallKey = "csd/UseLiftingSpeedLayer.csb2";
constexpr const char* kSpeedUpKey = "csd/UseLiftingSpeedLayer.csb1";

// init looks these names up and updateInfo hides them before each refill. A state button left out
// of this list would stay visible after the march changes to a state without it.
constexpr std::string_view kButtons[] = {"btn_end", "btn_accelerate", "btn_accelerate_2", "btn_inspire",
                                         "goto_groupfight_btn"};

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// A_centre is sent with a rectangle and id 0, A_centre_march with an id and an empty rectangle.
void postAction(int action, const engine::Rect& rect, int id) {
    BigMapAction message;
    message.action = action;
    message.rect = rect;
    message.id = id;
    EventManager::getInstance()->dipatcherEvent(CampaignTimeLayer::kMapChannel, message);
}

// The popups of the bar: a banner shows the title, and a touch beside them does not close them.
void openWithBanner(const std::string& key, const char* title, engine::Ref<Param> param) {
    Utils::createPopup(key, text(title), param.get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// These states get no timer callback in updateInfo, so the texts and percentage set by its switch
// stay in place. E_Hold is the one state listed here but not in staysAtZero.
bool holdsWithoutCountdown(int state) {
    return state == March::E_Hold || state == March::E_HoldTower || state == March::E_GuildHelp_arrive ||
           state == March::E_HoldGuildBuild || state == March::E_DoingRelic;
}

// States whose bar stays when their timer runs out: the world map removes them.
bool staysAtZero(int state) {
    return state == March::E_HoldTower || state == March::E_GuildHelp_arrive || state == March::E_HoldGuildBuild ||
           state == March::E_DoingRelic;
}

}  // namespace

const std::string& CampaignTimeLayer::getKey() {
    static const std::string key(Res::path_MarchTimeLayer);
    return key;
}

CampaignTimeLayer::CampaignTimeLayer() : BaseLayer(getKey()) {
    setFullScreenLayout(false);
}

CampaignTimeLayer::~CampaignTimeLayer() {
    // The callback captures this, so it has to be gone before the object is. An empty m_watched
    // means no callback was ever added.
    if (!m_watched.empty()) TimerManager::getInstance()->removeItemCallBack(m_watched, owner());
}

bool CampaignTimeLayer::init() {
    if (!BaseLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    widget<engine::Text>("word_time");
    widget<engine::Text>("word_coordinate");
    widget<engine::LoadingBar>("bar_march");
    widget("panel_fleet");
    for (const std::string_view name : kButtons) widget<engine::Button>(name);
    return true;
}

std::string CampaignTimeLayer::owner() const {
    // The object's address serves as the key its timer callback is added and removed under, so it
    // must be the same text in both calls.
    return Utils::getMemoryAddress(this);
}

std::string CampaignTimeLayer::timerName() const {
    return TimerKeys::of(TK_march, m_army.m_armyId);
}

int CampaignTimeLayer::percentOf(double total, double left) {
    // Keeps the division below from running on a zero or negative total.
    if (total <= 0) return 0;
    // A time left past the total, or below nothing (the server's word), shows an empty or a full bar.
    return Utils::toIntSaturated(std::floor(std::clamp((total - left) / total * kFullPercent, 0.0, kFullPercent)));
}

std::string CampaignTimeLayer::targetText() const {
    // The casts drop any fraction, so 12.9 is shown as 12.
    return Localization::getInstance()->getLocalization(
        kTargetTextKey, "%d", static_cast<int>(m_army.m_viewTo.origin.x), static_cast<int>(m_army.m_viewTo.origin.y));
}

void CampaignTimeLayer::show(std::string_view name, bool visible) {
    widget(name).setVisible(visible);
}

void CampaignTimeLayer::bind(std::string_view name, void (CampaignTimeLayer::*handler)()) {
    // The handler pointer is captured by value, so the click still works after updateInfo has
    // returned.
    onClick(name, [this, handler] { (this->*handler)(); });
}

bool CampaignTimeLayer::updateInfo(const DataStruct::CampaignArmy& march) {
    onClick("panel_fleet", [this] { timeBarClick(); });
    for (const std::string_view name : kButtons) show(name, false);

    // The copy comes first, so that the texts below read the new march.
    m_army = march;
    auto& bar = widget<engine::LoadingBar>("bar_march");
    // This first value comes from the record and remains for a march without a timer; the timer's
    // own time replaces it further down.
    bar.setPercent(static_cast<float>(percentOf(m_army.m_sumSecond, m_army.m_leftSecond)));

    if (m_army.m_teamFightId != 0) {
        auto& rally = widget<engine::Button>("goto_groupfight_btn");
        rally.setVisible(true);
        // The tag carries the team fight's id to gotoGroupFight, which reads it back from the
        // clicked button.
        rally.setTag(static_cast<int>(m_army.m_teamFightId));
        rally.addClickEventListener([this](engine::Widget* sender) { gotoGroupFight(sender); });
    }

    auto& coordinate = widget<engine::Text>("word_coordinate");
    auto& time = widget<engine::Text>("word_time");
    const auto showCoordinate = [&](const std::string& shown) {
        coordinate.setVisible(true);
        coordinate.setString(shown);
    };
    // Showing and binding go together in these helpers, because every button was hidden above and
    // a state only brings back what it needs.
    const auto withEnd = [this] {
        show("btn_end", true);
        bind("btn_end", &CampaignTimeLayer::moveToEnd);
    };
    const auto withRecall = [this] {
        show("btn_accelerate_2", true);
        bind("btn_accelerate_2", &CampaignTimeLayer::retrieveCampaign);
    };
    const auto withSpeedUp = [this] {
        show("btn_accelerate", true);
        bind("btn_accelerate", &CampaignTimeLayer::accelerateCampaign);
    };

    switch (m_army.m_state) {
        case March::E_MoveTo:
            showCoordinate(targetText());
            withEnd();
            withSpeedUp();
            withRecall();
            // Who joined a team fight cannot call the fleet back on their own.
            if (m_army.m_moveType == March::mt_join_teamfight) show("btn_accelerate_2", false);
            break;
        case March::E_BackCity:
            showCoordinate(text("back.common"));
            withSpeedUp();
            withEnd();
            break;
        case March::E_GetMine:
        case March::E_HoldNpc:
            showCoordinate(text(m_army.m_state == March::E_GetMine ? "Collection.common" : "sweep.common"));
            withRecall();
            withEnd();
            break;
        case March::E_HoldTower:
        case March::E_GuildHelp_arrive:
        case March::E_HoldGuildBuild:
            showCoordinate(text(m_army.m_state == March::E_GuildHelp_arrive ? "help.common" : "Occupy.common"));
            // These states have no countdown, so the time field is free to show the target.
            time.setString(targetText());
            withRecall();
            withEnd();
            break;
        case March::E_WaitTeamFight:
        case March::E_JoinTeamFight:
        case March::E_JoinTeamFightMove:
            showCoordinate(targetText());
            withEnd();
            break;
        case March::E_DoingRelic:
            show("btn_inspire", true);
            coordinate.setString(text("inspire.common"));
            time.setString(targetText());
            withEnd();
            bind("btn_inspire", &CampaignTimeLayer::openInspiteHandler);
            // Overrides the percentage set from the record; the timer block below skips this
            // state, so the bar stays empty.
            bar.setPercent(0);
            break;
        case March::E_GetSuperMine:
            showCoordinate(targetText());
            withEnd();
            withRecall();
            break;
        case March::E_ExplorePlanet:
            coordinate.setString(text("explore.common"));
            withEnd();
            break;
        default:  // fighting, holding, home: nothing more
            break;
    }

    auto timers = TimerManager::getInstance();
    const std::string name = timerName();
    // Runs before m_watched takes the new name. A bar going from army 7 to army 9 drops its
    // callback on "1_7" here; a refresh for the same army skips this.
    if (!m_watched.empty() && m_watched != name) timers->removeItemCallBack(m_watched, owner());
    DataStruct::TimerItem* timer = timers->getTimerItem(name);
    if (timer && !holdsWithoutCountdown(m_army.m_state)) {
        timer->addCallBack(owner(), [this](const DataStruct::TimerItem& item) { updateTime(item); });
        m_watched = name;
        // Fills in the time and percentage at once instead of leaving them until the timer's next
        // call.
        time.setString(Utils::getTimeFormt(timer->m_curSecond));
        bar.setPercent(static_cast<float>(percentOf(m_army.m_sumSecond, timer->m_time)));
    }
    // The copy, the texts and any timer callback are already in place when this returns false.
    return m_army.m_state != March::E_Fight && m_army.m_state != March::E_ArriveHome;
}

// The text is made from m_curSecond, while the bar and the test for the end use m_time.
void CampaignTimeLayer::updateTime(const DataStruct::TimerItem& timer) {
    if (timer.m_time > 0) {
        widget<engine::Text>("word_time").setString(Utils::getTimeFormt(timer.m_curSecond));
        widget<engine::LoadingBar>("bar_march")
            .setPercent(static_cast<float>(percentOf(m_army.m_sumSecond, timer.m_time)));
        return;
    }
    if (staysAtZero(m_army.m_state)) return;
    // The world map removes this bar at once: nothing of it may be used after the message.
    Utils::sendLayerMessage(kMapChannel, LayerMessage::MT_march_time_update,
                            Param::createParam(static_cast<int>(m_army.m_armyId)));
}

void CampaignTimeLayer::timeBarClick() {
    playClick();
    const int id = static_cast<int>(m_army.m_armyId);
    // This compares the numeric order of the states: from E_GetMine upwards the tap centres on the
    // target, below it on the march itself. The value given to a new state therefore decides which
    // way its tap goes.
    if (m_army.m_state >= March::E_GetMine) {
        postAction(BigMapAction::A_centre, m_army.m_viewTo, 0);
        return;
    }
    postAction(BigMapAction::A_centre_march, {}, id);
    // Scouts and explorers are only found, not followed.
    if (m_army.m_moveType != March::mt_planet_explore && m_army.m_moveType != March::mt_touch) {
        CampaignManager::getInstance()->openFollowCampaign(id);
    }
}

void CampaignTimeLayer::moveToEnd() {
    playClick();
    // A returning march ends where it came from.
    postAction(BigMapAction::A_centre, m_army.m_state == March::E_BackCity ? m_army.m_viewFrom : m_army.m_viewTo, 0);
}

void CampaignTimeLayer::retrieveCampaign() {
    playClick();
    // In every state but E_MoveTo the request goes straight to the server without a popup. Nothing
    // in the bar changes here; it shows a new state only after another updateInfo.
    if (m_army.m_state != March::E_MoveTo) {
        MsgProto::MsgC2SReqArmyBackHome request;
        request.set_m_armyid(m_army.m_armyId);
        sendRequest(std::move(request));
        return;
    }
    // Still on its way out: calling it back takes the recall item.
    openWithBanner(kRecallKey, "RebackMarch.layerTitle",
                   Param::createParam(static_cast<int>(m_army.m_armyId), timerName()));
}

void CampaignTimeLayer::accelerateCampaign() {
    playClick();
    openWithBanner(kSpeedUpKey, "AccMarch.layerTitle",
                   Param::createParam(static_cast<int>(m_army.m_armyId), timerName()));
}

void CampaignTimeLayer::gotoGroupFight(engine::Widget* button) {
    playClick();
    if (!button) return;
    openWithBanner(std::string(Res::path_GroupFightLayer), "groupfight.layerTitle",
                   Param::createParam(button->getTag()));
}

void CampaignTimeLayer::openInspiteHandler() {
    // A bare popup: no banner, and a touch beside it closes it.
    Utils::createPopup(std::string(Res::path_RelicInspireLayer), text("inspire.common"), nullptr, true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
