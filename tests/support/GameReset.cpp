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
#include "core/TimerManager.h"
#include "core/hooks/UiHooks.h"
#include "core/util/MapMath.h"
#include "core/util/MonthlyCard.h"
#include "core/widget/TabGuideHook.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventBus.h"
#include "home/screens/CastleServices.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/HudGiftSource.h"
#include "home/screens/HudServices.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/NetworkManager.h"
#include "net/update/DownloadManager.h"
#include "net/update/UpdateHost.h"
#include "progress/state/NewGuideProxy.h"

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
    login.m_sinceRoleAnswer = LoginProxy::kQuickLossSeconds;
    login.m_quickLosses = 0;
    login.m_reconnectWait = 0;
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

// The program's data folder, made on first use and removed when the program ends.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaxel-test-data-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern + "/";
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& programDataFolder() {
    static const DataFolder folder;
    return folder.path();
}

// The shared settings store stays bound to the writable folder of its first use until the program ends, while the
// fixtures give many tests a folder of their own that goes with the test. Bound here, before the first test, it
// lives in the program's data folder, which outlives every test.
class SettingsFolder : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_FALSE(programDataFolder().empty()) << "no data folder";
        auto& files = engine::FileUtils::shared();
        const std::string before = files.getWritablePath();
        files.setWritablePath(programDataFolder());
        engine::Settings::shared();
        files.setWritablePath(before);
    }
};

[[maybe_unused]] testing::Environment* const networkManagerOffChannel =
    testing::AddGlobalTestEnvironment(new NetworkManagerOffChannel);
[[maybe_unused]] testing::Environment* const settingsFolder = testing::AddGlobalTestEnvironment(new SettingsFolder);

// What plugHooks() plugs into the process-wide services, taken out again: a journey that entered the game as the
// launch does would otherwise leave the next one a guide that starts on every task's go button, a prompt popup
// and readers of its own.
void unplugHooks() {
    UiHooks::getInstance()->clear();
    HomeGuide::plug({});
    HudServices::getInstance()->clear();
    CastleServices::getInstance()->clear();
    HudGiftSource::getInstance()->clear();
    TabGuideHook::getInstance()->clear();
    NewGuideProxy::getInstance()->setCatalogue(nullptr);
    Utils::setChannelIdReader({});
    Utils::setMapSizeReader({});
    ErrorManager::getInstance()->setPromptPopup(nullptr);
    DownloadManager::getInstance()->setHost(nullptr);
}

}  // namespace

void resetGame() {
    unplugHooks();
    LoadingProxy::getInstance()->reset();
    forgetLogin(*LoginProxy::getInstance());
    // An empty id makes the next query ask the channel, as the first one of a process does.
    ChannelManager::getInstance()->setUID({});
    // The last server's clock, which the next login's time answer writes over: a test that set it far ahead would
    // otherwise move the clock of every later one.
    TimerManager::getInstance()->setSeverTime(0, 0);
    Localization::getInstance()->clear();
}

std::string freshDataFolder() {
    const std::string& folder = programDataFolder();
    if (folder.empty()) return {};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    engine::Settings::shared().reload();
    return folder;
}

engine::Subscription plugNetworkManager() {
    const auto network = NetworkManager::getInstance();
    return EventManager::getInstance()->listen(EventManager::kNetworkChannel,
                                               [network](BaseMessage& message) { network->handleEvent(message); });
}
