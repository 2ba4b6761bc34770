// The login state of the process: it logs the account in at the login endpoint, keeps what the answer tells (the
// game server's address, the login token, the hot-update and translation endpoints, the bound outside accounts),
// connects to the game server, sends the role request and takes the role answer that puts the client in game.
// Once in game it watches the connection every frame, reconnects once silently, asks the player when that fails,
// applies the background rules, answers the back key and logs out. The loading screen drives the login step by
// step and reads (and resets) m_loginState after each; everything runs on the UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/Singleton.h"
#include "engine/base/Object.h"
#include "engine/base/Subscription.h"

class BaseMessage;

namespace engine {
struct HttpAnswer;
class Node;
enum class Key;
}  // namespace engine

class LoginProxy : public Singleton<LoginProxy> {
public:
    enum LoginState : int {
        LS_idle = 0,
        LS_login_sent = 1,
        LS_login_failed = 2,
        LS_server_active = 3,
        LS_maintenance = 4,
        LS_connecting = 5,
        LS_role_received = 6,
        LS_connect_failed = 7,
    };

    // The background timer: coming back after it has run out starts over.
    static constexpr const char* kBackgroundTimer = "LoginProxy";
    static constexpr double kBackgroundSeconds = 290.0;
    // Remaining time on the background timer above which the connection is kept (away less than 60 s).
    static constexpr double kKeepConnectionRemaining = 230.0;
    // Silent reconnects allowed in game before the player is asked.
    static constexpr int kSilentReconnects = 1;
    // A connection lost within this much frame time of its role answer was lost soon after the login. The first
    // such loss reconnects at once; each further one in a row waits longer before its silent reconnect, from
    // kFirstReconnectWait on, doubled each time; the kMostQuickLosses-th opens the relogin-or-exit alert instead, as a
    // loss during a guide step does, so that a server that cuts every connection after the login is not logged into
    // again and again without end.
    static constexpr double kQuickLossSeconds = 30.0;
    static constexpr double kFirstReconnectWait = 1.0;
    static constexpr int kMostQuickLosses = 5;
    // Frame time that the role request may stay unanswered on a live connection before the watch closes it as
    // lost: as long as it gives an unanswered heartbeat (NetworkManager::kHeartbeatTimeout), the other answer that
    // a live server owes.
    static constexpr double kRoleAnswerTimeout = 59.0;
    // The channel the loading screen listens on.
    static constexpr const char* kLoadingChannel = "LoadingLayer";

    LoginProxy();
    ~LoginProxy() override;
    LoginProxy(const LoginProxy&) = delete;
    LoginProxy& operator=(const LoginProxy&) = delete;

    // ---- The login ----
    // Posts the login form (values percent-encoded) to the login endpoint; LS_login_sent.
    void loginServer();
    // The answer of that post. Every required key is checked before anything is stored: a failed transfer, a
    // status other than 200, a body that is no JSON object, a non-zero "rep_code" or a required key missing or of
    // another type is LS_login_failed with the "fail.login" alert, and no field changes. An optional key of another
    // type counts as absent. An answer that arrives when no login is pending is dropped.
    void onHttpRequestCompleted(const engine::HttpAnswer& answer);
    // Starts the connection to m_serverHost:m_serverPort; LS_connecting. In game the network-loading overlay shows.
    void connectGameServer();
    // The role request (message 101), sent by the watch on the first connected frame of a connection that
    // connectGameServer started. Left unanswered for kRoleAnswerTimeout, the connection counts as lost.
    void loginGame();
    // The role answer (message 102). A body that does not parse changes nothing and closes the connection, so that
    // the watch reports the loss as for any other.
    void handleMsgS2CAckRoleInfo(const unsigned char* body, unsigned short length);
    // Tells the server whether any outside account is bound.
    void markIfBind();
    // The login answer's endpoints, else the build's (LoginEndpoints).
    std::string getDownloadServerUrl() const;
    std::string getTranslateServerUrl() const;
    virtual bool getIsInGame() const { return m_isInGame; }
    // The retry-or-exit alert of a failed login or connection (not on the top layer).
    void failAlert(const std::string& text);

    // ---- Keeping the connection ----
    // The per-frame watch.
    void update(float dt);
    // The retry button of the login and connection alerts.
    void retryConnect();
    // The channel "LoginProxy": network errors (119), bound (125) and unbound (126) accounts.
    void handleEvent(BaseMessage& message);
    void enterBackground();
    void enterForeground();
    void onKeyReleased(engine::Key key);
    // The exit confirmation's close button.
    void closeAlert();
    // Ends the director: the application quits.
    void exitGame();
    // Logs out: closes the connection, forgets the login and opens the first screen again, which resets the rest.
    void quitGame();

    // ---- The state, read and written by the loading screen and the developer login ----
    bool m_isInGame = false;
    int m_loginState = LS_idle;
    std::string m_downloadUrl;
    std::string m_translateUrl;
    std::string m_loginToken;
    std::string m_serverHost;
    std::uint16_t m_serverPort = 0;
    int m_serverId = 0;
    bool m_loginSent = false;
    bool m_inBackground = false;
    bool m_reconnectAlertShown = false;
    bool m_exitConfirmOpen = false;
    int m_reconnectCount = 0;
    // Frame time since the last role answer (counted while connected in game), the losses in a row that came
    // within kQuickLossSeconds of theirs, and the frame time still to wait before the next silent reconnect.
    double m_sinceRoleAnswer = kQuickLossSeconds;
    int m_quickLosses = 0;
    double m_reconnectWait = 0;
    // The role request is out and unanswered, and for how much frame time so far.
    bool m_roleAwaited = false;
    double m_roleWaited = 0;
    // ChannelManager::ThirdAccountType to the account id.
    std::unordered_map<int, std::string> m_boundAccounts;

private:
    void showMaintenance(std::int64_t secondsLeft);
    // Opens one of the alerts of the connection watch on the top layer.
    void openTopAlert(const std::string& text, int type, void (LoginProxy::*first)(), void (LoginProxy::*second)());
    // Whether the exit confirmation is still shown; clears m_exitConfirmOpen once it has gone, however it went.
    bool isExitConfirmShown();
    // On the first frame of a loss in game: counts a quick one and sets the wait before the silent reconnect.
    void noteLoss();

    // The confirmation as it stands on the top layer, to see when it has gone.
    engine::WeakRef<engine::Node> m_exitConfirm;
    engine::Subscription m_frameUpdate;
    engine::Subscription m_channel;
    engine::Subscription m_keys;
};
