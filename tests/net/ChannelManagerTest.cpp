// The channel services bridge over a scripted host: requests reach the host, and its answers come back on a later
// frame through the native callbacks as notifications, prompts and a fresh user id.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "net/ChannelTestFixture.h"
#include "net/ScriptedHost.h"
#include "net/channel/ChannelAdapter.h"
#include "net/channel/ConfigAdapter.h"
#include "net/channel/CrashReport.h"
#include "net/channel/NetworkStateAdapter.h"

namespace {

using Heard = ChannelTestFixture::Heard;

// Every request in these tests has two halves: the call, which the host records at once, and its
// answer, which nextFrame() lets through. Checks placed between the two prove that nothing was
// answered early.
class ChannelManagerTest : public ChannelTestFixture {
protected:
    static ChannelManager& channel() { return *ChannelManager::getInstance(); }

    // Built with the fixture, so before SetUp, and destroyed after TearDown: the base's last run
    // of posted tasks still happens while this object lives.
    ScriptedHost::Installed host;
};

TEST_F(ChannelManagerTest, LoginIsAnsweredOnALaterFrame) {
    EXPECT_TRUE(channel().isChannelInit());
    channel().doLogin();
    // The answer is only posted so far. A host that answered inside doLogin() would fail here and
    // on the empty token below.
    EXPECT_FALSE(channel().isChannelLoginSuccess());
    EXPECT_EQ(channel().getToken(), "");

    nextFrame();
    EXPECT_TRUE(channel().isChannelLoginSuccess());
    EXPECT_EQ(channel().getToken(), "token-1");
    EXPECT_EQ(channel().getDeviceId(), "device-1");
    EXPECT_EQ(channel().getMediaChannel(), "media-1");
}

// An empty id does not count as cached. The first getUID() asks and gets nothing, the second asks
// again and keeps "uid-1", the third is answered from the cache: three reads, two queries.
TEST_F(ChannelManagerTest, TheUserIdIsAskedForOnlyWhileNoneIsCached) {
    host->script.uid = "";
    EXPECT_EQ(channel().getUID(), "");
    host->script.uid = "uid-1";
    EXPECT_EQ(channel().getUID(), "uid-1");
    host->script.uid = "uid-other";
    EXPECT_EQ(channel().getUID(), "uid-1");
    EXPECT_EQ(host->uidQueries, 2);

    channel().setUID("oid-9");  // the login answer's id
    EXPECT_EQ(channel().getUID(), "oid-9");
    EXPECT_EQ(host->uidQueries, 2);
}

TEST_F(ChannelManagerTest, BindingAndUnbindingTellEveryScreenAndTheLoginState) {
    // The recorded calls below show the numbers behind the names: 1 for Facebook, 2 for Google.
    channel().bindThirdAccount(ChannelManager::TAT_facebook);
    channel().unbindThirdAccount(ChannelManager::TAT_google);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"bind 1", "unbind 2"}));
    EXPECT_TRUE(screen.empty()) << "the channel answers on a later frame";

    nextFrame();
    // After the type come the number of values in the chain, the first value and the text. A bound
    // notice carries two values, the account type and its id; an unbound one carries the type
    // alone, so its count is 1 and its text stays empty.
    const std::vector<Heard> expected{{LayerMessage::MT_account_bound, 2, 1, "account-7"},
                                      {LayerMessage::MT_account_unbound, 1, 2, ""}};
    EXPECT_EQ(screen, expected);
    // Both lists are compared whole, so order matters and a notice sent twice would fail.
    EXPECT_EQ(login, expected);
}

TEST_F(ChannelManagerTest, AccountTypesOtherThanFacebookAndGoogleCallNothing) {
    // 0 and 3 lie just outside the two valid types, 1 and 2; -1 stands for negative input.
    for (const int type : {0, 3, -1}) {
        channel().bindThirdAccount(type);
        channel().unbindThirdAccount(type);
        channel().switchThirdAccount(type);
    }
    // The frame runs before the checks so that an answer posted for later would be seen too.
    nextFrame();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(screen.empty());
}

TEST_F(ChannelManagerTest, ASwitchDropsTheCachedUserId) {
    channel().setUID("oid-of-the-old-account");
    host->script.uid = "uid-new";
    channel().switchThirdAccount(ChannelManager::TAT_google);
    // The request alone must not drop the cached id. It goes when the success answer arrives, and
    // the next getUID() then asks the host and gets "uid-new".
    EXPECT_EQ(channel().getUID(), "oid-of-the-old-account");

    nextFrame();
    EXPECT_EQ(screen, (std::vector<Heard>{{LayerMessage::MT_account_switched}}));
    // Unlike binding and unbinding, a switch is announced to the screens and not on the login
    // channel.
    EXPECT_TRUE(login.empty());
    EXPECT_EQ(channel().getUID(), "uid-new");
}

// 1 means shared and 0 means failed. Other results, here 2 and -1, are passed over without a
// notice, so a screen waiting for one hears nothing.
TEST_F(ChannelManagerTest, ShareResultsBecomeTheirNotifications) {
    const struct {
        int result;
        std::vector<Heard> heard;
    } cases[] = {
        {1, {{LayerMessage::MT_share_succeeded}}},
        {0, {{LayerMessage::MT_share_failed}}},
        {2, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        screen.clear();
        host->script.shareResult = c.result;
        channel().shareOnFacebook("title", "text", "https://example.org/x");
        nextFrame();
        EXPECT_EQ(screen, c.heard) << "result " << c.result;
    }
    // The cases add their calls to one list that is not cleared between them; front() is the call
    // of the first case.
    EXPECT_EQ(host->calls.front(), "share title|text|https://example.org/x|");
}

TEST_F(ChannelManagerTest, ChannelErrorsStopTheLoadingScreenReachTheAccountScreenOrShowTheirPrompt) {
    // Codes 1 and 2 travel on as the notice's single value, while -1004 becomes a notice without
    // values. The other known codes only prompt. No text is loaded for their keys, so the key
    // itself is what the prompt shows. 5, 0 and -1005 are unknown and do nothing, although -1005
    // sits right beside a known code.
    const struct {
        int code;
        std::vector<Heard> heard;
        std::vector<std::string> prompts;
    } cases[] = {
        {1, {{LayerMessage::MT_channel_error, 1, 1}}, {}},
        {2, {{LayerMessage::MT_channel_error, 1, 2}}, {}},
        {-1004, {{LayerMessage::MT_account_error}}, {}},
        {-9994, {}, {"nopermission.channelmanager"}},
        {-1000, {}, {"devicehasregister.channelmanager"}},
        {-1001, {}, {"openuserdisabled.channelmanager"}},
        {-1002, {}, {"cnmasternotexist.channelmanager"}},
        {-1003, {}, {"openuserhasbind.channelmanager"}},
        {-1009, {}, {"usercnmasternotmatch.channelmanager"}},
        {-1010, {}, {"usernotexist.channelmanager"}},
        {-1011, {}, {"userbindtheplatform.channelmanager"}},
        {5, {}, {}},
        {0, {}, {}},
        {-1005, {}, {}},
    };
    for (const auto& c : cases) {
        screen.clear();
        prompts.clear();
        // The callback is called directly, without a host request, so its effect is there on
        // return and no frame is needed.
        ChannelAdapter::nativeOnHandleChannelError(c.code);
        EXPECT_EQ(screen, c.heard) << "code " << c.code;
        EXPECT_EQ(prompts, c.prompts) << "code " << c.code;
        EXPECT_TRUE(login.empty()) << "code " << c.code;
    }
}

TEST_F(ChannelManagerTest, ScriptedFailuresArriveAsChannelErrorsAndChangeNothing) {
    // With a text loaded for the key, the prompt must show the text instead of the key.
    Localization::getInstance()->addLocalization("openuserhasbind.channelmanager", "Already bound elsewhere.");
    channel().setUID("uid-kept");
    host->script.uid = "uid-new";

    // Three requests are made before a single frame runs, each with its own error set just before
    // it. All three errors come out in the results, so the scripted error has to be taken when the
    // request is made, not when the answer is delivered.
    host->script.error = -1003;
    channel().bindThirdAccount(ChannelManager::TAT_facebook);
    host->script.error = -1004;
    channel().switchThirdAccount(ChannelManager::TAT_facebook);
    host->script.error = 2;
    channel().doLogin();
    nextFrame();

    EXPECT_EQ(prompts, (std::vector<std::string>{"Already bound elsewhere."}));
    EXPECT_EQ(screen, (std::vector<Heard>{{LayerMessage::MT_account_error}, {LayerMessage::MT_channel_error, 1, 2}}));
    EXPECT_TRUE(login.empty());
    EXPECT_EQ(channel().getUID(), "uid-kept") << "a failed switch keeps the account";
    EXPECT_FALSE(channel().isChannelLoginSuccess());
}

TEST_F(ChannelManagerTest, NullTextsFromTheChannel) {
    auto& settings = engine::Settings::shared();
    ChannelAdapter::nativeOnSetPushToken("push-1");
    EXPECT_EQ(channel().getPushToken(), "push-1");
    // A null token is ignored: the one stored before stays, and is not overwritten with an empty
    // text.
    ChannelAdapter::nativeOnSetPushToken(nullptr);
    EXPECT_EQ(settings.getString(ChannelAdapter::kPushTokenKey), "push-1");

    // A null account id becomes an empty text but still counts as a value, hence the count of 2 in
    // the bound notice. The switch is announced as usual.
    ChannelAdapter::nativeOnHandleBindSuccessResult(ChannelManager::TAT_google, nullptr);
    ChannelAdapter::nativeOnHandleSwitchSuccessResult(ChannelManager::TAT_google, nullptr);
    EXPECT_EQ(screen, (std::vector<Heard>{{LayerMessage::MT_account_bound, 2, 2, ""},
                                          {LayerMessage::MT_account_switched}}));

    CrashReport::setDumpPath("/tmp/dumps");
    // As with the push token, null leaves the earlier path in place.
    CrashReport::setDumpPath(nullptr);
    EXPECT_EQ(CrashReport::getDumpPath(), "/tmp/dumps");
}

TEST_F(ChannelManagerTest, EventsAndTheRestReachTheHost) {
    channel().registerGameEvent("game_start");
    // Attribution events are recorded in a list of their own, which is why this call is absent
    // from host->calls below.
    channel().trackEventAppsflyer("loading", {{"step", "1"}});
    channel().openPakcageUrl();
    channel().restartGame();
    CrashReport::setAppChannel("4001");
    CrashReport::setUserId("uid-1");
    // These calls are one-way: the host has them as soon as they return, so no frame is run.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"event game_start", "store", "restart", "crash channel 4001",
                                                     "crash user uid-1"}));
    EXPECT_EQ(host->attributions,
              (std::vector<std::pair<std::string, std::string>>{{"loading", R"({"value":[{"step":"1"}]})"}}));
    EXPECT_EQ(ConfigAdapter::getInstance()->getVersion(), "2.3.4");
}

TEST(AttributionPayload, OneObjectPerEntryInMapOrderWithTextsEscaped) {
    const struct {
        std::map<std::string, std::string> values;
        const char* payload;
    } cases[] = {
        {{}, R"({"value":[]})"},
        {{{"step", "1"}}, R"({"value":[{"step":"1"}]})"},
        {{{"b", "2"}, {"a", "1"}}, R"({"value":[{"a":"1"},{"b":"2"}]})"},
        {{{"say \"hi\"", "back\\slash\nline\x01"}}, R"({"value":[{"say \"hi\"":"back\\slash\u000aline\u0001"}]})"},
        {{{"名", "值"}}, R"({"value":[{"名":"值"}]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChannelAdapter::attributionPayload(c.values), c.payload);
}

TEST(ChannelWithoutHost, CallsGiveTheNeutralAnswers) {
    // A plain TEST has no fixture to install a host. If one were left over from an earlier test,
    // the answers below would be that host's, so the test stops here.
    ASSERT_EQ(PlatformHost::current(), nullptr);
    auto adapter = ChannelAdapter::getInstance();
    EXPECT_EQ(adapter->getUID(), "");
    EXPECT_EQ(adapter->getToken(), "");
    EXPECT_FALSE(adapter->isChannelInit());
    EXPECT_FALSE(adapter->isLoginSuccess());
    adapter->doLogin();
    adapter->bindThirdAccount(ChannelManager::TAT_facebook);
    EXPECT_EQ(ConfigAdapter::getInstance()->getVersion(), "");
    // Runs whatever the calls may have posted now, so that it fails here and not in a later test.
    engine::runUiThreadTasks();
}

TEST(NetworkState, ABadNetworkIsReadOnceAndAnyNonZeroValueIsBad) {
    auto state = NetworkStateAdapter::getInstance();
    EXPECT_FALSE(state->getBadState());
    // Reading clears the flag: for each report the first getBadState() gives true and the second
    // false.
    for (const int report : {1, -1, 7}) {
        NetworkStateAdapter::nativeOnSetBadNetwork(report);
        EXPECT_TRUE(state->getBadState()) << report;
        EXPECT_FALSE(state->getBadState()) << "read once: " << report;
    }
    NetworkStateAdapter::nativeOnSetBadNetwork(1);
    // A later good report withdraws a bad one that has not been read yet, so only the latest
    // report counts.
    NetworkStateAdapter::nativeOnSetBadNetwork(0);
    EXPECT_FALSE(state->getBadState());
    NetworkStateAdapter::nativeOnSetNetworkType(2);
    EXPECT_EQ(state->getNetworkType(), 2);
}

}  // namespace
