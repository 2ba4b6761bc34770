/*
 * Runs the relic's wave display as a countdown that carries itself from wave to wave. The clock is
 * worked out once from the server time and the relic state, and a named timer then counts the
 * wave's seconds. Each frame copies those seconds into the clock; when the timer is gone, the
 * clock steps to the next wave and a new timer starts, or the updates stop if none follows.
 */
#include "world/screens/RelicInspireLayer.h"

#include "base/ResourceNames.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "world/state/RelicProxy.h"

namespace {

constexpr const char* kChannel = "RelicInspireLayer";

}  // namespace

const std::string& RelicInspireLayer::getKey() {
    static const std::string key(Res::path_RelicInspireLayer);
    return key;
}

RelicInspireLayer::RelicInspireLayer() : BaseLayer(getKey()) {}

// The timer lives in the timer manager under a fixed name, so it would outlast the popup if it
// were not removed here.
RelicInspireLayer::~RelicInspireLayer() {
    unscheduleUpdate();
    // The next popup works its wave out from the relic state again.
    if (TimerManager::getInstance()->getTimerItem(kWaveTimer)) TimerManager::getInstance()->removeTimer(kWaveTimer);
}

bool RelicInspireLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    if (engine::Panel* top = getTopPanel()) top->setTouchEnabled(false);
    isCoverLapTouchEvent(true);
    initUI();

    auto relic = RelicProxy::getInstance();
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    m_clock = MapPopupRules::relicClockAt(now, relic->m_startTime, static_cast<int>(relic->m_level),
                                          static_cast<std::int64_t>(relic->m_lastInspireTime));
    // Without a running wave no timer is made, and the first update goes straight on to
    // nextRelicWave.
    if (m_clock.running) createDelayTime(m_clock.secondsLeft);
    m_inspireBtn->setEnabled(m_clock.inspireEnabled);
    updateUI();
    // Has to come after the timer is added: update takes a missing timer for the end of a wave and
    // would skip one.
    scheduleUpdate();
    return true;
}

void RelicInspireLayer::initUI() {
    m_waveText = &widget<engine::Text>("levelCountTxt");
    m_secondsText = &widget<engine::Text>("delayTimeTxt");
    m_countText = &widget<engine::Text>("inspireCountTxt");
    for (engine::Text* text : {m_waveText, m_secondsText, m_countText}) text->setString("");
    m_inspireBtn = &widget<engine::Button>("btn_inspire");
    onClick(*m_inspireBtn, [this] { onInspireBtnClick(); });
    onClick("btn_exit", [this] { onCloseBtnClick(); });
}

void RelicInspireLayer::createDelayTime(int seconds) {
    DataStruct::TimerItem wave;
    wave.m_time = seconds;
    wave.m_total = seconds;
    wave.m_isCountUp = false;
    TimerManager::getInstance()->addTimer(kWaveTimer, wave);
}

void RelicInspireLayer::updateUI() {
    m_secondsText->setString(std::to_string(m_clock.secondsLeft));
    m_waveText->setString(std::to_string(m_clock.wave));
    // The count is read from the proxy and not from the clock, so a sync message needs no more
    // than this redraw.
    m_countText->setString(std::to_string(RelicProxy::getInstance()->m_inspireCount));
}

void RelicInspireLayer::update(float /*dt*/) {
    if (const auto* wave = TimerManager::getInstance()->getTimerItem(kWaveTimer)) {
        m_clock.secondsLeft = wave->m_curSecond;
    } else {
        m_clock = MapPopupRules::nextRelicWave(m_clock, static_cast<int>(RelicProxy::getInstance()->m_level));
        // A new wave can enable the button again after a click has turned it off.
        m_inspireBtn->setEnabled(m_clock.inspireEnabled);
        if (m_clock.running) {
            createDelayTime(m_clock.secondsLeft);
        } else {
            // The texts are still written once more below and then keep these values.
            unscheduleUpdate();
        }
    }
    updateUI();
}

void RelicInspireLayer::onInspireBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    auto relic = RelicProxy::getInstance();
    relic->requestRelicInspire();
    // The button goes off without waiting for an answer, so a second tap in the same wave sends
    // nothing. The clock's flag is cleared with it to keep the two in step.
    m_inspireBtn->setEnabled(false);
    m_clock.inspireEnabled = false;
    // init hands this time to relicClockAt, so a popup opened again later takes this inspiration
    // into account.
    relic->m_lastInspireTime = static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime());
}

void RelicInspireLayer::onCloseBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeLayerByLapTouch();
}

void RelicInspireLayer::closeLayerByLapTouch() {
    Utils::removePopupSelf(this);
}

void RelicInspireLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (layerMessage && layerMessage->type == LayerMessage::MT_relic_inspire_synced) updateUI();
}
