#include "support/GameReset.h"

#include <gtest/gtest.h>

#include "account/state/LoadingProxy.h"
#include "account/state/LoginProxy.h"
#include "app/MessageTable.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventBus.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/NetworkManager.h"

namespace {

// What LoginProxy::quitGame forgets, and what the next login answer would write over.
void forgetLogin(LoginProxy& login) {
    login.m_isInGame = false;
    login.m_loginState = LoginProxy::LS_idle;
    login.m_downloadUrl.clear();
    login.m_translateUrl.clear();
    login.m_loginToken.clear();
    login.m_serverHost.clear();
    login.m_serverPort = 0;
    login.m_serverId = 0;
    login.m_loginSent = false;
    login.m_inBackground = false;
    login.m_reconnectAlertShown = false;
    login.m_exitConfirmOpen = false;
    login.m_reconnectCount = 0;
    login.m_boundAccounts.clear();
}

// Before the first test: the network manager made, with the whole message table, and off its channel.
class NetworkManagerOffChannel : public testing::Environment {
public:
    void SetUp() override {
        NetworkManager::setMessageTable(registerMessageTable);
        NetworkManager::getInstance();
        engine::Director::get().getEventBus().removeListeners(EventManager::kNetworkChannel);
    }
};

[[maybe_unused]] testing::Environment* const networkManagerOffChannel =
    testing::AddGlobalTestEnvironment(new NetworkManagerOffChannel);

}  // namespace

void resetGame() {
    LoadingProxy::getInstance()->reset();
    forgetLogin(*LoginProxy::getInstance());
    // An empty id makes the next query ask the channel, as the first one of a process does.
    ChannelManager::getInstance()->setUID({});
    Localization::getInstance()->clear();
}

engine::Subscription plugNetworkManager() {
    const auto network = NetworkManager::getInstance();
    return EventManager::getInstance()->listen(EventManager::kNetworkChannel,
                                               [network](BaseMessage& message) { network->handleEvent(message); });
}
