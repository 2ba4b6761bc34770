// The player's profile against the local server: the HUD's avatar opens the own profile, whose attribute list is
// asked for and filled and follows each source of its rows; another commander's card comes from the server's short
// profile; the avatar gallery changes the avatar with an avatar item and the rename popup renames with a rename item,
// and a taken name or one with a hidden direction control is refused with nothing used up.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "core/message/Request.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "journeys/SocialJourney.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/screens/PlayerChangeNamePopup.h"
#include "player/screens/PlayerCheckLayer.h"
#include "player/screens/PlayerDetailInfoLayer.h"
#include "player/screens/PlayerImageLayer.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/Reports.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

using namespace std::chrono_literals;

namespace {

// A commander of the sample world, in the guild "SOL".
constexpr int kOtherCommander = 200101;
constexpr int kRenameGoods = PlayerChangeNamePopup::kRenameItem;
constexpr int kAvatarGoods = PlayerImageLayer::kAvatarItem;
// The own list has six groups, another player's only the combat group.
constexpr std::size_t kOwnLines = 70;
constexpr std::size_t kOtherLines = 12;
constexpr std::size_t kWinRateLine = 6;

class Profile : public SocialJourney {
protected:
    static DataStruct::RoleInfo& role() { return RoleProxy::getInstance()->m_roleInfo; }
    static int held(int goods) {
        const DataStruct::PairData* entry = BagProxy::getInstance()->getGoodsById(goods);
        return entry ? entry->m_second : 0;
    }
    std::size_t listLines(const std::string& key) const {
        auto* list = dynamic_cast<engine::ListView*>(require(key + ">panel_list"));
        return list ? list->getItemCount() : 0;
    }

    // The own profile from the HUD's avatar, and the gallery from it.
    void openGallery() {
        tap("panel_player_info");
        advance(kSettle);
        ASSERT_TRUE(isShown(PlayerInfoLayer::getKey()));
        tap("btn_modify");
        advance(kSettle);
        ASSERT_TRUE(isShown(PlayerImageLayer::getKey()));
    }

    void renameTo(const std::string& name) {
        tap("panel_changename");
        advance(0.5s);
        auto* popup = dynamic_cast<PlayerChangeNamePopup*>(require(PlayerChangeNamePopup::getKey()));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getEditBox(), nullptr);
        EXPECT_EQ(popup->getEditBox()->getText(), role().m_name);
        popup->getEditBox()->setText(name);
        tap("btn_changename");
        advance(0.5s);
        ASSERT_TRUE(isShown(BatchUseItemPopup::getKey()));
        // Renaming asks for no count.
        EXPECT_FALSE(find(BatchUseItemPopup::getKey() + ">bar_root"));
        savePicture("profile/RenameConfirmation.png");
        tap(BatchUseItemPopup::getKey() + ">btn_confirm");
        advance(1s);
    }
};

TEST_F(Profile, TheOwnAttributesAreAskedForAndListedInSixGroups) {
    // The sample player leads a guild, so the profiles put its tag before the name.
    const std::string taggedName = std::string("(") + sample::SampleGuild::kShortName + ")" + role().m_name;
    tap("panel_player_info");
    advance(kSettle);
    ASSERT_TRUE(isShown(PlayerInfoLayer::getKey()));
    EXPECT_EQ(textOf(PlayerInfoLayer::getKey() + ">role_name"), taggedName);
    EXPECT_EQ(textOf("role_lv"), std::to_string(role().m_level));
    EXPECT_EQ(textOf("power_num"), std::to_string(role().m_power));

    tap("btn_player_detail");
    advance(1s);
    ASSERT_TRUE(isShown(PlayerDetailInfoLayer::getKey()));
    const auto asked = server().received<MsgProto::MsgC2SReqAttrInfo>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_type(), MsgProto::MsgC2SReqAttrInfo::at_myinfo);
    EXPECT_EQ(asked[0].m_dst_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(listLines(PlayerDetailInfoLayer::getKey()), kOwnLines);
    EXPECT_EQ(textOf("panel_baseinfo>word_name"), taggedName);
    EXPECT_EQ(textOf("panel_baseinfo>word_strength"), "Power " + std::to_string(role().m_power));
}

// Each row of the own sheet shows what the player holds from every source: a research raises the research power,
// the total and the food production; a VIP level the healing speed and the med bay; a talent the building speed; a
// won attack the battles won. Every source is changed as the game changes it, and the row read again.
TEST_F(Profile, EachSourceOfAnAttributeChangesItsRowOnTheSheet) {
    const auto openSheet = [this] {
        open(PlayerDetailInfoLayer::getKey(), Param::createParam(static_cast<int>(sample::SamplePlayer::kRoleId)));
        advance(1s);
        ASSERT_TRUE(isShown(PlayerDetailInfoLayer::getKey()));
    };
    // The figure of the row with that label; "no row" when the sheet has none.
    const auto row = [this](const char* key) -> std::string {
        auto* list = dynamic_cast<engine::ListView*>(require(PlayerDetailInfoLayer::getKey() + ">panel_list"));
        if (!list) return "no list";
        const std::string label = Localization::getInstance()->getLocalization(key);
        for (std::size_t i = 0; i < list->getItemCount(); ++i) {
            auto* name = list->getItem(i)->findDescendantAs<engine::Text>("word_content_name");
            auto* figure = list->getItem(i)->findDescendantAs<engine::Text>("word_content_number");
            if (name && figure && name->getString() == label) return figure->getString();
        }
        return "no row";
    };
    const auto closeSheet = [this] {
        Utils::removePopup(false);
        advance(0.5s);
        ASSERT_FALSE(isShown(PlayerDetailInfoLayer::getKey()));
    };
    const auto number = [](const std::string& shown) { return std::stoll(shown); };

    openSheet();
    // The march limits agree with what the march screen offers.
    EXPECT_EQ(row("marcharmycount.attribute"), std::to_string(sample::SamplePlayer::kTroopsPerMarch));
    EXPECT_EQ(row("marchcount.attribute"), std::to_string(sample::SamplePlayer::kMarchesAtOnce));
    EXPECT_EQ(row("totalpower.attribute"), std::to_string(role().m_power));
    const long long research = number(row("sciencepower.attribute"));
    const long long food = number(row("alloyprospeed.attribute"));
    const long long room = number(row("hospitalcount.attribute"));
    const long long won = number(row("wintime.attribute"));
    const long long attacksWon = number(row("attwintime.attribute"));
    EXPECT_GT(research, 0);
    EXPECT_GT(food, 0);
    EXPECT_GT(room, 0);
    // VIP 2: heals 10 % faster; Construction Drive 1: builds 1 % faster.
    EXPECT_EQ(row("treatspeed.attribute"), "10.00%");
    EXPECT_EQ(row("buildspeed.attribute"), "1.00%");
    const int power = role().m_power;
    closeSheet();

    // Agriculture's second level, for gold: its row's power is 40 where the first's was 20.
    MsgProto::MsgC2STechLvUpOneKey study;
    study.set_m_tech_type(1);
    sendRequest(study);
    advance(1s);
    EXPECT_EQ(role().m_power, power + 20);
    // A VIP level more, and a talent's second level.
    ASSERT_TRUE(sample::VipPoints::add(server().server(), 1000));
    MsgProto::MsgC2SReqUpdateTalent learn;
    learn.add_m_tid(110102);
    sendRequest(learn);
    advance(1s);
    // An attack won.
    {
        const auto held = server().server().lock();
        sample::Reports::AttackOutcome outcome;
        outcome.defenderRoleId = sample::Commanders::kEnemyRoleId;
        outcome.soldiers.push_back({1001, 100, 10});
        sample::Reports::fileAttack(server().server(), outcome);
    }
    advance(1s);

    openSheet();
    EXPECT_EQ(number(row("sciencepower.attribute")), research + 20);
    EXPECT_EQ(row("totalpower.attribute"), std::to_string(power + 20));
    EXPECT_GT(number(row("alloyprospeed.attribute")), food);
    EXPECT_GT(number(row("hospitalcount.attribute")), room);
    EXPECT_EQ(row("treatspeed.attribute"), "15.00%");
    EXPECT_EQ(row("buildspeed.attribute"), "2.00%");
    EXPECT_EQ(number(row("wintime.attribute")), won + 1);
    EXPECT_EQ(number(row("attwintime.attribute")), attacksWon + 1);
    savePicture("profile/AttributesAfterEverySource.png");
}

TEST_F(Profile, AnotherCommandersCardComesFromTheServerAndLeadsToTheCombatFigures) {
    open(PlayerCheckLayer::getKey(), Param::createParam(kOtherCommander));
    advance(kSettle);
    const auto asked = server().received<MsgProto::MsgC2SReqRoleMiniInfo>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_rid(), static_cast<std::uint32_t>(kOtherCommander));
    EXPECT_EQ(textOf("role_name"), "(SOL)Nova Reyes");
    EXPECT_EQ(textOf("role_lv"), "18");
    EXPECT_EQ(textOf("word_playerid"), "ID " + std::to_string(kOtherCommander));
    EXPECT_TRUE(isShown(PlayerCheckLayer::getKey() + ">panel_middle>img_chat"));

    tap("btn_player_detail");
    advance(1s);
    ASSERT_TRUE(isShown(PlayerDetailInfoLayer::getKey()));
    const auto sheets = server().received<MsgProto::MsgC2SReqAttrInfo>();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].m_type(), MsgProto::MsgC2SReqAttrInfo::at_dstinfo);
    EXPECT_EQ(listLines(PlayerDetailInfoLayer::getKey()), kOtherLines);
    EXPECT_EQ(textOf("panel_baseinfo>word_name"), "(SOL)Nova Reyes");
    // The win rate, the sixth line under the title, comes in hundredths of a percent and is made of the battles
    // won and lost, the first two lines.
    auto* list = dynamic_cast<engine::ListView*>(require(PlayerDetailInfoLayer::getKey() + ">panel_list"));
    ASSERT_NE(list, nullptr);
    const auto line = [list](std::size_t index) {
        auto* figure = list->getItem(index)->findDescendantAs<engine::Text>("word_content_number");
        return figure ? figure->getString() : std::string("no line");
    };
    EXPECT_EQ(line(kWinRateLine - 5), "128");
    EXPECT_EQ(line(kWinRateLine - 4), "76");
    EXPECT_EQ(line(kWinRateLine), "62.74%");
}

TEST_F(Profile, TheOwnCardShowsNoChatButton) {
    open(PlayerCheckLayer::getKey(), Param::createParam(static_cast<int>(sample::SamplePlayer::kRoleId)));
    advance(kSettle);
    EXPECT_EQ(textOf("role_name"), role().m_name);
    EXPECT_FALSE(isShown(PlayerCheckLayer::getKey() + ">panel_middle>img_chat"));
}

TEST_F(Profile, TheGalleryChangesTheAvatarWithAnAvatarItem) {
    openGallery();
    auto* layer = dynamic_cast<PlayerImageLayer*>(require(PlayerImageLayer::getKey()));
    ASSERT_NE(layer, nullptr);
    PlayerImageLayer& gallery = *layer;
    const std::uint32_t before = role().m_avatar;
    EXPECT_EQ(gallery.avatarIdAt(gallery.getShownIndex()), static_cast<int>(before));
    // The current avatar offers no change.
    EXPECT_FALSE(isShown("btn_changeimage"));

    // The next avatar lies to the left of the centre.
    const int next = gallery.getShownIndex() + 1;
    tap("page_1");
    advance(1.5s);
    EXPECT_EQ(gallery.getShownIndex(), next);
    ASSERT_TRUE(isShown("btn_changeimage"));
    const int heldBefore = held(kAvatarGoods);
    tap("btn_changeimage");
    advance(0.5s);
    ASSERT_TRUE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_FALSE(find(BatchUseItemPopup::getKey() + ">bar_root"));
    savePicture("profile/AvatarConfirmation.png");
    tap(BatchUseItemPopup::getKey() + ">btn_confirm");
    advance(1s);

    const auto uses = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].m_itemid(), static_cast<std::uint32_t>(kAvatarGoods));
    EXPECT_EQ(uses[0].m_dst_val(), static_cast<std::uint32_t>(gallery.avatarIdAt(next)));
    EXPECT_EQ(role().m_avatar, static_cast<std::uint32_t>(gallery.avatarIdAt(next)));
    EXPECT_EQ(held(kAvatarGoods), heldBefore - 1);
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_FALSE(isShown("btn_changeimage"));
}

TEST_F(Profile, RenamingUsesTheRenameItemAndATakenNameIsRefused) {
    openGallery();
    ASSERT_EQ(held(kRenameGoods), 1);
    const std::string before = role().m_name;
    renameTo("Kade Orion");
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqUpdateName>().size(), 1u);
    EXPECT_EQ(role().m_name, before);
    EXPECT_EQ(held(kRenameGoods), 1);
    // The refusal is told; the popup stays for another try.
    EXPECT_TRUE(isShown(PropmtLayer::getKey()));
    tap(BatchUseItemPopup::getKey() + ">btn_exit");
    advance(0.5s);
    ASSERT_TRUE(isShown(PlayerChangeNamePopup::getKey()));
    tap("btn_exit");
    advance(0.5s);

    renameTo("Vega Prime");
    const auto asked = server().received<MsgProto::MsgC2SReqUpdateName>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].m_itemid(), static_cast<std::uint32_t>(kRenameGoods));
    EXPECT_EQ(asked[1].m_name(), "Vega Prime");
    EXPECT_EQ(role().m_name, "Vega Prime");
    EXPECT_EQ(held(kRenameGoods), 0);
    EXPECT_FALSE(isShown(PlayerChangeNamePopup::getKey()));
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_EQ(textOf("panel_changename>word_name"), "Vega Prime");
}

TEST_F(Profile, ANameWithAHiddenDirectionControlIsRefusedByTheServerAndTheRefusalShown) {
    openGallery();
    const std::string before = role().m_name;
    // A right-to-left override, which would turn the rest of the name round on every screen that shows it; the
    // popup passes it on, the server refuses it.
    renameTo(
        "Vega\xE2\x80\xAE"
        "emirP");
    const auto asked = server().received<MsgProto::MsgC2SReqUpdateName>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_name(),
              "Vega\xE2\x80\xAE"
              "emirP");
    ASSERT_TRUE(isShown(PropmtLayer::getKey()));
    EXPECT_EQ(textOf(PropmtLayer::getKey() + ">text_prompt"),
              Localization::getInstance()->getLocalization("error69.error"));
    EXPECT_EQ(role().m_name, before);
    EXPECT_EQ(held(kRenameGoods), 1);
}

}  // namespace
