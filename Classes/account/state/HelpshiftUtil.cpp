/*
 * Opens the help desk's pages through the platform host and gathers the player data that goes with
 * them. The public show functions all end in the local show(), and the short forms pass empty
 * options. playerOptions() builds the full set from the role and the channel.
 */
#include "account/state/HelpshiftUtil.h"

#include <sstream>

#include "net/channel/ChannelManager.h"
#include "player/state/RoleProxy.h"

namespace {

// The spending bands, in US dollars.
constexpr float kHighSpender = 100;
constexpr float kVipSpender = 1000;

// Without a current host the request is dropped silently.
void show(PlatformHost::HelpDeskPage page, const std::string& id, const HelpshiftUtil::Options& options) {
    if (PlatformHost* host = PlatformHost::current()) host->showHelpDesk(page, id, options);
}

}  // namespace

void HelpshiftUtil::showFAQs() {
    showFAQs(Options{});
}

void HelpshiftUtil::showFAQs(const Options& options) {
    show(PlatformHost::HelpDeskPage::faqs, {}, options);
}

void HelpshiftUtil::showConversation() {
    showConversation(Options{});
}

void HelpshiftUtil::showConversation(const Options& options) {
    show(PlatformHost::HelpDeskPage::conversation, {}, options);
}

void HelpshiftUtil::showFAQSection(const std::string& sectionId) {
    showFAQSection(sectionId, Options{});
}

void HelpshiftUtil::showFAQSection(const std::string& sectionId, const Options& options) {
    show(PlatformHost::HelpDeskPage::faqSection, sectionId, options);
}

void HelpshiftUtil::showSingleFAQ(const std::string& articleId) {
    showSingleFAQ(articleId, Options{});
}

void HelpshiftUtil::showSingleFAQ(const std::string& articleId, const Options& options) {
    show(PlatformHost::HelpDeskPage::singleFaq, articleId, options);
}

void HelpshiftUtil::setNameAndEmail(const std::optional<std::string>& name, const std::optional<std::string>& email) {
    if (PlatformHost* host = PlatformHost::current()) host->setHelpDeskUser(name, email);
}

void HelpshiftUtil::setDefaultNameForHelpshift() {
    // The email is passed as absent, not as an empty text.
    setNameAndEmail(RoleProxy::getInstance()->m_roleInfo.m_name, std::nullopt);
}

// Each upper limit belongs to the next band: 99.99 is still low, 100 is high and 1000 is VIP. Zero
// and negative sums count as no spending.
std::string HelpshiftUtil::spendingTag(float chargedUsd) {
    if (chargedUsd <= 0) return "Non Spenders";
    if (chargedUsd < kHighSpender) return "Low Spenders";
    if (chargedUsd < kVipSpender) return "High Spenders";
    return "VIP";
}

std::string HelpshiftUtil::formatCharged(float chargedUsd) {
    std::ostringstream text;
    text << chargedUsd;
    return text.str();
}

// Replaces the metadata already in the options instead of adding to it. The tags are replaced only
// when withTag is set; otherwise they stay as they were.
void HelpshiftUtil::appendCustomMapData(Options& options, bool withTag) {
    auto role = RoleProxy::getInstance();
    const float charged = role->getRoleChargedUSD();
    const DataStruct::RoleInfo& info = role->m_roleInfo;
    options.metadata = {
        {kUserId, ChannelManager::getInstance()->getUID()},
        {kRoleId, std::to_string(info.m_roleId)},
        {kRoleName, info.m_name},
        {kRoleLevel, std::to_string(info.m_level)},
        {kRoleChargedUsd, formatCharged(charged)},
    };
    if (withTag) options.tags = {spendingTag(charged)};
}

HelpshiftUtil::Options HelpshiftUtil::playerOptions() {
    Options options;
    appendCustomMapData(options, true);
    return options;
}
