/*
 * Fills the login form from stored values, and stores what was entered when the user logs in. The
 * chosen server lives in the settings rather than in a member: init() puts a default there,
 * selectIP() replaces it, and onClick() reads it back. onClick() then fills LoginProxy before it
 * asks for the loading scene, because the loading screen goes on from that state.
 */
#include "account/screens/LoginLayer.h"

#include <optional>

#include "account/state/DeveloperServers.h"
#include "account/state/LoginProxy.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/SceneTransfer.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "net/channel/PlatformHost.h"
#include "net/update/ConfigManager.h"

namespace {

constexpr std::string_view kLoginSound = "UI_02";
constexpr engine::Size kListContent{400, 500};
// Ports are kept in the 16 bits of the wire.
constexpr int kPortMask = 0xFFFF;

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

std::string serverName(const DataStruct::IPDomain& server) {
    return server.m_address + ":" + std::to_string(server.m_domainPort);
}

// Stores the password where nobody else reads it; nowhere when there is no such place.
void rememberPassword(const std::string& password) {
    // Having no host and a host that refuses to store end the same way: a log line, and the login
    // goes on.
    PlatformHost* host = PlatformHost::current();
    if (!host || !host->storeProtected(std::string(LoginLayer::kPasswordKey), password)) {
        engine::logInfo("no protected storage answers: the password is not remembered");
    }
}

}  // namespace

std::string LoginLayer::rememberedPassword() {
    PlatformHost* host = PlatformHost::current();
    const std::string key(kPasswordKey);
    std::optional<std::string> password = host ? host->readProtected(key) : std::nullopt;
    auto& settings = engine::Settings::shared();
    if (settings.contains(kPasswordKey)) {
        // An older install kept it in the clear: move it, and leave no copy behind.
        const std::string plain = settings.getString(kPasswordKey);
        // Removed before its content is looked at, so the plain entry goes even if it is empty or
        // cannot be stored elsewhere.
        settings.remove(kPasswordKey);
        if (!plain.empty()) {
            rememberPassword(plain);
            // The caller still gets the old password this once, even if storing it failed; a later
            // call would then find nothing.
            if (!password) password = plain;
        }
    }
    return password.value_or(std::string());
}

bool LoginLayer::init() {
    if (!BaseLayer::init()) return false;
    BaseLayer::onClick(kLoginButton, [this] { onClick(); });

    auto& settings = engine::Settings::shared();
    auto& account = widget<engine::TextField>(kAccountField);
    auto& password = widget<engine::TextField>(kPasswordField);
    // However the layout has it, the password is never shown.
    password.setPasswordEnabled(true);
    // With nothing stored, the field keeps what the layout gave it.
    if (const std::string name = settings.getString(kUserNameKey); !name.empty()) account.setString(name);
    if (const std::string remembered = rememberedPassword(); !remembered.empty()) password.setString(remembered);
    widget<engine::Text>(kVersionText).setString(ConfigManager::getInstance()->getVersion());

    m_serverList = DeveloperServers::builtIn();
    auto& list = widget<engine::ListView>(kServerList);
    auto& model = widget<engine::Widget>(kServerItem);
    list.setItemModel(&model);
    list.setScrollBarEnabled(false);
    list.setContentSize(kListContent);
    for (std::size_t index = 0; index < m_serverList.size(); ++index) {
        engine::Ref<engine::Widget> item = model.clone();
        // A clone starts with the model's own flags, so visibility and touch are set on each row.
        item->setVisible(true);
        item->setTouchEnabled(true);
        item->setTag(static_cast<int>(index));
        // The label is looked up inside this row, since every clone carries the same widget names.
        widget<engine::Text>(item.get(), kServerName).setString(serverName(m_serverList[index]));
        // The index is captured by value because the handler runs long after the loop variable is
        // gone.
        BaseLayer::onClick(*item, [this, index] { selectIP(static_cast<int>(index)); });
        list.pushBackCustomItem(item.get());
    }

    // Gives a first start a usable server, since onClick() reads the address and port from the
    // settings. An address stored earlier is kept, even if the list no longer has it.
    if (settings.getString(kAddressKey).empty() && !m_serverList.empty()) {
        settings.setString(kAddressKey, m_serverList.front().m_address);
        settings.setInt(kPortKey, m_serverList.front().m_domainPort);
        settings.flush();
    }
    widget<engine::Text>(kSelectedServer).setString(settings.getString(kAddressKey));
    BaseLayer::onClick(kOpenListButton, [this] { displayIPList(); });
    BaseLayer::onClick(kCloseListButton, [this] { closeIPList(); });
    return true;
}

void LoginLayer::displayIPList() {
    playClick();
    widget(kListPanel).setVisible(true);
}

void LoginLayer::closeIPList() {
    playClick();
    widget(kListPanel).setVisible(false);
}

void LoginLayer::selectIP(int index) {
    playClick();
    // An index outside the list leaves the stored server as it is and the panel open.
    if (index < 0 || static_cast<std::size_t>(index) >= m_serverList.size()) return;
    const DataStruct::IPDomain& server = m_serverList[static_cast<std::size_t>(index)];
    widget<engine::Text>(kSelectedServer).setString(server.m_address);
    auto& settings = engine::Settings::shared();
    settings.setString(kAddressKey, server.m_address);
    settings.setInt(kPortKey, server.m_domainPort);
    settings.flush();
    closeIPList();
}

void LoginLayer::onClick() {
    SoundManager::getInstance()->playEffect(kLoginSound);
    const std::string account = widget<engine::TextField>(kAccountField).getString();
    const std::string password = widget<engine::TextField>(kPasswordField).getString();
    // The limit counts bytes, not characters, and is itself rejected: "abc" is too short and
    // "abcd" passes. A rejected login stores nothing and leaves the screen as it is.
    if (account.size() <= kShortestRejected || password.size() <= kShortestRejected) return;

    auto& settings = engine::Settings::shared();
    if (settings.getString(kUserNameKey) != account) {
        settings.setString(kUserNameKey, account);
        settings.flush();
    }
    // Compared first, so that an unchanged password is not written to the protected storage at
    // each login.
    if (rememberedPassword() != password) rememberPassword(password);

    auto login = LoginProxy::getInstance();
    login->m_serverHost = settings.getString(kAddressKey);
    // Keeps the low 16 bits, so a stored 70000 would become 4464.
    login->m_serverPort = static_cast<std::uint16_t>(settings.getInt(kPortKey) & kPortMask);
    login->m_loginToken = account + password;

    SceneTransfer transfer{std::string(Res::path_Loading)};
    // The HUD stays hidden here; the loading screen creates it in a later step.
    transfer.showHud = false;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
}
