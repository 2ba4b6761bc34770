/*
 * Offers to end a timed job for gold and keeps the offer in step with the job's timer. init()
 * reads the kind, the target and the timer name from the popup's parameters, registers a callback
 * on the timer and draws the first state at once. Each callback goes through updateTimer(), which
 * stores the price in m_price; confirmClickHandler() judges by that stored value and passes the
 * request to SpeedUpProxy. The callback holds a bare pointer to the layer, so the destructor has
 * to take it off again.
 */
#include "home/screens/GoldClearLayer.h"

#include <array>
#include <cmath>

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/util/GoldEstimate.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/Text.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"

namespace {

// Both members are localization keys; transferDataByClearType() looks up the texts.
struct ClearTexts {
    const char* title;
    const char* explanation;
};

// By clear type 0 to 5; the target type sent is the clear type itself.
constexpr std::array<ClearTexts, 6> kTexts = {{
    {"UnlockTitle.GoldClearTime", "Unlock.GoldClearTime"},
    {"UpgradeTitle.GoldClearTime", "Upgrade.GoldClearTime"},
    {"RearchTitle.GoldClearTime", "Rearch.GoldClearTime"},
    {"TrainTitle.GoldClearTime", "Train.GoldClearTime"},
    {"HealTitle.GoldClearTime", "Heal.GoldClearTime"},
    {"ReliveTitle.GoldClearTime", "Relive.GoldClearTime"},
}};

// The speed-up kind of a finish for gold (EST_Common).
constexpr int kCommonSpeedUp = 2;
constexpr float kShowMessageSeconds = 1.0f;
constexpr engine::Color kPriceTooHigh{255, 92, 108};

}  // namespace

const std::string& GoldClearLayer::getKey() {
    static const std::string key = "csd/LackResourcesLayer2.csb";
    return key;
}

unsigned GoldClearLayer::remainingOf(const DataStruct::TimerItem& timer) {
    const double left = timer.m_isCountUp ? timer.m_total - timer.m_curSecond : timer.m_curSecond;
    // A timer counting up with total 60 at 45.5 has 14.5 left, given as 15, so 0 appears only when
    // the job is over. The test for 0 and below comes first because converting a double of -1 or
    // less to unsigned is undefined.
    return left <= 0 ? 0 : static_cast<unsigned>(std::ceil(left));
}

unsigned GoldClearLayer::priceOf(DataStruct::GoldClearType type, unsigned remaining, int freeTime) {
    if (type == DataStruct::GCT_new_build || type == DataStruct::GCT_build_upgrade) {
        // With 1000 seconds left and 300 free, 700 are charged; with 300 or fewer left the price
        // is 0. The comparison keeps the unsigned subtraction from wrapping.
        const unsigned free = freeTime > 0 ? static_cast<unsigned>(freeTime) : 0;
        return free < remaining ? Utils::estimateGoldByTime(remaining - free) : 0;
    }
    return Utils::estimateGoldByTime(remaining);
}

GoldClearLayer::GoldClearLayer() : BaseLayer(getKey()) {}

GoldClearLayer::~GoldClearLayer() {
    // init() can fail before the callback is registered; m_watching tells the two cases apart.
    if (m_watching) TimerManager::getInstance()->removeItemCallBack(m_timerName, Utils::getMemoryAddress(this));
}

bool GoldClearLayer::init() {
    if (!BaseLayer::init()) return false;
    if (const Param* chain = getParam()) {
        DataStruct::GoldClearType type = DataStruct::GCT_none;
        // The kind is taken over only when the whole chain could be read; otherwise it stays
        // GCT_none.
        if (chain->getParam(type, m_targetId, m_timerName)) m_clearType = type;
    }
    transferDataByClearType();
    if (m_timerName.empty()) return false;
    DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerName);
    if (!timer) return false;
    // A job that has already ended leaves nothing to finish: the popup does not open rather than close at once.
    if (remainingOf(*timer) == 0) return false;
    setUI();
    timer->addCallBack(Utils::getMemoryAddress(this), [this](const DataStruct::TimerItem& item) { updateTimer(item); });
    m_watching = true;
    // Fills in the time and the price without waiting for the timer's next call.
    updateTimer(*timer);
    isCoverLapTouchEvent(true);
    return true;
}

void GoldClearLayer::transferDataByClearType() {
    // The kind is the index into kTexts. GCT_none is 6, outside the table, and leaves both texts
    // empty and m_targetType at -1.
    if (m_clearType < 0 || m_clearType >= static_cast<int>(kTexts.size())) return;
    auto texts = Localization::getInstance();
    m_title = texts->getLocalization(kTexts[m_clearType].title);
    m_explanation = texts->getLocalization(kTexts[m_clearType].explanation);
    m_targetType = m_clearType;
}

void GoldClearLayer::setUI() {
    onClick("btn_no", [this] { closeLayer(); });
    widget<engine::Text>("word_title").setString(m_title);
    widget<engine::Text>("text_explain").setString(m_explanation);
    widget<engine::Text>(&widget("gold"), "word_gold_number");
    widget<engine::Text>(&widget("panel_time"), "word_time");
    engine::Widget& confirm = widget(&widget("btn_key"), "btn_determine");
    onClick(confirm, [this, &confirm] { confirmClickHandler(&confirm); });
}

void GoldClearLayer::updateTimer(const DataStruct::TimerItem& timer) {
    const unsigned remaining = remainingOf(timer);
    m_price = priceOf(m_clearType, remaining, CastleProxy::getInstance()->getFreeTime());
    auto& gold = widget<engine::Text>(&widget("gold"), "word_gold_number");
    gold.setString(std::to_string(m_price));
    // The player's gold is read on each update, so the colour follows gold gained or spent while
    // the popup is open.
    gold.setTextColor(RoleProxy::getInstance()->m_roleInfo.m_gold < m_price ? kPriceTooHigh : engine::colors::kWhite);
    widget<engine::Text>(&widget("panel_time"), "word_time")
        .setString(Utils::getTimeFormt(static_cast<int>(remaining)));
    // The job has ended: this popup goes, and only this one (another may have opened over it).
    if (remaining == 0) Utils::removePopupSelf(this);
}

void GoldClearLayer::confirmClickHandler(engine::Widget* /*sender*/) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Nothing is left to charge, for instance when a building's remaining time lies within the
    // free time; the popup closes with no request sent.
    if (m_price == 0) {
        Utils::removePopup(false);
        return;
    }
    if (RoleProxy::getInstance()->m_roleInfo.m_gold < m_price) {
        UIManager::getInstance()->showAutoPopMsg(Localization::getInstance()->getLocalization("NotEnoughGold.Common"),
                                                 kShowMessageSeconds);
        return;
    }
    SpeedUpProxy::getInstance()->useSpeedUp(m_targetId, m_targetType, true, kCommonSpeedUp);
    Utils::removePopup(false);
}

void GoldClearLayer::closeLayer() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopup(false);
}
