// The HTTP login against a real endpoint on loopback: the form, the answer applied, and every way it can fail
// leaving the login as it was, with the one retry-or-exit alert whose retry posts again.
#include <string>

#include "account/LoginFixture.h"
#include "config/Localization.h"
#include "engine/platform/HttpClient.h"
#include "net/channel/ChannelManager.h"

namespace {

using namespace login_test;

// The accepted answer the tests start from. Its port is larger than 16 bits hold, and gpoid is "0"
// beside a real fboid, so one body covers both the cut port and the account that stays unbound. A
// test below edits it by searching for fb-1 and "gpoid":"0" letter for letter; with other spacing
// here the search finds nothing and replace throws.
const std::string kOpen =
    R"({"rep_code":0,"oid":"u-7","key":"k-1","ip":"10.0.0.2","port":70001,"serverid":12,"durl":"http://d/",)"
    R"("translate_url":"http://t/","fboid":"fb-1","gpoid":"0","active_server":1})";

using LoginHttp = LoginFixture;

// The token t&1 = has to arrive as t%261%20%3D, since a bare & or = would split the form into
// other fields. The second login runs on the state the first left behind, and its form must start
// at oid with no token field at all.
TEST_F(LoginHttp, TheFormCarriesTheChannelAccountEncodedAndLeavesAnEmptyTokenOut) {
    host->script.token = "t&1 =";
    postLogin(kOpen);
    host->loggedIn = false;  // no token now
    postLogin(kOpen);
    const auto forms = loginServer.forms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0], "token=t%261%20%3D&oid=uid-1&channel_id=" + std::to_string(ChannelManager::getChannelId()) +
                            "&device_id=device-1&cli_version=2.3.4&game_channel=media-1");
    EXPECT_EQ(forms[1], "oid=u-7&channel_id=" + std::to_string(ChannelManager::getChannelId()) +
                            "&device_id=device-1&cli_version=2.3.4&game_channel=media-1")
        << "the user id is the one the first answer gave";
}

TEST_F(LoginHttp, AnAcceptedAnswerIsKeptAndTellsTheLoadingScreen) {
    EXPECT_EQ(login->getDownloadServerUrl(), LoginEndpoints::defaultDownloadUrl());
    postLogin(kOpen);
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_server_active);
    EXPECT_EQ(loadingNotes, std::vector{LayerMessage::MT_login_http_answered});
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(login->m_loginToken, "k-1");
    EXPECT_EQ(login->m_serverHost, "10.0.0.2");
    // The answer's 70001 comes out as 4465.
    EXPECT_EQ(login->m_serverPort, 70001 - 65536) << "the low 16 bits";
    EXPECT_EQ(login->m_serverId, 12);
    EXPECT_EQ(login->getDownloadServerUrl(), "http://d/");
    EXPECT_EQ(login->getTranslateServerUrl(), "http://t/");
    EXPECT_EQ(ChannelManager::getInstance()->getUID(), "u-7");
    EXPECT_NE(std::ranges::find(host->calls, "crash user u-7"), host->calls.end());
    EXPECT_EQ(login->m_boundAccounts, (std::unordered_map<int, std::string>{{ChannelManager::TAT_facebook, "fb-1"}}))
        << "\"0\" binds nothing";

    // The second answer offers another Facebook id and a first Google id: fb-9 must lose to the
    // bound fb-1, while gp-2 fills the empty place.
    std::string again = kOpen;
    again.replace(again.find("fb-1"), 4, "fb-9");
    again.replace(again.find(R"("gpoid":"0")"), 11, R"("gpoid":"gp-2")");
    postLogin(again);
    EXPECT_EQ(login->m_boundAccounts.at(ChannelManager::TAT_facebook), "fb-1") << "a bound id stays";
    EXPECT_EQ(login->m_boundAccounts.at(ChannelManager::TAT_google), "gp-2");
}

// The good login first gives the state something to lose. Two of the bodies carry oid x, key k-2
// and host h along with their flaw, so an answer applied field by field before it was checked
// would show in the token, host and user id.
TEST_F(LoginHttp, EveryFailureChangesNothingAndItsRetryPostsAgain) {
    postLogin(kOpen);
    const struct {
        const char* what;
        std::string body;
        int status;
    } failures[] = {
        {"status 500", kOpen, 500},
        {"refused", R"({"rep_code":3})", 200},
        {"no active_server", R"({"rep_code":0,"oid":"x","key":"k-2","ip":"h","port":1})", 200},
        {"a port of text", R"({"rep_code":0,"oid":"x","key":"k-2","ip":"h","port":"1","active_server":1})", 200},
        {"not json", "<html>", 200},
        {"nested deeper than any stack", std::string(300'000, '['), 200},
        // A good answer but for its length: blanks after a document are still JSON.
        {"longer than the limit", kOpen + std::string(engine::HttpClient::kAnswerLimit, ' '), 200},
    };
    for (const auto& failure : failures) {
        alerts.clear();
        postLogin(failure.body, failure.status);
        EXPECT_EQ(login->m_loginState, LoginProxy::LS_login_failed) << failure.what;
        ASSERT_EQ(alertTexts(), std::vector<std::string>{"fail.login"}) << failure.what;
        EXPECT_EQ(alerts[0].m_type, DataStruct::AlertData::AT_retry_exit);
        EXPECT_FALSE(alerts[0].m_showClose);
        EXPECT_FALSE(onTop[0]);
        EXPECT_EQ(login->m_loginToken, "k-1") << failure.what;
        EXPECT_EQ(login->m_serverHost, "10.0.0.2") << failure.what;
        EXPECT_EQ(ChannelManager::getInstance()->getUID(), "u-7") << failure.what;
    }

    // Set before the retry, because the callback posts at once: the state is LS_login_sent when it
    // returns.
    loginServer.answer(kOpen);
    alerts.back().m_firstCallBack();  // retry
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_login_sent);
    ASSERT_TRUE(pumpUntil([&] { return login->m_loginState == LoginProxy::LS_server_active; }));
    // Seven failures make 7 + 2 = 9 forms; a failure that posted again by itself would raise the
    // count.
    EXPECT_EQ(loginServer.forms().size(), std::size(failures) + 2) << "the first login, each failure and the retry";
}

// The answer is accepted (rep_code 0) but active_server is 0, which leads to LS_maintenance and
// sends the loading screen no note. The table holds one text, so the title still appears as its
// bare key.
TEST_F(LoginHttp, MaintenanceShowsItsTimeAndOnlyExit) {
    Localization::getInstance()->replaceLocalizations({{"maintenanceleft.login", "Back in %d seconds"}});
    postLogin(R"({"rep_code":0,"oid":"u-7","key":"k-1","ip":"h","port":1,"active_server":0,"leftsecond":125})");
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_maintenance);
    EXPECT_TRUE(loadingNotes.empty());
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"Back in 125 seconds"});
    EXPECT_EQ(alerts[0].m_type, DataStruct::AlertData::AT_exit);
    EXPECT_EQ(alerts[0].m_title, "hint.login");
    EXPECT_FALSE(alerts[0].m_secondCallBack);
    Localization::getInstance()->replaceLocalizations({});
}

TEST_F(LoginHttp, AnAnswerAfterALogoutIsDropped) {
    loginServer.answer(kOpen);
    login->loginServer();
    login->quitGame();
    // Proves that the request was really posted; without it the test could pass with no answer to
    // drop. The frames after it give the answer time to arrive.
    ASSERT_TRUE(test::waitUntil([&] { return loginServer.forms().size() == 1; }));
    pumpFor(300ms);
    EXPECT_EQ(login->m_loginState, LoginProxy::LS_idle);
    EXPECT_TRUE(login->m_loginToken.empty());
}

}  // namespace
