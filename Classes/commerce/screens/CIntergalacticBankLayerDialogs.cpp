// The bank's buttons and the dialogs they open: the bottom buttons of the selected row (deposit, end early, collect,
// renew), plus and minus, and the invitation. The dialogs hold the screen weakly: a confirm that comes after the
// screen closed does nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "commerce/screens/CIntergalacticBankLayer.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/Localization.h"
#include "config/rows/bankCycleItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

using Alert = DataStruct::AlertData;

constexpr float kNoticeSeconds = 1;
constexpr const char* kBlockHeader = "<value:<font-size:18><font-color:F5FE93>>";
constexpr const char* kBlockEnd = "<value/>";
constexpr const char* kLabelGap = "    ";

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// The dialogs' three lines, each a label and its value in the highlight colour.
std::string threeBlocks(const std::array<std::pair<std::string, std::string>, 3>& lines) {
    // Each line gets its own header and end. The pair "A", "1" becomes the header, a line break,
    // "A", the gap, "1", a second line break and the end; the last line goes without the second
    // break.
    std::string markup;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        markup += kBlockHeader;
        markup += "\n" + lines[i].first + kLabelGap + lines[i].second;
        if (i + 1 < lines.size()) markup += "\n";
        markup += kBlockEnd;
    }
    return markup;
}

std::string termDays(int days) {
    return Localization::getInstance()->getLocalization("timeday.bank", "%d", days);
}

}  // namespace

std::function<void()> CIntergalacticBankLayer::whileOpen(void (CIntergalacticBankLayer::*handler)()) {
    // The closure keeps a weak reference and the handler, but neither the row nor the amount. A
    // handler therefore works on the selection at the moment of the tap, which is why each confirm
    // that sends a request checks selectedTerm again.
    return [self = engine::WeakRef<CIntergalacticBankLayer>(this), handler] {
        if (CIntergalacticBankLayer* screen = self.get()) (screen->*handler)();
    };
}

void CIntergalacticBankLayer::OnBtnClickHandle(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    // The tag, not the widget, decides the action, because one bottom button can stand for
    // different actions as the selected row's status changes.
    switch (sender->getTag()) {
        case BankRules::BT_deposit: DepositHelp(); break;
        case BankRules::BT_end: EndDepositHelp(); break;
        case BankRules::BT_collect: GetDepositHelp(false); break;
        case BankRules::BT_renew: RenewDepositHelp(); break;
        case BankRules::BT_red_packet:
            UIManager::getInstance()->showAutoPopMsg(text("ToBeContinue.Common"), kNoticeSeconds);
            break;
        case BankRules::BT_invite: invite(); break;
        case BankRules::BT_add:
            switch (BankRules::plus(m_tab, m_amount, m_maximum, holding())) {
                case BankRules::Step::add:
                    // A changed amount has to reach three places: the slider's position, its text
                    // and the yields in the list. The minus button and this one refresh them in
                    // the same order.
                    ++m_amount;
                    UpdateSliderNum();
                    UpdateSlideText();
                    UpdateListByYield();
                    break;
                // The amount is not raised by this tap.
                case BankRules::Step::useGoods: useSpeedUpGoods(); break;
                case BankRules::Step::none: break;
            }
            break;
        case BankRules::BT_minus:
            // At 0 the tap does nothing, so the amount cannot become negative.
            if (!BankRules::canTakeOne(m_amount)) break;
            --m_amount;
            UpdateSliderNum();
            UpdateSlideText();
            UpdateListByYield();
            break;
        default: break;
    }
}

void CIntergalacticBankLayer::UpdateBottomBtn() {
    auto& panel = widget("Panel_bottom_btn");
    // With rows present but none validly selected, the buttons and the slider stay as they were,
    // and the list is not fitted again.
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_statuses.size())) {
        // Without a row of this kind there is nothing to offer.
        if (m_statuses.empty()) {
            for (const char* name : {"Button_0", "Button_1", "Button_2"}) {
                auto& button = widget<engine::Button>(&panel, name);
                button.setVisible(false);
                button.setEnabled(false);
            }
        }
        return;
    }
    const BankRules::BottomButtons shown =
        BankRules::bottomButtons(m_statuses[static_cast<std::size_t>(m_selectedRow)]);
    const char* names[] = {"Button_0", "Button_1", "Button_2"};
    for (std::size_t i = 0; i < shown.buttons.size(); ++i) {
        auto& button = widget<engine::Button>(&panel, names[i]);
        const BankRules::BottomButton& look = shown.buttons[i];
        button.setVisible(look.shown);
        button.setEnabled(look.shown);
        // A hidden button keeps its former tag and caption; it is disabled as well as hidden, and
        // both are set anew before it shows again.
        if (!look.shown) continue;
        button.setTag(look.tag);
        widget<engine::Text>(&button, "Text_bottom_btn").setString(text(look.caption));
    }
    auto& slider = widget("Panel_slider");
    slider.setVisible(shown.slider);
    slider.setEnabled(shown.slider);
    // Must follow the slider's visibility, since fitList measures down to the slider when it shows
    // and to the buttons when it does not.
    fitList();
}

void CIntergalacticBankLayer::DepositHelp() {
    const bankCycleItem* term = selectedTerm();
    if (!term) return;
    // An amount of 0 gets its own notice, ahead of the comparison with what the player holds.
    if (m_amount < 1) {
        UIManager::getInstance()->showAutoPopMsg(text("zeroWarning.bank"), kNoticeSeconds);
        return;
    }
    if (refusedAsShort()) return;
    // The time tab's amount is in minutes and the formatter takes seconds: 90 becomes 5400. Gold
    // is shown as it is.
    const std::string principal = m_tab == BankRules::T_time
                                      ? Utils::getTimeFormt(m_amount * BankRules::kSecondsPerMinute)
                                      : Utils::convertNumFormat(static_cast<std::uint64_t>(m_amount));
    // The bonus is passed as 0, so a new deposit is offered at the term's plain rate; the guild's
    // part appears only when collecting.
    const std::string content = threeBlocks({{{text("timelimit.bank"), termDays(term->m_day)},
                                              {text("accrual.bank"), BankRules::rateWithOneDecimal(term->m_rate, 0)},
                                              {text("principal.bank"), principal}}});
    // The cancel handler is left empty, as opening this dialog changes nothing that would have to
    // be undone.
    Utils::createAlertDialog(text("depositTitle.bank"), content, Alert::AT_cancel_confirm,
                             whileOpen(&CIntergalacticBankLayer::OnDialogConfirmHandle), {}, true, true, {}, true,
                             false, true);
}

bool CIntergalacticBankLayer::refusedAsShort() const {
    // What the player holds may have fallen since the amount was chosen; the server would refuse it anyway.
    if (!BankRules::exceedsHolding(m_tab, m_amount, holding())) return false;
    UIManager::getInstance()->showAutoPopMsg(text(m_tab == BankRules::T_gold ? "goldShort.bank" : "timeShort.bank"),
                                             kNoticeSeconds);
    return true;
}

void CIntergalacticBankLayer::OnDialogConfirmHandle() {
    const bankCycleItem* term = selectedTerm();
    // The checks are repeated because the selection and the holding can change while the dialog is
    // open. A refusal here shows the notice and sends nothing.
    if (!term || refusedAsShort()) return;
    // The request carries seconds on the time tab, so 90 minutes go out as 5400, and plain gold on
    // the other.
    const int sum = m_tab == BankRules::T_time ? m_amount * BankRules::kSecondsPerMinute : m_amount;
    // Only the request goes out; the row's status is not touched here but follows from the
    // messages in handleEvent.
    CIntergalacticBankProxy::getInstance()->SendMsgC2SReqDeposit(kind(), term->m_day, sum);
}

void CIntergalacticBankLayer::GetDepositHelp(bool update) {
    const bankCycleItem* term = selectedTerm();
    if (!term) return;
    const auto* deposit = CIntergalacticBankProxy::getInstance()->GetBankDeposit(depositIdOf(m_selectedRow));
    // Without a deposit under the row's id there is no sum to show, so no dialog opens and the
    // open flag stays as it is.
    if (!deposit) return;
    const std::int64_t yield = BankRules::collectYield(deposit->amount, term->m_rate, m_guildBonusPercent);
    // A held time deposit is already in seconds and needs no factor of 60, unlike the slider's
    // amount. The yield is capped before it is narrowed to int, and a gold yield is held at 0 or
    // more, because a negative one would turn into a huge number as unsigned.
    const std::string paid =
        m_tab == BankRules::T_time
            ? Utils::getTimeFormt(static_cast<int>(std::min<std::int64_t>(yield, std::int64_t{INT32_MAX})))
            : Utils::convertNumFormat(static_cast<std::uint64_t>(std::max<std::int64_t>(yield, 0)));
    // The rate paid, and where the guild raises it, what the term gives and what the guild adds.
    std::string accrual = BankRules::rateWithOneDecimal(term->m_rate, m_guildBonusPercent);
    // For a term of 25% at a bonus of 50 the text gets three figures: 37.5% paid, 25% from the
    // term and 12.5% from the guild. Without a bonus the plain rate stands alone.
    if (m_guildBonusPercent > 0) {
        // The strings behind the c_str() pointers live until the whole statement ends, and accrual
        // is overwritten only after the call has returned.
        accrual = Localization::getInstance()->getLocalization(
            "rateWithBonus.bank", "%s%s%s", accrual.c_str(), BankRules::rateWithOneDecimal(term->m_rate, 0).c_str(),
            BankRules::bonusWithOneDecimal(term->m_rate, m_guildBonusPercent).c_str());
    }
    const std::string content = threeBlocks({{{text("timelimit.bank"), termDays(term->m_day)},
                                              {text("accrual.bank"), accrual},
                                              {text("yield.bank"), paid}}});
    // Stays true until the confirm or the cancel handler runs; isCollectDialogOpen hands it to
    // callers, who can tell by it that there is a dialog to update.
    m_collectDialogOpen = true;
    const auto confirm = whileOpen(&CIntergalacticBankLayer::GetDepositDialogConfirm);
    // Passed in two places of each call below, so that either callback clears the open flag.
    const auto cancel = whileOpen(&CIntergalacticBankLayer::GetDepositDialogCancel);
    // With `update` the texts and handlers go to the alert that is already open instead of to a
    // new one. The button's tap always passes false.
    if (update) {
        Utils::updateAlertDialog(text("getDepositTitle.bank"), content, Alert::AT_cancel_confirm, confirm, cancel,
                                 false, true, cancel, true, true);
    } else {
        Utils::createAlertDialog(text("getDepositTitle.bank"), content, Alert::AT_cancel_confirm, confirm, cancel,
                                 false, true, cancel, true, false, true);
    }
}

void CIntergalacticBankLayer::GetDepositDialogConfirm() {
    // Cleared before the check, so that the flag falls even when no term is selected any more and
    // nothing is sent.
    m_collectDialogOpen = false;
    if (!selectedTerm()) return;
    CIntergalacticBankProxy::getInstance()->SendMsgC2SReqWithdraw(depositIdOf(m_selectedRow));
}

void CIntergalacticBankLayer::GetDepositDialogCancel() {
    m_collectDialogOpen = false;
}

void CIntergalacticBankLayer::RenewDepositHelp() {
    // Only the selection is checked, not the row's status: that renewing fits the row rests on the
    // button being offered by bottomButtons.
    if (!selectedTerm()) return;
    Utils::createAlertDialog(text("renewDepositTitle.bank"), text("renewDeposit.bank"), Alert::AT_cancel_confirm,
                             whileOpen(&CIntergalacticBankLayer::RenewDepositDialogConfirm), {}, true, true, {}, true,
                             false, false);
}

void CIntergalacticBankLayer::RenewDepositDialogConfirm() {
    if (!selectedTerm()) return;
    // The request names the deposit by its id alone; neither a sum nor the slider's amount goes
    // with it.
    CIntergalacticBankProxy::getInstance()->SendMsgC2SReqOneKeyDeposit(depositIdOf(m_selectedRow));
}

void CIntergalacticBankLayer::EndDepositHelp() {
    // As with renewing, the status is not looked at here, and the dialog's text is fixed, without
    // figures of the deposit.
    if (!selectedTerm()) return;
    Utils::createAlertDialog(text("endDepositTitle.bank"), text("endDepositContent.bank"), Alert::AT_cancel_confirm,
                             whileOpen(&CIntergalacticBankLayer::EndDepositDialogConfirm), {}, true, true, {}, true,
                             false, false);
}

void CIntergalacticBankLayer::EndDepositDialogConfirm() {
    if (!selectedTerm()) return;
    // Ending early sends the same withdraw request as collecting, so nothing in the message tells
    // the two apart. The collect dialog's flag is not involved.
    CIntergalacticBankProxy::getInstance()->SendMsgC2SReqWithdraw(depositIdOf(m_selectedRow));
}
