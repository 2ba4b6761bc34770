#include "desktop/DesktopHost.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string_view>
#include <utility>

#include "config/Localization.h"
#include "core/UIManager.h"
#include "desktop/DesktopKeyring.h"
#include "engine/base/Log.h"
#include "engine/base/UiThread.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "net/channel/ChannelAdapter.h"

namespace {

// Bytes of randomness in a device id, an account id and a session token.
constexpr int kIdBytes = 16;
constexpr int kTokenBytes = 24;
constexpr const char* kMediaChannel = "desktop";
constexpr const char* kAccountPrefix = "desktop_";
// How long a notice of the stand-ins stays up.
constexpr float kNoticeSeconds = 2.5f;

std::string randomHex(int bytes) {
    std::random_device source;
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(source() & 0xff));
        text += digits;
    }
    return text;
}

// Whether the id is the prefix and then as many lowercase hexadecimal digits as randomHex gives.
bool isMadeId(std::string_view id, std::string_view prefix) {
    if (!id.starts_with(prefix) || id.size() != prefix.size() + 2 * kIdBytes) return false;
    id.remove_prefix(prefix.size());
    return std::all_of(id.begin(), id.end(),
                       [](char digit) { return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'); });
}

const char* boundKey(PlatformHost::Account account) {
    return account == PlatformHost::Account::facebook ? DesktopHost::kBoundFacebookKey : DesktopHost::kBoundGoogleKey;
}

const char* platformName(PlatformHost::Account account) {
    return account == PlatformHost::Account::facebook ? "facebook" : "google";
}

const char* pageName(PlatformHost::HelpDeskPage page) {
    switch (page) {
        case PlatformHost::HelpDeskPage::faqs: return "the FAQ list";
        case PlatformHost::HelpDeskPage::conversation: return "a conversation";
        case PlatformHost::HelpDeskPage::faqSection: return "FAQ section ";
        case PlatformHost::HelpDeskPage::singleFaq: return "FAQ article ";
    }
    return "";
}

}  // namespace

struct DesktopHost::State : std::enable_shared_from_this<State> {
    explicit State(engine::Settings& store) : settings(store) {}

    // The channel answers on a later frame; an answer is dropped when the host has gone meanwhile.
    void answerLater(std::function<void(State&)> answer) {
        engine::postToUiThread([weak = weak_from_this(), answer = std::move(answer)] {
            if (const auto alive = weak.lock()) answer(*alive);
        });
    }

    // The setting, made and kept on first use. An id of another form is none that this host made (a damaged or
    // foreign file's), and sending it might sign the player in as somebody else: it is replaced as a missing one.
    std::string keptId(const char* key, const std::string& prefix) {
        std::string id = settings.getString(key);
        if (!isMadeId(id, prefix)) {
            if (!id.empty())
                engine::logWarning("the setting ", key, " holds no id this client made: a new one is made");
            id = prefix + randomHex(kIdBytes);
            settings.setString(key, id);
        }
        return id;
    }

    engine::Settings& settings;
    bool loggedIn = false;
    // Lives for the session only: a secret is kept nowhere.
    std::string token;
    std::function<void()> restart;
    std::function<void(const std::string&)> notice = [](const std::string& text) {
        UIManager::getInstance()->showAutoPopMsg(text, kNoticeSeconds);
    };
};

DesktopHost::DesktopHost(engine::Settings& settings) : m_state(std::make_shared<State>(settings)) {
    // Made on the first start, so that the ids stay the same from then on.
    m_state->keptId(kDeviceIdKey, "");
    m_state->keptId(kAccountKey, kAccountPrefix);
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::setRestartHandler(std::function<void()> restart) {
    m_state->restart = std::move(restart);
}

void DesktopHost::setNoticeHandler(std::function<void(const std::string&)> notice) {
    m_state->notice = std::move(notice);
}

bool DesktopHost::getIsLoginSuccess() {
    return m_state->loggedIn;
}

void DesktopHost::doLogin() {
    engine::logInfo("channel: signing in the desktop account");
    m_state->answerLater([](State& state) {
        state.token = randomHex(kTokenBytes);
        state.loggedIn = true;
    });
}

std::string DesktopHost::getUID() {
    return m_state->keptId(kAccountKey, kAccountPrefix);
}

std::string DesktopHost::getToken() {
    return m_state->loggedIn ? m_state->token : std::string();
}

std::string DesktopHost::getDeviceId() {
    return m_state->keptId(kDeviceIdKey, "");
}

std::string DesktopHost::getMediaChannelId() {
    return kMediaChannel;
}

void DesktopHost::restartGame() {
    engine::logInfo("channel: restart asked");
    if (m_state->restart) {
        m_state->restart();
    } else {
        engine::Director::get().end();
    }
}

void DesktopHost::openPackageUrl() {
    engine::logInfo("channel: the store page has no desktop counterpart");
    if (m_state->notice) m_state->notice(Localization::getInstance()->getLocalization("noStorePage.desktop"));
}

void DesktopHost::openHighlighted() {
    engine::logInfo("channel: open highlighted");
}

void DesktopHost::closeHighlighted() {
    engine::logInfo("channel: close highlighted");
}

void DesktopHost::bindAccount(Account account) {
    engine::logInfo("channel: binding a ", platformName(account), " account");
    m_state->answerLater([account](State& state) {
        const char* key = boundKey(account);
        if (!state.settings.getString(key).empty()) {
            ChannelAdapter::nativeOnHandleChannelError(kAlreadyBoundError);
            return;
        }
        const std::string accountId = std::string(platformName(account)) + "_" + randomHex(kIdBytes);
        state.settings.setString(key, accountId);
        ChannelAdapter::nativeOnHandleBindSuccessResult(static_cast<int>(account), accountId.c_str());
    });
}

void DesktopHost::unbindAccount(Account account) {
    engine::logInfo("channel: unbinding the ", platformName(account), " account");
    m_state->answerLater([account](State& state) {
        state.settings.setString(boundKey(account), "");
        ChannelAdapter::nativeOnHandleUnbindSuccessResult(static_cast<int>(account));
    });
}

void DesktopHost::switchAccount(Account account) {
    engine::logInfo("channel: switching to another game account through ", platformName(account));
    m_state->answerLater([account](State& state) {
        // Another game account, bound to the outside account it was reached through and to nothing else.
        const std::string accountId = std::string(platformName(account)) + "_" + randomHex(kIdBytes);
        state.settings.setString(kAccountKey, kAccountPrefix + randomHex(kIdBytes));
        state.settings.setString(kBoundFacebookKey, account == Account::facebook ? accountId : "");
        state.settings.setString(kBoundGoogleKey, account == Account::google ? accountId : "");
        if (state.loggedIn) state.token = randomHex(kTokenBytes);
        ChannelAdapter::nativeOnHandleSwitchSuccessResult(static_cast<int>(account), accountId.c_str());
    });
}

void DesktopHost::shareOnFacebook(const std::string& title, const std::string& /*text*/, const std::string& link,
                                  const std::string& /*picture*/) {
    engine::logInfo("channel: sharing \"", engine::escapeForLog(title), "\" ", engine::escapeForLog(link));
    m_state->answerLater([](State&) { ChannelAdapter::nativeOnShareResultOnFacebook(1); });
}

void DesktopHost::registerGameEvent(const std::string& name) {
    engine::logInfo("analytics: ", name);
}

void DesktopHost::trackEventAppsflyer(const std::string& name, const std::string& payload) {
    engine::logInfo("attribution: ", name, " ", engine::escapeForLog(payload));
}

std::string DesktopHost::getVersion() {
    // The desktop build carries no version of its own: the installed version comes from the update record or
    // the default.
    return {};
}

void DesktopHost::setCrashReportChannel(const std::string& channel) {
    engine::logInfo("crash reports: channel ", channel);
}

void DesktopHost::setCrashReportVersion(const std::string& version) {
    engine::logInfo("crash reports: version ", version);
}

void DesktopHost::initCrashReport(const std::string& applicationId, bool debug) {
    // The application id is a key of the service: it stays off the log.
    engine::logInfo("crash reports: started", debug ? " (debug)" : "", applicationId.empty() ? " without an id" : "");
}

void DesktopHost::setCrashReportUserId(const std::string& userId) {
    // The id is the one the login answer gave.
    engine::logInfo("crash reports: user ", engine::escapeForLog(userId));
}

void DesktopHost::showHelpDesk(HelpDeskPage page, const std::string& id, const HelpDeskOptions& options) {
    std::string tags;
    for (const auto& tag : options.tags) tags += (tags.empty() ? "" : ", ") + tag;
    engine::logInfo("help desk: ", pageName(page), id, " with ", options.metadata.size(), " metadata entries",
                    tags.empty() ? "" : ", tagged ", tags);
    // The player learns what a phone would open here.
    const char* key = page == HelpDeskPage::conversation ? "helpDeskConversation.desktop" : "helpDeskFaqs.desktop";
    if (m_state->notice) m_state->notice(Localization::getInstance()->getLocalization(key));
}

void DesktopHost::setHelpDeskUser(const std::optional<std::string>& name, const std::optional<std::string>& email) {
    engine::logInfo("help desk: user ", name ? engine::escapeForLog(*name) : "(none)",
                    email ? " with an e-mail address" : "");
}

void DesktopHost::buyOffer(int offerRow) {
    engine::logInfo("store: offer ", offerRow, " cannot be bought on the desktop");
    if (m_state->notice) m_state->notice(Localization::getInstance()->getLocalization("noStore.desktop"));
}

std::optional<std::string> DesktopHost::readProtected(const std::string& key) {
    return DesktopKeyring::read(key);
}

bool DesktopHost::storeProtected(const std::string& key, const std::string& value) {
    return DesktopKeyring::store(key, value);
}

bool DesktopHost::removeProtected(const std::string& key) {
    return DesktopKeyring::remove(key);
}
