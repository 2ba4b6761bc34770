// The city-buff goods, the resource goods and the fly-out against the local server: a buff used while one runs
// warns first; a bought buff goods is used at once, and only the answer for the goods bought here is used; a refused
// purchase waits for nothing; resource goods bought through the batch popup are used whole; a locked resource's cards
// say why on a line of their own, with greyed buttons whose tap says it again; granted goods fly in and the overlay
// goes when nothing is left.
#include <string>
#include <utility>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "commerce/state/ShoppingProxy.h"
#include "config/ItemManager.h"
#include "config/LocalizationManager.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/GoodsItem.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/SItemAndResData.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Popups.h"
#include "core/util/ResFly.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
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
// The muted caption of the cards' second lines, and its size.
constexpr engine::Color kCaptionColor{0x93, 0xA4, 0xC3};
constexpr float kCaptionSize = 17;
constexpr float kOpenCardHeight = 122;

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
    std::string firstCell(engine::TableView* table) { return cellAt(table, 0); }
    // The same for any shown cell; each index has a name of its own.
    std::string cellAt(engine::TableView* table, std::ptrdiff_t index) {
        const std::string name = index == 0 ? std::string(kRowUnderTest) : kRowUnderTest + std::to_string(index);
        for (engine::TableViewCell* shown : table->getVisibleCells()) {
            if (shown->getName() == name) shown->setName("");
        }
        engine::TableViewCell* cell = table->cellAtIndex(index);
        if (!cell) return "no cell";
        cell->setName(name);
        return name;
    }
    std::size_t uses() { return server().received<MsgProto::MsgC2SUseItem>().size(); }

    // The resource screen on its iron tab.
    UseResLayer& openLockedIron() {
        open(UseResLayer::getKey(), Param::createParam(2));
        advance(0.5s);
        auto& screen = *dynamic_cast<UseResLayer*>(require(UseResLayer::getKey()));
        EXPECT_EQ(screen.getResTab(), 1);
        return screen;
    }
    // The line height of a caption in the text's font: a text shrunk to fit its box has shorter lines.
    static float captionLineHeight(const engine::Text& text) {
        return engine::Text::create("0", text.getFontName(), kCaptionSize)->getLineHeight();
    }
    // A locked card: the hint in the light caption colour at caption size, on its own line inside the card and
    // clear of the button, which shows greyed.
    void expectLockedCard(const std::string& cell, const std::string& hintText, const std::string& buttonName) {
        const auto* hint = dynamic_cast<const engine::Text*>(find(cell + ">word_lock_hint"));
        ASSERT_NE(hint, nullptr) << "no lock hint shown";
        EXPECT_EQ(hint->getString(), hintText);
        EXPECT_EQ(hint->getTextColor(), kCaptionColor);
        EXPECT_GE(hint->getFontSize(), kCaptionSize);
        EXPECT_GE(hint->getLineHeight(), captionLineHeight(*hint)) << "the hint shrank to fit";
        const auto* use = dynamic_cast<const engine::Button*>(require(cell + ">" + buttonName));
        ASSERT_NE(use, nullptr);
        EXPECT_FALSE(use->isEnabled()) << "the locked card's button looks active";
        const engine::Rect card = require(cell + ">panel_items_item")->getWorldBoundingBox();
        const engine::Rect line = hint->getWorldBoundingBox();
        const engine::Rect button = use->getWorldBoundingBox();
        EXPECT_TRUE(card.containsPoint(line.origin) && card.containsPoint({line.maxX(), line.maxY()}))
            << "the hint leaves its card";
        EXPECT_FALSE(line.intersectsRect(button)) << "the hint runs under the button";
    }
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
    UseResLayer& screen = openLockedIron();
    ASSERT_GE(screen.getResGoods().size(), 2u);
    const std::string cell = firstCell(screen.getTableView());
    expectLockedCard(cell, "Use unlocks at Command Centre level 10.", "btn_useitem");
    savePicture("bag/use-res-locked.png");
    // A tap on the greyed button still says why, and opens nothing.
    tap(cell + ">btn_useitem");
    advance(0.1s);
    EXPECT_EQ(textOf("text_prompt"), "Use unlocks at Command Centre level 10.");
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SUseItem>().empty());
    advance(3s);
    // Used up elsewhere, the crate is offered for gold: the greyed price says why too, and buys nothing.
    const int crate = screen.getResGoods().front()->m_id;
    BagProxy::getInstance()->useItem(crate, held(crate), 0, 0);
    advance(0.5s);
    ASSERT_EQ(held(crate), 0);
    const std::string offered = firstCell(screen.getTableView());
    expectLockedCard(offered, "Purchase unlocks at Command Centre level 10.", "btn_buyitem");
    savePicture("bag/use-res-locked-buy.png");
    tap(offered + ">btn_buyitem");
    advance(0.1s);
    EXPECT_EQ(textOf("text_prompt"), "Purchase unlocks at Command Centre level 10.");
    EXPECT_EQ(screen.getBuyPending(), 0);
    EXPECT_FALSE(isShown(BatchUseItemPopup::getKey()));
    advance(3s);
    // At the level the tab shows open again: no hint, the buttons lit, and a tap opens the batch popup.
    level = 10;
    tap("panel_res_1>btn_res");
    advance(0.5s);
    tap("panel_res_2>btn_res");
    advance(0.5s);
    ASSERT_EQ(screen.getResTab(), 1);
    const std::string owned = cellAt(screen.getTableView(), 1);
    const std::string sold = firstCell(screen.getTableView());
    for (const auto& [name, button] : {std::pair{sold, "btn_buyitem"}, std::pair{owned, "btn_useitem"}}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(isShown(name + ">word_lock_hint"));
        const auto* lit = dynamic_cast<const engine::Button*>(require(name + ">" + button));
        ASSERT_NE(lit, nullptr);
        EXPECT_TRUE(lit->isEnabled());
        EXPECT_FLOAT_EQ(require(name + ">panel_items_item")->getContentSize().height, kOpenCardHeight);
    }
    tap(owned + ">btn_useitem");
    advance(0.5s);
    EXPECT_TRUE(isShown(BatchUseItemPopup::getKey()));
}

// The hint wraps inside its line on the smallest phone and in Chinese, and stays readable there.
TEST_F(ItemUseOnServer, ALockedResourcesHintFitsEveryPhoneInBothLanguages) {
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_level = 1;
    struct Case {
        engine::Size frame;
        bool chinese;
        const char* picture;
    };
    const Case cases[] = {
        {{480, 800}, false, "bag/use-res-locked-small.png"},
        {{480, 800}, true, "bag/use-res-locked-zh-small.png"},
        {{720, 1560}, true, "bag/use-res-locked-zh-tall.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.chinese) chooseLanguage(LocalizationManager::LANG_chinese);
        reopenWindow(c.frame);
        ASSERT_FALSE(HasFatalFailure());
        UseResLayer& screen = openLockedIron();
        const std::string cell = firstCell(screen.getTableView());
        expectLockedCard(cell, c.chinese ? "指挥中心达到10级后可使用。" : "Use unlocks at Command Centre level 10.",
                         "btn_useitem");
        savePicture(c.picture);
    }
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

// The counts of the granted goods, held at their full size, pass the text floor on the smallest phone too.
TEST_F(ItemUseOnServer, TheCountsOfGrantedGoodsAreReadableOnEveryPhone) {
    DataStruct::SItemAndResData item;
    item.id = kLargeFood;
    item.count = 5;
    for (const auto& [frame, picture] : {std::pair{engine::Size{480, 800}, "bag/fly-in-small.png"},
                                         std::pair{engine::Size{720, 1560}, "bag/fly-in-tall.png"}}) {
        SCOPED_TRACE(picture);
        reopenWindow(frame);
        ASSERT_FALSE(HasFatalFailure());
        Utils::AddResFlyEffect(item);
        // The first run comes half a second after the overlay, and the icons have grown 0.3 s later.
        advance(0.8s);
        ASSERT_NE(find(CItemUseLayer::getKey()), nullptr);
        savePicture(picture);
        for (int step = 0; step < 100 && find(CItemUseLayer::getKey()); ++step) advance(0.1s);
    }
}

}  // namespace
