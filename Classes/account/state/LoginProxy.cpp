// The login half of the login state: the HTTP login, the game-server connection, the role request and its answer.
// The connection watch, the background rules, the back key and logging out are in LoginProxyWatch.cpp.
#include "account/state/LoginProxy.h"

#include <memory>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "account/state/HelpshiftUtil.h"
#include "account/state/LoginAnswer.h"
#include "account/state/LoginEndpoints.h"
#include "commerce/state/GiftPackProxy.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/NetworkLoading.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameUpdate.h"
#include "net/channel/ChannelManager.h"
#include "net/channel/CrashReport.h"
#include "net/channel/NetworkStateAdapter.h"
#include "net/connection/NetworkManager.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadManager.h"
#include "player/state/RoleProxy.h"
#include "social/state/TranslationEndpoint.h"
#include "world/state/BookMarkProxy.h"

namespace {

// An outside account id that stands for "none".
constexpr const char* kNoAccount = "0";

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

LoginProxy::LoginProxy() {
    // Neither here nor in anything called from here may the network manager be asked for: the message table
    // builds this proxy while the manager is still being built.
    m_frameUpdate = engine::scheduleFrameUpdate(0, [this](float dt) { update(dt); });
    m_channel = EventManager::getInstance()->listen(EventManager::kLoginChannel,
                                                    [this](BaseMessage& message) { handleEvent(message); });
    m_keys = engine::Director::get().getKeyboard().listenKeyReleased([this](engine::Key key) { onKeyReleased(key); });
    TranslationEndpoint::setUrlReader([] { return LoginProxy::getInstance()->getTranslateServerUrl(); });
}

LoginProxy::~LoginProxy() {
    TranslationEndpoint::setUrlReader(nullptr);
}

void LoginProxy::loginServer() {
    m_loginState = LS_login_sent;
    const auto channel = ChannelManager::getInstance();
    std::vector<engine::FormField> form;
    if (std::string token = channel->getToken(); !token.empty()) form.push_back({"token", std::move(token)});
    form.push_back({"oid", channel->getUID()});
    form.push_back({"channel_id", std::to_string(ChannelManager::getChannelId())});
    form.push_back({"device_id", channel->getDeviceId()});
    form.push_back({"cli_version", ConfigManager::getInstance()->getVersion()});
    form.push_back({"game_channel", channel->getMediaChannel()});
    engine::HttpClient::shared().postForm(
        LoginEndpoints::loginUrl(), form,
        [self = std::weak_ptr<LoginProxy>(getInstance())](const engine::HttpAnswer& answer) {
            if (const auto proxy = self.lock()) proxy->onHttpRequestCompleted(answer);
        });
}

void LoginProxy::onHttpRequestCompleted(const engine::HttpAnswer& answer) {
    // A logout (or a newer state) since the post: the answer belongs to no pending login.
    if (m_loginState != LS_login_sent) return;
    std::optional<LoginAnswer> login;
    if (!answer.failed && answer.status == 200) login = LoginAnswer::parse(answer.body);
    if (!login) {
        m_loginState = LS_login_failed;
        failAlert(text("fail.login"));
        return;
    }

    const auto channel = ChannelManager::getInstance();
    channel->setUID(login->oid);
    CrashReport::setUserId(channel->getUID());
    m_loginToken = login->key;
    m_serverHost = login->ip;
    // The port keeps its low 16 bits, whatever the answer holds.
    m_serverPort = static_cast<std::uint16_t>(login->port);
    if (login->serverId) m_serverId = *login->serverId;
    if (login->durl) m_downloadUrl = *login->durl;
    if (login->translateUrl) m_translateUrl = *login->translateUrl;
    const auto bind = [this](int type, const std::optional<std::string>& id) {
        if (id && !id->empty() && *id != kNoAccount) m_boundAccounts.try_emplace(type, *id);
    };
    bind(ChannelManager::TAT_facebook, login->fboid);
    bind(ChannelManager::TAT_google, login->gpoid);

    if (login->activeServer != 0) {
        Utils::sendLayerMessage(kLoadingChannel, LayerMessage::MT_login_http_answered);
        m_loginState = LS_server_active;
    } else {
        m_loginState = LS_maintenance;
        showMaintenance(login->leftSecond);
    }
}

void LoginProxy::showMaintenance(std::int64_t secondsLeft) {
    const std::string content = Localization::getInstance()->getLocalization("maintenanceleft.login", "f", secondsLeft);
    Utils::createAlertDialog(
        text("hint.login"), content, DataStruct::AlertData::AT_exit, [] { LoginProxy::getInstance()->exitGame(); },
        nullptr, false, false, nullptr, true, false, false);
}

void LoginProxy::failAlert(const std::string& content) {
    Utils::createAlertDialog(
        text("hint.login"), content, DataStruct::AlertData::AT_retry_exit,
        [] { LoginProxy::getInstance()->retryConnect(); }, [] { LoginProxy::getInstance()->exitGame(); }, false, false,
        nullptr, true, false, false);
}

void LoginProxy::connectGameServer() {
    if (m_isInGame) {
        NetworkLoading show(NetworkLoading::S_show);
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, show);
    }
    m_loginState = LS_connecting;
    NetworkStateAdapter::getInstance()->setBadState(false);
    NetworkManager::getInstance()->connect(m_serverHost, m_serverPort);
}

void LoginProxy::loginGame() {
    const auto channel = ChannelManager::getInstance();
    MsgProto::MsgC2SReqRoleInfo request;
    request.mutable_m_head()->set_m_token(m_loginToken);
    request.set_m_channel_id(ChannelManager::getChannelId());
    request.set_m_deviceid(channel->getDeviceId());
    request.set_m_client_ver(ConfigManager::getInstance()->getVersion());
    request.set_m_extenchannel(channel->getMediaChannel());
    sendRequest(std::move(request));
    m_roleAwaited = true;
    m_roleWaited = 0;
}

void LoginProxy::handleMsgS2CAckRoleInfo(const unsigned char* body, unsigned short length) {
    // Checked before anything is asked for or changed: a broken answer leaves the player as they were, and the
    // closed connection goes the way of any lost one (the failure alert before the game, a reconnect in it).
    m_roleAwaited = false;
    if (!parseMessage<MsgProto::MsgS2CAckRoleInfo>(body, length)) {
        NetworkManager::getInstance()->close();
        return;
    }
    TimerManager::getInstance()->startSetSeverTime();
    GiftPackProxy::getInstance()->reqRefreshGiftPack();
    BookMarkProxy::getInstance()->reqRefreshBookMark();
    if (!RoleProxy::getInstance()->initializeRoleInfo(body, length)) {
        NetworkManager::getInstance()->close();
        return;
    }
    markIfBind();
    m_loginState = LS_role_received;
    m_isInGame = true;
    m_sinceRoleAnswer = 0;
    // Whatever alert a loss had opened is behind us: the next loss may reconnect and ask again.
    m_reconnectAlertShown = false;
    if (m_reconnectCount != 0) {
        m_reconnectCount = 0;
        Utils::broadcastLayerMessage(LayerMessage::MT_role_info_answered);
    }
    HelpshiftUtil::setDefaultNameForHelpshift();
    DownloadManager::getInstance()->startSubDownload();
}

void LoginProxy::markIfBind() {
    if (m_boundAccounts.empty()) {
        sendRequest(MsgProto::MsgC2SReqUnBindAccount());
    } else {
        sendRequest(MsgProto::MsgC2SReqBindAccount());
    }
}

std::string LoginProxy::getDownloadServerUrl() const {
    return m_downloadUrl.empty() ? LoginEndpoints::defaultDownloadUrl() : m_downloadUrl;
}

std::string LoginProxy::getTranslateServerUrl() const {
    return m_translateUrl.empty() ? LoginEndpoints::defaultTranslateUrl() : m_translateUrl;
}
