#include "support/GameReset.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <string>

#include "account/state/LoadingProxy.h"
#include "account/state/LoginProxy.h"
#include "app/MessageTable.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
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

// The shared settings store stays bound to the writable folder of its first use until the process ends, and the
// fixtures give each test a folder of its own, which goes with the test. Bound before the first test to a folder
// of the process's own, the store outlives every test's folder.
class SettingsFolder : public testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaxel-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        auto& files = engine::FileUtils::shared();
        const std::string before = files.getWritablePath();
        files.setWritablePath(m_folder.string() + "/");
        engine::Settings::shared();
        files.setWritablePath(before);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
};

[[maybe_unused]] testing::Environment* const networkManagerOffChannel =
    testing::AddGlobalTestEnvironment(new NetworkManagerOffChannel);
[[maybe_unused]] testing::Environment* const settingsFolder = testing::AddGlobalTestEnvironment(new SettingsFolder);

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
