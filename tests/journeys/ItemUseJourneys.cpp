// The city-buff goods, the resource goods and the fly-out against the local server: a buff used while one runs
// warns first; a bought buff goods is used at once, and only the answer for the goods bought here is used; a refused
// purchase waits for nothing; resource goods bought through the batch popup are used whole; a locked resource says
// why; granted goods fly in and the overlay goes when nothing is left.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "commerce/state/ShoppingProxy.h"
#include "config/ItemManager.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/SItemAndResData.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "core/util/ResFly.h"
#include "engine/ui/TableView.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/screens/CItemUseLayer.h"
#include "player/screens/UseItemLayer.h"
#include "player/screens/UseResLayer.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;

// The buff of function type 11 (row 1): its goods 105001 is held twice; 105003 (row 3) is not held.
constexpr int kShieldRow = 1;
constexpr int kShieldGoods = 105001;
constexpr int kAttackRow = 3;
constexpr int kAttackGoods = 105003;
constexpr int kLargeFood = 101002;
constexpr const char* kRowUnderTest = "row_under_test";

class ItemUseOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The notices the client shows for errors, as the application wires them.
        ErrorManager::getInstance()->setPromptPopup(
            [](const std::string& key, float seconds, engine::Ref<Param> param) {
                Utils::createPopupAuto(key, seconds, param.get(), 0);
            });
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }
    int held(int id) {
        const auto* entry = BagProxy::getInstance()->getGoodsById(id);
        return entry ? entry->m_second : 0;
    }
    UseItemLayer& openBuff(int row) {
        const auto* buff = ItemManager::getInstance()->getItem<CityBuffItem>(Item::IT_citybuff, row);
        open(UseItemLayer::getKey(), Param::createParam(buff));
        advance(0.5s);
        return *dynamic_cast<UseItemLayer*>(require(UseItemLayer::getKey()));
    }
    // The path of the first cell of the table: the cell is named so that a tap finds it.
    std::string firstCell(engine::TableView* table) {
        for (engine::TableViewCell* shown : table->getVisibleCells()) {
            if (shown->getName() == kRowUnderTest) shown->setName("");
        }
        engine::TableViewCell* cell = table->cellAtIndex(0);
        if (!cell) return "no cell";
        cell->setName(kRowUnderTest);
        return kRowUnderTest;
    }
    std::size_t uses() { return server().received<MsgProto::MsgC2SUseItem>().size(); }
};

TEST_F(ItemUseOnServer, ABuffUsedWhileOneRunsWarnsFirst) {
    UseItemLayer& screen = openBuff(kShieldRow);
    savePicture("bag/use-buff.png");
    const std::string cell = firstCell(screen.getTableView());
    // No buff runs: the goods is used at once.
    tap(cell + ">btn_use");
    advance(0.5s);
    ASSERT_EQ(uses(), 1u);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(isShown("bar_time"));
    savePicture("bag/use-buff-running.png");
    // Now it runs: the warning comes first, and confirming uses the goods.
    tap(firstCell(screen.getTableView()) + ">btn_use");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(uses(), 1u);
    tap("btn_quit");
    advance(0.5s);
    EXPECT_EQ(uses(), 2u);
    EXPECT_EQ(held(kShieldGoods), 0);
}

TEST_F(ItemUseOnServer, ABoughtBuffGoodsIsUsedAtOnceAndOnlyItsOwnAnswerCounts) {
    UseItemLayer& screen = openBuff(kAttackRow);
    ASSERT_EQ(held(kAttackGoods), 0);
    // Without gold the shop refuses: nothing waits for an answer.
    auto& gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    const auto realGold = gold;
    gold = 0;
    tap(firstCell(screen.getTableView()) + ">btn_use_2");
    EXPECT_EQ(screen.getBuyPending(), 0);
    gold = realGold;
    advance(2s);
    // Goods bought elsewhere (the banner's shop) are not used by this screen.
    ShoppingProxy::getInstance()->buy(kAttackGoods, 1);
    advance(0.5s);
    EXPECT_EQ(uses(), 0u);
    EXPECT_EQ(held(kAttackGoods), 1);
    // Used up by hand, which starts the buff; then bought here: after the warning, the answer uses one piece.
    BagProxy::getInstance()->useItem(kAttackGoods, 1, 0, 0);
    advance(0.5s);
    ASSERT_EQ(held(kAttackGoods), 0);
    tap(firstCell(screen.getTableView()) + ">btn_use_2");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(screen.getBuyPending(), 0);
    tap("btn_quit");
    // The screen waits for its answer; on a busy machine the answer may already have come within the tap's last
    // frame, and then the goods bought are in the bag.
    if (held(kAttackGoods) == 0) EXPECT_EQ(screen.getBuyPending(), kAttackGoods);
    advance(0.5s);
    const auto sent = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].m_itemid(), static_cast<unsigned>(kAttackGoods));
    EXPECT_EQ(sent[1].m_itemnum(), 1u);
    EXPECT_EQ(screen.getBuyPending(), 0);
}

TEST_F(ItemUseOnServer, ResourceGoodsBoughtThroughTheBatchPopupAreUsedWhole) {
    // The screen opened without a resource shows food.
    open(UseResLayer::getKey());
    advance(0.5s);
    auto& screen = *dynamic_cast<UseResLayer*>(require(UseResLayer::getKey()));
    EXPECT_EQ(screen.getResTab(), 0);
    savePicture("bag/use-res.png");
    screen.buyBtnClick(kLargeFood);
    advance(0.5s);
    ASSERT_TRUE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_EQ(screen.getBuyPending(), kLargeFood);
    // Closing the popup without buying leaves nothing pending.
    tap("btn_exit");
    advance(0.5s);
    EXPECT_EQ(screen.getBuyPending(), 0);
    screen.buyBtnClick(kLargeFood);
    advance(0.5s);
    tap("btn_plus");
    tap("btn_plus");
    savePicture("bag/use-res-buy.png");
    tap("btn_buy");
    advance(0.5s);
    const auto bought = server().received<MsgProto::MsgC2SShopBuyGoods>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].m_count(), 3u);
    const auto sent = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_itemid(), static_cast<unsigned>(kLargeFood));
    EXPECT_GE(sent[0].m_itemnum(), 3u);
    EXPECT_EQ(held(kLargeFood), 0);
}

TEST_F(ItemUseOnServer, ALockedResourceSaysWhy) {
    auto& level = RoleProxy::getInstance()->m_roleInfo.m_castle.m_level;
    level = 1;
    open(UseResLayer::getKey(), Param::createParam(2));
    advance(0.5s);
    auto& screen = *dynamic_cast<UseResLayer*>(require(UseResLayer::getKey()));
    EXPECT_EQ(screen.getResTab(), 1);
    ASSERT_FALSE(screen.getResGoods().empty());
    screen.useBtnClick(screen.getResGoods().front()->m_id);
    advance(0.1s);
    EXPECT_EQ(textOf("text_prompt"), "Use unlocks at Command Center level 10.");
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    savePicture("bag/use-res-locked.png");
    advance(3s);
    screen.buyBtnClick(screen.getResGoods().front()->m_id);
    advance(0.1s);
    EXPECT_EQ(textOf("text_prompt"), "Purchase unlocks at Command Center level 10.");
    EXPECT_EQ(screen.getBuyPending(), 0);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SUseItem>().empty());
}

TEST_F(ItemUseOnServer, GrantedGoodsFlyInFiveAtATime) {
    DataStruct::SItemAndResData item;
    item.id = kLargeFood;
    item.count = 0;
    Utils::AddResFlyEffect(item);
    advance(0.1s);
    auto* overlay = dynamic_cast<CItemUseLayer*>(find(CItemUseLayer::getKey()));
    ASSERT_NE(overlay, nullptr);
    // A count of 0 never waits.
    EXPECT_EQ(overlay->getPendingCount(), 0u);
    item.count = 5;
    for (int i = 0; i < 16; ++i) Utils::AddResFlyEffect(item);
    EXPECT_EQ(overlay->getPendingCount(), CItemUseLayer::kMaxPending);
    advance(0.5s);
    EXPECT_EQ(overlay->getPendingCount(), CItemUseLayer::kMaxPending - CItemUseLayer::kBatchSize);
    advance(0.3s);
    savePicture("bag/fly-in.png");
    advance(6s);
    EXPECT_EQ(overlay->getPendingCount(), 0u);
    advance(3s);
    EXPECT_EQ(find(CItemUseLayer::getKey()), nullptr);
}

}  // namespace
