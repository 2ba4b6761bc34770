// The bank's guild panel: how many members deposit this kind and their total over the kind's bonus tiers, whose
// reached part lights the bar and gives the collect dialog its bonus; and the invitation to the guild's chat.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commerce/screens/CIntergalacticBankLayer.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/Localization.h"
#include "config/rows/bankGuildItem.h"
#include "core/util/NumberFormat.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "social/state/ChatProxy.h"

namespace {

constexpr engine::Color kReached{245, 254, 147, 255};
constexpr engine::Color kNotReached{125, 125, 125, 255};

std::string numbered(const char* prefix, std::size_t index) {
    return prefix + std::to_string(index);
}

}  // namespace

void CIntergalacticBankLayer::UpdateProgressPan() {
    m_tiers = CIntergalacticBankProxy::getInstance()->GetBankGuildItemByType(kind());
    auto& panel = widget("Panel_deposit");
    auto texts = Localization::getInstance();
    widget<engine::Text>(&panel, "Text_introduce")
        .setString(texts->getLocalization(m_tab == BankRules::T_gold ? "introducedimond.bank" : "introducetime.bank"));
    const auto& totals = GuildProxy::getInstance()->GetGuildDepositData(kind());
    widget<engine::Text>(&panel, "Text_deposit_num").setString(std::to_string(totals.m_depositpeople));
    const std::uint64_t sum = totals.m_depositsum;

    // The tiers the layout has room for: the walk ends at the first one without its two texts.
    std::vector<BankRules::Tier> tiers;
    std::vector<std::pair<engine::Text*, engine::Text*>> labels;
    for (std::size_t i = 0; i < m_tiers.size(); ++i) {
        auto* rate = findWidget<engine::Text>(&panel, numbered("Text_add_", i));
        auto* value = findWidget<engine::Text>(&panel, numbered("Text_principal_", i));
        if (!rate || !value) break;
        tiers.push_back({m_tiers[i]->m_value, m_tiers[i]->m_rate});
        labels.emplace_back(rate, value);
    }
    const auto progress = BankRules::guildProgress(tiers, sum);
    if (!progress) return;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const engine::Color colour = progress->reached[i] ? kReached : kNotReached;
        const int shownValue =
            m_tab == BankRules::T_time ? tiers[i].value / BankRules::kSecondsPerMinute : tiers[i].value;
        labels[i].first->setString(BankRules::wholePercent(tiers[i].rate));
        labels[i].second->setString(Utils::convertNumFormat(static_cast<std::uint64_t>(std::max(shownValue, 0))));
        labels[i].first->setTextColor(colour);
        labels[i].second->setTextColor(colour);
    }
    widget<engine::LoadingBar>(&panel, "LoadingBar_deposit").setPercent(progress->bar);
    widget(&panel, "img_progress_light")
        .setPosition({m_lightBase.x + BankRules::lightOffset(*progress), m_lightBase.y});
    const bool changed = progress->bonusPercent != m_guildBonusPercent;
    m_guildBonusPercent = progress->bonusPercent;
    if (changed && m_collectDialogOpen) GetDepositHelp(true);
}

void CIntergalacticBankLayer::invite() {
    if (!GuildProxy::getInstance()->hasGuild()) {
        ErrorManager::getInstance()->showErrorPopup("guildcreate.common");
        return;
    }
    auto chat = ChatProxy::getInstance();
    // The gate tells the player itself when the guild channel is still cooling down.
    if (!chat->isSendMessage(ChatProxy::CH_guild)) return;
    const int channel = chat->currentChannel;
    chat->currentChannel = ChatProxy::CH_guild;
    chat->sendMessage(Localization::getInstance()->getLocalization("invateDeposit.bank"), ChatProxy::MT_channel,
                      nullptr);
    chat->currentChannel = channel;
    ErrorManager::getInstance()->showErrorPopup("inviteSuc.bank");
}
