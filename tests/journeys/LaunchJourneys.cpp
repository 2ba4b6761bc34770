// The way into the game on the real client against the local server, on the stepped clock and through the real
// touch path: the cold start and its funnel, a refused or closed login, a hot update seen in the same run, losing
// the connection, being kicked or shut out, the time away, the back key and an account switch.
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "Protocol/tables/localization.pb.h"
#include "Protocol/tables/thirdaccount.pb.h"
#include "account/screens/GMLayer.h"
#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/screens/OpeningShowLayer.h"
#include "account/screens/SystemAccountLayer.h"
#include "account/screens/SystemLayer.h"
#include "account/state/LoginEndpoints.h"
#include "account/state/LoginProxy.h"
#include "app/AppDelegate.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Alerts.h"
#include "core/util/Md5.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "guild/state/GuildBagProxy.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/NetworkManager.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadManager.h"
#include "net/update/UpdateFixture.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "server/Features.h"
#include "server/SamplePlayer.h"
#include "support/AccountJourney.h"

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace account_test {
namespace {

const std::string kLoadingKey(LoadingLayer::getKey());
const std::string kCastleKey(Res::path_CastleLayer);
const std::string kNoticeKey(Res::path_VersionLayer);
constexpr int kNoticePages = 10;
constexpr std::uint32_t kOtherRole = 10002;
constexpr int kMaintenanceSeconds = 600;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class Launch : public AccountJourney {
protected:
    void SetUp() override {
        AccountJourney::SetUp();
        // As the launch arranges it: the update folder first, the login state told of the background.
        engine::FileUtils::shared().addSearchPath(ConfigManager::getUpdatePath(), true);
        director().onEnterBackground = [this] { app.applicationDidEnterBackground(); };
        director().onEnterForeground = [this] { app.applicationWillEnterForeground(); };
        auto& local = server();
        LoginEndpoints::setLoginUrl(local.loginUrl());
        LoginEndpoints::setDefaultDownloadUrl(local.updateUrl());
        LoginEndpoints::setDefaultTranslateUrl(local.translateUrl());
        DownloadManager::getInstance()->clear();
        standIn(kCastleKey);
    }
    void TearDown() override {
        NetworkManager::getInstance()->close();
        LoginEndpoints::setLoginUrl({});
        LoginEndpoints::setDefaultDownloadUrl({});
        LoginEndpoints::setDefaultTranslateUrl({});
        AccountJourney::TearDown();
    }

    // Frames (with game time) until the condition holds, or false after ten seconds of real time.
    bool until(const std::function<bool()>& condition) { return runUntil(condition); }
    bool inCastle() {
        return until([&] { return isShown(kCastleKey) && LoginProxy::getInstance()->m_isInGame; });
    }
    // A normal start from the loading screen to the home base.
    void coldStart() {
        transfer(kLoadingKey);
        ASSERT_TRUE(inCastle()) << "stopped at step " << loadingStep();
        advance(0.5s);
        readTheVersionNotice();
    }
    // The notice of what is new shows once a login; its pages are read to the end.
    void readTheVersionNotice() {
        for (int page = 0; page < kNoticePages && isShown(kNoticeKey); ++page) {
            tap(kNoticeKey + ">btn_confirm");
            advance(0.5s);
        }
        ASSERT_FALSE(isShown(kNoticeKey));
    }
    int loadingStep() const {
        auto* loading = dynamic_cast<LoadingLayer*>(find(kLoadingKey));
        return loading ? loading->getLoadingState() : -1;
    }
    int alerts() const { return countShown(AlertLayer::getKey()); }
    // Many frames and a few seconds: what the watch does once, it does once however long it goes on.
    void aWhile() {
        advance(3s);
        frames(60);
    }

    AppDelegate app;
};

TEST_F(Launch, AColdStartLogsInChecksTheVersionAsksForTheRoleAndGoesToTheHomeBase) {
    coldStart();
    auto& local = server();
    const auto forms = local.loginForms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].field("oid"), host->script.uid);
    EXPECT_EQ(local.updateChecks().size(), 1u);
    const auto roles = local.received<MsgProto::MsgC2SReqRoleInfo>();
    ASSERT_EQ(roles.size(), 1u);
    {
        const auto held = local.server().lock();
        EXPECT_EQ(roles[0].m_head().m_token(), local.server().state().login.issuedToken);
    }
    EXPECT_THAT(events(),
                ElementsAre("loading_start", "gettoken", "gettoken_succeeded", "verifytoken", "verifytoken_succeeded",
                            "download_start", "download_end", "load_language", "load_data", "load_resource",
                            "login_game", "login_game_succeeded", "loading_end"));
    const auto& role = RoleProxy::getInstance()->m_roleInfo;
    EXPECT_EQ(role.m_roleId, sample::SamplePlayer::kRoleId);
    EXPECT_EQ(role.m_name, "Nova");
    EXPECT_EQ(role.m_gold, sample::SamplePlayer::kGold);
    EXPECT_EQ(role.m_castle.m_food, sample::SamplePlayer::kFood);
    // A normal start never shows the opening show.
    EXPECT_FALSE(isShown(Res::path_openingShowLayer));
    EXPECT_EQ(alerts(), 0);
}

TEST_F(Launch, AStatus500OffersRetryAndTheRetryGoesOn) {
    server().replyToLogin(500);
    transfer(kLoadingKey);
    ASSERT_TRUE(until([&] { return loadingStep() == LoadingLayer::LST_stopped; }));
    advance(0.5s);
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("fail.login"));
    ASSERT_TRUE(isShown("btn_retry"));

    server().replyToLoginNormally();
    tap("btn_retry");
    ASSERT_TRUE(inCastle());
    EXPECT_EQ(server().loginForms().size(), 2u);
    EXPECT_EQ(alerts(), 0);
}

TEST_F(Launch, MaintenanceShowsItsTimeAndOffersOnlyTheExit) {
    server().setMaintenance(kMaintenanceSeconds);
    transfer(kLoadingKey);
    ASSERT_TRUE(until([&] { return alerts() == 1; }));
    advance(0.5s);
    const std::string shown = textOf("word_content");
    EXPECT_EQ(shown, Localization::getInstance()->getLocalization("maintenanceleft.login", "f",
                                                                  std::int64_t{kMaintenanceSeconds}));
    EXPECT_THAT(shown, testing::HasSubstr(std::to_string(kMaintenanceSeconds)));
    EXPECT_EQ(textOf("btn_confirm>word_confirm"), text("exit.common"));
    EXPECT_FALSE(isShown("btn_retry"));
    EXPECT_FALSE(isShown("btn_quit"));
    aWhile();
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqRoleInfo>().empty()) << "no way into the game";
    EXPECT_EQ(alerts(), 1);
}

// The update's archive: a text and a row of the shipped files, changed.
std::string changedTextAndRow(const std::string& scratch) {
    auto& files = engine::FileUtils::shared();
    TableProto::localizationvector texts;
    texts.ParseFromString(files.getStringFromFile("localization/en.pb").value_or(""));
    for (auto& entry : *texts.mutable_m_datas()) {
        if (entry.m_key() == "confirm" && entry.m_context() == "common") entry.set_m_value("Updated confirm");
    }
    TableProto::thirdaccountvector accounts;
    accounts.ParseFromString(files.getStringFromFile("data/thirdaccount.pb").value_or(""));
    accounts.mutable_m_datas(0)->set_m_name("Updated account");
    return update_test::makeZip(
        {{"localization/en.pb", texts.SerializeAsString()}, {"data/thirdaccount.pb", accounts.SerializeAsString()}},
        scratch);
}

TEST_F(Launch, AHotUpdateChangesATextAndARowAndBothShowInTheSameRun) {
    const std::string archive = changedTextAndRow(dataFolder() + "scratch.zip");
    auto& local = server();
    local.server().serveFile("res.zip", archive);
    sample::UpdateOffer offer;
    offer.version = "9.9.9";
    offer.res = {local.server().fileUrl("res.zip"), md5(archive)};
    local.offerUpdate(offer);

    coldStart();
    EXPECT_EQ(ConfigManager::getInstance()->getVersion(), "9.9.9");

    // The text, on a button of an alert.
    Utils::createAlertDialog("", "", DataStruct::AlertData::AT_confirm, {}, {}, false, true, {}, false, false, false);
    advance(0.5s);
    EXPECT_EQ(textOf("btn_confirm>word_confirm"), "Updated confirm");
    tap("btn_confirm");
    advance(0.5s);

    // The row, on the account screen's list of outside accounts.
    open(std::string(SystemAccountLayer::getKey()));
    advance(0.5s);
    auto* list = dynamic_cast<engine::ListView*>(require(SystemAccountLayer::kAccountList));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->getItemCount(), 0u);
    list->getItem(0)->setName("first_account");
    EXPECT_EQ(textOf("first_account>word_name"), "Updated account");
}

TEST_F(Launch, ADroppedConnectionReconnectsSilentlyOnceAndWithTheServerDownThereIsOneAlert) {
    coldStart();
    auto& local = server();
    local.drop();
    aWhile();
    EXPECT_EQ(local.received<MsgProto::MsgC2SReqRoleInfo>().size(), 2u);
    EXPECT_TRUE(local.isConnected());
    EXPECT_TRUE(LoginProxy::getInstance()->m_isInGame);
    EXPECT_EQ(alerts(), 0);

    // The server goes away altogether: the silent attempt fails, and the player is asked once.
    local.server().stop();
    aWhile();
    aWhile();
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("networkfail.login"));
    EXPECT_TRUE(isShown("btn_retry"));
}

// A server that cuts every connection as soon as it has let the player in: the first loss reconnects at once, each
// further silent reconnect waits twice as long as the one before, and in the end the player is asked to log in anew
// or leave, as after a loss during a guide step, and nothing reconnects meanwhile.
TEST_F(Launch, AServerThatCutsEachConnectionAfterTheLoginIsReconnectedToLessOftenUntilThePlayerIsAsked) {
    coldStart();
    auto& local = server();
    const auto requests = [&] { return local.received<MsgProto::MsgC2SReqRoleInfo>().size(); };
    // The seconds each of the first four losses waits before its reconnect, as docs/trust.md promises: the first
    // reconnects at once, as any loss does; the fifth asks.
    constexpr double kWaits[] = {0, 1, 2, 4};
    for (std::size_t loss = 1; loss <= std::size(kWaits); ++loss) {
        SCOPED_TRACE(loss);
        const double wait = kWaits[loss - 1];
        local.drop();
        if (wait > 0) {
            advance(wait - 0.25);
            EXPECT_EQ(requests(), loss) << "no reconnect before its wait";
        }
        advance(0.5s);
        if (wait == 0) EXPECT_LE(LoginProxy::getInstance()->m_reconnectWait, 0) << "reconnects at once";
        // The reconnect itself takes as long as the machine needs.
        ASSERT_TRUE(until(
            [&] { return requests() == loss + 1 && LoginProxy::getInstance()->m_isInGame && local.isConnected(); }));
        EXPECT_EQ(alerts(), 0);
    }
    local.drop();
    aWhile();
    ASSERT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("networkfail.login"));
    EXPECT_EQ(textOf("btn_retry>word_confirm"), text("relogin.common"));
    const std::size_t asked = requests();
    advance(120s);
    EXPECT_EQ(requests(), asked);
    EXPECT_EQ(alerts(), 1);

    // Logging in anew starts over, and a connection that lasts makes the next loss a plain one again.
    tap("btn_retry");
    ASSERT_TRUE(inCastle());
    advance(0.5s);
    readTheVersionNotice();
    advance(30s);
    local.drop();
    advance(0.5s);
    EXPECT_LE(LoginProxy::getInstance()->m_reconnectWait, 0) << "reconnects at once";
    EXPECT_TRUE(until([&] { return requests() == asked + 2 && LoginProxy::getInstance()->m_isInGame; }));
    EXPECT_EQ(alerts(), 0);
}

TEST_F(Launch, ARoleRequestLeftUnansweredCountsAsALostConnectionOnTheLoadingScreenAndInGame) {
    auto& local = server();
    const auto requests = [&] { return local.received<MsgProto::MsgC2SReqRoleInfo>().size(); };
    // Steps of ten seconds: the server answers the heartbeats in between, so only the role answer is missing.
    const auto wait = [&](int seconds) {
        for (int step = 0; step < seconds / 10; ++step) advance(10s);
    };
    const int timeout = static_cast<int>(LoginProxy::kRoleAnswerTimeout);
    local.withholdRoleAnswer(true);
    transfer(kLoadingKey);
    ASSERT_TRUE(until([&] { return requests() == 1; }));
    wait(timeout - 9);
    EXPECT_EQ(alerts(), 0) << "still within the time";
    EXPECT_TRUE(isShown(kLoadingKey));
    wait(20);
    ASSERT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("fail.login"));
    EXPECT_TRUE(isShown("btn_quit"));
    EXPECT_FALSE(local.isConnected());
    wait(120);
    EXPECT_EQ(alerts(), 1) << "one alert for one loss";
    EXPECT_EQ(requests(), 1u);

    local.withholdRoleAnswer(false);
    tap("btn_retry");
    ASSERT_TRUE(inCastle());
    EXPECT_EQ(requests(), 2u);
    advance(0.5s);
    readTheVersionNotice();

    // In game: the silent reconnect's request goes unanswered too, and the player is asked once; no second
    // silent attempt is made.
    local.withholdRoleAnswer(true);
    local.drop();
    wait(timeout + 21);
    EXPECT_EQ(requests(), 3u);
    wait(120);
    EXPECT_EQ(requests(), 3u);
    ASSERT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("networkfail.login"));
    local.withholdRoleAnswer(false);
    tap("btn_retry");
    aWhile();
    EXPECT_EQ(requests(), 4u);
    EXPECT_EQ(alerts(), 0);
    EXPECT_TRUE(LoginProxy::getInstance()->m_isInGame);
}

// A server that pushes error notices without end as the player comes in: the prompts wait in a short queue, each
// text once, and the loading screen goes on to the home base as in a quiet start.
TEST_F(Launch, AFloodOfErrorNoticesOnTheWayInKeepsAShortQueueOfPromptsAndTheGameComes) {
    constexpr int kFlood = 100000;
    const std::string prompt(Res::path_PromptLayer);
    // Every code that shows a prompt, in turn: neither the kick nor the shutdown, which go to the login flow.
    std::vector<MsgProto::MsgS2CNotifyError::ErrorType> codes;
    const auto* kinds = MsgProto::MsgS2CNotifyError::ErrorType_descriptor();
    for (int i = 0; i < kinds->value_count(); ++i) {
        const auto code = static_cast<MsgProto::MsgS2CNotifyError::ErrorType>(kinds->value(i)->number());
        if (code != MsgProto::MsgS2CNotifyError::E_None && code != MsgProto::MsgS2CNotifyError::E_Kick &&
            code != MsgProto::MsgS2CNotifyError::E_ServerShutdown) {
            codes.push_back(code);
        }
    }
    ASSERT_GT(codes.size(), UIManager::kMostPrompts * 2);
    auto& local = server();
    transfer(kLoadingKey);
    ASSERT_TRUE(until([&] { return !local.received<MsgProto::MsgC2SReqRoleInfo>().empty(); }));
    MsgProto::MsgS2CNotifyError notice;
    for (int sent = 0; sent < kFlood; ++sent) {
        notice.set_m_etype(codes[static_cast<std::size_t>(sent) % codes.size()]);
        ASSERT_TRUE(local.push(notice)) << "after " << sent;
    }
    std::size_t mostShown = 0;
    std::size_t mostWaiting = 0;
    const auto bounded = [&] {
        mostShown = std::max<std::size_t>(mostShown, countShown(prompt));
        mostWaiting = std::max(mostWaiting, UIManager::getInstance()->promptsWaiting());
        return mostShown <= UIManager::kMostPrompts && mostWaiting <= UIManager::kMostPrompts;
    };
    ASSERT_TRUE(until([&] { return !bounded() || (isShown(kCastleKey) && LoginProxy::getInstance()->m_isInGame); }))
        << "stopped at step " << loadingStep();
    ASSERT_TRUE(local.settle());
    EXPECT_TRUE(bounded()) << mostShown << " prompts shown, " << mostWaiting << " waiting";
    EXPECT_EQ(mostShown, UIManager::kMostPrompts);
    EXPECT_EQ(mostWaiting, UIManager::kMostPrompts);
    // The waiting ones come in turn as the prompts close, and nothing is left of the flood.
    for (int step = 0; step < 10; ++step) {
        advance(std::chrono::duration<double>(ErrorManager::kPromptSeconds));
        EXPECT_TRUE(bounded());
    }
    EXPECT_EQ(countShown(prompt), 0);
    EXPECT_EQ(UIManager::getInstance()->promptsWaiting(), 0u);

    // The same notice however often is one prompt.
    notice.set_m_etype(codes.front());
    for (int sent = 0; sent < kFlood; ++sent) ASSERT_TRUE(local.push(notice));
    ASSERT_TRUE(local.settle());
    advance(0.5s);
    EXPECT_EQ(countShown(prompt), 1);
    EXPECT_EQ(UIManager::getInstance()->promptsWaiting(), 0u);
    EXPECT_EQ(textOf(prompt + ">text_prompt"),
              text(ErrorManager::getInstance()->getErrorContent(codes.front()).c_str()));
}

TEST_F(Launch, AKickAsksToLogInAgainAndTheReloginConnectsAgain) {
    coldStart();
    auto& local = server();
    ASSERT_TRUE(local.kick());
    aWhile();
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"),
              text(ErrorManager::getInstance()->getErrorContent(sample::ErrorNotice::kKick).c_str()));
    EXPECT_EQ(textOf("btn_retry>word_confirm"), text("relogin.common"));
    EXPECT_EQ(local.received<MsgProto::MsgC2SReqRoleInfo>().size(), 1u) << "no silent reconnect after a kick";

    tap("btn_retry");
    aWhile();
    EXPECT_EQ(local.received<MsgProto::MsgC2SReqRoleInfo>().size(), 2u);
    EXPECT_EQ(alerts(), 0);
    EXPECT_TRUE(LoginProxy::getInstance()->m_isInGame);
}

TEST_F(Launch, AShutdownOffersOnlyAnExitThatStartsOver) {
    coldStart();
    auto& local = server();
    ASSERT_TRUE(local.shutdownNotice());
    aWhile();
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("maintenance.login"));
    EXPECT_FALSE(isShown("btn_retry"));
    EXPECT_EQ(local.received<MsgProto::MsgC2SReqRoleInfo>().size(), 1u);

    tap("btn_confirm");
    ASSERT_TRUE(until([&] { return isShown(kLoadingKey); }));
    EXPECT_FALSE(LoginProxy::getInstance()->m_isInGame);
    // The loading screen starts over and takes the player in again.
    ASSERT_TRUE(inCastle());
    EXPECT_EQ(local.loginForms().size(), 2u);
}

TEST_F(Launch, AwayFor20SecondsStaysFor100ReconnectsFor300StartsOver) {
    coldStart();
    auto& local = server();
    const auto requests = [&] { return local.received<MsgProto::MsgC2SReqRoleInfo>().size(); };

    stayInBackground(20);
    aWhile();
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(local.server().connectionCount(), 1);

    stayInBackground(100);
    aWhile();
    EXPECT_EQ(requests(), 2u);
    EXPECT_TRUE(LoginProxy::getInstance()->m_isInGame);
    EXPECT_TRUE(isShown(kCastleKey));
    EXPECT_EQ(alerts(), 0);

    stayInBackground(300);
    frames(2);
    EXPECT_TRUE(isShown(kLoadingKey));
    ASSERT_TRUE(inCastle());
    EXPECT_EQ(local.loginForms().size(), 2u);
    EXPECT_EQ(alerts(), 0);
}

TEST_F(Launch, TheBackKeyAsksBeforeLeaving) {
    back();
    advance(0.5s);
    EXPECT_EQ(alerts(), 0) << "before the game the key does nothing";

    coldStart();
    back();
    advance(0.5s);
    ASSERT_EQ(alerts(), 1);
    EXPECT_EQ(textOf("word_content"), text("confirmexit.exit"));
    back();
    advance(0.5s);
    EXPECT_EQ(alerts(), 1) << "asked once at a time";

    tap("btn_exit");
    advance(0.5s);
    EXPECT_EQ(alerts(), 0);
    back();
    advance(0.5s);
    EXPECT_EQ(alerts(), 1) << "and asked again";
}

TEST_F(Launch, SwitchingToAnotherPlayerLeavesNothingOfTheFirst) {
    coldStart();
    // What the first player's game filled: a speed-up pool and the guild's storage with its logs.
    SpeedUpProxy::getInstance()->m_speedUps[1] = DataStruct::SpeedUpInfo();
    auto bag = GuildBagProxy::getInstance();
    bag->m_goods.push_back(DataStruct::PairData());
    bag->m_inLogs.push_back(DataStruct::GuildLogData());
    bag->m_outLogs.push_back(DataStruct::GuildLogData());

    // The server has another player for the account that the switch brings.
    {
        auto& local = server().server();
        const auto held = local.lock();
        auto& role = *local.state().player->mutable_m_role();
        role.set_m_uid(kOtherRole);
        role.set_m_strname("Orion");
        // A newcomer without speed-up time: a pool seen after the switch can only be left from the first player.
        local.state().player->mutable_m_city()->clear_m_speed_pool();
    }
    open(std::string(SystemLayer::getKey()));
    advance(0.5s);
    tap("panel_account>btn_button");
    advance(0.5s);
    auto* list = dynamic_cast<engine::ListView*>(require(SystemAccountLayer::kAccountList));
    ASSERT_NE(list, nullptr);
    list->getItem(0)->setName("first_account");
    tap("first_account>btn_switch");
    advance(0.5s);
    // Nothing bound yet: the switch is confirmed first; the channel answers, and whichever button starts over.
    tap("btn_confirm");
    ASSERT_TRUE(until(
        [&] { return alerts() == 1 && textOf("word_content") == text("switchaccountsuccess.SystemAccountLayer"); }));
    advance(0.5s);
    tap("btn_confirm");
    ASSERT_TRUE(until([&] { return isShown(kLoadingKey); }));

    // What the new screen cleared stays clear until the new player's answer fills it.
    EXPECT_TRUE(SpeedUpProxy::getInstance()->m_speedUps.empty());
    EXPECT_TRUE(bag->m_goods.empty());
    EXPECT_TRUE(bag->m_inLogs.empty());
    EXPECT_TRUE(bag->m_outLogs.empty());
    EXPECT_NE(RoleProxy::getInstance()->m_roleInfo.m_roleId, sample::SamplePlayer::kRoleId);

    ASSERT_TRUE(inCastle());
    const auto& role = RoleProxy::getInstance()->m_roleInfo;
    EXPECT_EQ(role.m_roleId, kOtherRole);
    EXPECT_EQ(role.m_name, "Orion");
    EXPECT_TRUE(SpeedUpProxy::getInstance()->m_speedUps.empty());
    EXPECT_TRUE(bag->m_goods.empty());
    EXPECT_TRUE(bag->m_inLogs.empty());
    EXPECT_EQ(server().loginForms().size(), 2u);
}

TEST_F(Launch, TheDeveloperLoginWithChannelIdZeroPlaysAgainstTheLocalServer) {
    ChannelManager::setChannelIdOverride(0u);
    auto& settings = engine::Settings::shared();
    settings.setString(LoginLayer::kAddressKey, server().gameHost());
    settings.setInt(LoginLayer::kPortKey, server().gamePort());
    transfer(std::string(LoginLayer::getKey()));
    EXPECT_EQ(textOf(LoginLayer::kSelectedServer), server().gameHost());
    tap(LoginLayer::kAccountField);
    type("tester");
    tap(LoginLayer::kPasswordField);
    type("secret");
    tap(LoginLayer::kLoginButton);
    ASSERT_TRUE(inCastle());
    advance(0.5s);
    readTheVersionNotice();
    EXPECT_TRUE(server().loginForms().empty()) << "the developer login skips the HTTP login";
    const auto roles = server().received<MsgProto::MsgC2SReqRoleInfo>();
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].m_head().m_token(), "testersecret");
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_name, "Nova");
    EXPECT_FALSE(isShown(Res::path_openingShowLayer));

    // A GM command goes over the wire to the server.
    open(std::string(GMLayer::getKey()));
    advance(0.5s);
    tap(GMLayer::kCommandField);
    type("additem 101001 5");
    tap(GMLayer::kSendButton);
    advance(0.5s);
    const auto commands = server().received<MsgProto::MsgC2SReqGM>();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].m_gm_command(), "additem");
    EXPECT_THAT(commands[0].m_params(), ElementsAre("101001", "5"));
    tap(GMLayer::kCloseButton);
    advance(0.5s);

    // The opening show, opened by its key.
    transfer(std::string(OpeningShowLayer::getKey()));
    auto* show = dynamic_cast<OpeningShowLayer*>(find(OpeningShowLayer::getKey()));
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isPlaying());
}

TEST_F(Launch, AnOutsideAccountIsBoundAndUnboundAndTheServerIsToldBothTimes) {
    coldStart();
    open(std::string(SystemAccountLayer::getKey()));
    advance(0.5s);
    auto* list = dynamic_cast<engine::ListView*>(require(SystemAccountLayer::kAccountList));
    ASSERT_NE(list, nullptr);
    list->getItem(0)->setName("row_facebook");
    // The login itself told the server that nothing is bound.
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqUnBindAccount>().size(), 1u);
    tap("row_facebook>btn_bind");
    advance(2s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqBindAccount>().size(), 1u);
    tap("row_facebook>btn_bind");
    advance(0.5s);
    tap("btn_confirm");
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqUnBindAccount>().size(), 2u);
    EXPECT_TRUE(LoginProxy::getInstance()->m_boundAccounts.empty());
}

}  // namespace
}  // namespace account_test
