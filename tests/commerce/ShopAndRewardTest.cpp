/*
 * Checks three small proxies by calling them, or handing them server messages, and reading the
 * requests, prompts, notes and timers that result. The shop and the online reward get their
 * answers through the fixture's deliver(), while the turret notice goes straight to its handler.
 * The proxies are shared instances, so what a test sets in one stays there until something clears
 * it.
 */
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/shop.pb.h>

#include "commerce/state/ActivityProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "commerce/state/ShoppingProxy.h"
#include "config/rows/ShopItem.h"
#include "core/TimerKeys.h"
#include "progress/StateFixture.h"

namespace {

using progress_test::ProgressStateTest;

class ShopAndReward : public ProgressStateTest {};

// The price is checked for a single unit whatever the count: 50 gold is enough to send a request
// for three goods at 50 each.
TEST_F(ShopAndReward, ABuyNeedsGoldForOneUnitAndTheAnswerNamesTheGoods) {
    TableProto::shop record;
    record.set_m_id(2001);
    record.set_m_price(50);
    ItemManager::getInstance()->insertItem(Item::IT_shop, std::make_unique<ShopItem>(record), false);
    auto shop = ShoppingProxy::getInstance();
    // A reference to the player's own gold, so each assignment below changes what the next buy()
    // sees.
    auto& gold = RoleProxy::getInstance()->m_roleInfo.m_gold;

    gold = 49;
    shop->buy(2001, 3);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(prompts, std::vector<std::string>{"NotEnoughGold.Common"});
    // An id without a shop row ends quietly, with neither a request nor a prompt. The totals of
    // one request and one prompt further down prove it.
    shop->buy(4040, 1);  // no such row
    gold = 50;
    shop->buy(2001, 3);
    const auto sent = sentRequests<MsgProto::MsgC2SShopBuyGoods>();
    ASSERT_EQ(sent.size(), 1u) << "the check covers one unit only";
    EXPECT_EQ(sent[0]->m_goodsid(), 2001u);
    EXPECT_EQ(sent[0]->m_count(), 3u);
    EXPECT_EQ(prompts.size(), 1u);

    MsgProto::MsgS2CAckShopBuy answer;
    answer.set_m_goodsid(2001);
    deliver(MsgProto::MSG_MsgS2CAckShopBuy, answer);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].type, LayerMessage::MT_shop_buy_answered);
    int goods = 0;
    ASSERT_TRUE(Param::read(notes[0].param.get(), goods));
    EXPECT_EQ(goods, 2001);
}

TEST_F(ShopAndReward, TheGiftCountdownKeepsItsWatchersAndTheClaimAnswerKeepsTheItem) {
    auto reward = OnlineRewardProxy::getInstance();
    MsgProto::OnlineGift gift;
    gift.set_m_id(7);
    gift.set_m_status(MsgProto::EOGS_None);
    gift.mutable_m_time()->set_m_leftsecond(300);
    DataStruct::OnlineGift record;
    reward->initializeOnlineReward(&record, gift);
    EXPECT_EQ(record.giftId, 7u);
    EXPECT_EQ(record.time.leftsecond, 300u);
    // The key joins the number of the timer kind and the gift's id, so every gift has its own
    // timer.
    const auto key = TimerKeys::of(TK_online_reward, 7);
    EXPECT_EQ(key, "11_7");
    auto timers = TimerManager::getInstance();
    std::vector<int> seen;
    // The watcher is added once, between the two initializeOnlineReward() calls. The second call
    // must reuse the timer item and not replace it, or the callback would be lost.
    timers->getTimerItem(key)->addCallBack(
        "icon", [&seen](const DataStruct::TimerItem& item) { seen.push_back(item.m_curSecond); });
    tick(5);
    EXPECT_EQ(timers->getTimerItem(key)->m_curSecond, 295);

    gift.set_m_status(MsgProto::EOGS_Can_Get);
    // With no seconds left, the next tick tells the watcher 0 and then the timer is gone from the
    // manager.
    gift.mutable_m_time()->set_m_leftsecond(0);
    reward->initializeOnlineReward(&record, gift);
    EXPECT_EQ(record.status, DataStruct::OnlineGift::EOGS_Can_Get);
    tick();
    EXPECT_EQ(seen.back(), 0) << "the same watcher hears the reset";
    EXPECT_FALSE(timers->isFindTimer(key));

    reward->getReward(7);
    ASSERT_EQ(sentRequests<MsgProto::MsgC2SReqOnlineGift>().size(), 1u);
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqOnlineGift>()[0]->m_id(), 7u);

    MsgProto::MsgS2CAckOnlineGift answer;
    answer.mutable_m_item()->set_m_itemid(601);
    answer.mutable_m_item()->set_m_itemcnt(5);
    deliver(MsgProto::MSG_MsgS2CAckOnlineGift, answer);
    EXPECT_EQ(reward->m_rewardItem.itemId, 601u);
    EXPECT_EQ(reward->m_rewardItem.multiple, 1u) << "an absent multiple is the schema's 1";
    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>{LayerMessage::MT_online_reward_answered});

    // 0x0a opens field 1 and 0x05 promises five bytes that do not follow, so parsing fails. The
    // item kept from the last good answer must stay, and no second note may be sent.
    deliver(MsgProto::MSG_MsgS2CAckOnlineGift, std::string("\x0a\x05", 2));  // cut short
    EXPECT_EQ(reward->m_rewardItem.itemId, 601u);
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(ShopAndReward, TheTurretCounterTellsItsOneListener) {
    auto activity = ActivityProxy::getInstance();
    std::vector<int> heard;
    // The listener refers to a local vector, while the proxy that holds it outlives the test.
    // After clear() the next notice must leave heard as it was.
    activity->setListener([&heard](int count) { heard.push_back(count); });
    MsgProto::MsgS2CNotifyTurret notice;
    notice.set_m_turret(12);
    const auto body = notice.SerializeAsString();
    activity->handleMsgS2CNotifyTurret(reinterpret_cast<const unsigned char*>(body.data()),
                                       static_cast<unsigned short>(body.size()));
    activity->clear();
    // A null pointer with length 0 is a valid empty message, in which the count is absent and
    // reads as 0.
    activity->handleMsgS2CNotifyTurret(nullptr, 0);
    EXPECT_EQ(heard, std::vector<int>{12});
    EXPECT_EQ(activity->getAmmunition(), 0) << "an empty notice is a count of 0";
}

}  // namespace
