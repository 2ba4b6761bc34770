// The desktop's stand-ins for the channel: ids kept in the data folder across restarts, and answers on the next
// frame through the same callbacks as on a phone.
#include "desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Localization.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "net/ChannelTestFixture.h"

namespace {

using Heard = ChannelTestFixture::Heard;

// A restart is played by replacing the settings store and the host while the folder stays. What is
// still known after start() must therefore have been in the file, except for what the
// ChannelManager singleton keeps in memory, since it lives through the restart.
class DesktopHostTest : public ChannelTestFixture {
protected:
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    DesktopHostTest()
        : m_folder(std::filesystem::temp_directory_path() / ("desktop-host-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_folder);
    }
    ~DesktopHostTest() override {
        // The host and its settings go before the folder they work on is removed.
        stop();
        std::filesystem::remove_all(m_folder);
    }

    // Starts the program over the data folder (again): a new settings store read from it, and a new host on it.
    DesktopHost& start() {
        // Without this, a second start() would put the previous DesktopHost into m_previous and
        // lose the host that was installed before the test.
        stop();
        settings = std::make_unique<engine::Settings>((m_folder / "settings.txt").string());
        auto host = std::make_unique<DesktopHost>(*settings);
        // Ownership moves into install(), so the plain pointer is taken first. The reference
        // returned from it is good until the next start() or stop().
        DesktopHost* started = host.get();
        m_previous = PlatformHost::install(std::move(host));
        return *started;
    }
    void stop() {
        // The settings pointer doubles as the mark of a running host. A second stop() does
        // nothing, so the destructor may call it after a test already has.
        if (!settings) return;
        // Putting the earlier host back hands out the DesktopHost, which is destroyed at the end
        // of this statement. It was built on *settings, so the store may be reset only afterwards.
        PlatformHost::install(std::move(m_previous));
        settings.reset();
    }

    const std::filesystem::path& folder() const { return m_folder; }
    static ChannelManager& channel() { return *ChannelManager::getInstance(); }

    // Replaced by start(): a reference to the store must not be held across a restart.
    std::unique_ptr<engine::Settings> settings;

private:
    std::filesystem::path m_folder;
    std::unique_ptr<PlatformHost> m_previous;
};

TEST_F(DesktopHostTest, TheDeviceIdAndTheGuestAccountSurviveARestart) {
    // A pointer, because the restart below makes a new host and the old one is gone.
    DesktopHost* host = &start();
    const std::string device = host->getDeviceId();
    const std::string account = host->getUID();
    EXPECT_EQ(device.size(), 32u);
    EXPECT_NE(account, "");
    EXPECT_EQ(host->getUID(), account);

    host = &start();
    EXPECT_EQ(host->getDeviceId(), device);
    EXPECT_EQ(host->getUID(), account);
}

// The account the host signs in with is one it made: an id cut with the file, or of any other form, is never sent,
// and a file whose line ends are CR alone keeps the player's own.
TEST_F(DesktopHostTest, OnlyAnAccountIdOfTheFormTheHostMakesIsSignedInWith) {
    // The accepted form is "desktop_", 8 characters, and 32 lower-case hex digits, 40 in all. The
    // case one digit short has 39.
    const std::string made = "desktop_0123456789abcdef0123456789abcdef";
    const std::string device = "fedcba9876543210fedcba9876543210";
    const struct {
        const char* what;
        std::string file;
        bool kept;
    } cases[] = {
        {"the file as written", "vaxel settings 1\ndesktop_account=" + made + "\ndesktop_device_id=" + device + "\n",
         true},
        {"CR line ends", "vaxel settings 1\rdesktop_account=" + made + "\rdesktop_device_id=" + device + "\r", true},
        {"cut inside the account", "vaxel settings 1\ndesktop_device_id=" + device + "\ndesktop_account=deskt", false},
        {"an id of another form, whole", "vaxel settings 1\ndesktop_account=deskt\ndesktop_device_id=" + device + "\n",
         false},
        {"one digit short", "vaxel settings 1\ndesktop_account=" + made.substr(0, made.size() - 1) + "\n", false},
        {"capital digits", "vaxel settings 1\ndesktop_account=desktop_0123456789ABCDEF0123456789ABCDEF\n", false},
    };
    const std::string path = (folder() / "settings.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with an empty folder, so that an id made in the case before cannot be
        // taken for this one's.
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        // Binary mode writes the line ends just as the case gives them. The stream is a temporary
        // and closes at the end of the statement, before start() reads the file.
        std::ofstream(path, std::ios::binary) << c.file;
        const std::string account = start().getUID();
        if (c.kept) {
            EXPECT_EQ(account, made);
        } else {
            // A refused id is replaced by a new one of the proper form. The search for a character
            // that is not a hex digit starts at 8, just past "desktop_".
            EXPECT_NE(account, made);
            EXPECT_EQ(account.rfind("desktop_", 0), 0u) << account;
            EXPECT_EQ(account.size(), made.size()) << account;
            EXPECT_EQ(account.find_first_not_of("0123456789abcdef", 8), std::string::npos) << account;
        }
        // This start() reads the file afresh, so a newly made id must have been saved as soon as
        // it was given out.
        EXPECT_EQ(start().getUID(), account) << "the next run signs in with the same";
        EXPECT_EQ(start().getDeviceId().size(), device.size());
    }
}

TEST_F(DesktopHostTest, LoginGivesAFreshTokenOnTheNextFrameAndKeepsItOffTheLog) {
    // Declared before the subscription and so destroyed after it: the observer cannot write to a
    // vector that is gone. Subscribing before start() also catches what the host logs while
    // starting.
    std::vector<std::string> lines;
    const engine::Subscription log =
        engine::observeLog([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    DesktopHost& host = start();
    EXPECT_TRUE(channel().isChannelInit());
    channel().doLogin();
    EXPECT_FALSE(channel().isChannelLoginSuccess());
    EXPECT_EQ(channel().getToken(), "");

    nextFrame();
    // Has to stop the test on failure: with an empty token, find() below would match at position 0
    // of each line and hide the real cause.
    ASSERT_TRUE(channel().isChannelLoginSuccess());
    const std::string token = channel().getToken();
    EXPECT_GE(token.size(), 32u);
    // The event and the crash report give the host two more occasions to log something before the
    // lines are searched.
    channel().registerGameEvent("channel_login");
    host.initCrashReport("e41c07b3f9", false);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("e41c07b3f9"), std::string::npos) << line;
    }
    std::ifstream file(folder() / "settings.txt");
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The search for the token would also pass on an empty or unreadable file, so the file must be
    // shown to hold something first.
    EXPECT_NE(stored, "");
    EXPECT_EQ(stored.find(token), std::string::npos) << "the token is kept nowhere";

    start();
    EXPECT_FALSE(channel().isChannelLoginSuccess()) << "a new run signs in again";
}

TEST_F(DesktopHostTest, ABindingIsAnsweredOnTheNextFrameKeptAcrossARestartAndRefusedTwice) {
    start();
    channel().bindThirdAccount(ChannelManager::TAT_facebook);
    EXPECT_TRUE(screen.empty());
    nextFrame();
    // Stops the test if no notice came, since the lines below index into the list.
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].type, LayerMessage::MT_account_bound);
    EXPECT_EQ(screen[0].number, ChannelManager::TAT_facebook);
    const std::string accountId = screen[0].text;
    EXPECT_EQ(accountId.rfind("facebook_", 0), 0u) << accountId;
    EXPECT_EQ(login, screen);

    start();
    // The binding was read back from the file, so the second request is refused. The refusal shows
    // as a prompt, here the bare key because no text is loaded, and the stored account id stays as
    // it was.
    channel().bindThirdAccount(ChannelManager::TAT_facebook);
    nextFrame();
    EXPECT_EQ(prompts, (std::vector<std::string>{"openuserhasbind.channelmanager"}));
    EXPECT_EQ(settings->getString(DesktopHost::kBoundFacebookKey), accountId);

    channel().unbindThirdAccount(ChannelManager::TAT_facebook);
    nextFrame();
    // The list still holds the notice of the first binding, so the newest is at the back.
    EXPECT_EQ(screen.back(), (Heard{LayerMessage::MT_account_unbound, 1, ChannelManager::TAT_facebook}));
    EXPECT_EQ(settings->getString(DesktopHost::kBoundFacebookKey), "");
}

TEST_F(DesktopHostTest, ASwitchSignsInAnotherAccountThatTheNextRunKeeps) {
    start();
    const std::string before = channel().getUID();
    channel().switchThirdAccount(ChannelManager::TAT_google);
    nextFrame();
    EXPECT_EQ(screen, (std::vector<Heard>{{LayerMessage::MT_account_switched}}));
    const std::string after = channel().getUID();
    EXPECT_NE(after, before);
    EXPECT_NE(settings->getString(DesktopHost::kBoundGoogleKey), "");

    start();
    // Asks the host itself: the channel manager lives through the restart and could answer with
    // the id it has cached, which would prove nothing about the file.
    EXPECT_EQ(PlatformHost::current()->getUID(), after);
}

TEST_F(DesktopHostTest, SharingSucceedsOnTheNextFrame) {
    start();
    channel().shareOnFacebook("My base", "Come and see", "https://example.org");
    EXPECT_TRUE(screen.empty());
    nextFrame();
    EXPECT_EQ(screen, (std::vector<Heard>{{LayerMessage::MT_share_succeeded}}));
}

TEST_F(DesktopHostTest, AnswersForAHostThatHasGoneAreDropped) {
    start();
    channel().bindThirdAccount(ChannelManager::TAT_google);
    channel().doLogin();
    // The host is destroyed while its two answers are still queued. When the frame runs them, they
    // must neither touch the dead host nor reach a screen.
    stop();
    nextFrame();
    EXPECT_TRUE(screen.empty());
}

TEST_F(DesktopHostTest, WithoutAKeyringNoSecretIsKept) {
    DesktopHost& host = start();
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The text is copied because the pointer from getenv() may no longer be valid once the
    // variable is unset.
    const std::optional<std::string> saved = bus ? std::optional<std::string>(bus) : std::nullopt;
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Both checks are EXPECT, which goes on after a failure, so the variable is put back for later
    // tests in either case.
    EXPECT_FALSE(host.storeProtected("user_password", "secret-1"));
    EXPECT_EQ(host.readProtected("user_password"), std::nullopt);
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);

    std::ifstream file(folder() / "settings.txt");
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Failing to store is not enough: the secret must not have been written to the settings file
    // in plain text instead.
    EXPECT_EQ(stored.find("secret-1"), std::string::npos);
}

TEST_F(DesktopHostTest, TheHelpDeskTheStoreAndTheStorePageTellThePlayerWhatThePhoneWouldOpen) {
    DesktopHost& host = start();
    std::vector<std::string> notices;
    host.setNoticeHandler([&notices](const std::string& text) { notices.push_back(text); });
    struct Case {
        std::function<void(PlatformHost&)> call;
        const char* key;
    };
    using Page = PlatformHost::HelpDeskPage;
    // A single FAQ shares its notice with the FAQ list, so two rows expect the same key.
    const Case cases[] = {
        {[](PlatformHost& on) { on.showHelpDesk(Page::conversation, "", {}); }, "helpDeskConversation.desktop"},
        {[](PlatformHost& on) { on.showHelpDesk(Page::faqs, "", {}); }, "helpDeskFaqs.desktop"},
        {[](PlatformHost& on) { on.showHelpDesk(Page::singleFaq, "12", {}); }, "helpDeskFaqs.desktop"},
        {[](PlatformHost& on) { on.buyOffer(40001); }, "noStore.desktop"},
        {[](PlatformHost& on) { on.openPackageUrl(); }, "noStorePage.desktop"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.key);
        // The loaded text differs from the key, so a host that passed on the bare key would fail.
        Localization::getInstance()->addLocalization(entry.key, std::string("text of ") + entry.key);
        notices.clear();
        entry.call(*PlatformHost::current());
        // Exactly one notice, and already there when the call returns, without a frame.
        EXPECT_EQ(notices, std::vector<std::string>{std::string("text of ") + entry.key});
    }
    Localization::getInstance()->clear();
}

}  // namespace
