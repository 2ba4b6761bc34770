// The scout popup (its target, travel time, the last report's age, the block after a failed scout and what its
// buttons send and open), the boss marker's life bar and animation, and the king castle's popup.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "world/SignScreensFixture.h"

namespace {

using Scout = InvestigatePopupLayer;

// Drives the scout popup, the boss marker and the king castle's popup through their widgets and
// checks what a player would see or send. The scout tests fill the map model with a window answer
// first and open the popup afterwards, because it takes its target from that model. Their fixture
// also records each layer push and notes how many timer callbacks exist before a popup opens, so
// later counts can be compared. The boss tests create the marker directly and feed it boss data
// and table rows. Time moves on when a test advances it.
class ScoutPopup : public SignScreensFixture {
protected:
    void SetUp() override {
        // The base set-up clears the timers and the table rows, so the callback count and the
        // speed row have to come after it.
        SignScreensFixture::SetUp();
        // The proxies that count down by the second are listening already.
        otherTimerListeners = TimerManager::getInstance()->callBackCount();
        // The speed is in tiles an hour. Id 2 keeps this row apart from the base's Sign_Time row,
        // which has id 1.
        addInitial(2, "Spyspeed", 60);
        // Messages of other types on the channel are passed over; each push is copied, so tests
        // can inspect it after the popup has closed.
        pushes = EventManager::getInstance()->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) pushed.push_back(*push);
        });
    }
    void TearDown() override {
        // The listener writes into this fixture, so its subscription is replaced by an empty one
        // before the base takes the rest down.
        pushes = engine::Subscription();
        SignScreensFixture::TearDown();
    }

    // The popup over the tile, opened as the tile menu opens it.
    Scout* open(engine::Vec2 tile) {
        Utils::createPopup(Scout::getKey(), "", Param::createParam(tile).get(), false, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        // The popup is looked up among the open ones afterwards. Null means that none opened,
        // which is why callers assert on it first.
        const auto open = popupsOf<Scout>();
        return open.empty() ? nullptr : open.back();
    }
    // A city at (x, y) of another player, with what the test adds to it.
    MsgProto::WorldCity* cityAt(MsgProto::MsgS2CAckDstView& answer, std::uint32_t x, std::uint32_t y) {
        auto* city = answer.add_m_citys();
        // Size 2 makes a city at (6, 8) cover the tiles up to (7, 9).
        setView(city->mutable_m_pos(), x, y, 2);
        // The id depends on x alone: 606 for x = 6, 620 for x = 20. Two cities in one column would
        // share an id.
        city->set_m_ucityid(600 + x);
        city->set_m_uroleid(200101);
        city->set_m_strname("Nova");
        return city;
    }

    std::vector<LayerPush> pushed;
    std::size_t otherTimerListeners = 0;
    engine::Subscription pushes;
};

TEST_F(ScoutPopup, ShowsTheTargetItsCoordinatesAndTheScoutsTravelTime) {
    // An avatar reaches its icon in two steps: head icon 3 names the avatar row, whose picture
    // 8003 names the picture row. The turret and the guild building point at picture 2201
    // directly.
    addAvatar(3, 8003);
    addPicture(8003, "normal/avatar_3.png", "");
    addPicture(2201, "normal/avatar_1.png", "");
    addTurret(1, "North Turret", 2201);
    addGuildBuild(20001, "name_200.alliancebuild", 1, 10000, 2201);
    MsgProto::MsgS2CAckDstView answer;
    cityAt(answer, 6, 8)->set_m_headicon(3);
    cityAt(answer, 20, 8)->set_m_guild_short_name("SOL");
    auto* tower = answer.add_m_tower();
    setView(tower->mutable_m_pos(), 30, 8, 1);
    tower->set_m_tid(1);
    auto* build = answer.add_m_build();
    setView(build->mutable_m_pos(), 40, 8, 2);
    build->set_m_tid(20001);
    window(answer);

    struct Case {
        engine::Vec2 tile;
        std::string name;
        std::string coordinates;
        bool takesTouches;
        std::size_t icons;
    };
    const Case cases[] = {
        {{6, 8}, "Nova", "X:6 Y:8", true, 1},
        // Any tile of the city will do; an avatar without a row leaves the icon out.
        {{21, 9}, "(SOL)Nova", "X:20 Y:8", true, 0},
        // A tower's name stands in its row as it is shown; a guild building's is a text key.
        {{30, 8}, "North Turret", "X:30 Y:8", false, 1},
        {{40, 8}, "Guild Fortress", "X:40 Y:8", false, 1},
    };
    // Each popup is removed before the next opens, so the lookup in open() cannot pick up an
    // earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scout* popup = open(c.tile);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf(*popup, "word_role_name"), c.name);
        EXPECT_EQ(textOf(*popup, "word_coordinate"), c.coordinates);
        auto& icon = popup->widget("panel_icon");
        EXPECT_EQ(icon.getChildrenCount(), c.icons);
        // The two cities have an owner whose card can be opened, so their icon takes touches; the
        // tower and the guild building do not.
        EXPECT_EQ(icon.isTouchEnabled(), c.takesTouches);
        // No report yet: the scout button alone, in the middle.
        EXPECT_FALSE(shows(*popup, "btn_sky_2"));
        EXPECT_FALSE(shows(*popup, "time"));
        EXPECT_FLOAT_EQ(popup->widget("btn_sky_1").getPosition().x, Scout::kCentreX);
        Utils::removePopupSelf(popup);
    }

    // Ten tiles from the own city at the corner, at 60 tiles an hour.
    Scout* popup = open({6, 8});
    ASSERT_NE(popup, nullptr);
    // The distance is the straight line: 6 and 8 give the square root of 36 + 64, which is 10
    // tiles. At 60 tiles an hour that is 600 seconds.
    EXPECT_EQ(textOf(*popup, "word_time_demand"), "00:10:00");
    // A speed of 0 has no travel time and is answered with -1 in place of a division by zero.
    EXPECT_EQ(Scout::travelSeconds(10, 0), -1);
    // A speed a sliver above 0 takes longer than any int holds.
    EXPECT_EQ(Scout::travelSeconds(10, std::numeric_limits<float>::denorm_min()), std::numeric_limits<int>::max());
}

TEST_F(ScoutPopup, AReportsAgeIsToldInItsLargestUnitUpToADay) {
    // Values are cut down, not rounded: 86399 seconds is just short of 24 hours and reads 23 h.
    // From 86400 on the text is empty.
    const std::pair<int, std::string> ages[] = {
        {0, "0 s ago"}, {59, "59 s ago"}, {60, "1 min ago"}, {3600, "1 h ago"}, {86399, "23 h ago"}, {86400, ""},
    };
    for (const auto& [seconds, text] : ages) EXPECT_EQ(Scout::reportAgeText(seconds), text) << seconds;

    MsgProto::MsgS2CAckDstView answer;
    // An age of 7200 - 2 = 7198 seconds reads as 1 h and leaves 2 seconds on the sign timer, so
    // the 3 seconds advanced below run past its end.
    scouted(*cityAt(answer, 6, 8), 9001, kSignTime - 2, true);
    window(answer);
    Scout* popup = open({6, 8});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(*popup, "btn_sky_2"));
    EXPECT_TRUE(shows(*popup, "time"));
    EXPECT_EQ(textOf(*popup, "word_time"), "1 h ago");
    EXPECT_TRUE(popup->isListening());
    // The sign timer runs out: the report is no longer offered.
    advance(3.0f);
    EXPECT_FALSE(shows(*popup, "btn_sky_2"));
    EXPECT_FALSE(shows(*popup, "time"));
    // With nothing left to count down the popup gives up its timer callback.
    EXPECT_FALSE(popup->isListening());
}

TEST_F(ScoutPopup, AFailedScoutBlocksTheScoutButtonUntilItsTimeIsOut) {
    MsgProto::MsgS2CAckDstView answer;
    const auto now = static_cast<std::uint32_t>(serverNow());
    // The last argument is a moment on the server's clock, not a duration: this block ends in 90
    // seconds, the next one ended 5 seconds ago.
    scouted(*cityAt(answer, 6, 8), 9001, 30, false, now + 90);
    scouted(*cityAt(answer, 20, 8), 9002, 30, false, now - 5);
    window(answer);

    Scout* popup = open({6, 8});
    ASSERT_NE(popup, nullptr);
    auto& button = popup->widget("btn_investigationofcrimes");
    EXPECT_TRUE(shows(*popup, "failed_timer"));
    EXPECT_EQ(textOf(*popup, "failed_timer"), "Scout failed. Try again in 00:01:30");
    EXPECT_FALSE(button.isEnabled());
    // The failed scout has a report id as well, but its report is not offered, so the scout button
    // stands alone in the middle.
    EXPECT_FALSE(shows(*popup, "btn_sky_2"));
    EXPECT_FLOAT_EQ(popup->widget("btn_sky_1").getPosition().x, Scout::kCentreX);
    // The listener's second need not fall on the server clock's: the next whole second is read at once.
    advance(1.5f);
    // After 1.5 seconds one whole second of the 90 has gone, which leaves 89, or 00:01:29.
    popup->updateTime(0);
    EXPECT_EQ(textOf(*popup, "failed_timer"), "Scout failed. Try again in 00:01:29");
    // Together with the 1.5 seconds before, 91.5 have passed, so the 90-second block is over.
    advance(90.0f);
    EXPECT_FALSE(shows(*popup, "failed_timer"));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(popup->isListening());
    Utils::removePopupSelf(popup);

    // A block that ended before the popup opened.
    Scout* later = open({20, 8});
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(shows(*later, "failed_timer"));
    EXPECT_TRUE(later->widget("btn_investigationofcrimes").isEnabled());
}

TEST_F(ScoutPopup, EachEntryFillsThePopupAfreshFromTheModel) {
    MsgProto::MsgS2CAckDstView blocked;
    scouted(*cityAt(blocked, 6, 8), 9001, 30, false, static_cast<std::uint32_t>(serverNow() + 90));
    // This first answer puts the popup into its blocked state: button disabled and timer shown.
    // The second fill has to undo all of that.
    window(blocked);
    Scout* popup = open({6, 8});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->widget("btn_investigationofcrimes").isEnabled());

    // The next scout succeeded; the popup comes back to the screen.
    MsgProto::MsgS2CAckDstView scoutedAgain;
    // The same city again, now with a new report and no block, as the end of the block defaults to
    // 0.
    scouted(*cityAt(scoutedAgain, 6, 8), 9002, 5, true);
    window(scoutedAgain);
    // Fills the same popup object a second time, so anything the first fill changed and this one
    // did not set back would still show.
    popup->updateUI();
    EXPECT_EQ(popup->reportId(), 9002u);
    EXPECT_TRUE(popup->widget("btn_investigationofcrimes").isEnabled());
    EXPECT_FALSE(shows(*popup, "failed_timer"));
    EXPECT_TRUE(shows(*popup, "btn_sky_2"));
    // The first fill had moved the button to the centre, so its layout position must be restored.
    EXPECT_LT(popup->widget("btn_sky_1").getPosition().x, Scout::kCentreX) << "beside the report button again";
    EXPECT_EQ(textOf(*popup, "word_time"), "5 s ago");
    // Opening and updateUI() have both filled the popup by now. A fill that added a callback
    // without dropping the earlier one would make this count too high.
    EXPECT_EQ(TimerManager::getInstance()->callBackCount(), otherTimerListeners + 1)
        << "one listener, however often it is filled";
}

TEST_F(ScoutPopup, TheScoutButtonSendsTheTargetsOriginAndClosesButSendsNothingWithoutATarget) {
    MsgProto::MsgS2CAckDstView answer;
    cityAt(answer, 6, 8);
    window(answer);
    world_test::RequestCatcher requests;

    // The tapped tile is the city's far corner, yet the request below must name its origin, (6,
    // 8).
    Scout* popup = open({7, 9});
    ASSERT_NE(popup, nullptr);
    tap(popup->widget("btn_investigationofcrimes"));
    const auto* sent = requests.last<MsgProto::MsgC2SReqInvestigate>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->m_pos().m_x(), 6u);
    EXPECT_EQ(sent->m_pos().m_y(), 8u);
    EXPECT_TRUE(popupsOf<Scout>().empty());

    // Nothing stands on this tile, so the popup opens without a target.
    Scout* empty = open({70, 70});
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hasTarget());
    EXPECT_EQ(textOf(*empty, "word_role_name"), "");
    tap(empty->widget("btn_investigationofcrimes"));
    // The count still includes the request from the first popup. A request without a target would
    // carry the default position (0, 0), a real tile.
    EXPECT_EQ(requests.sent.size(), 1u) << "no scout of the map's corner";
    EXPECT_TRUE(popupsOf<Scout>().empty());
}

TEST_F(ScoutPopup, TheReportAndTheOwnersCardOpenWithTheirTitlesAndIds) {
    MsgProto::MsgS2CAckDstView answer;
    scouted(*cityAt(answer, 6, 8), 9001, 59, true);
    window(answer);

    Scout* popup = open({6, 8});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(*popup, "word_time"), "59 s ago");
    tap(popup->widget("panel_icon"));
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // pushed.
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.back().key, "csd/PlayerCheckLayer.csb");
    EXPECT_EQ(pushed.back().title, "Commander");
    int role = 0;
    ASSERT_TRUE(Param::read(pushed.back().param.get(), role));
    EXPECT_EQ(role, 200101);

    // Opening the owner's card left the popup up, so its report button can still be tapped; this
    // tap closes it.
    tap(popup->widget("btn_investigationofcrimes_2"));
    EXPECT_TRUE(popupsOf<Scout>().empty());
    EXPECT_EQ(pushed.back().key, "csd/ScoutReportDetailLayer.csb");
    EXPECT_EQ(pushed.back().title, "Scout Report");
    int report = 0;
    unsigned self = 0;
    // The report's parameters are read in order: the report id, then the player's own role id.
    ASSERT_TRUE(Param::read(pushed.back().param.get(), report, self));
    EXPECT_EQ(report, 9001);
    EXPECT_EQ(self, kSelfRole);
}

class BossMarker : public SignScreensFixture {};

TEST_F(BossMarker, TheLifeBarRoundsUpAndTheTextShowsLifeOverFullLife) {
    // One life of 1000 is 0.1 percent and shows as 1, so a living boss never has an empty bar; 999
    // is 99.9 percent and shows as 100. A full life of 0 gives 0 and is not divided by.
    const struct {
        unsigned life;
        int full;
        float percent;
    } cases[] = {{0, 1000, 0}, {1, 1000, 1}, {999, 1000, 100}, {1000, 1000, 100}, {5, 0, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BossLayer::lifePercent(c.life, c.full), c.percent) << c.life;

    addBoss(1, 1000, 2, 0);
    auto marker = create<BossLayer>(BossLayer::getKey());
    ASSERT_TRUE(marker);
    DataStruct::BossInfo boss;
    boss.m_tid = 1;
    boss.m_hp = 1;
    marker->updateInfo(boss);
    EXPECT_FLOAT_EQ(marker->widget<engine::LoadingBar>("bar_boss").getPercent(), 1);
    EXPECT_EQ(textOf(*marker, "txt_hp"), "1/1000");
    // A boss without a row leaves what is shown.
    boss.m_tid = 9;
    boss.m_hp = 0;
    marker->updateInfo(boss);
    EXPECT_EQ(textOf(*marker, "txt_hp"), "1/1000");
}

TEST_F(BossMarker, TheAnimationStandsInItsPanelAndTheBarHalfTheFootprintAbove) {
    // The picture's image name selects the animation. Boss 1 refers to this row by its id, while
    // boss 2 has picture 0, for which no row exists.
    addPicture(9701, "normal/img_common.png", "Boss_1");
    addBoss(1, 1000, 2, 9701);
    addBoss(2, 1000, 3, 0);
    auto marker = create<BossLayer>(BossLayer::getKey());
    ASSERT_TRUE(marker);
    auto& image = marker->widget("panel_bossimg");
    auto& bar = marker->widget("panel_hpbar");
    // A copy, taken before any animation is added, because the bar's own position changes below.
    const engine::Vec2 layoutBar = bar.getPosition();
    marker->addBossAnimation(9);
    EXPECT_EQ(bar.getPosition(), layoutBar) << "no row: the layout's place";

    marker->addBossAnimation(1);
    ASSERT_EQ(image.getChildrenCount(), 1u);
    // The cast gives null if the child is some other kind of node, and the next line catches that.
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(image.getChildren().front().get());
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation().name, "idle");
    EXPECT_TRUE(skeleton->getCurrent(0)->isLoop());
    EXPECT_EQ(skeleton->getPosition(),
              (engine::Vec2{image.getContentSize().width / 2, image.getContentSize().height / 2}));
    EXPECT_FALSE(image.isTouchEnabled());
    // The offset is 64 for each grid of the boss: 2 grids give 128, and the boss of 3 grids below
    // gives 192. Half the bar's own height is added to it.
    EXPECT_FLOAT_EQ(bar.getPosition().y, image.getPosition().y + 128 + bar.getContentSize().height / 2);
    EXPECT_FLOAT_EQ(bar.getPosition().x, layoutBar.x);

    // Without a picture row no animation, but the bar still moves.
    auto other = create<BossLayer>(BossLayer::getKey());
    ASSERT_TRUE(other);
    other->addBossAnimation(2);
    EXPECT_EQ(other->widget("panel_bossimg").getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(other->widget("panel_hpbar").getPosition().y,
                    other->widget("panel_bossimg").getPosition().y + 192 +
                        other->widget("panel_hpbar").getContentSize().height / 2);
}

TEST_F(BossMarker, TheKingCastlePopupClosesOnItsButton) {
    // This popup needs no tile, so it gets no parameter.
    Utils::createPopup(KingCastlePopup::getKey(), "", nullptr, false, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    const auto open = popupsOf<KingCastlePopup>();
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(open.size(), 1u);
    tap(open.front()->widget("btn_exit"));
    EXPECT_TRUE(popupsOf<KingCastlePopup>().empty());
}

}  // namespace
