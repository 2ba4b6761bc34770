// The batch popup against the local server: three of a stack used, the bag count dropping and the popup closing
// with its done function; a bag change before the popup acted counts as a cancel; a count of 0 sends nothing; buy
// mode without a usable price keeps the bag count as its maximum.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/Param.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/state/BagProxy.h"
#include "player/state/BatchUsePopupData.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;

// 1000 food a piece, without a shop row; the sample player holds a stack of it.
constexpr int kFoodGoods = 101001;
constexpr int kOtherGoods = 101002;

class BagOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }
    int held(int id) {
        const auto* entry = BagProxy::getInstance()->getGoodsById(id);
        return entry ? entry->m_second : 0;
    }
    BatchUseItemPopup& openPopup(int goodsId, bool buy) {
        DataStruct::BatchUsePopupData data;
        data.m_goodsId = goodsId;
        data.m_quality = 1;
        data.m_iconId = 3000;
        data.m_isBuy = buy;
        data.m_onDone = [this] { ++m_done; };
        data.m_onCancel = [this] { ++m_cancelled; };
        open(BatchUseItemPopup::getKey(), Param::createParam(data));
        advance(0.5s);
        return *dynamic_cast<BatchUseItemPopup*>(require(BatchUseItemPopup::getKey()));
    }
    int m_done = 0;
    int m_cancelled = 0;
};

TEST_F(BagOnServer, UsingThreeOfAStackDropsTheCountAndClosesThePopup) {
    const int before = held(kFoodGoods);
    ASSERT_GE(before, 3);
    BatchUseItemPopup& popup = openPopup(kFoodGoods, false);
    EXPECT_EQ(popup.getMaxCount(), before);
    tap("btn_plus");
    tap("btn_plus");
    EXPECT_EQ(textOf("word_army_number_1"), "3");
    savePicture("bag/batch-use.png");
    tap("btn_confirm");
    advance(0.5s);
    const auto uses = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].m_itemid(), static_cast<unsigned>(kFoodGoods));
    EXPECT_EQ(uses[0].m_itemnum(), 3u);
    EXPECT_EQ(held(kFoodGoods), before - 3);
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(m_cancelled, 0);
}

TEST_F(BagOnServer, ABagChangeBeforeThePopupActedClosesItAsCancelled) {
    openPopup(kFoodGoods, false);
    // Another screen uses goods meanwhile.
    BagProxy::getInstance()->useItem(kOtherGoods, 1, 0, 0);
    advance(0.5s);
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_EQ(m_done, 0);
    EXPECT_EQ(m_cancelled, 1);
}

TEST_F(BagOnServer, ACountOfZeroSendsNothingAndThePopupStays) {
    BatchUseItemPopup& popup = openPopup(kFoodGoods, false);
    tap("btn_min");
    EXPECT_EQ(popup.getCount(), 0);
    tap("btn_confirm");
    advance(0.5s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SUseItem>().empty());
    EXPECT_TRUE(isShown(BatchUseItemPopup::getKey()));
}

TEST_F(BagOnServer, BuyModeWithoutAShopRowKeepsTheBagCountAsItsMaximum) {
    BatchUseItemPopup& popup = openPopup(kFoodGoods, true);
    EXPECT_EQ(popup.getMaxCount(), held(kFoodGoods));
    EXPECT_EQ(textOf("word_gold"), "");
    EXPECT_TRUE(isShown("btn_buy"));
    EXPECT_FALSE(isShown("btn_confirm"));
}

}  // namespace
