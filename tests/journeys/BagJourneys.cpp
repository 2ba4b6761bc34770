// The bag and its batch popup against the local server: three of a stack used from a bag slot, the slot's count
// dropping; the warning about a running city buff coming first and turning into the use question; the mark of the
// goods the bag opens on counting only the held entries; the batch popup closing with its done function only after
// it acted, sending nothing for 0, its number field taking digits only, and buying without a usable price as for a
// missing shop row.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/Param.h"
#include "core/popup/AlertLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Slider.h"
#include "player/screens/BagLayer.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/state/BagProxy.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"
#include "support/BagSlots.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;

// 1000 food a piece, used in batches; the sample player holds a stack of it.
constexpr int kFoodGoods = 101001;
constexpr int kOtherGoods = 101002;
// A speed-up the shop does not sell.
constexpr int kSpeedGoods = 102001;
// A city buff of eight hours, used one piece at a time; the sample player holds two.
constexpr int kBuffGoods = 105001;
// A city buff used through the batch popup.
constexpr int kBatchBuffGoods = 105002;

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
    BagLayer& openBag(engine::Ref<Param> param = Param::createParam(BagLayer::kGoodsTab)) {
        open(BagLayer::getKey(), std::move(param));
        advance(0.5s);
        return *dynamic_cast<BagLayer*>(require(BagLayer::getKey()));
    }
    int m_done = 0;
    int m_cancelled = 0;
};

TEST_F(BagOnServer, ThreeOfAStackUsedFromTheBagDropTheSlotCount) {
    const int before = held(kFoodGoods);
    ASSERT_GE(before, 3);
    BagLayer& bag = openBag();
    savePicture("bag/bag.png");
    tap(bagSlotOf(bag, kFoodGoods));
    EXPECT_EQ(bag.getDesRow(), 1);
    EXPECT_EQ(textOf("desItem>word_title"), "Food Crate");
    savePicture("bag/bag-description.png");
    tap("desItem>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(BatchUseItemPopup::getKey()));
    tap("btn_plus");
    tap("btn_plus");
    tap("btn_confirm");
    advance(0.5s);
    const auto uses = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].m_itemnum(), 3u);
    EXPECT_EQ(held(kFoodGoods), before - 3);
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    // The description stays on the goods, and its slot shows the new count.
    EXPECT_EQ(textOf(bagSlotOf(bag, kFoodGoods) + ">word_count"), std::to_string(before - 3));
    // Touching the described slot again closes the description.
    tap(bagSlotOf(bag, kFoodGoods));
    EXPECT_EQ(bag.getDesRow(), -1);
}

TEST_F(BagOnServer, AGoodsWhoseBuffRunsWarnsFirstThenAsksThenUses) {
    BagProxy::getInstance()->useItem(kBuffGoods, 1, 0, 0);
    advance(0.5s);
    ASSERT_EQ(held(kBuffGoods), 1);
    BagLayer& bag = openBag();
    tap(bagSlotOf(bag, kBuffGoods));
    tap("desItem>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(textOf("word_title"), "Boost Running");
    savePicture("bag/buff-warning.png");
    // Confirming leaves the dialog open: the use question takes its place.
    tap("btn_quit");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(textOf("word_title"), "Use Item");
    EXPECT_EQ(server().received<MsgProto::MsgC2SUseItem>().size(), 1u);
    tap("btn_confirm");
    advance(0.5s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    const auto uses = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[1].m_itemid(), static_cast<unsigned>(kBuffGoods));
    EXPECT_EQ(uses[1].m_itemnum(), 1u);
    EXPECT_EQ(held(kBuffGoods), 0);
}

TEST_F(BagOnServer, TheWarningGoesWhenTheBatchPopupFollows) {
    // This buff's goods are used in batches: after the warning the popup follows, and the warning must not stay.
    BagProxy::getInstance()->useItem(kBatchBuffGoods, 1, 0, 0);
    advance(0.5s);
    BagLayer& bag = openBag();
    tap(bagSlotOf(bag, kBatchBuffGoods));
    tap("desItem>btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    tap("btn_quit");
    advance(0.5s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(isShown(BatchUseItemPopup::getKey()));
}

TEST_F(BagOnServer, TheOpeningMarkCountsOnlyHeldEntries) {
    auto& goods = RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods;
    // A used-up entry ahead of the goods: it has no slot.
    goods.insert(goods.begin(), DataStruct::PairData{kBuffGoods + 1, 0});
    BagLayer& bag = openBag(Param::createParam(BagLayer::kGoodsTab, kOtherGoods));
    const auto& shown = bag.getShownGoods();
    ASSERT_GT(bag.getMarkIndex(), -1);
    EXPECT_EQ(shown[static_cast<std::size_t>(bag.getMarkIndex())].m_first, kOtherGoods);
}

TEST_F(BagOnServer, OneValueOpensThatTab) {
    BagLayer& bag = openBag(Param::createParam(BagLayer::kEquipTab));
    EXPECT_EQ(bag.getTabIndex(), BagLayer::kEquipTab);
    savePicture("bag/bag-equipment.png");
}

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

TEST_F(BagOnServer, TheNumberFieldTakesOnlyDigitsAndNoMoreThanIsHeld) {
    const int before = held(kFoodGoods);
    ASSERT_GE(before, 4);
    BatchUseItemPopup& popup = openPopup(kFoodGoods, false);
    auto* field = dynamic_cast<engine::EditBox*>(require("word_army_number_1"));
    ASSERT_NE(field, nullptr);
    auto* slider = dynamic_cast<engine::Slider*>(require("bar_training_amount"));
    ASSERT_NE(slider, nullptr);
    // What is typed, and the count it leaves: each case starts from the count the one before left. The field keeps
    // only digits; an empty one keeps the count.
    const struct {
        std::string typed;
        int count;
    } cases[] = {{"2", 2}, {"", 2}, {"3x", 3}, {std::to_string(before + 50), before}, {"0", 0}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.typed);
        field->openKeyboard();
        field->setText(entry.typed);
        field->closeKeyboard();
        frames(1);
        EXPECT_EQ(popup.getCount(), entry.count);
        EXPECT_EQ(textOf("word_army_number_1"), std::to_string(entry.count));
        EXPECT_EQ(slider->getPercent(), entry.count * BatchUseItemPopup::kSliderMax / before);
    }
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
    BatchUseItemPopup& popup = openPopup(kSpeedGoods, true);
    EXPECT_EQ(popup.getMaxCount(), held(kSpeedGoods));
    EXPECT_EQ(textOf("word_gold"), "");
    EXPECT_TRUE(isShown("btn_buy"));
    EXPECT_FALSE(isShown("btn_confirm"));
}

}  // namespace
