/*
 * Lays out the shop's pages, builds its tab bars and turns messages into redraws. The layout must
 * come first, since selecting a tab on the main bar leads to eventOnTab, which shows one page and
 * fills it. The goods tab's own bar and the pack page are made on the first visit to their tabs
 * and kept afterwards. The numbers of the current tab and category are stored so that messages can
 * redraw what is on show; they are -1 until something has been selected.
 */
#include "commerce/screens/ShopLayer.h"

#include <array>
#include <cstdio>

#include "base/ResourceNames.h"
#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/state/ShoppingProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "core/TimerManager.h"
#include "core/data/FromTypes.h"
#include "core/message/LayerMessage.h"
#include "core/util/Alerts.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

namespace {

// Both arrays follow the Tab enum: index 0 is gold, 1 goods, 2 packs. eventOnTab uses the tab
// number as an index, so a change of order must be made in the enum and in both arrays.
constexpr std::array<const char*, 3> kTabPanels = {"panel_gold", "panel_shop", "panel_packs"};
constexpr std::array<const char*, 3> kContentPanels = {"panel_goldlist", "panel_shoplist", "panel_packlist"};
// The openings from a missing upgrade item (12) and from the speed-up list (5, 6).
constexpr std::array<int, 3> kItemsTabOpenings = {DataStruct::FT_speed_up_list, DataStruct::FT_goods_page, 12};
// The banner above the shop.
constexpr float kBannerHeight = 80;
// Each gap is taken both from its list's height and from its position, so the list starts lower
// without reaching further down.
constexpr float kGoldListGap = 10;
constexpr float kGoodsListGap = 14;

}  // namespace

const std::string& ShopLayer::getKey() {
    static const std::string key(Res::path_ShopLayer);
    return key;
}

// The default opening 0 isn't in the table, so a shop opened without a usable parameter stays on
// the gold tab.
bool ShopLayer::opensItemsTab(int value) {
    for (const int opening : kItemsTabOpenings) {
        if (opening == value) return true;
    }
    return false;
}

ShopLayer::ShopLayer() : BaseLayer(getKey()) {}

// The page is reference counted and may outlive the shop, so its callback is cleared before the
// shop is gone.
ShopLayer::~ShopLayer() {
    if (m_packPage) m_packPage->setEventFunction(nullptr);
}

bool ShopLayer::init() {
    if (!BaseLayer::init()) return false;
    initPanel();
    initTabBar();
    // Gold is selected in every case; an opening that asks for goods then switches away from it,
    // and eventOnTab empties the gold list again.
    m_tabBar->setButtonEnabledByIndex(T_gold);
    int opening = 0;
    DataStruct::fromTypes from = DataStruct::FT_none;
    // Callers pass either the enum or a plain int. The parameter is tested for the enum first, and
    // for the int only if that fails.
    if (Param::probe(getParam(), from))
        opening = from;
    else
        Param::probe(getParam(), opening);
    if (opensItemsTab(opening)) {
        m_tabBar->setButtonEnabledByIndex(T_goods);
        // The goods bar doesn't exist before the line above has led to eventOnTab, hence the order
        // and the test. Index 4 then replaces category 0, which a first visit selects.
        if (m_goodsTabBar) m_goodsTabBar->setButtonEnabledByIndex(kItemsGoodsTab);
    }
    keep(TimerManager::getInstance()->subscribe([this](float dt, const void*) { updateBySec(dt); }, this));
    return true;
}

void ShopLayer::initPanel() {
    const float window = engine::Director::get().getVisibleSize().height;
    auto& tabBar = widget("panel_btn");
    const float tabs = tabBar.getContentSize().height;
    const engine::Panel* bottom = getBottomPanel();
    // The height left for a page: a window of 1280 with tabs of 100 and a bottom panel of 120
    // gives 1280 - 100 - 120 - 80 = 980. A missing bottom panel counts as 0.
    const float content = window - tabs - (bottom ? bottom->getContentSize().height : 0) - kBannerHeight;
    // The tabs hang under the banner, and the pages under the tabs, as tall as the window leaves them.
    tabBar.setAnchorPoint({0, 1});
    tabBar.setPosition({0, window - kBannerHeight});
    // With the anchor at the top left, the position is the page's upper edge: with the same
    // numbers 1280 - 80 - 100 = 1100, and 980 below that is 120, the top of the bottom panel.
    for (const char* name : kContentPanels) {
        auto& page = widget(name);
        page.setAnchorPoint({0, 1});
        page.setPosition({0, window - kBannerHeight - tabs});
        page.setContentSize({page.getContentSize().width, content});
    }

    auto& goldPanel = widget("panel_goldlist");
    m_goldList = &widget<engine::ListView>(&goldPanel, "panel_list_common");
    // The model is looked up among the list's own children, so it has to be taken before
    // removeAllItems empties the list.
    m_goldList->setItemModel(&widget(m_goldList, "panel_item_gold"));
    m_goldList->removeAllItems();
    m_goldList->setContentSize({m_goldList->getContentSize().width, content - kGoldListGap});
    // Reads the page height set in the loop above, so the lists must be placed after the pages are
    // resized.
    m_goldList->setPositionY(goldPanel.getContentSize().height - kGoldListGap);

    auto& goodsPanel = widget("panel_shoplist");
    const float subTabs = widget("panel_btn_1").getContentSize().height;
    m_goodsList = &widget<engine::ListView>(&goodsPanel, "panel_list_shop");
    m_goodsList->setItemModel(&widget(m_goodsList, "panel_item_shop"));
    m_goodsList->removeAllItems();
    // The category buttons stand above this list, so their height is taken off as well: with
    // buttons of 60, 980 - 60 - 14 = 906.
    m_goodsList->setContentSize({m_goodsList->getContentSize().width, content - subTabs - kGoodsListGap});
    m_goodsList->setPositionY(goodsPanel.getContentSize().height - subTabs - kGoodsListGap);

    for (engine::ListView* list : {m_goldList, m_goodsList}) {
        list->setDirection(engine::ScrollView::Direction::vertical);
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        list->setSwallowTouches(false);
    }

    auto& packContent = widget("panel_packContent");
    packContent.setTouchEnabled(true);
    packContent.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) {
        // When the finger lifts on the tab: a touch that the system takes away, or one released off the tab, is
        // no swipe.
        if (type == engine::TouchEventType::ended)
            onTouchGiftPackHandler(sender->getTouchBeganPosition(), sender->getTouchEndPosition());
    });
    widget(&widget("panel_pt"), "img_PtSelected").setLocalZOrder(1);
    listenToBroadcastsOnly();
}

void ShopLayer::initTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    auto& bar = widget("panel_btn");
    for (const char* name : kTabPanels) {
        // Button and mask come from the same tab panel and get the same index, which is the number
        // the listener later receives.
        auto& tab = widget(&bar, name);
        buttons.push_back(&widget<engine::Button>(&tab, "btn_title"));
        masks.push_back(&widget(&tab, "panel_mask"));
    }
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    m_tabBar->addClickEventListener([this](int tab) { eventOnTab(tab); });
}

void ShopLayer::eventOnTab(int tab) {
    m_tab = tab;
    // Exactly one page is visible for a valid tab; a number outside the array would hide them all.
    for (int i = 0; i < static_cast<int>(kContentPanels.size()); ++i)
        widget(kContentPanels[static_cast<std::size_t>(i)]).setVisible(i == tab);
    // Emptied on each switch and rebuilt only for the gold tab, so limits and purchases are read
    // afresh on every visit.
    if (m_goldList) m_goldList->removeAllItems();
    switch (tab) {
        case T_goods:
            // Only the first visit builds the bar and selects a category; later visits keep the
            // category and its list as they were.
            if (!m_goodsTabBar) {
                initShopTabBar();
                m_goodsTabBar->setButtonEnabledByIndex(0);
            }
            break;
        case T_packs:
            if (!m_packPage) createPackPage();
            refreshGiftPackList();
            break;
        case T_gold: buildGoldList(); break;
        default: break;
    }
}

void ShopLayer::initShopTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    // The panels are numbered from 1 to 5, while the bar reports 0 to 4, which are the category
    // numbers eventOnShopTab takes.
    for (int i = 1; i <= kGoodsTabs; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "panel_btn_%d", i);
        auto& tab = widget(name);
        buttons.push_back(&widget<engine::Button>(&tab, "btn_base"));
        masks.push_back(&widget(&tab, "panel_mask"));
    }
    m_goodsTabBar = std::make_unique<TabBar>();
    m_goodsTabBar->init(buttons, masks);
    m_goodsTabBar->addClickEventListener([this](int tab) { eventOnShopTab(tab); });
}

std::string ShopLayer::cellName(int index) {
    char name[32];
    // Cells are numbered from 1 within their item: index 7 gives 7 % 3 + 1 = 2, so
    // "panel_items_2".
    std::snprintf(name, sizeof name, "panel_items_%d", index % kCellsPerItem + 1);
    return name;
}

engine::Widget* ShopLayer::pushItemOfCells(engine::ListView& list) {
    list.pushBackDefaultItem();
    engine::Widget* item = list.getItem(list.getItemCount() - 1);
    if (!item) return nullptr;
    // Hidden first, so that the cells left over in the last item stay invisible: seven entries
    // fill three items, and the third shows one cell.
    for (int cell = 0; cell < kCellsPerItem; ++cell) widget(item, cellName(cell)).setVisible(false);
    return item;
}

void ShopLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_confirm_box_ok:
            // The id is -1 until a quantity popup has been opened from a goods cell, and then a
            // confirmation buys nothing here.
            if (m_goodsId >= 0) ShoppingProxy::getInstance()->buy(m_goodsId, 1);
            break;
        case LayerMessage::MT_shop_buy_answered: {
            // The prices turn red as the gold falls; before the goods tab was shown there is no list to redo.
            if (m_goodsTabBar && m_goodsTab >= 0) eventOnShopTab(m_goodsTab);
            int goodsId = 0;
            // The list above is redrawn in any case; without a known goods id only the alert is
            // left out.
            if (!Param::probe(layerMessage->param.get(), goodsId)) break;
            const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, goodsId);
            if (!goods) break;
            auto texts = Localization::getInstance();
            Utils::createAlertDialog(
                texts->getLocalization("shopbuy.ShopLayer"),
                texts->getLocalization("shopbuyitem.ShopLayer", "%s", texts->getLocalization(goods->m_Name)),
                DataStruct::AlertData::AT_confirm, {}, {}, false, false, {}, true, false, false);
            break;
        }
        case LayerMessage::MT_gift_pack_list:
            // On another tab the news can be ignored, because entering the packs tab refreshes the
            // list anyway.
            if (m_tab == T_packs) refreshGiftPackList();
            break;
        case LayerMessage::MT_recharge_info_changed:
            // The tab bar would not select the tab it shows: the tab is redrawn directly.
            if (m_tab >= 0) eventOnTab(m_tab);
            break;
        default: break;
    }
}
