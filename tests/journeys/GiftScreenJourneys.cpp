// The rules of the gift and pack screens, on gift state handed to the proxies as the server's messages: the typed
// gift's button through every state, the countdown that follows a renewal, the popups that do not open without
// their data, a pack that leaves the list running out in its popup, the holiday popup that lets go of its gift,
// the goods list with its missing rows and counts, the marquee's start, and the shop's goods order.
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "commerce/screens/FBBindGiftLayer.h"
#include "commerce/screens/FirstPayGiftLayer.h"
#include "commerce/screens/GiftBoxList.h"
#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/screens/GiftPackDetailInfoLayer.h"
#include "commerce/screens/PackHolidayLayer.h"
#include "commerce/screens/RewardPopupLayer.h"
#include "commerce/screens/ShopLayer.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/ItemManager.h"
#include "config/rows/ShopItem.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/Journey.h"

#include <Protocol/tables/shop.pb.h>

using namespace std::chrono_literals;

namespace {

using Node = MsgProto::GiveGiftNode;
using List = MsgProto::GetGiftNodeList;

template <typename Message, typename Handler>
void hand(const Message& message, Handler handler) {
    const std::string body = message.SerializeAsString();
    handler(reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned short>(body.size()));
}

template <typename T>
T* screen() {
    for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
        if (auto* found = dynamic_cast<T*>(popup)) return found;
    }
    return nullptr;
}

class GiftScreens : public Journey {
protected:
    static std::uint32_t inSeconds(std::int64_t seconds) {
        return static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime() + seconds);
    }

    // One typed gift of that type, with the other types left as they are.
    static void tellGift(List::GiftType type, Node::GetState state, std::int64_t secondsLeft, bool alwaysAlive = true,
                         std::uint32_t id = 7) {
        MsgProto::MsgS2CNotifyGiveGiftList notice;
        auto& list = *notice.add_m_gifts();
        list.set_m_types(type);
        auto& node = *list.add_m_gifts();
        node.set_m_gift_id(id);
        node.set_m_estate(state);
        node.set_m_alwayalive(alwaysAlive);
        node.mutable_m_time()->set_m_dsttime(inSeconds(secondsLeft));
        hand(notice, [](const unsigned char* body, unsigned short length) {
            GiftProxy::getInstance()->handleMsgS2CNoticeGift(body, length);
        });
    }

    static void tellPacks(const std::vector<std::pair<std::uint32_t, std::int64_t>>& packs) {
        MsgProto::MsgS2CAckGiftList answer;
        for (const auto& [pack, seconds] : packs) {
            auto& node = *answer.add_m_gifts();
            node.set_m_gift_id(pack);
            node.mutable_m_time()->set_m_dsttime(inSeconds(seconds));
        }
        hand(answer, [](const unsigned char* body, unsigned short length) {
            GiftPackProxy::getInstance()->handleMsgS2CGiftPackList(body, length);
        });
    }

    engine::Button& button() const { return *dynamic_cast<engine::Button*>(require("btn_buy")); }
};

TEST_F(GiftScreens, TheTypedGiftsButtonFollowsTheGiftsState) {
    const struct {
        bool like;
        bool held;
        Node::GetState state;
        std::string caption;
        int tag;
        bool enabled;
        std::int64_t secondsLeft = 3600;
    } cases[] = {
        {false, true, Node::e_lock, "Top up", TimedGiftLayer::BT_unlock, true},
        // No time left: off at once, before the next second renews the gift.
        {false, true, Node::e_lock, "Top up", TimedGiftLayer::BT_unlock, false, 0},
        {false, true, Node::e_wait_get, "Claim", TimedGiftLayer::BT_claim, true},
        {false, true, Node::e_getted, "Claimed", TimedGiftLayer::BT_none, false},
        {false, false, Node::e_lock, "Claimed", TimedGiftLayer::BT_none, false},
        {true, true, Node::e_lock, "Like", TimedGiftLayer::BT_unlock, true},
        {true, true, Node::e_wait_get, "Claim", TimedGiftLayer::BT_claim, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.caption + (entry.like ? " (like)" : ""));
        GiftProxy::getInstance()->clear();
        const auto type = entry.like ? List::gt_facebook_likes : List::gt_givegift;
        // The popup is read within the second that the gift is told in.
        startOfSecond();
        if (entry.held) tellGift(type, entry.state, entry.secondsLeft);
        if (entry.like) {
            open(FBBindGiftLayer::getKey(),
                 Param::createParam(GiftProxy::GT_page_like, std::string("Facebook_Likes_Package_ID")));
        } else {
            open(FirstPayGiftLayer::getKey());
        }
        advance(0.1s);
        EXPECT_EQ(textOf("txt_buy"), entry.caption);
        EXPECT_EQ(button().getTag(), entry.tag);
        EXPECT_EQ(button().isEnabled(), entry.enabled);
        const bool counts = entry.state == Node::e_lock && entry.held;
        EXPECT_EQ(textOf("txt_timeleft").empty(), !counts);
        // The caption of the time left goes with it.
        EXPECT_EQ(isShown("word_timeleft"), counts);
        Utils::removePopup(true);
        advance(0.1s);
    }
}

TEST_F(GiftScreens, AGiftThatRunsOutIsRenewedOrTimedOutAndThePopupFollows) {
    tellGift(List::gt_givegift, Node::e_lock, 2);
    open(FirstPayGiftLayer::getKey());
    advance(0.1s);
    auto* popup = screen<FirstPayGiftLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_LE(popup->secondsLeft(), 2);
    // Always alive: a day more ("First_Recharge_Package_Time"), still locked, and the popup counts the new day.
    advance(3s);
    EXPECT_EQ(popup->getGift()->estate, Node::e_lock);
    EXPECT_GT(popup->secondsLeft(), 86000);
    EXPECT_TRUE(button().isEnabled());
    Utils::removePopup(true);
    advance(0.1s);

    // Not always alive: timed out; the caption and tag stay, the button is off.
    tellGift(List::gt_givegift, Node::e_lock, 2, false);
    open(FirstPayGiftLayer::getKey());
    advance(3s);
    popup = screen<FirstPayGiftLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getGift()->estate, Node::e_timeout);
    EXPECT_EQ(textOf("txt_buy"), "Top up");
    EXPECT_EQ(button().getTag(), TimedGiftLayer::BT_unlock);
    EXPECT_FALSE(button().isEnabled());
}

TEST_F(GiftScreens, PopupsWithoutTheirDataDoNotOpen) {
    tellPacks({{3001, 600}});
    expectWarning("csd/FBBindGiftLayer.csb failed to initialise");
    open(FBBindGiftLayer::getKey(), Param::createParam(GiftProxy::GT_page_like, std::string("No_Such_Package_ID")));
    expectWarning("csd/PackLayer.csb failed to initialise");
    open(GiftPackDetailInfoLayer::getKey(), Param::createParam(4001));
    // The holiday pack has its row but no holiday gift is held.
    expectWarning("csd/PackHoliday.csb failed to initialise");
    open(PackHolidayLayer::getKey(), Param::createParam(4001));
    advance(0.2s);
    EXPECT_TRUE(UIManager::getInstance()->getPopups().empty());
}

TEST_F(GiftScreens, APackThatLeavesTheListRunsOutInItsPopup) {
    // The proxy checks the packs only in the game.
    UiHooks::getInstance()->isInGame = [] { return true; };
    tellPacks({{3001, 3}, {4001, 600}});
    open(GiftPackDetailInfoLayer::getKey(), Param::createParam(3001));
    advance(0.1s);
    auto* popup = screen<GiftPackDetailInfoLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(button().isEnabled());
    advance(4s);
    // The proxy dropped the pack; the popup keeps it, at 0 and with its button off.
    EXPECT_EQ(GiftPackProxy::getInstance()->getGiftPackVec().size(), 1u);
    EXPECT_EQ(popup->getContent()->getPack()->giftId, 3001);
    EXPECT_EQ(textOf("txt_timeleft"), "00:00:00");
    EXPECT_FALSE(button().isEnabled());
}

TEST_F(GiftScreens, TheHolidayPopupLetsGoOfItsGiftWhenTheActiveGiftsChange) {
    MsgProto::MsgS2CNotifyActiveGiftList notice;
    auto& node = *notice.add_m_gifts();
    node.set_m_gift_id(10);
    node.set_m_active_id(1);
    node.mutable_m_time()->set_m_dsttime(inSeconds(100));
    const auto tell = [&notice] {
        hand(notice, [](const unsigned char* body, unsigned short length) {
            GiftProxy::getInstance()->handleMsgS2CNoticeActiveGift(body, length);
        });
    };
    tell();
    open(PackHolidayLayer::getKey(), Param::createParam(4001));
    advance(0.1s);
    auto* popup = screen<PackHolidayLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->secondsLeft(), 95);
    EXPECT_EQ(textOf("word_timeleft"), Utils::getTimeFormt(popup->secondsLeft()));
    EXPECT_TRUE(button().isEnabled());
    tell();
    EXPECT_FALSE(popup->getGift().has_value());
    EXPECT_EQ(textOf("word_timeleft"), "00:00:00");
    EXPECT_FALSE(button().isEnabled());
}

// Opened as the shop opens it, under the banner: the pack's picture stands whole below the title bar, and its
// description below the picture.
TEST_F(GiftScreens, TheHolidayPacksPictureStandsWholeUnderTheTitleBar) {
    MsgProto::MsgS2CNotifyActiveGiftList notice;
    auto& node = *notice.add_m_gifts();
    node.set_m_gift_id(10);
    node.set_m_active_id(1);
    node.mutable_m_time()->set_m_dsttime(inSeconds(100));
    hand(notice, [](const unsigned char* body, unsigned short length) {
        GiftProxy::getInstance()->handleMsgS2CNoticeActiveGift(body, length);
    });
    Utils::createPopup(PackHolidayLayer::getKey(), "Holiday Pack", Param::createParam(4001), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    advance(0.5s);
    ASSERT_NE(screen<PackHolidayLayer>(), nullptr);
    const auto box = [](const engine::Node& node) {
        return engine::Rect{
            node.convertToWorldSpace({0, 0}),
            {node.getContentSize().width * node.getScale(), node.getContentSize().height * node.getScale()}};
    };
    const engine::Rect bar = box(*require("csd/TopBannerLayer.csb>panel_top"));
    const engine::Rect picture = box(*require("img_title"));
    const engine::Rect words = box(*require("panel_des"));
    EXPECT_LE(picture.maxY(), bar.minY()) << "the picture runs under the title bar";
    EXPECT_LE(words.maxY(), picture.minY()) << "the description runs into the picture";
}

TEST_F(GiftScreens, TheGoodsListSkipsMissingRowsAndReadsMissingCountsAsNought) {
    tellPacks({{3001, 600}});
    open(GiftPackContentLayer::getKey());
    advance(0.1s);
    auto* view = screen<GiftPackContentLayer>();
    ASSERT_NE(view, nullptr);
    auto& list = *dynamic_cast<engine::ListView*>(view->findDescendant("listview"));
    GiftBoxList::fill(*view, list, GiftBoxList::entriesOf({103001, 999999, 103002, 103050}, {5, 9}));
    ASSERT_EQ(list.getItemCount(), 3u);
    const auto amount = [&list](std::size_t i) {
        return dynamic_cast<engine::Text*>(list.getItem(i)->findDescendant("txt_amount"))->getString();
    };
    EXPECT_EQ(amount(0), "5");
    EXPECT_EQ(amount(1), "0");
    EXPECT_EQ(amount(2), "0");
    // A shorter list reuses the entries and drops the rest.
    engine::Widget* first = list.getItem(0);
    GiftBoxList::fill(*view, list, GiftBoxList::entriesOf({103002}, {4}));
    ASSERT_EQ(list.getItemCount(), 1u);
    EXPECT_EQ(list.getItem(0), first);
    EXPECT_EQ(amount(0), "4");
}

// The Starter Pack's description is longer than two lines of its panel: it runs. The Holiday Pack's fits in two:
// it stands still, whole, at the panel's left.
TEST_F(GiftScreens, ALongDescriptionRunsFromTheLayoutsPlaceAndAShortOneStandsWrapped) {
    tellPacks({{3001, 600}, {4001, 600}});
    open(GiftPackContentLayer::getKey());
    advance(0.1s);
    auto* view = screen<GiftPackContentLayer>();
    ASSERT_NE(view, nullptr);
    auto* text = dynamic_cast<engine::Text*>(view->findDescendant("txt_des"));
    ASSERT_NE(text, nullptr);
    const float start = text->getPosition().x;
    const engine::Size panel = text->getParent()->getContentSize();
    const float width = panel.width;
    ASSERT_TRUE(view->loadGiftPack(3001, true));
    frames(1);
    EXPECT_FLOAT_EQ(text->getPosition().x, width);
    advance(5s);
    EXPECT_NEAR(text->getPosition().x, width - (start + width) / 2, 2);

    ASSERT_TRUE(view->loadGiftPack(4001, false));
    frames(1);
    advance(5s);
    EXPECT_FLOAT_EQ(text->getPosition().x, 0) << "the short text stays put";
    EXPECT_EQ(text->getNumberOfRunningActions(), 0u);
    EXPECT_LE(text->getTextSize().width, width);
    EXPECT_LE(text->getTextSize().height, panel.height);
    EXPECT_LE(text->getTextSize().height, 2 * text->getLineHeight() + 1) << "in two lines at most";

    // The long one again begins a new round from the right edge, with the same start as before.
    ASSERT_TRUE(view->loadGiftPack(3001, false));
    frames(1);
    EXPECT_FLOAT_EQ(text->getPosition().x, width);
    EXPECT_LE(text->getTextSize().height, text->getLineHeight() + 1) << "on one line";
    advance(9.9s);
    // The round ends as far left of the clip's edge as the layout placed the text right of it (a tenth of a
    // second short of the end: a hundredth of the run).
    EXPECT_NEAR(text->getPosition().x, -start, (start + width) / 100 + 2);
}

TEST_F(GiftScreens, TheShopListsNewThenHotThenTheRestEachByOrder) {
    auto items = ItemManager::getInstance();
    const struct {
        int id;
        int type;
        int sign;
        int order;
    } rows[] = {{9001, 3, 0, 1}, {9002, 3, 1, 5}, {9003, 3, 2, 1}, {9004, 3, 1, 2}, {9005, 3, 0, 0}, {9006, 0, 0, 9}};
    for (const auto& row : rows) {
        TableProto::shop record;
        record.set_m_id(static_cast<std::uint32_t>(row.id));
        record.set_m_type(static_cast<std::uint32_t>(row.type));
        record.set_m_sign(static_cast<std::uint32_t>(row.sign));
        record.set_m_order(static_cast<std::uint32_t>(row.order));
        items->insertItem(Item::IT_shop, std::make_unique<ShopItem>(record), false);
    }
    const auto ids = [](int tab) {
        std::vector<int> found;
        for (const ShopItem* row : ShopLayer::goodsOfTab(tab)) {
            if (row->m_id >= 9000 && row->m_id < 10000) found.push_back(row->m_id);
        }
        return found;
    };
    EXPECT_EQ(ids(3), (std::vector<int>{9004, 9002, 9003, 9005, 9001}));
    // The first category: every new or hot row and the rows of category 0.
    EXPECT_EQ(ids(0), (std::vector<int>{9004, 9002, 9003, 9006}));
}

class OnlineRewardPopup : public GiftScreens {
protected:
    // The proxy's gift as the player state stores it, with its countdown.
    static void holdGift(std::uint32_t id, int status, std::uint32_t seconds) {
        MsgProto::OnlineGift gift;
        gift.set_m_id(id);
        gift.set_m_status(static_cast<MsgProto::EOnlineGiftStatus>(status));
        gift.mutable_m_time()->set_m_leftsecond(seconds);
        auto proxy = OnlineRewardProxy::getInstance();
        proxy->initializeOnlineReward(&proxy->m_gift, gift);
    }
    static void answer(std::uint32_t item, std::uint32_t count, std::uint32_t multiple) {
        MsgProto::MsgS2CAckOnlineGift reply;
        reply.mutable_m_item()->set_m_itemid(item);
        reply.mutable_m_item()->set_m_itemcnt(count);
        reply.mutable_m_item()->set_m_extrarate(multiple);
        hand(reply, [](const unsigned char* body, unsigned short length) {
            OnlineRewardProxy::getInstance()->handleMsgS2CAckOnlineGift(body, length);
        });
    }
    engine::Button& confirm() const { return *dynamic_cast<engine::Button*>(require("btn_confirm")); }
    RewardPopupLayer& openPopup() {
        open(RewardPopupLayer::getKey());
        advance(0.1s);
        auto* popup = screen<RewardPopupLayer>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
};

TEST_F(OnlineRewardPopup, TheMultipleChoosesTheLineAndMultipliesTheTotal) {
    const struct {
        std::uint32_t multiple;
        std::string shown;
        std::string tips;
    } cases[] = {{0, "", "You got 5-Minute Speed-Up x0."},
                 {1, "", "You got 5-Minute Speed-Up x3."},
                 {3, "x3", "Lucky x3! You got 5-Minute Speed-Up x9."}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.multiple);
        holdGift(4, DataStruct::OnlineGift::EOGS_Can_Get, 0);
        RewardPopupLayer& popup = openPopup();
        answer(102002, 3, entry.multiple);
        advance(3s);
        EXPECT_EQ(textOf("word_multiple"), entry.shown);
        EXPECT_EQ(textOf("word_tips"), entry.tips);
        EXPECT_FALSE(popup.isAnimating());
        Utils::removePopup(true);
        advance(0.1s);
    }
}

TEST_F(OnlineRewardPopup, AWaitingGiftShowsNoughtsOnceItsTimerIsGoneAndANewGiftDoesNotReplaceAClaim) {
    holdGift(5, DataStruct::OnlineGift::EOGS_None, 2);
    RewardPopupLayer& popup = openPopup();
    advance(3s);
    EXPECT_EQ(textOf("txt_confirm"), "00:00:00");
    EXPECT_FALSE(confirm().isEnabled());
    // The server's update of the same gift makes it ready.
    holdGift(5, DataStruct::OnlineGift::EOGS_Can_Get, 0);
    Utils::broadcastLayerMessage(LayerMessage::MT_online_reward_state);
    EXPECT_EQ(textOf("txt_confirm"), "Claim");
    EXPECT_TRUE(confirm().isEnabled());
    answer(102002, 1, 1);
    // A second answer while the box opens only resets the button.
    answer(102002, 1, 1);
    EXPECT_FALSE(confirm().isEnabled());
    // The next gift is announced: the popup keeps its claim.
    holdGift(6, DataStruct::OnlineGift::EOGS_None, 60);
    Utils::broadcastLayerMessage(LayerMessage::MT_online_reward_state);
    EXPECT_EQ(popup.getGift().giftId, 5u);
    EXPECT_EQ(popup.getGift().status, DataStruct::OnlineGift::EOGS_Already_Get);
}

TEST_F(OnlineRewardPopup, AGiftStillCountingDownClosesOnATapRoundTheDialog) {
    holdGift(8, DataStruct::OnlineGift::EOGS_None, 600);
    openPopup();
    EXPECT_FALSE(confirm().isEnabled());
    // On the dimmed screen below the dialog.
    pressAt({320, 120});
    release();
    advance(0.2s);
    EXPECT_EQ(screen<RewardPopupLayer>(), nullptr);
}

TEST_F(OnlineRewardPopup, ARewardWithoutItsRowLeavesOnlyTheButtonToClose) {
    holdGift(7, DataStruct::OnlineGift::EOGS_Can_Get, 0);
    RewardPopupLayer& popup = openPopup();
    answer(999999, 1, 1);
    advance(3s);
    EXPECT_FALSE(isShown("panel_item"));
    EXPECT_TRUE(popup.isAnimating());
    popup.removePopupLayer(nullptr);
    advance(0.1s);
    ASSERT_EQ(screen<RewardPopupLayer>(), &popup);
    tap("btn_confirm");
    advance(0.2s);
    EXPECT_EQ(screen<RewardPopupLayer>(), nullptr);
}

}  // namespace
