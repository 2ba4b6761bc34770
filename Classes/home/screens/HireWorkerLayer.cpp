/*
 * Sells worker hire time in whole units for gold. init() reads the unit's price and length from
 * the initial table, then takes one of two paths: with a needed time it follows the hire timer and
 * offers enough units to cover the gap, and without one it offers a single unit. Both paths set
 * m_secondsToBuy first and then call updateContent(), which derives the price from it.
 * confirmToHire() turns the price back into a number of units for the request.
 */
#include "home/screens/HireWorkerLayer.h"

#include <algorithm>
#include <cmath>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/InitialItem.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kUnitPriceKey = "Build_Rank2";
constexpr const char* kUnitHoursKey = "Build_Rank2_Time";
constexpr unsigned kSecondsPerHour = 3600;
constexpr float kShowMessageSeconds = 1.0f;
constexpr std::string_view kHireSound = "UI_08";
constexpr engine::Color kPriceTooHigh{255, 92, 108};

// Registering and removing the callback must use the same key, so both build it here.
std::string hireTimerKey() {
    return TimerKeys::of(TK_hired_worker, 0);
}

int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, key);
    // A row that is not found counts as 0, which ends in a price of 0 and an offer that sends
    // nothing.
    return row ? row->m_Value : 0;
}

}  // namespace

const std::string& HireWorkerLayer::getKey() {
    static const std::string key = "csd/PaymentPopup.csb";
    return key;
}

// With 200000 needed, 20000 remaining and a unit of 86400 the gap is 180000, about 2.08 units,
// rounded up to 3, so 259200 is returned. A unit of 0 returns early and avoids a division by zero.
std::uint64_t HireWorkerLayer::secondsToBuy(std::uint64_t needed, std::uint64_t remaining, unsigned unit) {
    if (needed <= remaining || unit == 0) return 0;
    // The units are counted in single precision, as the offer has always been.
    const float units = std::ceil(static_cast<float>(needed - remaining) / static_cast<float>(unit));
    return static_cast<std::uint64_t>(unit) * static_cast<std::uint64_t>(units);
}

HireWorkerLayer::HireWorkerLayer() : BaseLayer(getKey()) {}

HireWorkerLayer::~HireWorkerLayer() {
    if (m_watching) TimerManager::getInstance()->removeItemCallBack(hireTimerKey(), Utils::getMemoryAddress(this));
}

void HireWorkerLayer::setUI() {
    engine::Widget& panel = widget("panel");
    onClick(widget(&panel, "btn_exit"), [this] {
        SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
        closeLayerByLapTouch();
    });
    engine::Widget& confirm = widget("btn_confirm");
    onClick(confirm, [this, &confirm] { confirmToHire(&confirm); });
    m_gold = &widget<engine::Text>(&confirm, "word_gold");
    m_content = &widget<engine::Text>("word_content");
    m_timeLeft = &widget<engine::Text>("word_timeleft");
    m_gold->setString({});
    // Stays blank for a first hire, where no timer writes to it.
    m_timeLeft->setString({});
}

bool HireWorkerLayer::init() {
    if (!BaseLayer::init()) return false;
    setUI();
    m_secondsToBuy = 0;
    m_unitPrice = initialValue(kUnitPriceKey);
    // A negative table value is raised to 0 before the cast, which would otherwise make it a huge
    // unsigned length.
    m_unitLength = static_cast<unsigned>(std::max(0, initialValue(kUnitHoursKey))) * kSecondsPerHour;
    if (const Param* chain = getParam()) {
        unsigned long long needed = 0;
        if (chain->getParam(needed)) m_neededTime = needed;
    }
    // A needed time of 0 means a first hire. Any other value extends a hire, and then init() fails
    // unless the hire timer exists.
    if (m_neededTime != 0) {
        DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(hireTimerKey());
        if (!timer) return false;
        timer->addCallBack(Utils::getMemoryAddress(this),
                           [this](const DataStruct::TimerItem& item) { updateWorkerTimer(item); });
        m_watching = true;
        updateWorkerTimer(*timer);
    } else {
        m_secondsToBuy = m_unitLength;
        updateContent(false);
    }
    isCoverLapTouchCloseEvent(true);
    return true;
}

void HireWorkerLayer::updateWorkerTimer(const DataStruct::TimerItem& timer) {
    const auto remaining = static_cast<std::uint64_t>(std::max(0.0, timer.m_time));
    // The offer can grow while the popup is open: with 90000 needed and a unit of 86400, 3600
    // remaining asks for 1 unit, and 3599 for 2.
    m_secondsToBuy = secondsToBuy(m_neededTime, remaining, m_unitLength);
    updateContent(true);
    if (m_timeLeft) {
        m_timeLeft->setString(Localization::getInstance()->getLocalization(
            "LeftHireTime.buyworker", "s", Utils::getTimeFormt(static_cast<int>(remaining))));
    }
}

void HireWorkerLayer::updateContent(bool continuing) {
    const auto hours = static_cast<int>(m_secondsToBuy / kSecondsPerHour);
    if (m_content) {
        m_content->setString(Localization::getInstance()->getLocalization(
            continuing ? "ContinumeHireWorkerTime.buyworker" : "HireWorkerTime.buyworker", "d", hours));
    }
    // m_secondsToBuy is a whole multiple of the unit, so the division is exact: 259200 / 86400 =
    // 3.
    const std::uint64_t units = m_unitLength == 0 ? 0 : m_secondsToBuy / m_unitLength;
    m_price = static_cast<unsigned>(units * static_cast<std::uint64_t>(std::max(0, m_unitPrice)));
    if (m_gold) {
        m_gold->setString(std::to_string(m_price));
        const bool tooDear = RoleProxy::getInstance()->m_roleInfo.m_gold < m_price;
        m_gold->setTextColor(tooDear ? kPriceTooHigh : engine::colors::kWhite);
    }
}

void HireWorkerLayer::confirmToHire(engine::Widget* /*sender*/) {
    if (m_secondsToBuy != 0 && m_price != 0) {
        if (RoleProxy::getInstance()->m_roleInfo.m_gold < m_price) {
            UIManager::getInstance()->showAutoPopMsg(
                Localization::getInstance()->getLocalization("NotEnoughGold.Common"), kShowMessageSeconds);
        } else if (const unsigned units = m_unitPrice > 0 ? m_price / static_cast<unsigned>(m_unitPrice) : 0;
                   units != 0) {
            // The request carries units, not seconds or gold: a price of 750 at 250 each gives 3.
            MsgProto::MsgC2SReqBuilderUnlock request;
            request.set_m_buy_num(units);
            sendRequest(std::move(request));
            SoundManager::getInstance()->playEffect(kHireSound);
        }
    }
    // Reached on every outcome, so the popup closes after the message about too little gold as
    // well.
    closeLayerByLapTouch();
}

void HireWorkerLayer::closeLayerByLapTouch() {
    Utils::removePopup(false);
}
