// A platform host whose answers the test writes beforehand. It records each call, and answers logins, bindings,
// switches and shares on the next frame through the native callbacks, as the channel does: with success, or with
// the channel error of the script.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/UiThread.h"
#include "net/channel/ChannelAdapter.h"
#include "net/channel/PlatformHost.h"

// Stands in for the platform behind PlatformHost, so that channel code runs without a device or an
// SDK. A test plugs it in through Installed, sets the script, and later reads the recorded calls.
// Operations that need an answer take their result from the script at the moment of the call and
// post it to the UI thread, so the caller sees it only once a frame has run. Queries and the
// protected store answer at once.
class ScriptedHost final : public PlatformHost {
public:
    // The defaults describe a host on which everything succeeds. Account id, error and share
    // result are copied when the operation is called, so a later change does not alter an answer
    // already posted; uid, token and version are read at each query.
    struct Script {
        std::string uid = "uid-1";
        std::string token = "token-1";
        std::string accountId = "account-7";
        // When non-zero, the next answer of a login, binding, unbinding or switch is this channel error instead.
        int error = 0;
        // Handed unchanged to the share callback; a share does not consume the error above.
        int shareResult = 1;
        std::string version = "2.3.4";
    };

    // Plugs a scripted host in for the life of the object and restores the previous one afterwards.
    class Installed {
    public:
        // The raw pointer is taken before the move, because install() takes over ownership. It
        // stays usable only while this host is the installed one.
        Installed() {
            auto host = std::make_unique<ScriptedHost>();
            m_host = host.get();
            m_previous = PlatformHost::install(std::move(host));
        }
        // Nested objects must end in reverse order, or an earlier host would be put back over a
        // later one.
        ~Installed() { PlatformHost::install(std::move(m_previous)); }
        // Deleting the copies also rules out moves, so the previous host is restored exactly once.
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        ScriptedHost* operator->() const { return m_host; }
        ScriptedHost& operator*() const { return *m_host; }

    private:
        ScriptedHost* m_host = nullptr;
        std::unique_ptr<PlatformHost> m_previous;
    };

    Script script;
    // Each call by name, with its account type or text where it has one: "bind 1", "event game_start".
    std::vector<std::string> calls;
    // The options of each help-desk opening, in order.
    std::vector<HelpDeskOptions> helpDeskOptions;
    // Counted apart from calls, so that uid queries do not disturb a comparison of the recorded
    // operations.
    int uidQueries = 0;
    // Set by a successful login; no method here clears it, so a test that needs a logout resets it
    // itself.
    bool loggedIn = false;
    std::map<std::string, std::string> secrets;
    std::vector<std::pair<std::string, std::string>> attributions;

    bool getIsInit() override { return true; }
    bool getIsLoginSuccess() override { return loggedIn; }
    // Success makes no native callback: it only sets loggedIn, which the caller finds through
    // getIsLoginSuccess(). The posted function writes through this, so the host must still exist
    // when that frame runs.
    void doLogin() override {
        calls.push_back("login");
        const int error = takeError();
        engine::postToUiThread([this, error] {
            if (error != 0) {
                ChannelAdapter::nativeOnHandleChannelError(error);
            } else {
                loggedIn = true;
            }
        });
    }
    std::string getUID() override {
        ++uidQueries;
        return script.uid;
    }
    // Empty until the login has succeeded, whereas the uid is returned regardless.
    std::string getToken() override { return loggedIn ? script.token : std::string(); }
    std::string getDeviceId() override { return "device-1"; }
    std::string getMediaChannelId() override { return "media-1"; }
    void restartGame() override { calls.push_back("restart"); }
    void openPackageUrl() override { calls.push_back("store"); }
    void openHighlighted() override { calls.push_back("open highlighted"); }
    void closeHighlighted() override { calls.push_back("close highlighted"); }

    void bindAccount(Account account) override {
        const int type = record("bind", account);
        // The id is copied into the function, so the pointer from c_str() stays valid throughout
        // the callback.
        answer([type, id = script.accountId] { ChannelAdapter::nativeOnHandleBindSuccessResult(type, id.c_str()); });
    }
    void unbindAccount(Account account) override {
        const int type = record("unbind", account);
        answer([type] { ChannelAdapter::nativeOnHandleUnbindSuccessResult(type); });
    }
    void switchAccount(Account account) override {
        const int type = record("switch", account);
        answer([type, id = script.accountId] { ChannelAdapter::nativeOnHandleSwitchSuccessResult(type, id.c_str()); });
    }
    void shareOnFacebook(const std::string& title, const std::string& text, const std::string& link,
                         const std::string& picture) override {
        calls.push_back("share " + title + "|" + text + "|" + link + "|" + picture);
        engine::postToUiThread(
            [result = script.shareResult] { ChannelAdapter::nativeOnShareResultOnFacebook(result); });
    }

    void registerGameEvent(const std::string& name) override { calls.push_back("event " + name); }
    void trackEventAppsflyer(const std::string& name, const std::string& payload) override {
        attributions.emplace_back(name, payload);
    }
    std::string getVersion() override { return script.version; }

    void setCrashReportChannel(const std::string& channel) override { calls.push_back("crash channel " + channel); }
    void setCrashReportVersion(const std::string& version) override { calls.push_back("crash version " + version); }
    void initCrashReport(const std::string& applicationId, bool) override {
        calls.push_back("crash init " + applicationId);
    }
    void setCrashReportUserId(const std::string& userId) override { calls.push_back("crash user " + userId); }

    void showHelpDesk(HelpDeskPage, const std::string& id, const HelpDeskOptions& options) override {
        calls.push_back("help desk " + id);
        helpDeskOptions.push_back(options);
    }
    // A missing name and an empty one are recorded alike, and the second argument is not recorded.
    void setHelpDeskUser(const std::optional<std::string>& name, const std::optional<std::string>&) override {
        calls.push_back("help desk user " + name.value_or(""));
    }
    void buyOffer(int offerRow) override { calls.push_back("buy " + std::to_string(offerRow)); }

    // Uses find() so that reading an unknown key does not create it; a stored empty value stays
    // distinct from an absent one.
    std::optional<std::string> readProtected(const std::string& key) override {
        const auto found = secrets.find(key);
        return found == secrets.end() ? std::nullopt : std::optional(found->second);
    }
    bool storeProtected(const std::string& key, const std::string& value) override {
        secrets[key] = value;
        return true;
    }
    bool removeProtected(const std::string& key) override { return secrets.erase(key) > 0; }

private:
    // Returns the number it recorded, so the callback reports the same account type as the entry
    // in calls.
    int record(const char* operation, Account account) {
        const int type = static_cast<int>(account);
        calls.push_back(std::string(operation) + " " + std::to_string(type));
        return type;
    }
    // Reads the error and clears it in one step: with error set to 5, the first operation fails
    // with 5 and the next succeeds.
    int takeError() { return std::exchange(script.error, 0); }
    // The success on the next frame, or the scripted error in its place.
    template <typename Success>
    void answer(Success success) {
        // Taken now rather than in the posted function, so with two operations in one frame the
        // error belongs to the first one called.
        const int error = takeError();
        engine::postToUiThread([error, success = std::move(success)] {
            if (error != 0) {
                ChannelAdapter::nativeOnHandleChannelError(error);
            } else {
                success();
            }
        });
    }
};
