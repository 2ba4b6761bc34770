// The dungeon against the local server: its tile on the world map opens it with only the first monster open and
// another commander as its first clear; the monster's attack goes through the army selection to the challenge,
// whose answer closes the selection; the first kill opens its popup, and the reopened dungeon shows the grade,
// opens the next monster and lets the beaten one be swept. Its ranking lists the scores with the player's own. The
// first clear's date reads like the other captions.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "battle/screens/CPveFirstKillLayer.h"
#include "battle/screens/PveInstanceLayer.h"
#include "battle/screens/PveMonsterLayer.h"
#include "battle/screens/PveRankingPopupLayer.h"
#include "core/util/Popups.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "server/WorldModel.h"
#include "support/WorldJourney.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BigMapLayer.h"

using namespace std::chrono_literals;

namespace {

// The muted caption colour and size of the screens' second lines.
constexpr engine::Color kCaptionColor{0x93, 0xA4, 0xC3};
constexpr float kCaptionSize = 17;

class PveOnline : public WorldJourney {
protected:
    const engine::Rect kDungeon{
        {static_cast<float>(sample::SampleWorld::kDungeonX), static_cast<float>(sample::SampleWorld::kDungeonY)},
        {2, 2}};

    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
        waitForEnemyCity();
    }

    void openDungeon() {
        worldMap().moveToPosition(kDungeon, false);
        advance(1s);
        tapAndWait(onScreen(kDungeon), 1s);
        ASSERT_TRUE(isShown(PveInstanceLayer::getKey()));
    }

    engine::Widget& row(int index) {
        auto* list = dynamic_cast<engine::ListView*>(require(PveInstanceLayer::getKey())->findDescendant("panel_list"));
        EXPECT_TRUE(list && list->getItemCount() > static_cast<std::size_t>(index));
        return *list->getItem(static_cast<std::size_t>(index));
    }
    bool attackEnabled(int index) {
        auto* button = dynamic_cast<engine::Button*>(row(index).findDescendant("btn_attack"));
        return button && button->isEnabled();
    }
    bool shownIn(engine::Node& parent, std::string_view name) {
        engine::Node* node = parent.findDescendant(name);
        return node && node->isVisible();
    }
    std::string textIn(std::string_view parent, std::string_view name) {
        engine::Node* holder = require(parent);
        auto* text = holder ? dynamic_cast<engine::Text*>(holder->findDescendant(name)) : nullptr;
        return text ? text->getString() : std::string();
    }
    // The first clear's date reads as the other captions do: their light muted colour, drawn at their size (not
    // shrunk to fit), whole in its box.
    void expectReadableDate(std::string_view screen) {
        SCOPED_TRACE(screen);
        engine::Node* panel = require(std::string(screen) + ">panel_firstblood");
        auto* date = panel ? dynamic_cast<engine::Text*>(panel->findDescendant("word_time")) : nullptr;
        ASSERT_NE(date, nullptr);
        EXPECT_FALSE(date->getString().empty());
        EXPECT_EQ(date->getTextColor(), kCaptionColor);
        EXPECT_GE(date->getFontSize(), kCaptionSize);
        EXPECT_GE(date->getLineHeight(), captionLineHeight(*date)) << "the date shrank to fit";
        EXPECT_LE(date->getTextSize().height, date->getContentSize().height) << "the date leaves its box";
    }
    // The line height of a caption in the text's font: a text shrunk to fit its box has shorter lines.
    static float captionLineHeight(const engine::Text& text) {
        return engine::Text::create("0", text.getFontName(), kCaptionSize)->getLineHeight();
    }
    void tapIn(engine::Node& parent, std::string_view name) {
        engine::Node* node = parent.findDescendant(name);
        ASSERT_NE(node, nullptr) << name;
        tapNode(*node);
        advance(1s);
    }
};

TEST_F(PveOnline, TheFirstKillOpensItsPopupAndTheNextMonsterAndTheSweep) {
    openDungeon();
    EXPECT_TRUE(attackEnabled(0));
    EXPECT_FALSE(attackEnabled(1)) << "the second monster waits for the first";
    EXPECT_FALSE(shownIn(row(0), "img_rank_b"));
    EXPECT_TRUE(isShown("panel_firstblood"));
    EXPECT_EQ(textIn("panel_firstblood", "word_name"), "Vega Maren")
        << "the dungeon's first clear is another commander's";
    EXPECT_TRUE(isShown("panel_clear_cover")) << "nobody cleared it with grade S";
    expectReadableDate(PveInstanceLayer::getKey());
    savePicture("journey-dungeon.png");

    tapIn(row(0), "btn_attack");
    ASSERT_TRUE(isShown(PveMonsterLayer::getKey()));
    EXPECT_EQ(textOf("word_monster_name"), "Space Pirate") << "the enemy is named";
    EXPECT_TRUE(isShown("panel_rates_0")) << "not beaten yet: the first-kill reward shows";
    auto* sweep = dynamic_cast<engine::Button*>(find("btn_sweep"));
    ASSERT_NE(sweep, nullptr);
    EXPECT_FALSE(sweep->isEnabled());
    tap("btn_attack");
    advance(1s);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    tap("btn_train");
    advance(2s);
    const auto sent = server().received<MsgProto::MsgC2SReqChallenge>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].m_is_challenge());
    EXPECT_EQ(sent[0].m_pveinfo().m_monsterid(), 1001u);
    EXPECT_EQ(sent[0].m_pveinfo().m_pos().m_x(), sample::SampleWorld::kDungeonX);
    EXPECT_FALSE(isShown(ArmyAttackLayer::getKey())) << "the answer closes the selection";
    ASSERT_TRUE(isShown(CPveFirstKillLayer::getKey())) << "the first kill is the player's";
    advance(3s);
    savePicture("journey-first-kill.png");
    tap("btn_confirm");
    advance(1s);
    EXPECT_FALSE(isShown(CPveFirstKillLayer::getKey()));

    // The screens still open follow the fight: the monster's grade, score, sweep and first kill, and then the
    // dungeon's grade and its next monster.
    EXPECT_TRUE(isShown("panel_rates_b"));
    EXPECT_FALSE(isShown("panel_rates_0"));
    sweep = dynamic_cast<engine::Button*>(find("btn_sweep"));
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(sweep->isEnabled());
    EXPECT_EQ(textOf("word_myrank"), "1100");
    EXPECT_TRUE(isShown("panel_firstblood"));
    expectReadableDate(PveMonsterLayer::getKey());
    Utils::removePopup(false);
    advance(1s);
    ASSERT_FALSE(isShown(PveMonsterLayer::getKey()));
    EXPECT_TRUE(shownIn(row(0), "img_rank_b"));
    EXPECT_TRUE(attackEnabled(1));

    // Reopened, the dungeon knows the grade and opens the next monster.
    Utils::removePopup(true);
    advance(1s);
    openDungeon();
    EXPECT_TRUE(shownIn(row(0), "img_rank_b"));
    EXPECT_TRUE(attackEnabled(1));
    tapIn(row(0), "btn_attack");
    ASSERT_TRUE(isShown(PveMonsterLayer::getKey()));
    EXPECT_TRUE(isShown("panel_rates_b"));
    EXPECT_FALSE(isShown("panel_rates_0"));
    sweep = dynamic_cast<engine::Button*>(find("btn_sweep"));
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(sweep->isEnabled());
    EXPECT_EQ(textOf("word_myrank"), "1100");
    EXPECT_TRUE(isShown("panel_firstblood")) << "the monster's first kill is the player's now";

    tap("btn_rank");
    advance(1s);
    ASSERT_TRUE(isShown(PveRankingPopupLayer::getKey()));
    EXPECT_EQ(textOf("txt_name"), "Nova");
    EXPECT_EQ(textOf("txt_points"), "1100");
    auto* scores =
        dynamic_cast<engine::ListView*>(require(PveRankingPopupLayer::getKey())->findDescendant("panel_list"));
    ASSERT_NE(scores, nullptr);
    EXPECT_GT(scores->getItemCount(), 3u);
    savePicture("journey-dungeon-ranking.png");
}

}  // namespace
