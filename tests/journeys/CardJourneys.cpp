// The monthly card against the local server, opened from the HUD's card button: the owned card's missions,
// points, chests and time left; a ready chest opened, its contents claimed and the chest then shown opened; a
// mission with a jump that leads away and closes the screen; and the offer with its intro once the player holds no
// card.
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "commerce/screens/MonthlyCardInfoLayer.h"
#include "commerce/screens/MonthlyCardLayer.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/MonthlyCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/CastleLayer.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kSettle = 3s;

class CardOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The prompts the screen shows, read back as texts.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (param) param->getParam(text);
            m_prompts.push_back(text);
        });
        // The HUD finds the card's store product by the build's channel.
        Utils::setChannelIdReader([] { return ChannelManager::getChannelId(); });
        if (withoutCard()) {
            const auto held = server().server().lock();
            server().server().state().player->mutable_m_city()->clear_m_recharge();
        }
        ASSERT_TRUE(enterGameOnServer());
        showHomeBase(kSettle);
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    void TearDown() override {
        leaveGameOnServer();
        Utils::setChannelIdReader({});
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        Journey::TearDown();
    }
    virtual bool withoutCard() const { return false; }

    std::vector<std::string> m_prompts;

    engine::ListView& list(std::string_view name) const {
        auto* found =
            dynamic_cast<engine::ListView*>(require(MonthlyCardInfoLayer::getKey() + ">" + std::string(name)));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static engine::Node& part(engine::Node* parent, std::string_view name) {
        engine::Node* found = parent ? parent->findDescendant(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        static const engine::Ref<engine::Widget> none = engine::Widget::create();
        return found ? *found : *none;
    }
    static std::string imageOf(engine::Node& node) {
        const auto* image = dynamic_cast<const engine::ImageView*>(&node);
        return image ? image->getImageName() : std::string();
    }
    // Taps (or drags) the node, named apart for the finger to find it, under its own name again afterwards.
    void tapNode(engine::Node& node, engine::Vec2 drag = {}) {
        // Held, as a tap that closes the screen frees it.
        const engine::Ref<engine::Node> held(&node);
        const std::string name = node.getName();
        node.setName("card_part_under_test");
        if (drag == engine::Vec2{}) {
            tap("card_part_under_test");
        } else {
            this->drag("card_part_under_test", drag);
        }
        node.setName(name);
    }
    void openCard() {
        tap("panel_monthlycard");
        advance(2s);
    }
};

TEST_F(CardOnServer, TheOwnedCardShowsItsMissionsAndChestsAndAReadyChestIsClaimed) {
    openCard();
    ASSERT_TRUE(isShown(MonthlyCardInfoLayer::getKey()));
    EXPECT_EQ(textOf("word_mypoints"), "My points: 70");
    EXPECT_EQ(textOf("word_timeleft").rfind("Time left: 20d", 0), 0u) << textOf("word_timeleft");
    EXPECT_EQ(textOf("tip"), "Reach 100 points this month to open every chest.");

    // Five missions in three rows, the last with its first slot only; the done one bright, the others grey.
    auto& missions = list("mission_list");
    ASSERT_EQ(missions.getItemCount(), 3u);
    EXPECT_TRUE(part(missions.getItem(2), "panel_item_1").isVisible());
    EXPECT_FALSE(part(missions.getItem(2), "panel_item_2").isVisible());
    engine::Node& done = part(&part(missions.getItem(0), "panel_item_1"), "icon_frame");
    EXPECT_EQ(imageOf(done), "imgs/item_card_questcomplete.png");
    EXPECT_EQ(imageOf(part(&part(missions.getItem(0), "panel_item_2"), "icon_frame")), "imgs/item_card_questupper.png");

    // The first chest taken, the second ready (its chest alive), the third beyond the points.
    auto& chests = list("panel_score_list");
    ASSERT_EQ(chests.getItemCount(), 3u);
    EXPECT_TRUE(part(chests.getItem(0), "opened_chest_root").isVisible());
    EXPECT_TRUE(part(chests.getItem(1), "able_chest_root").isVisible());
    EXPECT_TRUE(part(chests.getItem(2), "unable_chest_root").isVisible());
    EXPECT_FALSE(part(chests.getItem(0), "able_line_1").isVisible()) << "the first chest has no line above";
    auto* ready = dynamic_cast<MonthlyCardInfoLayer*>(require(MonthlyCardInfoLayer::getKey()));
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getScrollIndex(), 1);
    engine::Node& icon = part(chests.getItem(1), "panel_icon");
    ASSERT_NE(icon.getChildByName("ani"), nullptr);
    savePicture("card/owned-card.png");

    // A drag of 8 points over the chest opens nothing.
    tapNode(icon, {8, 0});
    advance(2s);
    EXPECT_EQ(ready->getSelectedBox(), -1);

    // A tap opens the chest, then its contents: the senior card's two goods, the claim enabled.
    tapNode(icon);
    EXPECT_EQ(ready->getSelectedBox(), 2);
    advance(2s);
    auto& contents = list("panel_popuplist");
    ASSERT_EQ(contents.getItemCount(), 2u);
    EXPECT_TRUE(part(contents.getItem(0), "senior_reward_item").isVisible());
    EXPECT_FALSE(part(contents.getItem(0), "junior_reward_item").isVisible());
    EXPECT_EQ(
        dynamic_cast<engine::Text&>(part(&part(contents.getItem(0), "senior_reward_item"), "word_amount")).getString(),
        "4");
    savePicture("card/chest-contents.png");
    auto& collect = dynamic_cast<engine::Button&>(part(&part(ready, "senior_reward_root"), "btn_collect"));
    ASSERT_TRUE(collect.isEnabled());

    tapNode(collect);
    advance(1s);
    const auto claims = server().received<MsgProto::MsgC2SReqMonthlyCardReward>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].m_score_lv_id(), 2u);
    // The answer closes the contents and tells of the claim; the card that follows shows the chest opened.
    EXPECT_EQ(ready->getSelectedBox(), -1);
    EXPECT_EQ(contents.getItemCount(), 0u);
    EXPECT_EQ(m_prompts, std::vector<std::string>{"Reward claimed."});
    EXPECT_TRUE(part(chests.getItem(1), "opened_chest_root").isVisible());
    EXPECT_EQ(part(chests.getItem(1), "panel_icon").getChildByName("ani"), nullptr);
}

TEST_F(CardOnServer, AChestIsReachedFromExactlyItsScore) {
    openCard();
    ASSERT_TRUE(isShown(MonthlyCardInfoLayer::getKey()));
    auto& chests = list("panel_score_list");
    // The second chest asks for 60 points, and the server holds it ready once they are there.
    const struct {
        std::uint32_t score;
        bool reached;
    } cases[] = {{59, false}, {60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        RoleProxy::getInstance()->m_roleInfo.m_monthlyCard.m_cardScore = c.score;
        Utils::broadcastLayerMessage(LayerMessage::MT_monthly_card_score);
        frames(1);
        ASSERT_EQ(chests.getItemCount(), 3u);
        engine::Widget* second = chests.getItem(1);
        EXPECT_EQ(part(second, "able_line_1").isVisible(), c.reached);
        EXPECT_EQ(part(second, "able_chest_root").isVisible(), c.reached);
        EXPECT_EQ(part(second, "unable_chest_root").isVisible(), !c.reached);
        EXPECT_EQ(part(chests.getItem(0), "able_line_2").isVisible(), c.reached) << "the line up to it";
    }
}

TEST_F(CardOnServer, AMissionWithAJumpLeadsThereAndClosesTheScreenOneWithoutDoesNothing) {
    openCard();
    ASSERT_TRUE(isShown(MonthlyCardInfoLayer::getKey()));
    auto& missions = list("mission_list");
    ASSERT_EQ(missions.getItemCount(), 3u);
    // The first mission has no jump.
    tapNode(part(&part(missions.getItem(0), "panel_item_1"), "icon_frame"));
    advance(0.5s);
    EXPECT_TRUE(isShown(MonthlyCardInfoLayer::getKey()));
    // The third leads to the commander's profile.
    tapNode(part(&part(missions.getItem(1), "panel_item_1"), "icon_frame"));
    advance(1s);
    EXPECT_FALSE(isShown(MonthlyCardInfoLayer::getKey()));
    EXPECT_TRUE(isShown(Res::path_PlayerInfoLayer));
}

// A player who never bought a card, then buys a gold pack.
class CardOfferOnServer : public CardOnServer {
protected:
    bool withoutCard() const override { return true; }
};

TEST_F(CardOfferOnServer, WithoutACardTheOfferPlaysItsIntro) {
    MsgProto::RechargeVector bought;
    auto& pack = *bought.add_m_recharge_vec();
    pack.set_m_productid("vaxel.gold.small");
    pack.set_m_day_cnt(1);
    pack.set_m_total_cnt(1);
    MsgProto::MsgS2CUpdateRoleInfo update;
    update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_RechargeInfo_Update);
    update.add_m_values(bought.SerializeAsString());
    ASSERT_TRUE(server().push(update));
    advance(0.5s);
    ASSERT_NE(RoleProxy::getInstance()->getRechargeInfoByProductId("vaxel.gold.small"), nullptr);
    ASSERT_EQ(RoleProxy::getInstance()->getRechargeInfoByProductId("vaxel.card.senior"), nullptr);

    tap("panel_monthlycard");
    frames(2);
    ASSERT_TRUE(isShown(MonthlyCardLayer::getKey()));
    EXPECT_FALSE(isShown(MonthlyCardInfoLayer::getKey()));
    // At first the cards are turned out and the offer's lines unseen; they are all in place once the intro ends.
    EXPECT_NE(require("left_bg")->getRotation(), 0);
    EXPECT_EQ(require("item_5")->getOpacity(), 0);
    EXPECT_EQ(require("btn_helpshift")->getOpacity(), 0);
    advance(2.5s);
    EXPECT_EQ(require("left_bg")->getRotation(), 0);
    EXPECT_EQ(require("right_bg")->getRotation(), 0);
    EXPECT_EQ(require("item_5")->getOpacity(), 255);
    EXPECT_EQ(require("btn_helpshift")->getOpacity(), 255);
    EXPECT_EQ(require("pay_once_text_image")->getScale(), 1.0f);
    savePicture("card/offer.png");
}

}  // namespace
