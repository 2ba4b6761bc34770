/*
 * Shows one incoming attack, found by the army id passed in when the screen opens. initPanel fills
 * the heading from the matching brief in RoleProxy and starts a countdown that updateTimer
 * redraws. The full detail is requested only when the player presses the detail button. Its answer
 * arrives as a broadcast message, which handleEvent checks against the army id before passing it
 * to refresh. The army id must therefore be read before the brief is looked up or a detail is
 * requested.
 */
#include "world/screens/BattleWarningLayer.h"

#include "battle/state/IntelligenceProxy.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "world/screens/BattleWarningPopup.h"
#include "world/screens/WorldPopupHeads.h"
#include "world/screens/WorldPopupRules.h"

namespace {

constexpr const char* kHeading = "top_heading";
constexpr float kHeaderHeadScale = 0.8166667f;
constexpr float kFadeDelay = 0.8f;
constexpr float kFadeSeconds = 0.3f;
constexpr const char* kProfileKey = "csd/PlayerCheckLayer.csb";

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// A skeleton that plays its idle once at a point of the parent.
void playOnce(engine::Node& parent, const char* name, engine::Vec2 at) {
    engine::Ref<engine::SkeletonAnimation> skeleton = Utils::createSkeletonAnimation(name);
    if (!skeleton) return;
    skeleton->setPosition(at);
    skeleton->setAnimation(0, "idle", false);
    parent.addChild(skeleton);
}

}  // namespace

const std::string& BattleWarningLayer::getKey() {
    static const std::string key = "csd/BattleWarningLayer.csb";
    return key;
}

std::string BattleWarningLayer::attributeText(int value) {
    // Dividing as a double keeps the hundredths; integer division would turn 1234 into 12 instead
    // of 12.34.
    return formatText("+%.2f%%", static_cast<double>(value) / 100);
}

BattleWarningLayer::BattleWarningLayer() : BaseLayer(getKey()) {}

BattleWarningLayer::~BattleWarningLayer() = default;

bool BattleWarningLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    auto& list = widget<engine::ListView>("panel_list");
    list.setScrollBarEnabled(false);
    // The sections stay hidden until the detail button shows them, since there is nothing to fill
    // them with yet.
    list.setVisible(false);
    initPanel();
    return true;
}

void BattleWarningLayer::initPanel() {
    engine::Widget& heading = widget(kHeading);
    engine::Widget& glowRoot = widget(&heading, "headingbg_root");
    engine::Widget& headingRoot = widget(&heading, "heading_root");
    engine::Widget& detailButton = widget(&heading, "detail_btn");
    engine::Widget& icon = widget(&heading, "panel_icon");

    const engine::Size glow = glowRoot.getContentSize();
    playOnce(glowRoot, "Mujian", {glow.width / 2, glow.height / 2});
    // This skeleton is added to the heading, not to glowRoot, so it takes glowRoot's position,
    // while the one above is placed by the middle of glowRoot's own area.
    playOnce(heading, "Mujian2", glowRoot.getPosition());
    // Passes the root's opacity on to its children, so the texts inside fade along with it. They
    // start invisible, wait 0.8 seconds and are fully shown after 1.1.
    headingRoot.setCascadeOpacityEnabled(true);
    headingRoot.setOpacity(0);
    headingRoot.runAction(
        engine::Sequence::create({engine::DelayTime::create(kFadeDelay), engine::FadeIn::create(kFadeSeconds)}));
    heading.setVisible(true);

    // Without a parameter the army id keeps its 0 and is compared with the briefs as such.
    if (const Param* chain = getParam()) chain->getParam(m_armyId);
    for (const auto& brief : RoleProxy::getInstance()->m_battleWarnings) {
        if (static_cast<int>(brief.m_commander.m_armyId) != m_armyId) continue;
        // The brief is copied, so the countdown does not depend on the entry staying in
        // RoleProxy's list. If no brief matches, m_hasBrief stays false and the time is left
        // alone.
        m_brief = brief;
        m_hasBrief = true;
        widget<engine::Text>(&heading, "word_name").setString(BattleWarningPopup::attackerName(brief));
        widget<engine::Text>(&heading, "text_coordinate")
            .setString(WorldPopupRules::positionText(static_cast<float>(brief.m_x), static_cast<float>(brief.m_y)));
        putHead(icon, brief.m_commander.m_avatar, brief.m_commander.m_roleId, kHeaderHeadScale);
        break;
    }
    // Draws the time at once instead of leaving the field unfilled until the first tick.
    updateTimer(0);
    // The callback captures this, so the subscription must not outlive the screen.
    keep(TimerManager::getInstance()->subscribe([this](float seconds, const void*) { updateTimer(seconds); }, this));

    detailButton.setTag(m_armyId);
    onClick(detailButton, [this] { showDetail(); });
}

void BattleWarningLayer::showDetail() {
    click();
    auto& list = widget<engine::ListView>("panel_list");
    list.setVisible(!list.isVisible());
    // Once a detail is held, the button only shows or hides the list and sends no further request.
    if (!m_hasDetail) IntelligenceProxy::getInstance()->getBattleWarning(m_armyId);
}

void BattleWarningLayer::putHead(engine::Widget& holder, std::uint32_t avatar, std::uint32_t roleId, float scale) {
    holder.removeAllChildren();
    WorldPopupHeads::putMasked(holder, WorldPopupHeads::playerHeadPath(avatar), WorldPopupHeads::kHeadMask, scale);
    holder.setTouchEnabled(true);
    // The role id travels in the tag; onPlayerHeadIconClick reads it back to open the profile of
    // the right player.
    holder.setTag(static_cast<int>(roleId));
    holder.addClickEventListener([this](engine::Widget* sender) { onPlayerHeadIconClick(sender); });
}

void BattleWarningLayer::updateTimer(float /*seconds*/) {
    if (!m_hasBrief) return;
    // The time left is worked out anew from the arrival time and the server's clock, not counted
    // down, so late or skipped ticks add no error.
    widget<engine::Text>(&widget(kHeading), "word_time")
        .setString(Utils::getTimeFormt(
            BattleWarningPopup::secondsLeft(m_brief.m_arriveTime, TimerManager::getInstance()->getSeverTime())));
}

void BattleWarningLayer::onTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    // Only when the tracker reports a finished tap does the section title react; other touch
    // phases just feed the tracker.
    if (m_tap.track(*sender, type)) onBlockClick(sender);
}

void BattleWarningLayer::onPlayerHeadIconClick(engine::Widget* head) {
    click();
    if (!head) return;
    // The popup receives the role id as its parameter, taken from the tag that putHead set.
    Utils::createPopup(kProfileKey, Localization::getInstance()->getLocalization("playerInfo.layerTitle"),
                       Param::createParam(head->getTag()).get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void BattleWarningLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    // Broadcasts of other kinds and those without a payload are ignored, and so is a payload that
    // cannot be read as a battle warning.
    if (!layerMessage || layerMessage->type != LayerMessage::MT_warning_detail || !layerMessage->param) return;
    DataStruct::BattleWarning detail;
    if (!layerMessage->param->getParam(detail)) return;
    // Every open detail hears every answer: only this attack's fills this screen.
    if (static_cast<int>(detail.m_armyId) != m_armyId) return;
    refresh(detail);
}
