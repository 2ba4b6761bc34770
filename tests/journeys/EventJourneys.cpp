// The event list, the weekly activity's screens and rankings, and the turret counter, with the answers they wait
// for; and the whole road against the local server.
#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "commerce/screens/ActivityLayer.h"
#include "commerce/screens/EventDefaultDetailLayer.h"
#include "commerce/screens/EventLayer.h"
#include "commerce/screens/EventRules.h"
#include "commerce/screens/EventWeekLayer.h"
#include "commerce/screens/EventWeekRankingsLayer.h"
#include "commerce/screens/EventWeekWarmLayer.h"
#include "commerce/state/ActivityProxy.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Clock.h"
#include "engine/render/ProgressSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "player/state/RoleProxy.h"
#include "server/Features.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

// These tests need no server: the helpers build the answers as messages and hand them to
// RoleProxy's handlers, while requests() records what the screens ask for. A test usually opens a
// screen, delivers an answer, lets frames run and then reads the texts and rows.
class EventScreens : public Journey {
protected:
    // The server's time in seconds. The event windows in these tests are set relative to it, so
    // they hold whenever the tests run.
    static std::int64_t now() { return TimerManager::getInstance()->getSeverTime(); }

    // The three times split an event's life: from announce to open its row counts down to the
    // opening, from open to over it counts down to the end, and outside announce to over it has no
    // row.
    static MsgProto::Activity ordinary(std::uint32_t id, std::int64_t announce, std::int64_t open, std::int64_t over) {
        MsgProto::Activity event;
        event.set_m_activity_id(id);
        event.set_m_pre_time(static_cast<std::uint64_t>(announce));
        event.set_m_open_time(static_cast<std::uint64_t>(open));
        event.set_m_over_time(static_cast<std::uint64_t>(over));
        return event;
    }
    // Delivers one activity answer. With stageEnd left at 0 it carries ordinary events alone;
    // otherwise it adds a weekly activity that opened an hour ago and runs for another day, whose
    // current stage ends at stageEnd, an absolute server time and not a duration.
    static void events(const std::vector<MsgProto::Activity>& list, std::int64_t stageEnd = 0,
                       std::uint32_t stage = 101) {
        MsgProto::MsgS2CAckActivityInfo answer;
        for (const auto& event : list) *answer.add_m_activity_info() = event;
        if (stageEnd != 0) {
            auto& weekly = *answer.add_m_weekly_activity();
            weekly.set_m_activity_id(1);
            weekly.set_m_pre_time(static_cast<std::uint64_t>(now() - 7200));
            weekly.set_m_open_time(static_cast<std::uint64_t>(now() - 3600));
            weekly.set_m_over_time(static_cast<std::uint64_t>(now() + 86400));
            // The order of these ids gives the stage's number: 101 is the first of two, which the
            // main screen shows as "1/2". A stage argument that is neither 101 nor 102 gives an
            // activity whose current stage is not in its own list.
            weekly.add_m_child_ids(101);
            weekly.add_m_child_ids(102);
            weekly.mutable_m_child()->set_m_child_id(stage);
            weekly.mutable_m_child()->set_m_fun_type(1);
            weekly.mutable_m_child()->mutable_m_time()->set_m_dsttime(static_cast<std::uint32_t>(stageEnd));
        }
        deliver(answer,
                [](auto body, auto length) { RoleProxy::getInstance()->handleMsgS2CAckActivityInfo(body, length); });
    }
    // Only the stage's points vary. The ranks, 4 for the stage and 7 in total, and the total score
    // stay fixed, so tests can compare against them; the points may be negative.
    static void ranks(int stagePoints) {
        MsgProto::MsgS2CAckWeeklyRank answer;
        answer.mutable_m_weeklyrank()->set_m_dayrank(4);
        answer.mutable_m_weeklyrank()->set_m_dayrank_score(stagePoints);
        answer.mutable_m_weeklyrank()->set_m_totalrank(7);
        answer.mutable_m_weeklyrank()->set_m_totalrank_score(820);
        deliver(answer,
                [](auto body, auto length) { RoleProxy::getInstance()->handleMsgS2CAckWeeklyRank(body, length); });
    }
    // Delivers past weeks oldest first, 604800 seconds (seven days) apart: two entries start at
    // 1717200000 and 1717804800. The screen has to turn this order round to show the newest first.
    // Each week has four players, of whom the first alone has a guild short name.
    static void history(int entries) {
        MsgProto::MsgS2CAckWeeklyHistory answer;
        for (int i = 0; i < entries; ++i) {
            auto& past = *answer.mutable_m_history_list()->add_m_rank();
            past.set_m_startitme(static_cast<std::uint32_t>(1717200000 + i * 604800));
            for (std::uint32_t rank = 1; rank <= 4; ++rank) {
                auto& player = *past.mutable_m_list()->add_m_lst_player();
                player.set_m_rid(10000 + rank);
                player.set_m_name("Commander " + std::to_string(rank));
                player.set_m_rank(rank);
                player.set_m_avatar(rank == 4 ? 999 : 2);
                if (rank == 1) player.set_m_guild_short_name("RAX");
            }
        }
        deliver(answer,
                [](auto body, auto length) { RoleProxy::getInstance()->handleMsgS2CAckWeeklyHistory(body, length); });
    }
    // Looks for the list inside the given screen, because several screens have a panel_list. The
    // screen must be open, and the reference is good only while it stays open.
    engine::ListView& list(const std::string& key) {
        return *dynamic_cast<engine::ListView*>(require(key)->findDescendant("panel_list"));
    }
    // A running total since the requests were last cleared, so tests compare it with the count
    // they expect so far and not with one.
    std::size_t asked() { return requests().sent<MsgProto::MsgC2SReqActivityInfo>().size(); }
    static std::string textIn(engine::Node* node, std::string_view name) {
        auto* text = node ? dynamic_cast<engine::Text*>(node->findDescendant(name)) : nullptr;
        return text ? text->getString() : std::string("<none>");
    }
};

TEST_F(EventScreens, TheListAsksOnceInTheSecondAfterAnEventOpensHoweverOftenItIsRebuilt) {
    open(EventLayer::getKey());
    advance(0.5s);
    ASSERT_EQ(asked(), 1u) << "the list asks when it opens";
    // Two seconds ahead, so that the row is first seen counting down to its opening. The request
    // is due at opens + 1.
    const std::int64_t opens = now() + 2;
    const auto running = ordinary(1, now() - 100, opens, now() + 5000);
    events({running});
    ASSERT_EQ(list(EventLayer::getKey()).getItemCount(), 1u);
    EXPECT_NE(textIn(list(EventLayer::getKey()).getItem(0), "word_timeleft").find("Opens in"), std::string::npos);
    // The list refreshes once a second, at whatever point of the second the frames have reached: frame by frame,
    // within five seconds, up to the refresh that asks.
    for (int frame = 0; frame < 300 && asked() == 1u; ++frame) frames(1);
    ASSERT_EQ(asked(), 2u) << "one second after the opening the list asks again";
    // The next two answers must arrive in this very second, since that is when a rebuilt list
    // could ask again. The check proves that the clock still stands there.
    ASSERT_EQ(now(), opens + 1);
    // Answers within that same second rebuild the list, which refreshes at once: no second request.
    events({running});
    events({running});
    // One request from opening the list and one from the second after the event's opening. Both
    // rebuilds refreshed within that second, so the list has to remember across a rebuild that it
    // has already asked.
    EXPECT_EQ(asked(), 2u);
    EXPECT_NE(textIn(list(EventLayer::getKey()).getItem(0), "word_timeleft").find("Ends in"), std::string::npos)
        << "the rebuild's refresh still counts down";
    advance(3s);
    EXPECT_EQ(asked(), 2u);
}

// The list refreshes once per second of frame time. When the clock runs on while no frame comes (a long load, a
// stalled machine), its next refresh finds the second after an opening or a stage's end gone by: it asks all the same,
// once.
TEST_F(EventScreens, ARefreshThatStepsOverTheSecondAfterAnOpeningOrAStageEndStillAsksOnce) {
    open(EventLayer::getKey());
    advance(0.5s);
    ASSERT_EQ(asked(), 1u);
    // The event opens one second from now and the clock then jumps by three, so no refresh ever
    // sees the second right after the opening.
    const auto running = ordinary(1, now() - 100, now() + 1, now() + 5000);
    events({running});
    // This moves the clock without running a frame. The 1.5 seconds of frames that follow are
    // longer than the refresh interval, so at least one refresh runs after the jump.
    engine::clock::advance(3);
    advance(1.5s);
    EXPECT_EQ(asked(), 2u) << "after the opening";
    advance(3s);
    EXPECT_EQ(asked(), 2u);

    // The ordinary event is sent again, but its opening has already been asked for. The third
    // request can therefore come from the stage's end alone.
    events({running}, now() + 1);
    engine::clock::advance(3);
    advance(1.5s);
    EXPECT_EQ(asked(), 3u) << "after the stage's end";
    advance(3s);
    EXPECT_EQ(asked(), 3u);
}

TEST_F(EventScreens, RowsOutOfTheirWindowGoOneASecondAndEventsWithoutARowAreLeftOut) {
    open(EventLayer::getKey());
    advance(0.5s);
    // At this moment the second event is over and the first is not announced until 50 seconds from
    // now, so neither may keep a row. The third is announced and not yet open, which is enough for
    // a row. Id 77 is within its window but has no row of its own.
    events({ordinary(1, now() + 50, now() + 100, now() + 500), ordinary(2, now() - 500, now() - 100, now() - 1),
            ordinary(2, now() - 10, now() + 10, now() + 500), ordinary(77, now() - 10, now() - 5, now() + 500)});
    auto& rows = list(EventLayer::getKey());
    // By open time: the over one (tag 0), the row-less one (1, left out), the announced one (2), the one not yet
    // announced (3). The build's refresh removed the first stale row; the other waits for the next second.
    ASSERT_EQ(rows.getItemCount(), 2u);
    // A tag is the event's place in the sorted list, not the row's number. It does not change when
    // other rows go, so the first row left here still carries 2.
    EXPECT_EQ(rows.getItem(0)->getTag(), 2);
    EXPECT_EQ(rows.getItem(1)->getTag(), 3);
    // Longer than one refresh interval, so the second stale row goes. The row tagged 2 stays, as
    // its window runs for 500 seconds.
    advance(1.2s);
    ASSERT_EQ(rows.getItemCount(), 1u);
    EXPECT_EQ(rows.getItem(0)->getTag(), 2);
}

TEST_F(EventScreens, ARowOpensItsEventOnlyWhenTheTouchStaysWithinSevenPoints) {
    open(EventLayer::getKey());
    advance(0.5s);
    // An ordinary event opens its description even before it opens.
    events({ordinary(1, now() - 10, now() + 100, now() + 500)});
    drag("panel_list>panel_item", {8, 0});
    advance(0.5s);
    EXPECT_FALSE(isShown(EventDefaultDetailLayer::getKey())) << "a move of 8 points is a drag";
    // The limit is inclusive: a move of exactly 7 points still counts as a tap, and 8 does not.
    drag("panel_list>panel_item", {7, 0});
    advance(0.5s);
    ASSERT_TRUE(isShown(EventDefaultDetailLayer::getKey()));
    // The delivered event carries an id and times but no title, so this text is found by the id.
    EXPECT_EQ(textOf("word_title"), "Login Bonus");
    tap("btn_exit");
    advance(0.5s);
    EXPECT_FALSE(isShown(EventDefaultDetailLayer::getKey()));

    // The description without an event id shows empty texts.
    open(EventDefaultDetailLayer::getKey());
    advance(0.5s);
    EXPECT_EQ(textOf("word_content"), "");
}

TEST_F(EventScreens, TheMainScreenFillsOnTheRankAnswerAndReplacesWhatAnEarlierAnswerBuilt) {
    // The stage ends in three seconds: late enough for the screen to open and fill while it runs,
    // and early enough to be over after the four seconds further down.
    events({}, now() + 3);
    open(EventWeekLayer::getKey(), Param::createParam(1));
    advance(0.5s);
    EXPECT_TRUE(requests().received<MsgProto::MsgC2SReqWeeklyRank>());
    EXPECT_EQ(textOf("word_states"), "1/2 Gather Resources");
    ranks(150);
    EXPECT_EQ(textOf("cur_point"), "150");
    EXPECT_EQ(textOf("total_rank"), "7");
    // The bar is found by its tag among the panel's children, not by a name as the other parts
    // are.
    auto* bar =
        dynamic_cast<engine::ProgressSprite*>(require("Panel_progress_timer")->getChildByTag(EventWeekLayer::kBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->getPercentage(), 41.67f, 0.01f);
    EXPECT_EQ(textIn(require("panel_reward_1"), "word_points"), "100");
    // With 150 points the first reward, at 100, is reached and lit, while the second is not.
    EXPECT_TRUE(require("panel_reward_1")->findDescendant("img_pintsbg_light")->isVisible());
    EXPECT_FALSE(require("panel_reward_2")->findDescendant("img_pintsbg_light")->isVisible());
    EXPECT_EQ(countShown("rule"), 1) << "the rule of function type 1";
    // The number of rewards is taken from the first answer, so the check after the second one
    // finds doubled rows without fixing how many there are.
    const int rewards = countShown("word_amount");
    ranks(-20);
    EXPECT_EQ(countShown("rule"), 1) << "a second answer replaces the rows";
    EXPECT_EQ(countShown("word_amount"), rewards);
    EXPECT_EQ(textOf("cur_point"), "-20");
    // Negative points are shown as they are, but the bar stops at empty. The pointer was taken
    // before the second answer, so this also relies on that answer moving the existing bar and not
    // building another.
    EXPECT_NEAR(bar->getPercentage(), 0, 0.01f);

    // The stage ends: the closed text in red, and closing the screen asks for the list again.
    advance(4s);
    EXPECT_EQ(textOf("word_time"), "This stage has ended");
    // Emptied so that the request found below must have been sent after this point, by closing the
    // screen.
    requests().clear();
    Utils::removePopupSelf(require(EventWeekLayer::getKey()));
    advance(0.5s);
    EXPECT_TRUE(requests().received<MsgProto::MsgC2SReqActivityInfo>());
}

TEST_F(EventScreens, WithoutItsStageTheMainScreenIgnoresTheRankAnswer) {
    // Stage 999 is not among the activity's stages 101 and 102, so the screen opens without a
    // stage to show.
    events({}, now() + 600, 999);
    open(EventWeekLayer::getKey(), Param::createParam(1));
    advance(0.5s);
    EXPECT_FALSE(requests().received<MsgProto::MsgC2SReqWeeklyRank>());
    // The text is read before the answer arrives, so the comparison holds whatever the layout puts
    // there.
    const std::string laidOut = textOf("cur_point");
    ranks(150);
    EXPECT_EQ(textOf("cur_point"), laidOut);
    EXPECT_EQ(countShown("rule"), 0);
}

TEST_F(EventScreens, TheRankingsListRangesOrPastRankingsNewestFirst) {
    // The parameter chooses the list: 1 opens a list of rewards by rank range, 0 the rankings of
    // past weeks, and without one the screen has nothing to show.
    open(EventWeekRankingsLayer::getKey(), Param::createParam(1));
    advance(0.5s);
    auto& ranges = list(EventWeekRankingsLayer::getKey());
    ASSERT_EQ(ranges.getItemCount(), 3u);
    EXPECT_EQ(textIn(ranges.getItem(0), "reward_rank"), "Rank 1");
    EXPECT_EQ(textIn(ranges.getItem(1), "reward_rank"), "Ranks 2 to 3");
    const auto backOf = [&](std::size_t row) {
        auto* image = dynamic_cast<engine::ImageView*>(ranges.getItem(row)->findDescendant("Image"));
        return image ? image->getImageName() : std::string();
    };
    EXPECT_EQ(backOf(1), "activity/img_event_top_pos_bg.png") << "ranges from the first three keep the layout's";
    EXPECT_EQ(backOf(2), "activity/img_event_for_pos_bg.png") << "a range from rank 4";
    // A row's title stands in the middle of its bar, the range's as the dates of past weeks below.
    const auto middleOf = [](engine::Node* row, const char* name) {
        engine::Node* node = row->findDescendant(name);
        if (!node) return -1.0f;
        const float height = node->getContentSize().height;
        // A node's position is that of its anchor, so the middle lies (0.5 - anchor) heights away.
        // At y 20 with height 40, an anchor of 0 gives 40 and an anchor of 1 gives 0. This lets
        // nodes with different anchors in the same parent be compared.
        return node->getPosition().y + (0.5f - node->getAnchorPoint().y) * height;
    };
    EXPECT_FLOAT_EQ(middleOf(ranges.getItem(0), "reward_rank"), middleOf(ranges.getItem(0), "Image_7"));
    history(2);
    EXPECT_EQ(ranges.getItemCount(), 3u) << "the reward lists ignore the history";
    back();
    advance(0.5s);

    // Without a kind the list stays empty and nothing is asked.
    open(EventWeekRankingsLayer::getKey());
    advance(0.5s);
    EXPECT_EQ(list(EventWeekRankingsLayer::getKey()).getItemCount(), 0u);
    EXPECT_FALSE(requests().received<MsgProto::MsgC2SReqWeeklyHistory>());
    history(2);
    // An answer that arrives without having been asked for must not fill the list either.
    EXPECT_EQ(list(EventWeekRankingsLayer::getKey()).getItemCount(), 0u);
    Utils::removePopupSelf(require(EventWeekRankingsLayer::getKey()));
    advance(0.5s);

    open(EventWeekRankingsLayer::getKey(), Param::createParam(0));
    advance(0.5s);
    EXPECT_TRUE(requests().received<MsgProto::MsgC2SReqWeeklyHistory>());
    history(2);
    auto& past = list(EventWeekRankingsLayer::getKey());
    ASSERT_EQ(past.getItemCount(), 2u);
    // The later of the two weeks was delivered second and has to stand in the first row.
    EXPECT_EQ(textIn(past.getItem(0), "reward_rank"), Utils::getDateTime_Y_M_D(1717200000 + 604800));
    EXPECT_FLOAT_EQ(middleOf(past.getItem(0), "reward_rank"), middleOf(past.getItem(0), "Image_9"));
    // Players are stacked from the last up: the first of the answer is the row added last, on top.
    engine::Node* top = nullptr;
    // The loop keeps the last visible match, which is the row added last. Hidden panels of the
    // same name are passed over.
    for (const auto& child : past.getItem(0)->getChildren()) {
        if (child->getName() == "panel_item" && child->isVisible()) top = child;
    }
    EXPECT_EQ(textIn(top, "word_name"), "(RAX)Commander 1") << "the first player on top";
    // The top player's head opens the commander's card with the role id.
    ASSERT_NE(top, nullptr);
    engine::Node* head = top->findDescendant("panel_icon");
    ASSERT_NE(head, nullptr);
    // The head's tag is the player's role id, here 10000 plus rank 1.
    EXPECT_EQ(head->getTag(), 10001);
    // Each player's row has a panel_icon, so the name alone would not tell them apart. A name of
    // its own lets tap reach this one.
    head->setName("top_head");
    tap("top_head");
    advance(0.5s);
    EXPECT_TRUE(isShown("csd/PlayerCheckLayer.csb"));
    Utils::removePopupSelf(require("csd/PlayerCheckLayer.csb"));
    advance(0.5s);

    history(2);
    // The rows were built anew, so top and head, taken from the earlier ones, must not be used
    // from here on.
    EXPECT_EQ(past.getItemCount(), 2u) << "a second answer replaces the rankings";
}

TEST_F(EventScreens, TheTurretCounterShowsEachCountWhileInTheScene) {
    // The counter is made and initialised by hand and put straight into the scene, so the test
    // decides when it goes.
    engine::Ref<ActivityLayer> counter = engine::make<ActivityLayer>();
    ASSERT_TRUE(counter->initLayer());
    director().getRunningScene()->addChild(counter);
    MsgProto::MsgS2CNotifyTurret notice;
    notice.set_m_turret(7);
    deliver(notice,
            [](auto body, auto length) { ActivityProxy::getInstance()->handleMsgS2CNotifyTurret(body, length); });
    EXPECT_EQ(textOf("word_ammo_amount"), "7");
    // Leaving the scene and then dropping the test's own reference lets the counter go before the
    // second notice. ActivityProxy must take that notice with no counter in the scene and still
    // keep the new count, 9.
    counter->removeFromParent();
    counter = nullptr;
    notice.set_m_turret(9);
    deliver(notice,
            [](auto body, auto length) { ActivityProxy::getInstance()->handleMsgS2CNotifyTurret(body, length); });
    EXPECT_EQ(ActivityProxy::getInstance()->getAmmunition(), 9);
}

// Here the answers come from the local server in reply to real requests, so each step has to let
// enough time pass for the reply. The helpers act on the screens as they stand, and the screen
// concerned must be open.
class EventsOnServer : public Journey {
protected:
    // Taps the list row of the first event that matches.
    template <typename Match>
    bool tapRow(Match match) {
        auto* screen = dynamic_cast<EventLayer*>(require(EventLayer::getKey()));
        auto* rows = dynamic_cast<engine::ListView*>(screen->findDescendant("panel_list"));
        for (const auto& row : rows->getItems()) {
            // The row's tag is an index into RoleProxy's events, so the list on screen must have
            // been built from the current answer.
            const auto& event = RoleProxy::getInstance()->m_events[static_cast<std::size_t>(row->getTag())];
            if (!match(event)) continue;
            // The touch goes straight to the screen's handler, so the row need not be scrolled
            // into view. It ends where it began, which makes it a tap and not a drag.
            screen->onTouch(row, engine::TouchEventType::began);
            screen->onTouch(row, engine::TouchEventType::ended);
            advance(1s);
            return true;
        }
        // No event matched and nothing was touched, so callers assert on the result before they
        // look for the opened screen.
        return false;
    }
    void close(const std::string& key) {
        Utils::removePopupSelf(require(key));
        advance(0.5s);
    }
    // The scoring rules the main screen shows, from top to bottom.
    std::vector<std::string> rulesShown() {
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& row : require("point_rule_content")->getChildren()) {
            auto* rule = dynamic_cast<engine::Text*>(row->findDescendant("rule"));
            // Heights grow upwards, so the sign is turned to make an ascending sort run from top
            // to bottom: rows at 200 and 120 become -200 and -120, and the upper one comes first.
            // Hidden rows are skipped.
            if (row->isVisible() && rule) rows.emplace_back(-row->getPosition().y, rule->getString());
        }
        std::ranges::sort(rows);
        std::vector<std::string> texts;
        for (const auto& [y, text] : rows) texts.push_back(text);
        return texts;
    }
    std::size_t rankingRows() {
        auto* rows =
            dynamic_cast<engine::ListView*>(require(EventWeekRankingsLayer::getKey())->findDescendant("panel_list"));
        return rows->getItemCount();
    }
};

TEST_F(EventsOnServer, TheRingMenuOpensTheListAndEveryEventItsScreen) {
    ASSERT_TRUE(enterGameOnServer());
    // The ring menu is created and placed in the scene by hand, so the test can reach its event
    // button without going through the home screen.
    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(ArchitectureKeyHUD::getKey());
    auto* ring = dynamic_cast<ArchitectureKeyHUD*>(layer.get());
    ASSERT_NE(ring, nullptr);
    ring->setName(ArchitectureKeyHUD::getKey());
    ring->setPosition({320, 420});
    director().getRunningScene()->addChild(ring);
    ring->showArchitectureKeyHUD(501, nullptr, true);
    advance(1s);
    ASSERT_EQ(ring->getFunTypes().front(), ArchitectureKeyHUD::AFT_EVENT);
    // The event button: the touch panel tagged with its action.
    engine::Node* eventButton = nullptr;
    for (const auto& button : ring->findDescendant("panel_root")->getChildren()) {
        engine::Node* touch = button->findDescendant("panel_touch");
        if (touch && touch->getTag() == ArchitectureKeyHUD::AFT_EVENT) eventButton = touch;
    }
    ASSERT_NE(eventButton, nullptr);
    // Each button's touch panel has the same name, so the one found by its action gets a name that
    // tap can find.
    eventButton->setName("event_touch");
    tap("event_touch");
    advance(1s);
    ASSERT_TRUE(isShown(EventLayer::getKey()));
    EXPECT_FALSE(server().received<MsgProto::MsgC2SReqActivityInfo>().empty());
    auto* rows = dynamic_cast<engine::ListView*>(require(EventLayer::getKey())->findDescendant("panel_list"));
    ASSERT_EQ(rows->getItemCount(), 4u);

    using Event = DataStruct::EventData;
    ASSERT_TRUE(tapRow([](const Event& e) { return e.m_eventType == Event::ET_activity; }));
    EXPECT_TRUE(isShown(EventDefaultDetailLayer::getKey()));
    close(EventDefaultDetailLayer::getKey());

    // The announced activity: its preview, whose history button lists the two past weeks.
    ASSERT_TRUE(tapRow([](const Event& e) { return e.m_eventType == Event::ET_weekly && e.m_child.m_childId == 0; }));
    // A weekly activity with child id 0 has no stage running, and its row leads to the preview
    // instead of the main screen.
    ASSERT_TRUE(isShown(EventWeekWarmLayer::getKey()));
    EXPECT_NE(textOf("word_time").find("Opens in"), std::string::npos);
    tap("btn_rranking_history");
    advance(1s);
    EXPECT_FALSE(server().received<MsgProto::MsgC2SReqWeeklyHistory>().empty());
    EXPECT_EQ(rankingRows(), 2u);
    close(EventWeekRankingsLayer::getKey());
    close(EventWeekWarmLayer::getKey());

    // The running one: its main screen, filled by the server's ranks, and both reward lists.
    ASSERT_TRUE(tapRow([](const Event& e) { return e.m_eventType == Event::ET_weekly && e.m_child.m_childId != 0; }));
    ASSERT_TRUE(isShown(EventWeekLayer::getKey()));
    EXPECT_EQ(textOf("cur_point"), "150");
    EXPECT_EQ(textOf("word_states"), "1/2 Gather Resources");
    EXPECT_EQ(rulesShown(), std::vector<std::string>{"1 point per 1,000 resources gathered"});
    // The reward buttons sit at the foot of the scrolled detail: pressed as their click does.
    auto* week = dynamic_cast<EventWeekLayer*>(require(EventWeekLayer::getKey()));
    week->onClick(dynamic_cast<engine::Widget*>(week->findDescendant("btn_rewards_current")));
    advance(1s);
    // The stage's rewards have three rank ranges and the total's, below, have two, so the counts
    // show that each button opens its own list.
    EXPECT_EQ(rankingRows(), 3u);
    close(EventWeekRankingsLayer::getKey());
    week->onClick(dynamic_cast<engine::Widget*>(week->findDescendant("btn_rewards_total")));
    advance(1s);
    EXPECT_EQ(rankingRows(), 2u);
    close(EventWeekRankingsLayer::getKey());

    // The first stage ends: the main screen reads closed, and closing it asks for the list, now in stage two.
    advance(std::chrono::seconds(sample::kFirstStageSeconds));
    EXPECT_EQ(textOf("word_time"), "This stage has ended");
    // Opening the list has already sent requests, so the count is taken just before closing and
    // must grow after it.
    const auto asked = server().received<MsgProto::MsgC2SReqActivityInfo>().size();
    close(EventWeekLayer::getKey());
    advance(1s);
    EXPECT_GT(server().received<MsgProto::MsgC2SReqActivityInfo>().size(), asked);
    // Read from the client's own list after the new answer: the activity keeps its id, and only
    // its current stage has moved on.
    const auto running = EventRules::findEvent(sample::kRunningWeeklyId, Event::ET_weekly);
    ASSERT_TRUE(running.has_value());
    EXPECT_EQ(running->m_child.m_childId, sample::kSecondStage);

    // The second stage trains soldiers, and its rules score the training.
    ASSERT_TRUE(tapRow([](const Event& e) { return e.m_eventType == Event::ET_weekly && e.m_child.m_childId != 0; }));
    ASSERT_TRUE(isShown(EventWeekLayer::getKey()));
    // The row was matched by the same condition as in the first stage, so the new number and rules
    // come from the stage the server now reports.
    EXPECT_EQ(textOf("word_states"), "2/2 Train Soldiers");
    EXPECT_EQ(rulesShown(), std::vector<std::string>{"2 points per soldier trained"});
}

}  // namespace
