// The phone's services as the game calls them: the publishing channel's account, binding and sharing, analytics,
// the installed version, the crash reports, the help desk and the protected storage. On a phone these live on the
// Java side; the program plugs in the host that stands for them (desktop/ has one, the tests script their own).
//
// Every operation is called on the UI thread. Answers that the channel gives later (a login, a binding, a share)
// come back on a later frame through the native callbacks of ChannelAdapter and NetworkStateAdapter, never from
// inside the call that asked for them. Without a host each call does nothing and gives an empty or false answer,
// as a phone does when the Java side lacks the method.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlatformHost {
public:
    // The outside accounts that can be bound to the game account; the numbers are those of the channel.
    enum class Account : int { facebook = 1, google = 2 };

    // What the help desk opens.
    enum class HelpDeskPage { faqs, conversation, faqSection, singleFaq };
    // What the game attaches to each opening of the help desk: the player's metadata and the tags.
    struct HelpDeskOptions {
        std::map<std::string, std::string> metadata;
        std::vector<std::string> tags;
    };

    virtual ~PlatformHost() = default;

    // The host in use, or null before the program plugs one in.
    static PlatformHost* current();
    // Makes the host the one in use (none with null) and hands back the previous one.
    static std::unique_ptr<PlatformHost> install(std::unique_ptr<PlatformHost> host);

    // ---- The channel account ----
    virtual bool getIsInit() = 0;
    virtual bool getIsLoginSuccess() = 0;
    // Starts the channel login; getIsLoginSuccess and getToken tell its outcome on a later frame.
    virtual void doLogin() = 0;
    virtual std::string getUID() = 0;
    // A secret of the session: never logged.
    virtual std::string getToken() = 0;
    virtual std::string getDeviceId() = 0;
    virtual std::string getMediaChannelId() = 0;
    virtual void restartGame() = 0;
    virtual void openPackageUrl() = 0;
    virtual void openHighlighted() = 0;
    virtual void closeHighlighted() = 0;

    // ---- Outside accounts; answered through nativeOnHandleBindSuccessResult and its siblings, or
    // nativeOnHandleChannelError ----
    virtual void bindAccount(Account account) = 0;
    virtual void unbindAccount(Account account) = 0;
    virtual void switchAccount(Account account) = 0;
    // Answered through nativeOnShareResultOnFacebook.
    virtual void shareOnFacebook(const std::string& title, const std::string& text, const std::string& link,
                                 const std::string& picture) = 0;

    // ---- Analytics ----
    virtual void registerGameEvent(const std::string& name) = 0;
    // The event and its attribution payload, a compact JSON text.
    virtual void trackEventAppsflyer(const std::string& name, const std::string& payload) = 0;

    // ---- The installed application ----
    // The application's own version; empty when it has none.
    virtual std::string getVersion() = 0;

    // ---- Crash reports ----
    virtual void setCrashReportChannel(const std::string& channel) = 0;
    virtual void setCrashReportVersion(const std::string& version) = 0;
    virtual void initCrashReport(const std::string& applicationId, bool debug) = 0;
    virtual void setCrashReportUserId(const std::string& userId) = 0;

    // ---- The help desk ----
    // The id names the section or the article; it is empty for the other pages.
    virtual void showHelpDesk(HelpDeskPage page, const std::string& id, const HelpDeskOptions& options) = 0;
    virtual void setHelpDeskUser(const std::optional<std::string>& name, const std::optional<std::string>& email) = 0;

    // ---- The store ----
    // Buying an offer for real money: the row of the recharge-shop table that the player chose.
    virtual void buyOffer(int offerRow) = 0;

    // ---- Protected storage, for secrets such as a remembered password ----
    // Nothing when the key holds nothing or the storage cannot be reached.
    virtual std::optional<std::string> readProtected(const std::string& key) = 0;
    // False when the storage cannot be reached; nothing is then kept, and never in the clear.
    virtual bool storeProtected(const std::string& key, const std::string& value) = 0;
    virtual bool removeProtected(const std::string& key) = 0;
};
