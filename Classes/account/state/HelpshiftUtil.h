// The help desk: FAQ lists, single articles, sections and a support conversation, opened through the platform
// host. What the game adds is the help-desk user name taken from the current role, and the player's details and
// spending tag attached to each opening. Every operation runs on the UI thread and does nothing without a host.
#pragma once

#include <optional>
#include <string>

#include "net/channel/PlatformHost.h"

class HelpshiftUtil {
public:
    using Options = PlatformHost::HelpDeskOptions;

    // The player metadata keys.
    static constexpr const char* kUserId = "user_id";
    static constexpr const char* kRoleId = "role_id";
    static constexpr const char* kRoleName = "role_name";
    static constexpr const char* kRoleLevel = "role_lv";
    static constexpr const char* kRoleChargedUsd = "role_charged_USD";

    static void showFAQs();
    static void showFAQs(const Options& options);
    static void showConversation();
    static void showConversation(const Options& options);
    static void showFAQSection(const std::string& sectionId);
    static void showFAQSection(const std::string& sectionId, const Options& options);
    static void showSingleFAQ(const std::string& articleId);
    static void showSingleFAQ(const std::string& articleId, const Options& options);

    // Either may be left out.
    static void setNameAndEmail(const std::optional<std::string>& name, const std::optional<std::string>& email);
    // Nothing to do: the host is ready when it is plugged in.
    static void install() {}
    // The current role's name, without an e-mail.
    static void setDefaultNameForHelpshift();

    // Puts the player's metadata into the options (replacing any there) and, with `withTag`, the one spending tag.
    static void appendCustomMapData(Options& options, bool withTag);
    // The options of every opening from the game (a screen's help button, the system menu, the HUD, the city's
    // help desk): the player's metadata and the spending tag.
    static Options playerOptions();
    // The tag of a total spending in US dollars: none, low, high or VIP.
    static std::string spendingTag(float chargedUsd);
    // The spending as the metadata writes it: up to six significant digits, no trailing zeros.
    static std::string formatCharged(float chargedUsd);
};
