// The bank's term list: one row per term of the tab's kind, coloured by its deposit's state, with its rate, term,
// expected yield and, while the deposit runs, its countdown; a steady tap selects a row.
#include <array>
#include <cstdio>
#include <string>

#include "commerce/screens/CIntergalacticBankLayer.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/Localization.h"
#include "config/rows/bankCycleItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using Deposit = DataStruct::SBankDeposit;

constexpr const char* kCountdownKey = "bank_countdown";
constexpr const char* kNoTimeLeft = "00d 00:00:00";
constexpr float kCountdownInterval = 1;

// How a row looks in each state: its back, selection frame and emblem, the colour of its term figure, and the
// colours of its texts.
struct RowLook {
    const char* back;
    const char* choose;
    const char* icon;
    const char* figure;
    engine::Color texts;
    engine::Color restTime;
    bool restLabel;
};
const RowLook& lookOf(int status) {
    static const RowLook none{"items4/G_item_bank_bg.png",
                              "items4/G_item_bank_choose.png",
                              "items4/G_item_bank_icon.png",
                              "B",
                              {183, 246, 253, 255},
                              {125, 125, 125, 255},
                              false};
    static const RowLook running{"items4/B_item_bank_bg.png",
                                 "items4/B_item_bank_choose.png",
                                 "items4/B_item_bank_icon.png",
                                 "B",
                                 {183, 246, 253, 255},
                                 {71, 242, 235, 255},
                                 true};
    static const RowLook matured{"items4/Y_item_bank_bg.png",
                                 "items4/Y_item_bank_choose.png",
                                 "items4/Y_item_bank_icon.png",
                                 "Y",
                                 {245, 254, 147, 255},
                                 {255, 170, 21, 255},
                                 false};
    switch (status) {
        case Deposit::edc_WaitGet: return running;
        case Deposit::edc_CanGet: return matured;
        default: return none;
    }
}

// Loads the frame into the image only when the sheets hold it; the image then takes the frame's size.
void showFrame(engine::ImageView& image, const std::string& frame) {
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(frame)) return;
    image.setSizeFollowsContent(true);
    image.loadTexture(frame, engine::ImageSource::frame);
}

// The whole seconds left on a deposit's timer; 0 when it is gone or over.
int secondsLeft(int depositId) {
    const auto* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::bank(depositId));
    return timer && timer->m_curSecond > 0 ? timer->m_curSecond : 0;
}

}  // namespace

void CIntergalacticBankLayer::UpdateList() {
    if (m_terms.size() != m_statuses.size()) return;
    m_list->removeAllItems();
    for (std::size_t row = 0; row < m_terms.size(); ++row) {
        m_list->pushBackDefaultItem();
        engine::Widget* item = m_list->getItem(m_list->getItemCount() - 1);
        if (!item) return;
        item->setTag(static_cast<int>(row));
        item->setVisible(true);
        item->setTouchEnabled(true);
        item->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType phase) { OnListItemTouch(sender, phase); });
        UpdateSomeList(static_cast<int>(row));
    }
}

void CIntergalacticBankLayer::UpdateListByYield() {
    for (std::size_t row = 0; row < m_list->getItemCount(); ++row) UpdateSomeList(static_cast<int>(row));
}

void CIntergalacticBankLayer::UpdateSomeList(int row) {
    if (row < 0 || row >= static_cast<int>(m_terms.size()) || row >= static_cast<int>(m_statuses.size())) return;
    engine::Widget* item = m_list->getItem(static_cast<std::size_t>(row));
    if (!item) return;
    const bankCycleItem& term = *m_terms[static_cast<std::size_t>(row)];
    const int status = m_statuses[static_cast<std::size_t>(row)];
    auto texts = Localization::getInstance();
    widget<engine::Text>(item, "Text_yield_static")
        .setString(texts->getLocalization(m_tab == BankRules::T_gold ? "yielddimond.bank" : "yieldtime.bank"));

    const Deposit* deposit = nullptr;
    if (status != Deposit::eds_Non) {
        deposit = CIntergalacticBankProxy::getInstance()->GetBankDeposit(depositIdOf(row));
        // The state says held, the bank no longer knows it: the row stays as it was.
        if (!deposit) return;
    }
    const RowLook& look = lookOf(status);
    showFrame(widget<engine::ImageView>(item, "Image_normal_bg"), look.back);
    showFrame(widget<engine::ImageView>(item, "Image_choose_bg"), look.choose);
    showFrame(widget<engine::ImageView>(item, "Image_center_icon_bg"), look.icon);
    // The term figure: "items4/item_bank_B%d.png" or "items4/item_bank_Y%d.png" with the term's days.
    showFrame(widget<engine::ImageView>(item, "Image_num"),
              std::string("items4/item_bank_") + look.figure + std::to_string(term.m_day) + ".png");
    for (const char* name : {"Text_accrual", "Text_accrual_static", "Text_timelimit", "Text_timelimit_static",
                             "Text_principal", "Text_principal_static", "Text_yield", "Text_yield_static"}) {
        widget<engine::Text>(item, name).setTextColor(look.texts);
    }
    auto& restLabel = widget<engine::Text>(item, "Text_resttime_static");
    auto& restTime = widget<engine::Text>(item, "Text_resttime");
    restLabel.setTextColor(look.restTime);
    restTime.setTextColor(look.restTime);
    restLabel.setVisible(look.restLabel);
    widget(item, "Image_choose_bg").setVisible(row == m_selectedRow);

    // The term's own rate, as exact as the dialogs give it: a whole percent alone would hide the half of 3.5%.
    widget<engine::Text>(item, "Text_accrual").setString(BankRules::rowPercent(term.m_rate));
    widget<engine::Text>(item, "Text_timelimit").setString(texts->getLocalization("timeday.bank", "%d", term.m_day));
    // The guild bonus is left out of the list: it shows in the collect dialog.
    const std::int64_t yield = deposit ? BankRules::heldYield(m_tab, deposit->amount, term.m_rate)
                                       : BankRules::freeYield(m_amount, term.m_rate);
    widget<engine::Text>(item, "Text_yield")
        .setString(Utils::convertNumFormat(static_cast<std::uint64_t>(yield < 0 ? 0 : yield)));
    // What goes in beside what comes back: a held deposit's sum, or what the slider would deposit.
    const std::int64_t principal =
        BankRules::rowDeposit(m_tab, deposit != nullptr, deposit ? deposit->amount : 0, m_amount);
    widget<engine::Text>(item, "Text_principal")
        .setString(Utils::convertNumFormat(static_cast<std::uint64_t>(principal < 0 ? 0 : principal)));

    restTime.unschedule(kCountdownKey);
    restTime.setString(status == Deposit::edc_WaitGet ? kNoTimeLeft : "");
    if (status != Deposit::edc_WaitGet) return;
    const int id = deposit->id;
    if (secondsLeft(id) <= 0) return;
    restTime.setString(Utils::getTimeFormt(secondsLeft(id)));
    // The text looks the timer up by name each second: a deposit renewed meanwhile keeps counting.
    engine::Text* shown = &restTime;
    restTime.schedule(
        [shown, id](float) {
            const int left = secondsLeft(id);
            if (left > 0) {
                shown->setString(Utils::getTimeFormt(left));
                return;
            }
            shown->setString(kNoTimeLeft);
            shown->unschedule(kCountdownKey);
        },
        kCountdownInterval, kCountdownKey);
}

void CIntergalacticBankLayer::OnListItemTouch(engine::Widget* sender, engine::TouchEventType phase) {
    if (!sender || !m_tap.onTouch(*sender, phase)) return;
    const int row = sender->getTag();
    if (row < 0 || row >= static_cast<int>(m_statuses.size()) || row == m_selectedRow) return;
    const int previous = m_selectedRow;
    m_selectedRow = row;
    UpdateSomeList(previous);
    UpdateSomeList(row);
    UpdateBottomBtn();
}
