// The calls into the publishing channel's services, and the native callbacks by which the channel answers.
// The calls go to the platform host; without one they do nothing and answer with empty text or false. The
// callbacks run on the UI thread, on a later frame than the call they answer, and hand the results to
// ChannelManager.
#pragma once

#include <map>
#include <string>

#include "base/Singleton.h"

class ChannelAdapter : public Singleton<ChannelAdapter> {
public:
    std::string getUID();
    std::string getToken();
    std::string getDeviceId();
    std::string getMediaChannelId();
    bool isChannelInit();
    bool isLoginSuccess();
    void doLogin();
    void registerGameEvent(const std::string& name);
    void restartGame();
    void openPackageUrl();
    // Types other than 1 (Facebook) and 2 (Google) call nothing.
    void bindThirdAccount(int type);
    void unbindThirdAccount(int type);
    void switchThirdAccount(int type);
    void openHighlighted();
    void closeHighlighted();
    void shareOnFacebook(const std::string& title, const std::string& text, const std::string& link,
                         const std::string& picture);
    // Hands the event on with its attribution payload (attributionPayload).
    void trackEventAppsflyer(const std::string& name, const std::map<std::string, std::string>& values);
    // The stored "push_token" setting.
    std::string getPushToken();

    // The payload of an attribution event: {"value":[{"key":"text"},...]}, one object per entry in map order.
    static std::string attributionPayload(const std::map<std::string, std::string>& values);

    // ---- Native callbacks; texts may be null, as the channel may hand over none ----
    // A token is stored under "push_token" and written out at once; null leaves the stored one.
    static void nativeOnSetPushToken(const char* token);
    static void nativeOnHandleChannelError(int code);
    // A null account id reads as empty text.
    static void nativeOnHandleBindSuccessResult(int type, const char* accountId);
    static void nativeOnHandleUnbindSuccessResult(int type);
    static void nativeOnHandleSwitchSuccessResult(int type, const char* accountId);
    static void nativeOnShareResultOnFacebook(int result);

    // The setting that holds the push token.
    static constexpr const char* kPushTokenKey = "push_token";
};
