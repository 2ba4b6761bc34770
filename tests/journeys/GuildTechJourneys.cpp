// The guild technology against the local server: the screen opens on the recommended Economy, refuses the second
// tier, takes a contribution of each resource and of gold with their feedback, locks after the third resource and
// sells the cooldown off, raises Economy to its top (which opens the second tier) and moves the recommendation. A
// member is refused the level-up but still contributes; an empty guild's screen still finishes its entrance; and
// an answer with an absurd rate plays no more than a hundred particles.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "config/rows/CAllianceTechItem.h"
#include "core/TimerManager.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "guild/screens/CAllianceTechnologyLayer.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
constexpr std::uint32_t kEconomy = 1;
constexpr std::uint32_t kIndustry = 5;
constexpr const char* kPrompt = "csd/PromptLayer.csb";

std::string u32(std::uint32_t value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class GuildTechnology : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }

    CAllianceTechnologyLayer& openTechnology() {
        open(CAllianceTechnologyLayer::getKey());
        // The entrance: its slides, then the cells one after another.
        advance(2.5s);
        return *dynamic_cast<CAllianceTechnologyLayer*>(require(CAllianceTechnologyLayer::getKey()));
    }
    static const CAllianceTechItem* selected(const CAllianceTechnologyLayer& screen) {
        const auto& rows = screen.getRows();
        const auto index = static_cast<std::size_t>(screen.getSelectedIndex());
        return index < rows.size() ? rows[index] : nullptr;
    }
    static std::uint32_t progressOf(int type) {
        const auto& nodes = GuildProxy::getInstance()->m_guildInfo.m_techNodes;
        const auto found = nodes.find(type);
        return found != nodes.end() ? found->second.m_hp : 0;
    }
    // Particles flying in the bottom panel now.
    int particles() {
        int count = 0;
        if (const engine::Node* bottom = find("panel_bottom_1")) {
            for (const auto& child : bottom->getChildren()) {
                count += dynamic_cast<const engine::ParticleEmitter*>(child.get()) ? 1 : 0;
            }
        }
        return count;
    }
    // The yields floating up from under the cooldown line: green numbers, each on a layout of its own.
    std::vector<std::string> floatingNumbers() {
        std::vector<std::string> numbers;
        const engine::Node* show = find("Panel_show");
        if (!show) return numbers;
        for (const auto& child : show->getChildren()) {
            if (!child->getName().empty()) continue;
            for (const auto& inner : child->getChildren()) {
                const auto* text = dynamic_cast<const engine::Text*>(inner.get());
                if (text && text->getTextColor() == engine::Color{0, 255, 0, 255}) numbers.push_back(text->getString());
            }
        }
        return numbers;
    }
    int skeletonsIn(std::string_view panel) {
        int count = 0;
        if (const engine::Node* node = find(panel)) {
            for (const auto& child : node->getChildren()) {
                count += dynamic_cast<const engine::SkeletonAnimation*>(child.get()) ? 1 : 0;
            }
        }
        return count;
    }
    void contribute(const char* button) {
        tap(button);
        // The answers come back within a few frames; the particles are still in flight.
        advance(0.3s);
    }
    void pushGuild(GuildUpdate::EType kind, const std::string& value) {
        GuildUpdate update;
        update.add_m_types(kind);
        update.add_m_values(value);
        server().push(update);
        advance(0.2s);
    }
    engine::Color colourOf(std::string_view name) const {
        const auto* text = dynamic_cast<const engine::Text*>(find(name));
        return text ? text->getTextColor() : engine::Color{};
    }
    std::size_t sent() { return server().received<MsgProto::MsgC2SReqGuildTechContribi>().size(); }
};

// The reset dialog stays when the screen under it goes; its buttons must not reach the screen that went.
TEST_F(GuildTechnology, TheResetDialogOutlivesTheScreenAndStillBuysTheReset) {
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        auto& screen = openTechnology();
        const std::size_t bought = server().received<MsgProto::MsgC2SReqGuildTechBuyCD>().size();
        for (const char* button : {"Button_cost_1", "Button_cost_2", "Button_cost_3"}) {
            if (CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo().m_isContribLock) break;
            contribute(button);
            advance(1.5s);
        }
        ASSERT_TRUE(CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo().m_isContribLock);
        contribute("Button_cost_1");
        ASSERT_TRUE(isShown(AlertLayer::getKey()));
        Utils::removePopupSelf(&screen);
        advance(1.5s);
        ASSERT_FALSE(isShown(CAllianceTechnologyLayer::getKey()));
        ASSERT_TRUE(isShown(AlertLayer::getKey()));
        tap(confirmed ? "btn_quit" : "btn_retry");
        advance(1.5s);
        EXPECT_FALSE(isShown(AlertLayer::getKey()));
        EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildTechBuyCD>().size(), bought + (confirmed ? 1 : 0));
    }
}

TEST_F(GuildTechnology, EconomyIsFedToItsTopWhichOpensTheSecondTierAndTheStarMoves) {
    auto& screen = openTechnology();
    savePicture("guild/technology.png");
    // On the starred Economy, entrance done.
    EXPECT_EQ(screen.getKind(), 1);
    EXPECT_EQ(screen.getTier(), 0);
    ASSERT_NE(selected(screen), nullptr);
    EXPECT_EQ(selected(screen)->m_Type, static_cast<int>(kEconomy));
    EXPECT_EQ(textOf("Text_skill_name"), "Guild Economy");
    EXPECT_EQ(textOf("Text_exp_val"), "250/300");
    EXPECT_EQ(textOf("first_btn_panel>first_class_text"), "I(2)");
    EXPECT_TRUE(screen.isEnterAnimationDone());
    EXPECT_FALSE(isShown("Button_upgrade"));

    // The second tier is refused with its text and the first stays.
    tap("second_btn_panel_btn_1");
    advance(0.2s);
    ASSERT_TRUE(isShown(kPrompt));
    EXPECT_EQ(textOf("text_prompt"),
              "The second tier of Production opens when the first tier of Production reaches level 3 in total.");
    EXPECT_EQ(screen.getTier(), 0);
    advance(2s);

    // Food, then crystal: each goes out for Economy's row, floats its yields and sends one particle.
    contribute("Button_cost_1");
    auto requests = server().received<MsgProto::MsgC2SReqGuildTechContribi>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_res_type(), MsgProto::E_food);
    EXPECT_EQ(requests[0].m_res(), 1000u);
    EXPECT_EQ(requests[0].m_techid(), 102u);
    EXPECT_EQ(particles(), 1);
    EXPECT_EQ(floatingNumbers(), (std::vector<std::string>{"10", "10"}));
    EXPECT_EQ(skeletonsIn("Panel_effect_1"), 1);
    EXPECT_EQ(progressOf(kEconomy), 260u);
    EXPECT_EQ(textOf("Text_exp_val"), "260/300");
    advance(1.5s);
    EXPECT_EQ(particles(), 0);
    contribute("Button_cost_2");
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildTechContribi>()[1].m_res_type(), MsgProto::E_crystal);
    EXPECT_TRUE(isShown("Panel_time"));
    EXPECT_EQ(colourOf("Text_cd"), (engine::Color{255, 255, 255, 255}));
    advance(1.5s);

    // Iron, the third: a crit of rate 3 with its three particles and the plus-number; the cooldown passes an hour
    // and locks, the line turns red, and so do the resources' costs.
    contribute("Button_cost_3");
    EXPECT_EQ(sent(), 3u);
    EXPECT_EQ(particles(), 3);
    EXPECT_EQ(floatingNumbers(), (std::vector<std::string>{"30", "30"}));
    EXPECT_EQ(skeletonsIn("Panel_effect_3"), 1);
    EXPECT_TRUE(isShown("BitmapFontLabel__crit"));
    EXPECT_EQ(textOf("BitmapFontLabel__crit"), "+30");
    advance(1.5s);
    EXPECT_EQ(progressOf(kEconomy), 300u);
    EXPECT_TRUE(CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo().m_isContribLock);
    EXPECT_EQ(colourOf("Text_cd"), (engine::Color{255, 0, 0, 255}));
    EXPECT_EQ(colourOf("Text_num_1"), (engine::Color{255, 0, 0, 255}));
    EXPECT_TRUE(isShown("Button_upgrade"));
    EXPECT_TRUE(isShown("Kejizhongxin"));

    // Gold still goes while locked; a resource opens the reset dialog instead.
    contribute("Button_cost_4");
    EXPECT_EQ(sent(), 4u);
    advance(1.5s);
    contribute("Button_cost_1");
    EXPECT_EQ(sent(), 4u);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(screen.isResetDialogOpen());
    const std::string asked = textOf("word_content");
    advance(10s);
    EXPECT_NE(textOf("word_content"), asked) << "the price falls with the cooldown";
    savePicture("guild/technology-reset.png");
    const auto gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    tap("btn_quit");
    advance(1.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildTechBuyCD>().size(), 1u);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_FALSE(isShown("Panel_time"));
    EXPECT_LT(RoleProxy::getInstance()->m_roleInfo.m_gold, gold);
    EXPECT_FALSE(screen.isResetDialogOpen());

    // The level-up brings Economy to its top; the second tier opens and holds through a change of a node.
    tap("Button_upgrade");
    advance(0.5s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildTechLvup>().size(), 1u);
    EXPECT_EQ(textOf("Text_46"), "3");
    EXPECT_EQ(textOf("Text_exp_val"), "MAX");
    EXPECT_TRUE(screen.isSecondTierOpen());
    EXPECT_TRUE(screen.hasBoardPlayed());
    tap("second_btn_panel_btn_1");
    advance(0.5s);
    EXPECT_EQ(screen.getTier(), 1);
    ASSERT_FALSE(screen.getRows().empty());
    EXPECT_EQ(textOf("Text_skill_name"), "Guild Offense");
    // Armour learned elsewhere: a change of a node on another page, which the second tier does not depend on.
    MsgProto::GuildTechNode armour;
    armour.set_m_tableid(601);
    armour.set_m_is_lv0_lock(false);
    pushGuild(GuildUpdate::get_guild_tech_one, armour.SerializeAsString());
    EXPECT_TRUE(screen.isSecondTierOpen());
    EXPECT_EQ(screen.getTier(), 1);

    // Back on the first tier, Industry (the last cell) is recommended and the star moves to it.
    tap("first_btn_panel_btn_1");
    advance(0.5s);
    EXPECT_EQ(screen.getTier(), 0);
    tap("tableViewItem");
    advance(0.3s);
    ASSERT_NE(selected(screen), nullptr);
    EXPECT_EQ(selected(screen)->m_Type, static_cast<int>(kIndustry));
    tap("Button_mark_star");
    advance(0.5s);
    const auto recommended = server().received<MsgProto::MsgC2SReqGuildTechRecommend>();
    ASSERT_EQ(recommended.size(), 1u);
    EXPECT_EQ(recommended[0].m_techid(), 501u);
    EXPECT_EQ(GuildProxy::getInstance()->m_guildInfo.m_recommendTableid, static_cast<int>(kIndustry));
    EXPECT_EQ(countShown("Image_skill_star"), 1);
    savePicture("guild/technology-top.png");

    // Offense, on the open second tier, recommended: the screen opened again goes straight to it.
    tap("second_btn_panel_btn_1");
    advance(0.5s);
    tap("Button_mark_star");
    advance(0.5s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGuildTechRecommend>().size(), 2u);
    Utils::removePopup(true);
    advance(0.5s);
    auto& again = openTechnology();
    EXPECT_EQ(again.getKind(), 1);
    EXPECT_EQ(again.getTier(), 1);
    ASSERT_NE(selected(again), nullptr);
    EXPECT_EQ(selected(again)->m_Type, 3);
    EXPECT_EQ(textOf("Text_skill_name"), "Guild Offense");
}

TEST_F(GuildTechnology, AMemberIsRefusedTheLevelUpAndStillContributes) {
    openTechnology();
    pushGuild(GuildUpdate::get_guild_mypower, u32(DataStruct::GR_member));
    MsgProto::GuildTechNode full;
    full.set_m_tableid(102);
    full.set_m_hp(300);
    full.set_m_is_lv0_lock(false);
    pushGuild(GuildUpdate::get_guild_tech_one, full.SerializeAsString());
    tap("Button_upgrade");
    advance(0.2s);
    ASSERT_TRUE(isShown(kPrompt));
    EXPECT_EQ(textOf("text_prompt"), "Only the leader and the managers can do this.");
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildTechLvup>().empty());
    tap("Button_mark_star");
    advance(0.2s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildTechRecommend>().empty());
    advance(2s);
    contribute("Button_cost_2");
    EXPECT_EQ(sent(), 1u);
}

// A manager leads the technology as the leader does: the level-up goes out (the server's own record of the
// technology refuses it, with a notice that this journey has no popup for).
TEST_F(GuildTechnology, AManagerAsksForTheLevelUp) {
    expectWarning("no prompt popup to show an error notice in");
    openTechnology();
    pushGuild(GuildUpdate::get_guild_mypower, u32(DataStruct::GR_manager));
    MsgProto::GuildTechNode full;
    full.set_m_tableid(102);
    full.set_m_hp(300);
    full.set_m_is_lv0_lock(false);
    pushGuild(GuildUpdate::get_guild_tech_one, full.SerializeAsString());
    tap("Button_upgrade");
    advance(0.2s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildTechLvup>().size(), 1u);
    EXPECT_FALSE(isShown(kPrompt));
}

// The military button shows the military lines, the cells sliding in again; its second tier is closed, since
// military's first tier sums nothing. The production button leads back. The kind marker stands under the kind shown.
TEST_F(GuildTechnology, TheKindButtonsSwitchBetweenProductionAndMilitary) {
    auto& screen = openTechnology();
    const auto markerUnder = [this](const char* button) {
        const engine::Node* marker = require("second_class_img");
        return marker->getNumberOfRunningActions() == 0 &&
               std::abs(marker->getPosition().x - require(button)->getPosition().x) < 1;
    };
    EXPECT_TRUE(markerUnder("military_button")) << "production, the recommended kind, is shown";
    tap("production_btn");
    advance(0.1s);
    EXPECT_FALSE(isShown("tableViewItem")) << "the strip waits for the marker";
    advance(2s);
    EXPECT_EQ(screen.getKind(), 2);
    EXPECT_EQ(screen.getTier(), 0);
    EXPECT_EQ(screen.getSelectedIndex(), 0);
    EXPECT_EQ(textOf("Text_skill_name"), "Guild Defence");
    EXPECT_EQ(textOf("first_btn_panel>first_class_text"), "I(0)");
    EXPECT_EQ(countShown("tableViewItem"), 2);
    EXPECT_FALSE(screen.isSecondTierOpen());
    EXPECT_TRUE(markerUnder("production_btn"));
    tap("production_btn");
    advance(1s);
    EXPECT_EQ(screen.getKind(), 2);
    EXPECT_TRUE(markerUnder("production_btn"));
    tap("military_button");
    advance(2s);
    EXPECT_EQ(screen.getKind(), 1);
    EXPECT_TRUE(markerUnder("military_button"));
    EXPECT_EQ(textOf("Text_skill_name"), "Guild Economy");
    EXPECT_EQ(textOf("first_btn_panel>first_class_text"), "I(2)");
}

// With no technology to list no cell slides in; the entrance ends all the same, so the cooldown line shows.
TEST_F(GuildTechnology, AGuildWithoutTechnologyStillFinishesTheEntrance) {
    pushGuild(GuildUpdate::get_guild_tech_all, MsgProto::GuildTech().SerializeAsString());
    MsgProto::RoleGuildTechInfo record;
    record.mutable_m_contrib_cd()->set_m_dsttime(
        static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime()) + 600);
    CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech(record);
    auto& screen = openTechnology();
    EXPECT_TRUE(screen.getRows().empty());
    EXPECT_TRUE(screen.isEnterAnimationDone());
    EXPECT_TRUE(isShown("Panel_time"));
    EXPECT_EQ(textOf("first_btn_panel>first_class_text"), "I(0)");
}

// A rate near 2^31 plays a hundred particles at most, and the screen goes on.
TEST_F(GuildTechnology, AnAbsurdRatePlaysAHundredParticlesAtMost) {
    openTechnology();
    MsgProto::MsgS2CAckGuildTechContribi answer;
    answer.set_m_guild_exp(10);
    answer.set_m_role_score(10);
    answer.set_m_tech_exp(10);
    answer.set_m_rate(2'147'483'647u);
    answer.set_m_res_type(MsgProto::E_food);
    server().push(answer);
    // All are made at once, when the answer arrives.
    for (int i = 0; i < 300 && particles() == 0; ++i) frames(1);
    EXPECT_EQ(particles(), 100);
    // The outermost wait half a second per step aside and fly as long again.
    advance(12s);
    EXPECT_EQ(particles(), 0);
    EXPECT_TRUE(isShown(CAllianceTechnologyLayer::getKey()));
}

}  // namespace
