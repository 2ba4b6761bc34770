// The shop and the gift screens against the local server. The shop from the HUD's gold: this channel's gold packs,
// the goods categories in their order, three of a goods bought through the quantity popup with the alert that
// follows and the prices that turn red as the gold falls, a purchase the gold does not cover, the openings that
// lead to the fifth category, and the pack tab's carousel, turned by the clock and by a swipe. The gifts from the
// HUD: the advertised pack, the holiday pack counting down, the first top-up gift claimed, the binding gift's way to
// the account screen, and the like gift, which tells the server, opens the social page and is claimed once the
// server's next list makes it ready.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "account/screens/SystemAccountLayer.h"
#include "account/screens/SystemLayer.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "commerce/screens/FBBindGiftLayer.h"
#include "commerce/screens/FirstPayGiftLayer.h"
#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/screens/GiftPackDetailInfoLayer.h"
#include "commerce/screens/PackHolidayLayer.h"
#include "commerce/screens/RewardPopupLayer.h"
#include "commerce/screens/ShopLayer.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/rows/ShopItem.h"
#include "core/BaseLayer.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/data/FromTypes.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "net/ScriptedHost.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/state/RoleProxy.h"
#include "server/ServerState.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

// The rename card, sold for 500 gold and marked new; the portrait card, 200; the city move, 1000.
constexpr int kRenameCard = 103050;
constexpr int kPortraitCard = 103051;
constexpr int kCityMove = 103028;
constexpr engine::Color kRed{255, 90, 90, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};

template <typename T>
T* screen() {
    for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
        if (auto* found = dynamic_cast<T*>(popup)) return found;
    }
    return nullptr;
}

class ShopOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        enterHomeBaseOnServer();
    }
    void TearDown() override {
        leaveGameOnServer();
        Journey::TearDown();
    }

    ShopLayer& openShop() {
        tap("panel_top_gold");
        advance(0.5s);
        auto* shop = screen<ShopLayer>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }

    // The cell of a goods on the shown goods list: the parent of the buy button tagged with its id.
    static engine::Widget* cellOf(engine::Node& node, int goodsId) {
        auto* button = dynamic_cast<engine::Button*>(&node);
        if (button && button->getName().starts_with("btn_buy") && button->getTag() == goodsId)
            return dynamic_cast<engine::Widget*>(button->getParent());
        for (const auto& child : node.getChildren()) {
            if (engine::Widget* found = cellOf(*child, goodsId)) return found;
        }
        return nullptr;
    }
    static engine::Widget* cellOf(ShopLayer& shop, int goodsId) {
        engine::Node* list = shop.findDescendant("panel_list_shop");
        return list ? cellOf(*list, goodsId) : nullptr;
    }

    void buy(ShopLayer& shop, int goodsId, int count) {
        engine::Widget* cell = cellOf(shop, goodsId);
        ASSERT_NE(cell, nullptr);
        cell->findDescendantAs<engine::Button>("btn_buy")->setName("btn_buy_under_test");
        tap("btn_buy_under_test");
        advance(0.3s);
        ASSERT_TRUE(isShown(BatchUseItemPopup::getKey()));
        for (int i = 1; i < count; ++i) tap(BatchUseItemPopup::getKey() + ">btn_plus");
        tap(BatchUseItemPopup::getKey() + ">btn_buy");
        advance(0.5s);
    }

    static int gold() { return static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_gold); }
    // The same gold on both sides.
    void setGold(int value) {
        {
            const auto held = server().server().lock();
            auto& player = *server().server().state().player;
            player.mutable_m_role()->set_m_gold(static_cast<std::uint32_t>(value));
            player.mutable_m_city()->set_m_gold(static_cast<std::uint32_t>(value));
        }
        RoleProxy::getInstance()->m_roleInfo.m_gold = value;
    }
};

TEST_F(ShopOnServer, TheGoldTabListsThisChannelsPacksWithBonusAndPrice) {
    ShopLayer& shop = openShop();
    EXPECT_EQ(shop.getTab(), ShopLayer::T_gold);
    // Packs 1 and 2 of this channel; the card offers, the packs of other types and the other channel's are left out.
    EXPECT_EQ(countShown("word_totalcost"), 2);
    EXPECT_EQ(countShown("word_gold_rich"), 2);
    // The gold stands centred in its card, as the text it replaces would, under the centred picture and price.
    const auto* gold = dynamic_cast<const engine::RichText*>(require("word_gold_rich"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getHorizontalAlignment(), engine::TextHAlignment::center);
    EXPECT_EQ(countShown("panel_limit"), 0);
    savePicture("shop/gold.png");
}

TEST_F(ShopOnServer, ThreeGoodsBoughtThroughThePopupAreAnsweredAndThePricesFollowTheGold) {
    ShopLayer& shop = openShop();
    tap("panel_shop>btn_title");
    EXPECT_EQ(shop.getGoodsTab(), 0);
    // New first, then hot.
    const auto featured = ShopLayer::goodsOfTab(0);
    ASSERT_EQ(featured.size(), 2u);
    EXPECT_EQ(featured[0]->m_id, kRenameCard);
    tap("panel_btn_5>btn_base");
    EXPECT_EQ(shop.getGoodsTab(), 4);
    savePicture("shop/goods.png");

    // 1100 gold: the city move is within reach until three portrait cards are bought, which leave exactly the
    // rename card's price.
    constexpr int kBefore = 1100;
    setGold(kBefore);
    tap("panel_btn_4>btn_base");
    tap("panel_btn_5>btn_base");
    EXPECT_NE(cellOf(shop, kCityMove)->findDescendantAs<engine::Text>("word_gold")->getTextColor(), kRed);
    buy(shop, kPortraitCard, 3);
    const auto requests = server().received<MsgProto::MsgC2SShopBuyGoods>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_goodsid(), static_cast<unsigned>(kPortraitCard));
    EXPECT_EQ(requests[0].m_count(), 3u);
    EXPECT_EQ(gold(), kBefore - 3 * 200);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(textOf(AlertLayer::getKey() + ">word_content"), "You bought Portrait Card.");
    // The list was drawn again with the new balance: the city move is out of reach now.
    engine::Widget* cityMove = cellOf(shop, kCityMove);
    ASSERT_NE(cityMove, nullptr);
    EXPECT_EQ(cityMove->findDescendantAs<engine::Text>("word_gold")->getTextColor(), kRed);
    engine::Widget* rename = cellOf(shop, kRenameCard);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->findDescendantAs<engine::Text>("word_gold")->getTextColor(), kWhite) << "covered exactly";
}

TEST_F(ShopOnServer, GoodsTheGoldDoesNotCoverAreRefusedWithoutARequest) {
    ShopLayer& shop = openShop();
    tap("panel_shop>btn_title");
    tap("panel_btn_5>btn_base");
    RoleProxy::getInstance()->m_roleInfo.m_gold = 999;
    buy(shop, kCityMove, 1);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SShopBuyGoods>().empty());
    ASSERT_TRUE(isShown("csd/PromptLayer.csb"));
    EXPECT_EQ(textOf("csd/PromptLayer.csb>text_prompt"), "Not enough gold.");
}

TEST_F(ShopOnServer, TheOpeningsFromAMissingItemShowTheFifthCategory) {
    // The upgrade's missing item sends the int 12, the speed-up list its origin.
    for (engine::Ref<Param> opening : {Param::createParam(12), Param::createParam(DataStruct::FT_speed_up_list),
                                       Param::createParam(DataStruct::FT_goods_page)}) {
        open(ShopLayer::getKey(), opening);
        advance(0.3s);
        auto* shop = screen<ShopLayer>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), ShopLayer::T_goods);
        EXPECT_EQ(shop->getGoodsTab(), ShopLayer::kItemsGoodsTab);
        Utils::removePopup(true);
        advance(0.3s);
    }
    open(ShopLayer::getKey(), Param::createParam(3));
    advance(0.3s);
    ASSERT_NE(screen<ShopLayer>(), nullptr);
    EXPECT_EQ(screen<ShopLayer>()->getTab(), ShopLayer::T_gold);
}

TEST_F(ShopOnServer, ThePackTabTurnsEveryFifteenSecondsAndASwipeTurnsItAndRestartsTheWait) {
    ASSERT_EQ(GiftPackProxy::getInstance()->getGiftPackVec().size(), 2u);
    ShopLayer& shop = openShop();
    // The carousel counts the client's whole seconds: the tab opens half-way through one, so that each check
    // below stands half a second from the turn it looks for.
    startOfSecond();
    advance(0.5s);
    tap("panel_packs>btn_title");
    ASSERT_NE(shop.getPackPage(), nullptr);
    EXPECT_EQ(shop.getSelectedPack(), 0);
    EXPECT_EQ(countShown("img_pt_0") + countShown("img_pt_1"), 2);
    EXPECT_EQ(shop.getPackPage()->getPack()->giftId, 3001);
    advance(1s);
    savePicture("shop/packs.png");
    advance(13s);
    EXPECT_EQ(shop.getSelectedPack(), 0);
    advance(1s);
    EXPECT_EQ(shop.getSelectedPack(), 1);
    advance(15s);
    EXPECT_EQ(shop.getSelectedPack(), 0);

    // Swipes over the pack's texts, which leave the touch to the tab, and end on the tab: a touch that the system
    // takes away turns nothing.
    const std::string packTexts = ShopLayer::getKey() + ">panel_info";
    press(packTexts, 0.1);
    moveFinger({-125, 0});
    moveFinger({-125, 0});
    cancelTouch();
    EXPECT_EQ(shop.getSelectedPack(), 0);

    advance(10s);
    // The swipe ends a few frames into a second.
    startOfSecond();
    drag(packTexts, {-250, 0});
    EXPECT_EQ(shop.getSelectedPack(), 1);
    EXPECT_EQ(shop.getCarouselCounter(), 0);
    // A left swipe on the last pack does nothing; the wait goes on from the swipe.
    drag(packTexts, {-250, 0});
    EXPECT_EQ(shop.getSelectedPack(), 1);
    advance(14s);
    EXPECT_EQ(shop.getSelectedPack(), 1);
    advance(1s);
    EXPECT_EQ(shop.getSelectedPack(), 0);
}

class GiftsOnServer : public ShopOnServer {};

TEST_F(GiftsOnServer, TheHudsPackIconsOpenTheAdvertisedPackAndTheHolidayPack) {
    // Each countdown of the gift column, the starter pack's two days too, stands on one line within its plate.
    advance(1s);
    int timers = 0;
    for (const char* gift : {"panel_packs", "panel_firstPayGift", "panel_FBGift", "panel_eventpacks"}) {
        const std::string panel = std::string(gift) + ">";
        auto* timer = dynamic_cast<engine::Text*>(find(panel + "word_timeleft"));
        const engine::Node* plate = find(panel + "img_txtBg");
        if (!timer || !plate || !isShown(panel + "word_timeleft")) continue;
        ++timers;
        EXPECT_LE(timer->getTextSize().height, timer->getLineHeight() + 1) << gift << ": " << timer->getString();
        EXPECT_LE(timer->getTextSize().width, plate->getContentSize().width) << gift << ": " << timer->getString();
    }
    EXPECT_GE(timers, 2);
    tap("panel_packs");
    advance(0.5s);
    auto* pack = screen<GiftPackDetailInfoLayer>();
    ASSERT_NE(pack, nullptr);
    // Both packs have the same first key; the starter pack's second key is the smaller one.
    EXPECT_EQ(pack->getContent()->getPack()->giftId, 3001);
    Utils::removePopup(true);
    advance(0.5s);

    tap("panel_eventpacks");
    advance(0.5s);
    auto* holiday = screen<PackHolidayLayer>();
    ASSERT_NE(holiday, nullptr);
    const int left = holiday->secondsLeft();
    EXPECT_GT(left, 3600);
    const std::string shown = textOf("word_timeleft");
    advance(2s);
    EXPECT_EQ(holiday->secondsLeft(), left - 2);
    EXPECT_NE(textOf("word_timeleft"), shown);
}

// Every button with a price in money asks the phone's store for its offer: a gold pack of the shop, the advertised
// pack and the holiday pack.
TEST_F(GiftsOnServer, EveryPriceInMoneyAsksTheStoreForItsOffer) {
    ScriptedHost::Installed host;
    openShop();
    tap("panel_items_1");
    advance(0.3s);
    EXPECT_EQ(host->calls, std::vector<std::string>{"buy 1"}) << "the first gold pack's offer row";
    Utils::removePopup(true);
    advance(0.5s);

    tap("panel_packs");
    advance(0.5s);
    ASSERT_NE(screen<GiftPackDetailInfoLayer>(), nullptr);
    host->calls.clear();
    tap("img_bottomBg>btn_buy");
    EXPECT_EQ(host->calls, std::vector<std::string>{"buy 3001"});
    Utils::removePopup(true);
    advance(0.5s);

    tap("panel_eventpacks");
    advance(0.5s);
    ASSERT_NE(screen<PackHolidayLayer>(), nullptr);
    host->calls.clear();
    tap(PackHolidayLayer::getKey() + ">btn_buy");
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_TRUE(host->calls.front().starts_with("buy ")) << host->calls.front();
    EXPECT_NE(host->calls.front(), "buy 0");
}

TEST_F(GiftsOnServer, TheReadyFirstTopUpGiftIsClaimedAndReadsTaken) {
    tap("panel_firstPayGift");
    advance(0.5s);
    ASSERT_NE(screen<FirstPayGiftLayer>(), nullptr);
    EXPECT_EQ(textOf("txt_buy"), "Claim");
    tap("btn_buy");
    advance(0.5s);
    const auto claims = server().received<MsgProto::MsgC2SReqGiveGiftList>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(textOf("txt_buy"), "Claimed");
    EXPECT_FALSE(dynamic_cast<engine::Button*>(require("btn_buy"))->isEnabled());
}

TEST_F(GiftsOnServer, TheBindingGiftLeadsToTheAccountScreen) {
    tap("panel_FBGift");
    advance(0.5s);
    ASSERT_NE(screen<FBBindGiftLayer>(), nullptr);
    EXPECT_EQ(textOf("txt_buy"), "Bind");
    EXPECT_FALSE(textOf("txt_timeleft").empty());
    tap("btn_buy");
    advance(0.5s);
    EXPECT_TRUE(isShown(std::string(SystemAccountLayer::getKey())));
}

TEST_F(GiftsOnServer, TheLikeGiftTellsTheServerOpensTheSocialPageAndIsClaimedOnceReady) {
    open(FBBindGiftLayer::getKey(),
         Param::createParam(GiftProxy::GT_page_like, std::string("Facebook_Likes_Package_ID")));
    advance(0.5s);
    EXPECT_EQ(textOf("txt_buy"), "Like");
    tap("btn_buy");
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqFaceBookLikes>().size(), 1u);
    ASSERT_FALSE(openedUrls().empty());
    EXPECT_EQ(openedUrls().back(), std::string(SystemLayer::socialPageUrl()));
    // The server's next list made the gift ready.
    EXPECT_EQ(textOf("txt_buy"), "Claim");
    tap("btn_buy");
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGiveGiftList>().size(), 1u);
    EXPECT_EQ(textOf("txt_buy"), "Claimed");
}

TEST_F(GiftsOnServer, TheOnlineRewardCountsDownIsClaimedRevealedAndTheNextGiftCountsDown) {
    // The snapshot's gift waits a minute; the icon and the popup count it down.
    ASSERT_TRUE(isShown("panel_online_reward"));
    tap("panel_online_reward");
    advance(0.5s);
    auto* popup = screen<RewardPopupLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(require("btn_confirm"))->isEnabled());
    const std::string waiting = textOf("txt_confirm");
    advance(2s);
    EXPECT_NE(textOf("txt_confirm"), waiting);
    EXPECT_FALSE(isShown("panel_item"));

    // The server's clock makes it ready.
    advance(60s);
    EXPECT_EQ(popup->getGift().status, DataStruct::OnlineGift::EOGS_Can_Get);
    EXPECT_EQ(textOf("txt_confirm"), "Claim");
    tap("btn_confirm");
    advance(0.2s);
    const auto claims = server().received<MsgProto::MsgC2SReqOnlineGift>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].m_id(), 1u);
    EXPECT_TRUE(popup->isAnimating());
    // A tap on the root panel (round the dialog) does not close it while the reward is on its way.
    popup->removePopupLayer(nullptr);
    advance(0.1s);
    ASSERT_EQ(screen<RewardPopupLayer>(), popup);
    advance(3s);
    ASSERT_TRUE(isShown("panel_item"));
    EXPECT_FALSE(popup->isAnimating());
    EXPECT_EQ(textOf("word_name"), "5-Minute Speed-Up");
    EXPECT_EQ(textOf("word_count"), "2");
    EXPECT_EQ(textOf("word_multiple"), "x2");
    EXPECT_EQ(textOf("word_tips"), "Lucky x2! You got 5-Minute Speed-Up x4.");
    savePicture("shop/online-reward.png");
    // The next gift was announced; the popup keeps its claim, the icon counts the new gift down.
    EXPECT_EQ(popup->getGift().status, DataStruct::OnlineGift::EOGS_Already_Get);
    popup->removePopupLayer(nullptr);
    advance(0.5s);
    EXPECT_EQ(screen<RewardPopupLayer>(), nullptr);
    EXPECT_EQ(OnlineRewardProxy::getInstance()->m_gift.giftId, 2u);
    EXPECT_EQ(OnlineRewardProxy::getInstance()->m_gift.status, DataStruct::OnlineGift::EOGS_None);
    ASSERT_TRUE(isShown("panel_online_reward"));
}

}  // namespace
