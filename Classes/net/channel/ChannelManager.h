// The publishing channel as the rest of the game sees it: the build's channel id, the channel account (user id,
// token, device id, media channel), funnel and attribution events, binding, unbinding and switching of outside
// accounts, sharing and the push token. Requests go through ChannelAdapter; the channel's answers come back
// through its native callbacks to the result operations here, which tell the screens and the login state.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/Singleton.h"

class ChannelManager : public Singleton<ChannelManager> {
public:
    // The outside accounts; the same numbers key the login state's bound accounts. Other values select nothing.
    enum ThirdAccountType : int { TAT_facebook = 1, TAT_google = 2 };

    // The build's channel id (a build setting, 4001 unless configured otherwise). Non-zero opens the loading
    // screen at start and after a logout; 0 opens the developer login screen.
    static unsigned getChannelId();
    // Stands in for the build's id (the desktop's --channel-id); nullopt goes back to the build's.
    static void setChannelIdOverride(std::optional<unsigned> channelId);

    // The cached channel user id; while the cache is empty the channel is asked and a non-empty answer kept.
    std::string getUID();
    // The login answer's user id replaces the cached one.
    void setUID(const std::string& uid);

    std::string getToken();
    std::string getDeviceId();
    std::string getMediaChannel();
    bool isChannelInit();
    bool isChannelLoginSuccess();
    void doLogin();
    void restartGame();
    void openPakcageUrl();
    void openHighlighted();
    void closeHighlighted();
    void registerGameEvent(const std::string& name);
    void trackEventAppsflyer(const std::string& name, const std::map<std::string, std::string>& values);
    void bindThirdAccount(int type);
    void unbindThirdAccount(int type);
    void switchThirdAccount(int type);
    // Shares the title, text and link (the picture is left empty); the result comes back later.
    void shareOnFacebook(const std::string& title, const std::string& text, const std::string& link);
    std::string getPushToken();

    // ---- The channel's answers ----
    // Tells every screen (message 125 with the type and the account id), then the login state.
    void bindSuccessResult(int type, const std::string& accountId);
    // Tells every screen (message 126 with the type), then the login state.
    void unbindSuccessResult(int type);
    // Another game account is now signed in: the cached user id is dropped, so that the next getUID asks the
    // channel again, and every screen hears message 127.
    void switchSuccessResult(int type, const std::string& accountId);
    // 1 tells the screens of a share made (196), 0 of one that failed (197); other values nothing.
    void shareResultOnFacebook(int result);
    // Codes 1 and 2 stop the loading screen (120 with the code), -1004 goes to the account screen (128), the
    // account errors of the channel show their prompt; other codes do nothing.
    void handleChannelError(int code);

private:
    std::string m_uid;
};
