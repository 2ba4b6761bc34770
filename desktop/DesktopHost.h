// Stand-ins on the desktop for the phone's services. The device id and a guest account are made on the first
// start and kept in the settings store of the data folder; a login, a binding, an unbinding, a switch to another
// account and a share are answered on the next frame through the native callbacks, as the channel would answer;
// analytics and crash-report calls go to the log (never a token, key or password); the help desk and the store,
// which the desktop has not, tell the player so in a notice; secrets go to the desktop's keyring.
#pragma once

#include <functional>
#include <memory>

#include "net/channel/PlatformHost.h"

namespace engine {
class Settings;
}

class DesktopHost final : public PlatformHost {
public:
    // The settings keys of what the host keeps.
    static constexpr const char* kDeviceIdKey = "desktop_device_id";
    static constexpr const char* kAccountKey = "desktop_account";
    static constexpr const char* kBoundFacebookKey = "desktop_bound_facebook";
    static constexpr const char* kBoundGoogleKey = "desktop_bound_google";
    // What the channel answers when an outside account is bound already.
    static constexpr int kAlreadyBoundError = -1003;

    // Keeps its records in the settings store given, which must outlive the host.
    explicit DesktopHost(engine::Settings& settings);
    ~DesktopHost() override;

    // What restartGame does; by default it ends the frame loop, so that the game can be started afresh.
    void setRestartHandler(std::function<void()> restart);
    // How a notice reaches the player; by default the UI manager's self-closing prompt shows it.
    void setNoticeHandler(std::function<void(const std::string&)> notice);

    bool getIsInit() override { return true; }
    bool getIsLoginSuccess() override;
    void doLogin() override;
    std::string getUID() override;
    std::string getToken() override;
    std::string getDeviceId() override;
    std::string getMediaChannelId() override;
    void restartGame() override;
    void openPackageUrl() override;
    void openHighlighted() override;
    void closeHighlighted() override;

    void bindAccount(Account account) override;
    void unbindAccount(Account account) override;
    void switchAccount(Account account) override;
    void shareOnFacebook(const std::string& title, const std::string& text, const std::string& link,
                         const std::string& picture) override;

    void registerGameEvent(const std::string& name) override;
    void trackEventAppsflyer(const std::string& name, const std::string& payload) override;

    std::string getVersion() override;

    void setCrashReportChannel(const std::string& channel) override;
    void setCrashReportVersion(const std::string& version) override;
    void initCrashReport(const std::string& applicationId, bool debug) override;
    void setCrashReportUserId(const std::string& userId) override;

    void showHelpDesk(HelpDeskPage page, const std::string& id, const HelpDeskOptions& options) override;
    void setHelpDeskUser(const std::optional<std::string>& name, const std::optional<std::string>& email) override;
    void buyOffer(int offerRow) override;

    std::optional<std::string> readProtected(const std::string& key) override;
    bool storeProtected(const std::string& key, const std::string& value) override;
    bool removeProtected(const std::string& key) override;

private:
    struct State;
    // Shared with the answers waiting for the next frame, which do nothing once the host has gone.
    std::shared_ptr<State> m_state;
};
