// The talent-skill popup against the local server: its cells grow in while a tap beside does nothing; an owned
// ready skill goes out as 902 and then shows its cooldown with the button off; a missing one opens the talent tree
// on its talent's page.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>
#include <vector>

#include "config/rows/TalentSkillItem.h"
#include "core/EventManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/data/ItemBuffInfo.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CityBuffProxy.h"
#include "progress/screens/TalentLayer.h"
#include "progress/screens/TalentSkillLayer.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

// Talent 1104 at level 1 grants skill 1, talent 1303 the gank.
constexpr std::uint32_t kSkillTalent = 110401;
// A talent id is its type followed by two digits for the level, so 130301 is type 1303 at level 1,
// just as 110401 is type 1104 at level 1.
constexpr std::uint32_t kGankTalent = 130301;
constexpr int kSkill = 1;
// Skill 2 comes from talent 1404, on the commander page.
constexpr int kMissingSkill = 2;

// Logs in to the local server for each test. A test that needs an owned skill first calls
// learnSkillTalent, then openSkills, and lets the opening animation run out before it selects a
// cell through indexOf.
class TalentSkills : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // A failed login is fatal here, and googletest then skips the test body, so no test runs
        // against a half-entered game.
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }
    // The player learns the skill's talent on the server, which tells the client.
    void learnSkillTalent(std::uint32_t id = kSkillTalent) {
        MsgProto::TalentInfo talent;
        talent.set_m_tid(id);
        talent.set_m_state(MsgProto::TalentInfo::e_work);
        {
            // The lock covers only the change to the server's own player. The inner braces release
            // it before the update is pushed.
            const auto lock = server().server().lock();
            *server().server().state().player->mutable_m_city()->mutable_m_talent()->add_m_talents() = talent;
        }
        // The client learns of the talent from this message alone: the type says that the value is
        // a talent, and the value carries the same TalentInfo as serialized bytes. Server state
        // and client state thus agree.
        MsgProto::MsgS2CUpdateRoleInfo update;
        update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_talent);
        update.add_m_values(talent.SerializeAsString());
        server().push(update);
        advance(0.3s);
    }
    TalentSkillLayer& openSkills() {
        open(TalentSkillLayer::getKey());
        // Half a second is enough for the popup to exist but not for its opening to end. The first
        // test relies on this to find it still busy; the others wait two more seconds.
        advance(0.5s);
        auto* popup = dynamic_cast<TalentSkillLayer*>(require(TalentSkillLayer::getKey()));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Turns a skill id into its place in the popup's list, which is what selectedItem takes. The
    // result is -1 when the list lacks the skill.
    static int indexOf(const TalentSkillLayer& popup, int skill) {
        const auto& skills = popup.getSkills();
        for (std::size_t i = 0; i < skills.size(); ++i) {
            if (skills[i]->m_id == skill) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(TalentSkills, AnOwnedReadySkillIsUsedAndThenCoolsDownWithTheButtonOff) {
    learnSkillTalent();
    TalentSkillLayer& popup = openSkills();
    EXPECT_TRUE(popup.isBusy());
    tap(TalentSkillLayer::getKey());
    advance(0.1s);
    EXPECT_TRUE(isShown(TalentSkillLayer::getKey())) << "a tap during the opening closes nothing";
    advance(2s);
    EXPECT_FALSE(popup.isBusy());
    // The cells' frames stand apart on their ring, each timer under its cell, clear of the icon; the HUD's skill
    // button, where the panel grew from, is the HUD's to draw.
    const auto box = [](const engine::Node& node) {
        // Converting two opposite corners, rather than one corner and the content size, brings any
        // scale of the parents into the box. It holds for nodes that are not rotated.
        const engine::Vec2 low = node.convertToWorldSpace({0, 0});
        const engine::Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
        return engine::Rect{low, {high.x - low.x, high.y - low.y}};
    };
    std::vector<engine::Rect> frames;
    for (const auto& child : require("panel_selected")->getChildren()) {
        // Hidden cells are left out, as their boxes would count in the overlap check below.
        if (child->getName() != "panel_item" || !child->isVisible()) continue;
        const engine::Node* frame = child->getChildByName("img_frame");
        const engine::Node* timer = child->getChildByName("word_cds");
        ASSERT_TRUE(frame && timer);
        frames.push_back(box(*frame));
        // World y grows upward, so the timer's top edge may reach at most one point above the
        // frame's bottom edge.
        EXPECT_LE(box(*timer).maxY(), box(*frame).minY() + 1) << "the timer of cell " << frames.size();
    }
    // With fewer than two frames the loop below would compare nothing and pass.
    ASSERT_GE(frames.size(), 2u);
    // Each pair is compared once: three frames give 0-1, 0-2 and 1-2.
    for (std::size_t one = 0; one < frames.size(); ++one) {
        for (std::size_t other = one + 1; other < frames.size(); ++other)
            EXPECT_FALSE(frames[one].intersectsRect(frames[other])) << "cells " << one << " and " << other;
    }
    EXPECT_FALSE(isShown("bottom_layout>btn_skill"));
    savePicture("talents/skills.png");

    popup.selectedItem(indexOf(popup, kSkill));
    advance(0.1s);
    EXPECT_EQ(textOf("txt_use"), "Use");
    auto& use = *dynamic_cast<engine::Button*>(require("btn_use"));
    EXPECT_TRUE(use.isEnabled());
    tap("btn_use");
    advance(0.5s);
    const auto sent = server().received<MsgProto::MsgC2SReqUseTalentSkill>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].m_sid(), static_cast<std::uint32_t>(kSkill));
    EXPECT_FALSE(use.isEnabled()) << "cooling down";
    // The text counts down, so the expected value depends on the half second waited after the tap.
    // A longer wait there would need a lower time here.
    EXPECT_EQ(textOf(TalentSkillLayer::getKey() + ">word_cds"), "00:59:59");
}

// Nothing is learned beforehand, so the same button reads "Go" and leads to the tree instead of
// sending a request.
TEST_F(TalentSkills, AMissingSkillOpensTheTreeOnItsTalentsPage) {
    TalentSkillLayer& popup = openSkills();
    advance(2s);
    popup.selectedItem(indexOf(popup, kMissingSkill));
    advance(0.1s);
    EXPECT_EQ(textOf("txt_use"), "Go");
    tap("btn_use");
    advance(1.5s);
    auto* tree = dynamic_cast<TalentLayer*>(require(TalentLayer::getKey()));
    ASSERT_NE(tree, nullptr);
    // Pages count from zero, so 3 is the fourth page.
    EXPECT_EQ(tree->getCurrentPage(), 3);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqUseTalentSkill>().empty());
}

TEST_F(TalentSkills, TheGankAsksForAGuildAndAwayFromHomeOpensTheWorldMapsFrame) {
    learnSkillTalent(kGankTalent);
    int frames = 0;
    // The counter is captured by reference and declared before the listener's handle, so it is
    // destroyed after it. Messages of another class or type are not counted.
    const auto listening = EventManager::getInstance()->listen("BigMapLayer", [&frames](BaseMessage& message) {
        const auto* layer = message.as<LayerMessage>();
        if (layer && layer->type == LayerMessage::MT_gank_frame_add) ++frames;
    });
    // A reference into the live guild data, not a copy: writing to it changes what the client sees
    // while the popup is open.
    auto& guild = GuildProxy::getInstance()->m_guildInfo.m_baseInfo;
    const auto gid = guild.m_gid;
    guild.m_gid = 0;
    TalentSkillLayer& popup = openSkills();
    advance(2s);
    popup.selectedItem(indexOf(popup, TalentSkillLayer::kGankSkill));
    tap("btn_use");
    advance(0.2s);
    EXPECT_EQ(textOf("csd/PromptLayer.csb>text_prompt"), "Join a guild to use Gank.");
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(isShown(TalentSkillLayer::getKey()));

    // Puts the player back in the guild held before, or in guild 1 if there was none. The popup
    // stayed open with the gank selected, so the second tap needs no new selection.
    guild.m_gid = gid ? gid : 1;
    advance(1.5s);
    tap("btn_use");
    advance(0.5s);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(isShown(TalentSkillLayer::getKey())) << "away from home the popup gives way to the map";
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqUseTalentSkill>().empty()) << "the target comes first";
}

// Under a running shield (an item buff of function type 14) the gank asks first:
// only the confirmation opens the world map's frame.
TEST_F(TalentSkills, UnderAShieldTheGankAsksBeforeItOpensTheFrame) {
    learnSkillTalent(kGankTalent);
    int frames = 0;
    const auto listening = EventManager::getInstance()->listen("BigMapLayer", [&frames](BaseMessage& message) {
        const auto* layer = message.as<LayerMessage>();
        if (layer && layer->type == LayerMessage::MT_gank_frame_add) ++frames;
    });
    auto& guild = GuildProxy::getInstance()->m_guildInfo.m_baseInfo;
    // Without a guild the tap would end in the prompt to join one, as in the test above, and never
    // reach the question about the shield.
    if (guild.m_gid == 0) guild.m_gid = 1;
    constexpr int kShield = 14;
    // The shield is set up on the client only, in two places under the same number: the buff's
    // entry here and its running timer below, with 600 of 3600 left.
    CityBuffProxy::getInstance()->m_itemBuffs[kShield] = DataStruct::ItemBuffInfo();
    DataStruct::TimerItem shield;
    shield.m_time = 600;
    shield.m_total = 3600;
    shield.m_lastSecond = 601;
    TimerManager::getInstance()->addTimer(TimerKeys::of(TK_city_buff, kShield), shield);

    TalentSkillLayer& popup = openSkills();
    advance(2s);
    popup.selectedItem(indexOf(popup, TalentSkillLayer::kGankSkill));
    tap("btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(frames, 0) << "nothing before the confirmation";
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(0.5s);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(isShown(TalentSkillLayer::getKey()));
    CityBuffProxy::getInstance()->m_itemBuffs.erase(kShield);
}

}  // namespace
