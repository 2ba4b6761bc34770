// The watch half of the login state: what keeps the player in the game once the connection is up. The alerts of a
// lost connection stand on the top layer; at most one of them is open for one loss.
#include <algorithm>
#include <string>

#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "net/channel/ChannelManager.h"
#include "net/channel/NetworkStateAdapter.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/NetworkManager.h"
#include "net/update/DownloadManager.h"
#include "progress/state/NewGuideProxy.h"
#include "world/state/CampaignManager.h"

namespace {

// The server's error code of a kick, whose text the kicked alert shows.
constexpr int kKickedErrorCode = 3;

static_assert(LoginProxy::kRoleAnswerTimeout == NetworkManager::kHeartbeatTimeout,
              "a live server gets as long for the role answer as for a heartbeat");

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

std::function<void()> action(void (LoginProxy::*method)()) {
    if (!method) return nullptr;
    return [method] { ((*LoginProxy::getInstance()).*method)(); };
}

}  // namespace

void LoginProxy::update(float dt) {
    isExitConfirmShown();
    const auto network = NetworkManager::getInstance();
    if (network->isConnect()) {
        if (m_isInGame) m_sinceRoleAnswer += dt;
        if (NetworkStateAdapter::getInstance()->getBadState()) {
            // The next frame sees the loss and reconnects.
            m_loginSent = true;
            network->close();
        } else if (!m_loginSent && m_loginState == LS_connecting) {
            // Only on a connection that the login started (connectGameServer), never on one opened otherwise.
            m_loginSent = true;
            loginGame();
        } else if (m_roleAwaited && (m_roleWaited += dt) >= kRoleAnswerTimeout) {
            // A server that took the request and says nothing more is as good as gone: the next frame sees the
            // loss and answers it as any other (the failure alert before the game, a reconnect or alert in it).
            m_roleAwaited = false;
            network->close();
        }
        return;
    }
    m_roleAwaited = false;

    if (m_loginSent && !m_isInGame) {
        m_loginState = LS_connect_failed;
        // A kick or shutdown before the role answer has its own alert open already.
        if (!m_reconnectAlertShown) failAlert(text("fail.login"));
    }
    if (m_loginSent && m_isInGame) noteLoss();
    m_loginSent = false;
    const bool canConnect = network->isCanConnect();
    if (m_isInGame && canConnect && m_reconnectCount < kSilentReconnects) {
        const auto guide = NewGuideProxy::getInstance();
        if (guide->isNewGuideActive() && !guide->isOpenShowNewGuide()) {
            // A guide step cannot be picked up again after a reconnect: the player logs in anew or leaves.
            network->close();
            m_reconnectAlertShown = true;
            m_reconnectCount = kSilentReconnects;
            openTopAlert(text("networkfail.login"), DataStruct::AlertData::AT_relogin_exit, &LoginProxy::quitGame,
                         &LoginProxy::exitGame);
        } else if (m_quickLosses >= kMostQuickLosses) {
            // The server lets the player in only to cut him off each time: he logs in anew or leaves.
            m_quickLosses = 0;
            m_reconnectAlertShown = true;
            m_reconnectCount = kSilentReconnects;
            openTopAlert(text("networkfail.login"), DataStruct::AlertData::AT_relogin_exit, &LoginProxy::quitGame,
                         &LoginProxy::exitGame);
        } else if (m_reconnectWait > 0) {
            m_reconnectWait -= dt;
        } else {
            ++m_reconnectCount;
            connectGameServer();
        }
        return;
    }
    if (canConnect && m_reconnectCount > 0 && !m_reconnectAlertShown) {
        m_reconnectAlertShown = true;
        openTopAlert(text("networkfail.login"), DataStruct::AlertData::AT_retry_exit, &LoginProxy::retryConnect,
                     &LoginProxy::exitGame);
    }
}

void LoginProxy::noteLoss() {
    const bool quick = m_sinceRoleAnswer < kQuickLossSeconds;
    // Frame time counts towards the next loss only once a role answer has come again.
    m_sinceRoleAnswer = kQuickLossSeconds;
    m_quickLosses = quick ? m_quickLosses + 1 : 0;
    // The first loss reconnects at once, as any loss does; only a second one in a row starts to wait.
    m_reconnectWait =
        m_quickLosses >= 2 ? kFirstReconnectWait * static_cast<double>(1 << std::min(m_quickLosses - 2, 30)) : 0;
}

void LoginProxy::retryConnect() {
    // Whatever alert was open has gone with this press, in game or not: the next failure may show one again.
    m_reconnectAlertShown = false;
    m_reconnectCount = 0;
    if (m_isInGame) return;  // the watch reconnects on the next frame
    if (m_loginState == LS_login_failed) {
        loginServer();
    } else if (m_loginState == LS_connect_failed) {
        connectGameServer();
    }
}

void LoginProxy::handleEvent(BaseMessage& message) {
    const auto* layer = message.as<LayerMessage>();
    if (!layer) return;
    switch (layer->type) {
        case LayerMessage::MT_network_error: {
            ErrorManager::ErrorType kind{};
            if (!Param::read(layer->param.get(), kind)) return;
            if (kind == ErrorManager::ET_connect_failed) {
                if (m_isInGame) return;  // the watch takes it
                m_loginState = LS_connect_failed;
                failAlert(text("fail.login"));
            } else if (kind == ErrorManager::ET_kicked || kind == ErrorManager::ET_server_shutdown) {
                NetworkManager::getInstance()->close();
                m_reconnectAlertShown = true;
                m_reconnectCount = kSilentReconnects;
                if (kind == ErrorManager::ET_kicked) {
                    openTopAlert(text(ErrorManager::getInstance()->getErrorContent(kKickedErrorCode)),
                                 DataStruct::AlertData::AT_relogin_exit, &LoginProxy::retryConnect,
                                 &LoginProxy::exitGame);
                } else {
                    openTopAlert(text("maintenance.login"), DataStruct::AlertData::AT_exit, &LoginProxy::quitGame,
                                 nullptr);
                }
            }
            return;
        }
        case LayerMessage::MT_account_bound: {
            int type = 0;
            std::string accountId;
            if (!Param::read(layer->param.get(), type, accountId)) return;
            m_boundAccounts.try_emplace(type, accountId);
            markIfBind();
            return;
        }
        case LayerMessage::MT_account_unbound: {
            int type = 0;
            if (!Param::read(layer->param.get(), type)) return;
            m_boundAccounts.erase(type);
            markIfBind();
            return;
        }
        default: return;
    }
}

void LoginProxy::openTopAlert(const std::string& content, int type, void (LoginProxy::*first)(),
                              void (LoginProxy::*second)()) {
    Utils::createAlertDialog(text("hint.login"), content, static_cast<DataStruct::AlertData::AlertType>(type),
                             action(first), action(second), false, false, nullptr, true, true, false);
}

void LoginProxy::enterBackground() {
    m_inBackground = true;
    const auto timers = TimerManager::getInstance();
    timers->updateStartSecondToBackground();
    const auto network = NetworkManager::getInstance();
    if (network->isConnect()) network->startHeartbeat();
    if (DataStruct::TimerItem* timer = timers->getTimerItem(kBackgroundTimer)) {
        timer->m_time = kBackgroundSeconds;
    } else {
        DataStruct::TimerItem item;
        item.m_isCountUp = false;
        item.m_time = kBackgroundSeconds;
        item.m_total = kBackgroundSeconds;
        timers->addTimer(kBackgroundTimer, item);
    }
    SoundManager::getInstance()->pauseAll();
}

void LoginProxy::enterForeground() {
    if (!m_inBackground) return;
    SoundManager::getInstance()->resumeAll();
    m_inBackground = false;
    const auto timers = TimerManager::getInstance();
    timers->resetStartSecond();
    const DataStruct::TimerItem* timer = timers->getTimerItem(kBackgroundTimer);
    if (!timer) return;
    const double remaining = timer->m_time;
    const std::int64_t away = timers->getBackgroundSeconds();
    if (remaining <= 0) {
        quitGame();
        return;
    }
    CampaignManager::getInstance()->updateCampaignPosition(static_cast<float>(away));
    const auto network = NetworkManager::getInstance();
    if (remaining <= kKeepConnectionRemaining) {
        network->close();  // the watch reconnects on the next frame
        return;
    }
    if (NetworkStateAdapter::getInstance()->getBadState()) network->close();
    network->addBeatSecond(static_cast<int>(away));
}

void LoginProxy::onKeyReleased(engine::Key key) {
    if (key != engine::Key::back || !m_isInGame) return;
    if (isExitConfirmShown()) return;
    const auto ui = UIManager::getInstance();
    if (ui->isHaveTopPopup()) return;
    // A popup or a menu over the game closes first; only a bare screen asks to leave.
    if (ui->closeForBackKey()) return;
    m_exitConfirmOpen = true;
    Utils::createAlertDialog(text("exit.common"), text("confirmexit.exit"), DataStruct::AlertData::AT_confirm,
                             action(&LoginProxy::exitGame), nullptr, false, true, action(&LoginProxy::closeAlert), true,
                             true, false);
    engine::Node* top = ui->getTopLayer();
    m_exitConfirm = top ? top->getChildByTag(UIManager::kTopPopupTag) : nullptr;
}

bool LoginProxy::isExitConfirmShown() {
    if (!m_exitConfirmOpen) return false;
    if (const engine::Node* shown = m_exitConfirm.get(); shown && shown->getParent()) return true;
    // Closed some other way: given way to another top alert, or cleared with the screens at logout.
    m_exitConfirmOpen = false;
    m_exitConfirm.reset();
    return false;
}

void LoginProxy::closeAlert() {
    m_exitConfirmOpen = false;
}

void LoginProxy::exitGame() {
    m_exitConfirmOpen = false;
    engine::Director::get().end();
}

void LoginProxy::quitGame() {
    engine::Director::get().getTouchDispatcher().removeAllListeners();
    NetworkManager::getInstance()->close();
    DownloadManager::getInstance()->clear();
    m_loginState = LS_idle;
    m_loginSent = false;
    m_isInGame = false;
    m_reconnectAlertShown = false;
    m_reconnectCount = 0;
    m_roleAwaited = false;
    m_sinceRoleAnswer = kQuickLossSeconds;
    m_quickLosses = 0;
    m_reconnectWait = 0;
    m_boundAccounts.clear();
    SceneTransfer transfer(std::string(ChannelManager::getChannelId() != 0 ? Res::path_Loading : Res::path_LoginLayer));
    transfer.showHud = false;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
}
