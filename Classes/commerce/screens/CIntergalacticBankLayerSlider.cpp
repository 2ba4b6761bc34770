// The bank's amount for a new deposit: its limit by the bank building's level, held to the player's gold or common
// speed-up pool, moved by the slider and the plus and minus buttons. On the time tab, a pool that holds the amount
// back uses speed-up goods from the bag, at most every few seconds.
#include <string>

#include "commerce/screens/CIntergalacticBankLayer.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/Localization.h"
#include "core/TimerManager.h"
#include "engine/ui/Text.h"
#include "home/state/BuildInfo.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"

BankRules::Holding CIntergalacticBankLayer::holding() const {
    BankRules::Holding held;
    held.gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    if (const auto* pool = SpeedUpProxy::getInstance()->getSpeedUpVoByType(kCommonPool))
        held.poolMinutes = pool->m_seconds / BankRules::kSecondsPerMinute;
    return held;
}

void CIntergalacticBankLayer::UpdateSlideData() {
    const auto* bank = RoleProxy::getInstance()->getBuildInfo(CIntergalacticBankProxy::kBankBuildType);
    // Without the building the amounts stay as they were.
    if (!bank) return;
    const int limit = CIntergalacticBankProxy::getInstance()->GetMaxDepositAmount(kind(), bank->m_level);
    const BankRules::Amounts amounts = BankRules::limits(m_tab, limit, holding());
    m_maximum = amounts.maximum;
    m_amount = amounts.amount;
    UpdateSliderNum();
    UpdateSlideText();
}

void CIntergalacticBankLayer::UpdateSliderNum() {
    m_slider->setPercent(BankRules::sliderPercent(m_amount, m_maximum));
}

void CIntergalacticBankLayer::UpdateSlideText() {
    auto texts = Localization::getInstance();
    const std::string unit = texts->getLocalization(m_tab == BankRules::T_gold ? "dimond.bank" : "time.bank");
    widget<engine::Text>(&widget("Panel_slider"), "Text_money")
        .setString(std::to_string(m_amount) + "/" + std::to_string(m_maximum) + " " + unit);
}

void CIntergalacticBankLayer::OnSliderEventHandler(engine::Slider* sender, engine::Slider::Event event) {
    if (!sender || event != engine::Slider::Event::percentChanged) return;
    const BankRules::Slide slide = BankRules::slideTo(m_tab, sender->getPercent(), m_maximum, holding());
    m_amount = slide.amount;
    if (slide.heldBack) {
        UpdateSliderNum();
        if (m_tab == BankRules::T_time) useSpeedUpGoods();
    }
    UpdateSlideText();
    UpdateListByYield();
}

void CIntergalacticBankLayer::useSpeedUpGoods() {
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    if (!BankRules::mayUseGoods(now, m_lastAutoUse)) return;
    BagProxy::getInstance()->UseGoodsByTypeAndFunType(kSpeedUpGoodsType, kCommonSpeedUpFunType, false);
    m_lastAutoUse = now;
}
