// The loading screen on the real client against scripted answers: the channel, the login endpoint, the update
// endpoint and a game server's end of the connection. Its steps, their funnel events, the stops and the way back,
// the progress of a download, and an update that installs files, which are all read again in the same run.
#include "account/screens/LoadingLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/localization.pb.h"
#include "Protocol/tables/sound.pb.h"
#include "Protocol/tables/thirdaccount.pb.h"
#include "account/state/LoadingProxy.h"
#include "account/state/LoginEndpoints.h"
#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ThirdAccountItem.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Md5.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LoadingBar.h"
#include "net/LoopbackPeer.h"
#include "net/channel/ChannelAdapter.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/WireFrame.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadManager.h"
#include "net/update/UpdateFixture.h"
#include "support/AccountJourney.h"

namespace account_test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Runs the loading screen from its first step to the home base, with the login endpoint, the
// update endpoint and the game server played by local servers. The fixture points the client at
// them and lets the update check find nothing new; a test that wants another outcome changes the
// answer before it opens the screen or taps retry. Tests then run frames until a wanted step is
// seen, answer the role request when the game login is reached, and compare the funnel events,
// texts and tables left behind.
const std::string kLoadingKey(LoadingLayer::getKey());
constexpr std::uint16_t kRoleRequest = 101;
constexpr std::uint16_t kRoleAnswer = 102;

class Loading : public AccountJourney {
protected:
    void SetUp() override {
        AccountJourney::SetUp();
        // The update folder is searched first, as the launch arranges it.
        engine::FileUtils::shared().addSearchPath(ConfigManager::getUpdatePath(), true);
        LoginEndpoints::setLoginUrl(login.url());
        // The login's answer is what leads the client to the loopback game server, so it has to
        // name that server's port.
        login.answerOpen(game.port());
        // The download manager is shared, so whatever an earlier test left in it goes before the
        // new host is set.
        DownloadManager::getInstance()->clear();
        DownloadManager::getInstance()->setHost(
            std::make_unique<update_test::TestUpdateHost>(updates.checkUrl(), exits));
        // The check answers with the version the client already has, so by default there is
        // nothing to install.
        updates.answerChecks(R"({"rep_code":0,"version":")" + ConfigManager::getInstance()->getVersion() + "\"}");
        standIn(std::string(Res::path_CastleLayer));
    }
    void TearDown() override {
        // The screens go first: a loading screen left in its update step would ask again meanwhile.
        AccountJourney::TearDown();
        updates.release();
        DownloadManager::getInstance()->clear();
        // The host was built with this fixture's update address, so it must not stay in the shared
        // manager after the fixture is gone.
        DownloadManager::getInstance()->setHost(nullptr);
        LoginEndpoints::setLoginUrl({});
    }

    // Looked up anew at each call, since the screen comes and goes during a test; the result is
    // null when no loading screen is shown.
    LoadingLayer* loading() const { return dynamic_cast<LoadingLayer*>(find(LoadingLayer::getKey())); }
    // With no screen the step is -1, so a wait for a step can go on polling before the screen
    // exists or after it has left.
    int step() const { return loading() ? loading()->getLoadingState() : -1; }
    // The step must be equal to the wanted one at a poll, not merely reached or passed. Steps
    // therefore have to be asked for in the order in which they come.
    bool runToStep(int wanted) {
        return runUntil([&] { return step() == wanted; });
    }
    float bar() const {
        auto* shown = dynamic_cast<engine::LoadingBar*>(find(LoadingLayer::kBar));
        // A missing bar gives -1, which fails a check for a minimum share instead of passing as an
        // empty bar.
        return shown ? shown->getPercent() : -1;
    }

    // The game server takes the connection, reads the role request and answers it.
    void answerRole() {
        // A failed assertion here leaves only this helper, not the test that called it; the test
        // then ends at its own next wait for the home base.
        ASSERT_TRUE(runUntil([&] { return game.accept(std::chrono::milliseconds(2)); }));
        // The role request goes out on the first connected frame (a heartbeat may come before it).
        bool asked = false;
        ASSERT_TRUE(runUntil([&] {
            while (!asked && game.unreadBytes() >= 4) {
                const std::vector<unsigned char> header = game.receive(4);
                // The body is not looked at but has to be read, or the next four bytes would not
                // be a header. The length includes the two id bytes already taken, hence the 2.
                game.receive(WireFrame::readU16(header.data()) - 2u);
                asked = WireFrame::readU16(header.data() + 2) == kRoleRequest;
            }
            return asked;
        }));
        MsgProto::MsgS2CAckRoleInfo answer;
        // Touching the role is enough to make it present in the answer, with all of its fields at
        // their defaults.
        answer.mutable_m_role();
        const auto frame = WireFrame::encode(kRoleAnswer, answer);
        // Encoding can yield no frame, so this is checked before the frame's bytes are used.
        ASSERT_TRUE(frame);
        game.send({frame->m_bytes.get(), frame->m_length});
    }

    LoginEndpoint login;
    update_test::UpdateServer updates;
    LoopbackPeer game;
    int exits = 0;
};

TEST_F(Loading, AColdStartGoesThroughEveryStepToTheHomeBaseWithItsFunnelInOrder) {
    transfer(kLoadingKey);
    ASSERT_EQ(step(), LoadingLayer::LST_channel_init);
    EXPECT_EQ(textOf(LoadingLayer::kPercentText), "0%");
    EXPECT_FALSE(loading()->getTipText().empty());

    ASSERT_TRUE(runToStep(LoadingLayer::LST_hot_update));
    // However fast the login answered, the bar held the sequence until it reached 80.
    EXPECT_GE(bar(), LoadingLayer::kLoginMark);
    ASSERT_TRUE(runToStep(LoadingLayer::LST_login_game));
    answerRole();
    ASSERT_TRUE(runUntil([&] { return isShown(Res::path_CastleLayer); }));

    // The match is exact: an event that is missing, doubled, extra or out of order fails it.
    EXPECT_THAT(events(),
                ElementsAre("loading_start", "gettoken", "gettoken_succeeded", "verifytoken", "verifytoken_succeeded",
                            "download_start", "download_end", "load_language", "load_data", "load_resource",
                            "login_game", "login_game_succeeded", "loading_end"));
    // One request in the whole run shows that waiting for the bar did not make the screen ask
    // again.
    EXPECT_EQ(login.bodies().size(), 1u);
    EXPECT_EQ(LoginProxy::getInstance()->m_loginState, LoginProxy::LS_idle);
    EXPECT_TRUE(LoginProxy::getInstance()->m_isInGame);
    // The tables came in on the data thread; a normal start never shows the opening show.
    EXPECT_NE(ItemManager::getInstance()->getItem<ThirdAccountItem>(Item::IT_thirdaccount, 1), nullptr);
    EXPECT_FALSE(isShown(Res::path_openingShowLayer));
    EXPECT_FALSE(loading());
}

TEST_F(Loading, WithoutAChannelIdItStartsAt80AtTheUpdateAndSkipsBothLogins) {
    ChannelManager::setChannelIdOverride(0u);
    auto proxy = LoginProxy::getInstance();
    // With both logins skipped nothing else supplies the host, the port and the token, so the test
    // puts them in place before the screen starts.
    proxy->m_serverHost = "127.0.0.1";
    proxy->m_serverPort = game.port();
    proxy->m_loginToken =
        "tester"
        "secret";

    transfer(kLoadingKey);
    EXPECT_EQ(step(), LoadingLayer::LST_hot_update);
    EXPECT_EQ(textOf(LoadingLayer::kPercentText), "80%");
    ASSERT_TRUE(runToStep(LoadingLayer::LST_login_game));
    answerRole();
    ASSERT_TRUE(runUntil([&] { return isShown(Res::path_CastleLayer); }));

    // These are the events of a cold start without the four for getting and verifying the token.
    EXPECT_THAT(events(), ElementsAre("loading_start", "download_start", "download_end", "load_language", "load_data",
                                      "load_resource", "login_game", "login_game_succeeded", "loading_end"));
    EXPECT_TRUE(login.bodies().empty());
}

TEST_F(Loading, AFailedLoginStopsTheScreenAndARetriedLoginResumesAtTheLoginStep) {
    // The login endpoint fails with status 500, so the screen stops at verifying the token.
    login.answer("{}", 500);
    transfer(kLoadingKey);
    ASSERT_TRUE(runToStep(LoadingLayer::LST_stopped));
    const float stoppedAt = bar();
    frames(30);
    // Stopped means stopped: the bar waits too.
    EXPECT_EQ(bar(), stoppedAt);
    // One alert after thirty more frames: the stopped screen does not open another on each frame.
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1);

    // The good answer has to be in place before the tap, because the tap sends the login again.
    login.answerOpen(game.port());
    tap("btn_retry");
    ASSERT_TRUE(runToStep(LoadingLayer::LST_verify_token));
    ASSERT_TRUE(runToStep(LoadingLayer::LST_hot_update));
    // One body from the failed attempt and one from the retry.
    EXPECT_EQ(login.bodies().size(), 2u);
    EXPECT_THAT(events(), Contains("verifytoken_succeeded"));
}

TEST_F(Loading, TheChannelsOwnErrorsStopTheScreenWithTheirAlerts) {
    struct Case {
        int code;
        const char* text;
        bool offersRetry;
    };
    for (const Case& test : {Case{LoadingLayer::kChannelInitFailed, "initfail.login", false},
                             Case{LoadingLayer::kChannelLoginFailed, "fail.login", true}}) {
        SCOPED_TRACE(test.code);
        // Each case opens the screen anew, so the second does not start from the first one's stop.
        transfer(kLoadingKey);
        frames(2);
        // The step is read right after this call with no frame between, so the error has to stop
        // the screen within the call itself.
        ChannelAdapter::nativeOnHandleChannelError(test.code);
        EXPECT_EQ(step(), LoadingLayer::LST_stopped);
        // The alert has opened (it grows in).
        advance(0.5);
        EXPECT_EQ(textOf("word_content"), Localization::getInstance()->getLocalization(test.text));
        EXPECT_EQ(isShown("btn_retry"), test.offersRetry);
        if (test.offersRetry) {
            // The screen may have logged in by itself before the error arrived, so only the one
            // login added by the tap is counted.
            const auto logins = std::ranges::count(host->calls, std::string("login"));
            tap("btn_retry");
            advance(0.5);
            EXPECT_EQ(std::ranges::count(host->calls, std::string("login")), logins + 1);
            // Not an exact step, since the repeated login may already have been answered within
            // the half second.
            EXPECT_GE(step(), LoadingLayer::LST_channel_login);
        }
    }
}

TEST_F(Loading, ADownloadShowsItsShareAndItsBytesAndAnUnknownSizeIsNoShareAtAll) {
    // The unit changes at 1024 and at 1024 * 1024: 1000 stays in bytes, 2048 / 1024 gives 2.0KB
    // and 3145728 / 1048576 gives 3.0M.
    EXPECT_EQ(LoadingLayer::formatBytes(1000), "1000B");
    EXPECT_EQ(LoadingLayer::formatBytes(2048), "2.0KB");
    EXPECT_EQ(LoadingLayer::formatBytes(3145728), "3.0M");

    // Without a channel id the screen starts at the update step, with no login to get through
    // first.
    ChannelManager::setChannelIdOverride(0u);
    transfer(kLoadingKey);
    struct Case {
        std::int64_t total;
        std::int64_t received;
        const char* percent;
        const char* bytes;
    };
    // Many files may pass 2 GiB together.
    for (const Case& test :
         {Case{3145728, 1572864, "50%", "1.5M/3.0M"}, Case{2048, 1000, "48%", "1000B/2.0KB"}, Case{0, 0, "0%", "0B/0B"},
          Case{0, 4096, "0%", "4.0KB/0B"}, Case{4'000'000'000, 2'000'000'000, "50%", "1907.3M/3814.7M"}}) {
        SCOPED_TRACE(test.bytes);
        // The total goes in first, while the text shows the received bytes first. The share is
        // cut, not rounded: 1000 of 2048 is 48.8 and shows 48%. A total of 0 gives 0% whatever was
        // received, and 4,000,000,000 bytes stay in M as 3814.7.
        Utils::broadcastLayerMessage(LayerMessage::MT_download_progress, Param::createParam(test.total, test.received));
        EXPECT_EQ(textOf(LoadingLayer::kPercentText), test.percent);
        EXPECT_EQ(textOf(LoadingLayer::kTipText), test.bytes);
    }
    // Without tips there is no tip, rather than a division by nothing.
    ItemManager::getInstance()->removeAllItem();
    EXPECT_EQ(loading()->getTipsContent(), "");
}

// The update's archive: a text, a row and the sound table, each changed from the shipped file.
std::string changedResources(const std::string& scratch) {
    auto& files = engine::FileUtils::shared();
    TableProto::localizationvector texts;
    texts.ParseFromString(files.getStringFromFile("localization/en.pb").value_or(""));
    for (auto& entry : *texts.mutable_m_datas()) {
        // Key and context together name a text, so this entry is the one the test later looks up
        // as "confirm.common".
        if (entry.m_key() == "confirm" && entry.m_context() == "common") entry.set_m_value("Updated confirm");
    }
    TableProto::thirdaccountvector accounts;
    accounts.ParseFromString(files.getStringFromFile("data/thirdaccount.pb").value_or(""));
    // The test reads this change back by id 1, so it relies on the first row having that id.
    accounts.mutable_m_datas(0)->set_m_name("Updated account");
    TableProto::soundvector sounds;
    sounds.ParseFromString(files.getStringFromFile("data/sound.pb").value_or(""));
    // Every id moves up by 1000, so 3 becomes 1003, while the keys stay. The id alone then tells
    // which table a row came from.
    for (auto& row : *sounds.mutable_m_datas()) row.set_m_id(row.m_id() + 1000);
    // The entries keep the paths of the shipped files. Once installed in the update folder, which
    // is searched first, they are found in place of the shipped ones.
    return update_test::makeZip({{"localization/en.pb", texts.SerializeAsString()},
                                 {"data/thirdaccount.pb", accounts.SerializeAsString()},
                                 {"data/sound.pb", sounds.SerializeAsString()}},
                                scratch);
}

TEST_F(Loading, AnUpdateThatInstalledFilesHasTheTextsRowsAndSoundsReadAgainBeforeTheGameUsesThem) {
    // The shipped sounds are in memory before the update arrives; otherwise a first read after it
    // would look the same as a second read.
    SoundManager::getInstance()->loadData();
    const std::string archive = changedResources(dataFolder() + "scratch.zip");
    updates.serve("res.zip", archive);
    // The answer offers a newer version with the archive's address, and its md5 is taken from the
    // very bytes that are served.
    updates.answerChecks(R"({"rep_code":0,"version":"9.9.9","package":0,"res":{"url":")" + updates.url("res.zip") +
                         R"(","md5":")" + md5(archive) + "\"}}");

    transfer(kLoadingKey);
    // If the update stops instead, the alert's text is printed with the failure and tells why.
    ASSERT_TRUE(runToStep(LoadingLayer::LST_load_language)) << textOf("word_content");
    // Checked as soon as the language step is seen: the reading again belongs before the steps
    // that use the files.
    EXPECT_TRUE(loading()->hasReloadedAfterUpdate());
    // The rows are compared only after the data and resource steps are over.
    ASSERT_TRUE(runToStep(LoadingLayer::LST_login_game));

    EXPECT_EQ(Localization::getInstance()->getLocalization("confirm.common"), "Updated confirm");
    const auto* account = ItemManager::getInstance()->getItem<ThirdAccountItem>(Item::IT_thirdaccount, 1);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->m_name, "Updated account");
    // The login music plays on, its row now the updated table's.
    const SoundItem* music = SoundManager::getInstance()->getCurrentMusic();
    ASSERT_NE(music, nullptr);
    // The same key with an id above 1000 means the same piece of music, now described by the
    // updated row.
    EXPECT_EQ(music->m_key, LoadingLayer::kLoginMusic);
    EXPECT_GT(music->m_id, 1000);
    EXPECT_EQ(ConfigManager::getInstance()->getVersion(), "9.9.9");
}

TEST_F(Loading, NothingInstalledMeansNothingIsReadTwice) {
    // The fixture's update answer repeats the current version, so this run passes the update step
    // without installing.
    transfer(kLoadingKey);
    ASSERT_TRUE(runToStep(LoadingLayer::LST_load_language));
    EXPECT_FALSE(loading()->hasReloadedAfterUpdate());
}

}  // namespace
}  // namespace account_test
