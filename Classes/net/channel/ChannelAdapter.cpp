#include "net/channel/ChannelAdapter.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "net/channel/ChannelManager.h"
#include "net/channel/PlatformHost.h"

namespace {

// The account that a channel type names, or none for a type that names nothing.
std::optional<PlatformHost::Account> accountOf(int type) {
    switch (type) {
        case static_cast<int>(PlatformHost::Account::facebook): return PlatformHost::Account::facebook;
        case static_cast<int>(PlatformHost::Account::google): return PlatformHost::Account::google;
        default: return std::nullopt;
    }
}

// Calls the host, or gives the neutral answer (and says so on the log) when none is plugged in.
template <typename Call, typename Answer = std::invoke_result_t<Call, PlatformHost&>>
Answer withHost(std::string_view operation, Call call) {
    if (PlatformHost* host = PlatformHost::current()) return call(*host);
    engine::logInfo("no platform host for ", operation);
    return Answer();
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string ChannelAdapter::getUID() {
    return withHost("getUID", [](PlatformHost& host) { return host.getUID(); });
}

std::string ChannelAdapter::getToken() {
    return withHost("getToken", [](PlatformHost& host) { return host.getToken(); });
}

std::string ChannelAdapter::getDeviceId() {
    return withHost("getDeviceId", [](PlatformHost& host) { return host.getDeviceId(); });
}

std::string ChannelAdapter::getMediaChannelId() {
    return withHost("getMediaChannelId", [](PlatformHost& host) { return host.getMediaChannelId(); });
}

bool ChannelAdapter::isChannelInit() {
    return withHost("getIsInit", [](PlatformHost& host) { return host.getIsInit(); });
}

bool ChannelAdapter::isLoginSuccess() {
    return withHost("getIsLoginSuccess", [](PlatformHost& host) { return host.getIsLoginSuccess(); });
}

void ChannelAdapter::doLogin() {
    withHost("doLogin", [](PlatformHost& host) { host.doLogin(); });
}

void ChannelAdapter::registerGameEvent(const std::string& name) {
    withHost("registerGameEvent", [&](PlatformHost& host) { host.registerGameEvent(name); });
}

void ChannelAdapter::restartGame() {
    withHost("restartGame", [](PlatformHost& host) { host.restartGame(); });
}

void ChannelAdapter::openPackageUrl() {
    withHost("openPackageUrl", [](PlatformHost& host) { host.openPackageUrl(); });
}

void ChannelAdapter::bindThirdAccount(int type) {
    if (const auto account = accountOf(type)) {
        withHost("bindThirdAccount", [&](PlatformHost& host) { host.bindAccount(*account); });
    }
}

void ChannelAdapter::unbindThirdAccount(int type) {
    if (const auto account = accountOf(type)) {
        withHost("unbindThirdAccount", [&](PlatformHost& host) { host.unbindAccount(*account); });
    }
}

void ChannelAdapter::switchThirdAccount(int type) {
    if (const auto account = accountOf(type)) {
        withHost("switchThirdAccount", [&](PlatformHost& host) { host.switchAccount(*account); });
    }
}

void ChannelAdapter::openHighlighted() {
    withHost("openHighlighted", [](PlatformHost& host) { host.openHighlighted(); });
}

void ChannelAdapter::closeHighlighted() {
    withHost("closeHighlighted", [](PlatformHost& host) { host.closeHighlighted(); });
}

void ChannelAdapter::shareOnFacebook(const std::string& title, const std::string& text, const std::string& link,
                                     const std::string& picture) {
    withHost("shareOnFacebook", [&](PlatformHost& host) { host.shareOnFacebook(title, text, link, picture); });
}

void ChannelAdapter::trackEventAppsflyer(const std::string& name, const std::map<std::string, std::string>& values) {
    const std::string payload = attributionPayload(values);
    withHost("trackEventAppsflyer", [&](PlatformHost& host) { host.trackEventAppsflyer(name, payload); });
}

std::string ChannelAdapter::getPushToken() {
    return engine::Settings::shared().getString(kPushTokenKey);
}

std::string ChannelAdapter::attributionPayload(const std::map<std::string, std::string>& values) {
    std::string payload = R"({"value":[)";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) payload += ',';
        first = false;
        payload += '{';
        appendJsonString(payload, key);
        payload += ':';
        appendJsonString(payload, value);
        payload += '}';
    }
    payload += "]}";
    return payload;
}

void ChannelAdapter::nativeOnSetPushToken(const char* token) {
    if (!token) return;
    auto& settings = engine::Settings::shared();
    settings.setString(kPushTokenKey, token);
    settings.flush();
}

void ChannelAdapter::nativeOnHandleChannelError(int code) {
    ChannelManager::getInstance()->handleChannelError(code);
}

void ChannelAdapter::nativeOnHandleBindSuccessResult(int type, const char* accountId) {
    ChannelManager::getInstance()->bindSuccessResult(type, accountId ? accountId : "");
}

void ChannelAdapter::nativeOnHandleUnbindSuccessResult(int type) {
    ChannelManager::getInstance()->unbindSuccessResult(type);
}

void ChannelAdapter::nativeOnHandleSwitchSuccessResult(int type, const char* accountId) {
    ChannelManager::getInstance()->switchSuccessResult(type, accountId ? accountId : "");
}

void ChannelAdapter::nativeOnShareResultOnFacebook(int result) {
    ChannelManager::getInstance()->shareResultOnFacebook(result);
}
