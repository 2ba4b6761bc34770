// The account screens played through the real touch path: the developer login with channel id 0, the opening
// show opened by its key, the sound switches across a restart, and binding and unbinding an outside account.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Protocol/MsgDefine.pb.h"

#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/screens/OpeningShowLayer.h"
#include "account/screens/SystemAccountLayer.h"
#include "account/screens/SystemLayer.h"
#include "account/screens/SystemSettingLayer.h"
#include "account/state/DeveloperServers.h"
#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/util/SoundPath.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/NetworkManager.h"
#include "player/state/RoleProxy.h"
#include "support/AccountJourney.h"

using namespace std::chrono_literals;

namespace account_test {
namespace {

// The keys serve both ways: transfer() and open() bring a screen up by its key, and isShown() and
// find() look for it under the same one.
const std::string kLoginKey(LoginLayer::getKey());
const std::string kShowKey(OpeningShowLayer::getKey());
const std::string kSystemKey(SystemLayer::getKey());
const std::string kSettingKey(SystemSettingLayer::getKey());
const std::string kAccountKey(SystemAccountLayer::getKey());

// Expected texts are looked up in the same table the screens use, so a changed wording does not
// break a journey.
std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// A server clock of a day of play, so that the world time and the dates read as a player sees them.
constexpr std::uint64_t kPlayedClock = 1773480600;

// Shared set-up for the account journeys. The proxies and managers are singletons that outlive a
// test, so whatever a journey writes into them has to be set at the start or taken back at the
// end.
class Accounts : public AccountJourney {
protected:
    void SetUp() override {
        AccountJourney::SetUp();
        // The server time is given together with the local tick at which it holds, so the two
        // values have to be taken at the same moment.
        TimerManager::getInstance()->setSeverTime(kPlayedClock,
                                                  static_cast<std::uint64_t>(TimerManager::getTickCount()));
    }
    void TearDown() override {
        // The connection is closed and the login state emptied before the base class tears down. A
        // token or a bound account left over would make the next journey start as if it had logged
        // in already.
        NetworkManager::getInstance()->close();
        auto login = LoginProxy::getInstance();
        login->m_boundAccounts.clear();
        login->m_loginToken.clear();
        AccountJourney::TearDown();
    }
    static engine::Settings& settings() { return engine::Settings::shared(); }
    // The tap gives the field the focus, and the words go to whichever field has it. They are
    // added to the text already there: "dev" followed by "1" makes "dev1".
    void typeInto(std::string_view field, std::string_view words) {
        tap(field);
        type(words);
    }
    // Writes the player straight into the role state, without a login. The role id matters beyond
    // the display, as the opening show remembers by role what has been seen.
    void playAs(std::uint32_t roleId) {
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        role.m_roleId = roleId;
        role.m_name = "Commander Vega";
        role.m_level = 12;
        role.m_photoId = 2;
        role.m_gold = 2680;
        // A base of some levels' play.
        auto& base = role.m_castle.m_builds[RoleProxy::kMainBaseType];
        // The type is stored twice, as the key of the map and in the entry itself, and both have
        // to agree.
        base.m_type = RoleProxy::kMainBaseType;
        base.m_level = 10;
        base.m_state = DataStruct::BuildInfo::S_operate;
    }
};

TEST_F(Accounts, TheDeveloperLoginWithChannelIdZeroWritesTheServerAndTokenAndSkipsToTheUpdate) {
    ChannelManager::setChannelIdOverride(0u);
    const auto servers = DeveloperServers::builtIn();
    // The journey picks the server at index 4 below, so at least five are needed.
    ASSERT_GE(servers.size(), 5u);
    transfer(kLoginKey);
    // A first start preselects and stores the first server.
    EXPECT_EQ(textOf(LoginLayer::kSelectedServer), servers[0].m_address);
    EXPECT_EQ(settings().getString(LoginLayer::kAddressKey), servers[0].m_address);
    EXPECT_EQ(settings().getInt(LoginLayer::kPortKey), servers[0].m_domainPort);

    tap(LoginLayer::kOpenListButton);
    auto* list = dynamic_cast<engine::ListView*>(require(LoginLayer::kServerList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), servers.size());
    // The rows are found by name when tapped, so the wanted one gets a name of its own. The list
    // has one row per server in the same order, so row 4 stands for servers[4].
    list->getItem(4)->setName("fifth_server");
    tap("fifth_server");
    EXPECT_FALSE(isShown(LoginLayer::kServerList));
    EXPECT_EQ(settings().getString(LoginLayer::kAddressKey), servers[4].m_address);
    EXPECT_EQ(settings().getInt(LoginLayer::kPortKey), servers[4].m_domainPort);

    // Three characters are not enough.
    typeInto(LoginLayer::kAccountField, "dev");
    // The password typed here stays in its field after the refused attempt, so just the account
    // has to be completed for the second one.
    typeInto(LoginLayer::kPasswordField, "s3cret");
    tap(LoginLayer::kLoginButton);
    // The refusal shows in two ways: the login screen stays, and no token has been made from the
    // short account.
    EXPECT_TRUE(isShown(kLoginKey));
    EXPECT_TRUE(LoginProxy::getInstance()->m_loginToken.empty());

    // Adds the fourth character to the "dev" still in the field, which is enough for the login to
    // go through.
    typeInto(LoginLayer::kAccountField, "1");
    tap(LoginLayer::kLoginButton);
    ASSERT_TRUE(isShown(std::string(LoadingLayer::getKey())));
    auto login = LoginProxy::getInstance();
    // The token is the account directly followed by the password: "dev1" and "s3cret".
    EXPECT_EQ(login->m_loginToken, "dev1s3cret");
    EXPECT_EQ(login->m_serverHost, servers[4].m_address);
    EXPECT_EQ(login->m_serverPort, servers[4].m_domainPort);
    auto* loading = dynamic_cast<LoadingLayer*>(find(LoadingLayer::getKey()));
    ASSERT_NE(loading, nullptr);
    // With channel id 0 the loading screen already stands at the update step, with 80% on its bar.
    EXPECT_EQ(loading->getLoadingState(), LoadingLayer::LST_hot_update);
    EXPECT_EQ(textOf(LoadingLayer::kPercentText), "80%");

    // The account is remembered in the settings, the password only in the protected storage.
    EXPECT_EQ(settings().getString(LoginLayer::kUserNameKey), "dev1");
    EXPECT_FALSE(settings().contains(LoginLayer::kPasswordKey));
    EXPECT_EQ(host->secrets[std::string(LoginLayer::kPasswordKey)], "s3cret");
    // Reads the file on disk as plain text and not through the store, so the password would be
    // noticed under whatever key it had been written.
    const std::string file = engine::FileUtils::shared().getStringFromFile(dataFolder() + "settings.txt").value_or("");
    EXPECT_EQ(file.find("s3cret"), std::string::npos);

    // The next start offers both again, the password masked.
    transfer(kLoginKey);
    EXPECT_EQ(textOf(LoginLayer::kAccountField), "dev1");
    auto* password = dynamic_cast<engine::TextField*>(find(LoginLayer::kPasswordField));
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isPasswordEnabled());
    EXPECT_EQ(password->getString(), "s3cret");
}

TEST_F(Accounts, APasswordKeptInTheClearByAnOlderInstallMovesOutOfTheSettings) {
    ChannelManager::setChannelIdOverride(0u);
    // Plants the password in the settings, where the older install kept it, before the login
    // screen reads it.
    settings().setString(LoginLayer::kPasswordKey, "old-secret");
    transfer(kLoginKey);
    EXPECT_EQ(dynamic_cast<engine::TextField*>(find(LoginLayer::kPasswordField))->getString(), "old-secret");
    EXPECT_FALSE(settings().contains(LoginLayer::kPasswordKey));
    EXPECT_EQ(host->secrets[std::string(LoginLayer::kPasswordKey)], "old-secret");

    // Where no protected storage answers, the password is not remembered at all.
    settings().setString(LoginLayer::kPasswordKey, "older-secret");
    {
        // Installing no host hands back the one in place. It is held here, so that it lives on
        // while the calls below find no protected storage.
        std::unique_ptr<PlatformHost> saved = PlatformHost::install(nullptr);
        // The first call still returns the old password but removes it from the settings. With
        // nowhere else to keep it, the second call returns an empty text.
        EXPECT_EQ(LoginLayer::rememberedPassword(), "older-secret");
        EXPECT_FALSE(settings().contains(LoginLayer::kPasswordKey));
        EXPECT_EQ(LoginLayer::rememberedPassword(), "");
        // The host has to go back before the scope ends, otherwise saved would destroy it and the
        // rest of the test would run without one.
        PlatformHost::install(std::move(saved));
    }
}

TEST_F(Accounts, TheOpeningShowOpensByItsKeyPlaysOncePerRoleAndATapSkipsAPage) {
    // The role is set before the show opens, because the pages already seen are remembered for a
    // role.
    playAs(501);
    // The castle has to be in place beforehand, since the show switches to it after its last page.
    standIn(std::string(Res::path_CastleLayer));
    transfer(kShowKey);
    auto* show = dynamic_cast<OpeningShowLayer*>(find(kShowKey));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getShowIndex(), 0);
    EXPECT_TRUE(show->isPlaying());
    savePicture("OpeningShow_first.png");

    // The first page ends by itself; the second is skipped by a tap and the third starts at once.
    ASSERT_TRUE(runUntil([&] { return show->getShowIndex() == 1 && show->isPlaying(); }));
    // A page that ended by itself is recorded as seen by then, before the whole show is over.
    EXPECT_TRUE(settings().getBool(OpeningShowLayer::shownKey(0)));
    tap(OpeningShowLayer::kTouchLayerName);
    // Checked without any time passing: the tap alone moves on to the next page, and the skipped
    // one counts as seen just like the one that played out.
    EXPECT_EQ(show->getShowIndex(), 2);
    EXPECT_TRUE(settings().getBool(OpeningShowLayer::shownKey(1)));
    ASSERT_TRUE(runUntil([&] { return isShown(Res::path_CastleLayer); }));
    EXPECT_TRUE(OpeningShowLayer::hasPlayedAllOpeningShow());

    // Seen by this role: nothing again, and no scene switch.
    transfer(kShowKey);
    // The transfer has built a new screen, so the old pointer must not be used any more and the
    // show is looked up again.
    show = dynamic_cast<OpeningShowLayer*>(find(kShowKey));
    ASSERT_NE(show, nullptr);
    // An index equal to the number of pages means that there is none left to play.
    EXPECT_EQ(show->getShowIndex(), OpeningShowLayer::kShowCount);
    // Time is given for a switch to the castle that must not come.
    advance(3s);
    EXPECT_TRUE(isShown(kShowKey));

    // Another role sees it anew.
    playAs(502);
    // Starts at -1, so that the 0 below must have been written by the call: it is the first page
    // this role has not seen.
    int index = -1;
    EXPECT_FALSE(OpeningShowLayer::getPlayedALLOpeningShow(index));
    EXPECT_EQ(index, 0);
    // Nothing but the question above has run for role 502, so asking is itself what moves the
    // stored record over to the new role.
    EXPECT_EQ(settings().getString(OpeningShowLayer::kUserKey), "502");
}

TEST_F(Accounts, TheSoundSwitchesSurviveARestart) {
    open(kSystemKey);
    advance(0.5s);
    tap("panel_sound_setting>btn_button");
    advance(0.5s);
    // Looks the box up anew on each call. Both panels have a child named approval_state, so the
    // path has to start with the panel.
    auto box = [&](const char* panel) {
        return dynamic_cast<engine::CheckBox*>(find(std::string(panel) + ">approval_state"));
    };
    ASSERT_NE(box("panel_music"), nullptr);
    // A fresh installation has both on.
    EXPECT_TRUE(box("panel_music")->isSelected());
    EXPECT_TRUE(box("panel_sfx")->isSelected());

    tap("panel_music>approval_state");
    tap("panel_sfx>approval_state");
    EXPECT_FALSE(box("panel_music")->isSelected());
    EXPECT_FALSE(box("panel_sfx")->isSelected());
    EXPECT_FALSE(SoundManager::getInstance()->getSoundSwitch());

    // A restart: the store read again from its file, and a sound manager over it.
    engine::Settings again(dataFolder() + "settings.txt");
    // The warning is announced before the second engine is made, because making it is what raises
    // the warning.
    expectWarning("a second audio engine plays nothing");
    engine::AudioEngine audio;
    // This manager reads from the store loaded from the file, not from the one in memory. Switches
    // changed without being saved would still be on here.
    const SoundManager restarted(again, audio);
    EXPECT_FALSE(restarted.getSoundSwitch());
    EXPECT_FALSE(restarted.getEffectSwitch());

    // On again: the home music starts whatever the scene.
    SoundManager::getInstance()->loadData();
    tap("panel_music>approval_state");
    EXPECT_TRUE(box("panel_music")->isSelected());
    ASSERT_NE(SoundManager::getInstance()->getCurrentMusic(), nullptr);
    EXPECT_EQ(SoundManager::getInstance()->getCurrentMusic()->m_key, SystemSettingLayer::kHomeMusic);
    // Again a store read fresh from the file. The switch is kept there as the text "on".
    EXPECT_TRUE(engine::Settings(dataFolder() + "settings.txt").getString(SoundManager::kMusicSwitchKey) == "on");
}

// The effect switch's click sounds before the switch turns over: heard as effects go off, not as they come on.
TEST_F(Accounts, TheEffectSwitchClicksAsItTurnsEffectsOffAndNotAsItTurnsThemOn) {
    auto sound = SoundManager::getInstance();
    // The sounds have to be loaded first, or the click would not be found by its key below.
    sound->loadData();
    // The manager is shared and another journey may have turned the effects off, so the starting
    // state is set by hand.
    sound->setEffectSwitch(true);
    open(kSystemKey);
    advance(0.5s);
    tap("panel_sound_setting>btn_button");
    advance(0.5s);
    const SoundItem* click = sound->getSoundByKey(SoundManager::kClickSound);
    ASSERT_NE(click, nullptr);
    // Each sound started takes the next id, so a probe started straight on the engine counts what played between.
    const auto probe = [&] { return sound->getAudioEngine().playEffect(Utils::getSoundFullPath(*click)); };

    // The probe goes past the manager and its switch, so it gets an id while effects are off too.
    // If this one gets 10, the click takes 11 and the next probe 12, which is before + 2. Turning
    // effects on again starts no click, so the probe after that gets 13, off + 1.
    const engine::AudioId before = probe();
    tap("panel_sfx>approval_state");
    ASSERT_FALSE(sound->getEffectSwitch());
    const engine::AudioId off = probe();
    EXPECT_EQ(off, before + 2) << "no click as effects went off";
    tap("panel_sfx>approval_state");
    ASSERT_TRUE(sound->getEffectSwitch());
    EXPECT_EQ(probe(), off + 1) << "a click as effects came on";
}

TEST_F(Accounts, TheSocialEntryHandsTheGamesPageToTheBrowser) {
    open(kSystemKey);
    advance(0.5s);
    tap("panel_facebook>btn_button");
    // The whole list is compared, so a second page or the same page opened twice would fail as
    // well.
    const std::vector<std::string> page{std::string(SystemLayer::socialPageUrl())};
    // The browser is started outside the game's frames, so the journey waits for the page to
    // arrive instead of advancing the clock.
    EXPECT_TRUE(LocalServer::waitUntil([&] { return openedUrls() == page; }))
        << "opened: " << testing::PrintToString(openedUrls());
    EXPECT_TRUE(isShown(kSystemKey));
}

TEST_F(Accounts, WithoutABrowserTheSocialEntrySaysWhichPageItWouldOpen) {
    playAs(77);
    open(kSystemKey);
    advance(0.5s);
    // No opener on the way: the search finds none to start.
    const char* path = std::getenv("PATH");
    // The value is copied, because the text returned by getenv may change or vanish with the
    // setenv that follows.
    const std::string kept = path ? path : "";
    ::setenv("PATH", dataFolder().c_str(), 1);
    // PATH points to the data folder for this one tap and is put back straight after it, before
    // any check can leave the test.
    tap("panel_facebook>btn_button");
    ::setenv("PATH", kept.c_str(), 1);
    const std::string page(SystemLayer::socialPageUrl());
    ASSERT_TRUE(isShown("csd/PromptLayer.csb"));
    EXPECT_EQ(textOf("csd/PromptLayer.csb>text_prompt"),
              Localization::getInstance()->getLocalization("noBrowser.system", "s", page));
    // The comparison above would also hold if the page were missing from both texts. This check
    // makes sure that the player can really read it.
    EXPECT_THAT(textOf("csd/PromptLayer.csb>text_prompt"), testing::HasSubstr(page));
    advance(0.5s);
    savePicture("journey-community-without-browser.png");
    // Showing the page's address in the prompt must not count as opening it.
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_TRUE(isShown(kSystemKey));
}

TEST_F(Accounts, AnOutsideAccountIsBoundAndUnbound) {
    playAs(77);
    open(kSystemKey);
    advance(0.5s);
    tap("panel_account>btn_button");
    advance(0.5s);
    ASSERT_TRUE(isShown(kAccountKey));
    EXPECT_EQ(textOf("panel_playerinfo>word_name"), "Commander Vega");
    // The build's channel offers Facebook and Google, with blank rows below.
    EXPECT_EQ(countShown("panel_item"), 2);
    EXPECT_EQ(textOf("word_bindstatus"), text("bindAccount.SystemAccountLayer"));
    savePicture("SystemAccountLayer_player.png");

    auto* list = dynamic_cast<engine::ListView*>(require(SystemAccountLayer::kAccountList));
    ASSERT_NE(list, nullptr);
    engine::Widget* facebook = list->getItem(0);
    // Makes sure that the first row really is the Facebook one before the rest of the journey
    // relies on it.
    ASSERT_EQ(facebook->getTag(), ChannelManager::TAT_facebook);
    // The rows share the same child names, so this one is named to let the paths below reach its
    // own button and text.
    facebook->setName("row_facebook");
    tap("row_facebook>btn_bind");
    frames(2);
    EXPECT_THAT(host->calls, testing::Contains("bind 1"));
    // The row's text changes from the bindAccount entry to the unbindAccount one once the account
    // is bound, and goes back after the unbinding below.
    EXPECT_EQ(textOf("row_facebook>word_bindstatus"), text("unbindAccount.SystemAccountLayer"));
    EXPECT_EQ(LoginProxy::getInstance()->m_boundAccounts.count(ChannelManager::TAT_facebook), 1u);
    // Binding has three effects, each checked here: the call to the platform host, the entry in
    // the login state and the request to the server.
    EXPECT_TRUE(requests().received<MsgProto::MsgC2SReqBindAccount>());

    advance(2s);  // the success prompt closes itself
    // The same button does something else now: for a bound account it first asks for confirmation,
    // and nothing is unbound before the confirm button is tapped.
    tap("row_facebook>btn_bind");
    advance(0.5s);
    EXPECT_EQ(textOf("word_content"), text("isconfirmunbindaccount.SystemAccountLayer"));
    tap("btn_confirm");
    frames(2);
    EXPECT_THAT(host->calls, testing::Contains("unbind 1"));
    EXPECT_EQ(textOf("row_facebook>word_bindstatus"), text("bindAccount.SystemAccountLayer"));
    EXPECT_EQ(LoginProxy::getInstance()->m_boundAccounts.count(ChannelManager::TAT_facebook), 0u);
    // The unbinding has to reach the server too, as a message of its own, besides the host call
    // and the removal of the local entry.
    EXPECT_TRUE(requests().received<MsgProto::MsgC2SReqUnBindAccount>());
}

}  // namespace
}  // namespace account_test
