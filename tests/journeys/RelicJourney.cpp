// The relic popups against the local server, the fight and the inspirations scripted: the waves are listed in
// order; during a fight the inspire button stays off after an inspiration until the next wave, the count follows
// the server, and the popup stops at the last wave.
#include <Protocol/MsgDefine.pb.h>

#include <string>
#include <vector>

#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/Journey.h"
#include "world/screens/RelicInfoLayer.h"
#include "world/screens/RelicInspireLayer.h"

using namespace std::chrono_literals;

namespace {

class RelicOnline : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
        // Each inspiration raises the count the server keeps.
        server().replace<MsgProto::MsgC2SReqRelicInspire>([this](const MsgProto::MsgC2SReqRelicInspire&) {
            MsgProto::MsgS2CSyncRelicInspireCnt count;
            count.set_m_inspire_cnt(++m_inspirations);
            server().push(count);
        });
    }

    // A fight of `waves` waves that began `secondsAgo` ago.
    void startFight(std::uint32_t waves, std::int64_t secondsAgo) {
        MsgProto::MsgS2CSyncRelicInfo fight;
        fight.set_m_start_time(static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime() - secondsAgo));
        fight.set_m_level(waves);
        fight.set_m_team_fight_id(77);
        ASSERT_TRUE(server().push(fight));
        advance(0.2s);
    }
    bool inspireEnabled() const { return dynamic_cast<const engine::Button*>(require("btn_inspire"))->isEnabled(); }

    std::uint32_t m_inspirations = 0;
};

TEST_F(RelicOnline, TheWavesAreListedInOrder) {
    open(RelicInfoLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(0.5s);
    auto* list = dynamic_cast<engine::ListView*>(require("panel_list"));
    ASSERT_TRUE(list);
    std::vector<std::string> rows;
    for (const auto& row : list->getItems()) {
        const auto* wave = dynamic_cast<const engine::Text*>(row->findDescendant("waveTxt"));
        const auto* power = dynamic_cast<const engine::Text*>(row->findDescendant("fightTxt"));
        ASSERT_TRUE(wave && power);
        rows.push_back(wave->getString() + ":" + power->getString());
    }
    // The relic table's waves, each 5,000 stronger than the one before.
    std::vector<std::string> expected;
    for (int wave = 1; wave <= 9; ++wave) expected.push_back(std::to_string(wave) + ":" + std::to_string(wave * 5000));
    EXPECT_EQ(rows, expected);
    savePicture("world/relic-waves.png");
}

TEST_F(RelicOnline, InspiringOncePerWaveUntilTheLastWaveEnds) {
    startFight(3, 5);
    open(RelicInspireLayer::getKey());
    advance(0.2s);
    EXPECT_EQ(textOf("levelCountTxt"), "1");
    EXPECT_EQ(textOf("delayTimeTxt"), "15");
    EXPECT_EQ(textOf("inspireCountTxt"), "0");
    ASSERT_TRUE(inspireEnabled());

    tap("btn_inspire");
    EXPECT_FALSE(inspireEnabled()) << "off at once, before the answer";
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRelicInspire>().size(), 1u);
    EXPECT_EQ(textOf("inspireCountTxt"), "1");
    advance(5s);
    EXPECT_FALSE(inspireEnabled()) << "still the same wave";

    advance(10s);
    EXPECT_EQ(textOf("levelCountTxt"), "2");
    EXPECT_TRUE(inspireEnabled()) << "a new wave allows a new inspiration";
    tap("btn_inspire");
    advance(0.5s);
    EXPECT_EQ(textOf("inspireCountTxt"), "2");

    // Past the end of the third wave the popup stands at it, with nothing left to count.
    advance(45s);
    EXPECT_EQ(textOf("levelCountTxt"), "3");
    EXPECT_EQ(textOf("delayTimeTxt"), "0");
    EXPECT_FALSE(inspireEnabled());
    advance(30s);
    EXPECT_EQ(textOf("levelCountTxt"), "3");
}

TEST_F(RelicOnline, OpenedAtTheVeryEndTheFightIsOver) {
    startFight(2, 40);
    open(RelicInspireLayer::getKey());
    advance(0.2s);
    EXPECT_EQ(textOf("levelCountTxt"), "2");
    EXPECT_EQ(textOf("delayTimeTxt"), "0");
    EXPECT_FALSE(inspireEnabled());
}

}  // namespace
