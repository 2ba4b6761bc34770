// The goods that the local server's sample bag holds for the VIP screen, used through the real bag: VIP points used
// from the bag move the VIP screen's bar.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "player/screens/BagLayer.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/screens/VipLayer.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "support/BagSlots.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;

// 300 VIP points a piece, used through the batch popup; the player has 900 points, VIP 3 begins at 1500.
constexpr int kVipGoods = 106201;

class WorldServerGoods : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }
    BagLayer& openBag() {
        open(BagLayer::getKey(), Param::createParam(BagLayer::kGoodsTab));
        advance(0.5s);
        return *dynamic_cast<BagLayer*>(require(BagLayer::getKey()));
    }
};

TEST_F(WorldServerGoods, VipPointsUsedFromTheBagMoveTheVipBar) {
    BagLayer& bag = openBag();
    tap(bagSlotOf(bag, kVipGoods));
    EXPECT_EQ(textOf("desItem>word_title"), "VIP Points (300)");
    savePicture("bag/vip-points.png");
    tap("desItem>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(BatchUseItemPopup::getKey()));
    tap("btn_confirm");
    advance(0.5s);
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_castle.m_vipExp, 1200u);

    open(VipLayer::getKey());
    advance(1s);
    EXPECT_EQ(textOf("word_exp"), "1200/1500");
    const auto* bar = dynamic_cast<engine::Widget*>(require("panel_bar_left>panel_bar"));
    EXPECT_NEAR(bar->getContentSize().width, 0.8f * VipLayer::kBarWidth, 0.01f);
}

}  // namespace
