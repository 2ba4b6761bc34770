#include "net/channel/ChannelManager.h"

#include <array>
#include <utility>

#include "core/EventManager.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "net/channel/ChannelAdapter.h"
#include "net/connection/ErrorManager.h"

#ifndef VAXEL_CHANNEL_ID
#error "the build sets the channel id (VAXEL_CHANNEL_ID)"
#endif

namespace {

// The channel's own errors that the loading screen stops on.
constexpr int kChannelInitFailed = 1;
constexpr int kChannelLoginFailed = 2;
// The account screen shows this one itself.
constexpr int kAccountError = -1004;

constexpr int kShareSucceeded = 1;
constexpr int kShareFailed = 0;

// The account errors that a prompt explains, and the text keys of the prompts.
constexpr std::array<std::pair<int, const char*>, 8> kErrorPrompts{{
    {-9994, "nopermission.channelmanager"},
    {-1000, "devicehasregister.channelmanager"},
    {-1001, "openuserdisabled.channelmanager"},
    {-1002, "cnmasternotexist.channelmanager"},
    {-1003, "openuserhasbind.channelmanager"},
    {-1009, "usercnmasternotmatch.channelmanager"},
    {-1010, "usernotexist.channelmanager"},
    {-1011, "userbindtheplatform.channelmanager"},
}};

std::optional<unsigned>& channelIdOverride() {
    static std::optional<unsigned> channelId;
    return channelId;
}

}  // namespace

unsigned ChannelManager::getChannelId() {
    return channelIdOverride().value_or(VAXEL_CHANNEL_ID);
}

void ChannelManager::setChannelIdOverride(std::optional<unsigned> channelId) {
    channelIdOverride() = channelId;
}

std::string ChannelManager::getUID() {
    if (m_uid.empty()) m_uid = ChannelAdapter::getInstance()->getUID();
    return m_uid;
}

void ChannelManager::setUID(const std::string& uid) {
    if (uid != m_uid) m_uid = uid;
}

std::string ChannelManager::getToken() {
    return ChannelAdapter::getInstance()->getToken();
}

std::string ChannelManager::getDeviceId() {
    return ChannelAdapter::getInstance()->getDeviceId();
}

std::string ChannelManager::getMediaChannel() {
    return ChannelAdapter::getInstance()->getMediaChannelId();
}

bool ChannelManager::isChannelInit() {
    return ChannelAdapter::getInstance()->isChannelInit();
}

bool ChannelManager::isChannelLoginSuccess() {
    return ChannelAdapter::getInstance()->isLoginSuccess();
}

void ChannelManager::doLogin() {
    ChannelAdapter::getInstance()->doLogin();
}

void ChannelManager::restartGame() {
    ChannelAdapter::getInstance()->restartGame();
}

void ChannelManager::openPakcageUrl() {
    ChannelAdapter::getInstance()->openPackageUrl();
}

void ChannelManager::openHighlighted() {
    ChannelAdapter::getInstance()->openHighlighted();
}

void ChannelManager::closeHighlighted() {
    ChannelAdapter::getInstance()->closeHighlighted();
}

void ChannelManager::registerGameEvent(const std::string& name) {
    ChannelAdapter::getInstance()->registerGameEvent(name);
}

void ChannelManager::trackEventAppsflyer(const std::string& name, const std::map<std::string, std::string>& values) {
    ChannelAdapter::getInstance()->trackEventAppsflyer(name, values);
}

void ChannelManager::bindThirdAccount(int type) {
    ChannelAdapter::getInstance()->bindThirdAccount(type);
}

void ChannelManager::unbindThirdAccount(int type) {
    ChannelAdapter::getInstance()->unbindThirdAccount(type);
}

void ChannelManager::switchThirdAccount(int type) {
    ChannelAdapter::getInstance()->switchThirdAccount(type);
}

void ChannelManager::shareOnFacebook(const std::string& title, const std::string& text, const std::string& link) {
    ChannelAdapter::getInstance()->shareOnFacebook(title, text, link, "");
}

std::string ChannelManager::getPushToken() {
    return ChannelAdapter::getInstance()->getPushToken();
}

void ChannelManager::bindSuccessResult(int type, const std::string& accountId) {
    Utils::broadcastLayerMessage(LayerMessage::MT_account_bound, Param::createParam(type, accountId));
    Utils::sendLayerMessage(EventManager::kLoginChannel, LayerMessage::MT_account_bound,
                            Param::createParam(type, accountId));
}

void ChannelManager::unbindSuccessResult(int type) {
    Utils::broadcastLayerMessage(LayerMessage::MT_account_unbound, Param::createParam(type));
    Utils::sendLayerMessage(EventManager::kLoginChannel, LayerMessage::MT_account_unbound, Param::createParam(type));
}

void ChannelManager::switchSuccessResult(int /*type*/, const std::string& /*accountId*/) {
    // The login form pairs the token with this id: after a switch it must be the new account's.
    m_uid.clear();
    Utils::broadcastLayerMessage(LayerMessage::MT_account_switched);
}

void ChannelManager::shareResultOnFacebook(int result) {
    if (result == kShareSucceeded) {
        Utils::broadcastLayerMessage(LayerMessage::MT_share_succeeded);
    } else if (result == kShareFailed) {
        Utils::broadcastLayerMessage(LayerMessage::MT_share_failed);
    }
}

void ChannelManager::handleChannelError(int code) {
    if (code == kChannelInitFailed || code == kChannelLoginFailed) {
        Utils::broadcastLayerMessage(LayerMessage::MT_channel_error, Param::createParam(code));
        return;
    }
    if (code == kAccountError) {
        Utils::broadcastLayerMessage(LayerMessage::MT_account_error);
        return;
    }
    for (const auto& [errorCode, textKey] : kErrorPrompts) {
        if (errorCode == code) {
            ErrorManager::getInstance()->showErrorPopup(textKey);
            return;
        }
    }
}
