// The shop's goods tab: the rows of one category, three to a list item, each with its icon and badge, name, marks
// and price (red while the gold does not cover it); a cell's buy button opens the quantity popup.
#include <algorithm>
#include <string>

#include "commerce/screens/GoodsBadge.h"
#include "commerce/screens/ShopLayer.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ShopItem.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr int kNewSign = 1;
constexpr int kHotSign = 2;
// The weights keep the groups apart: with order 5 a new row gets 100995, a hot one 10995 and a
// plain one 995. Hot rows stay ahead of plain ones as long as their orders are less than 10000
// apart.
constexpr int kNewWeight = 100000;
constexpr int kHotWeight = 10000;
constexpr int kOrderBase = 1000;
constexpr const char* kQuantityPopup = "csd/ItemPopup.csb";
constexpr engine::Color kTooDear{255, 90, 90, 255};

}  // namespace

int ShopLayer::goodsOrderKey(const ShopItem& row) {
    return (row.m_sign == kNewSign ? kNewWeight : 0) + (row.m_sign == kHotSign ? kHotWeight : 0) + kOrderBase -
           row.m_order;
}

// The pointers lead to the config table's rows, which the vector doesn't own. A new row of type 2
// is listed both in category 0 and in category 2.
std::vector<const ShopItem*> ShopLayer::goodsOfTab(int tab) {
    std::vector<const ShopItem*> rows;
    for (const Item* entry : ItemManager::getInstance()->getSortedTableWithId(Item::IT_shop)) {
        const auto* row = dynamic_cast<const ShopItem*>(entry);
        if (!row) continue;
        const bool listed =
            tab == 0 ? row->m_sign == kNewSign || row->m_sign == kHotSign || row->m_type == 0 : row->m_type == tab;
        if (listed) rows.push_back(row);
    }
    // Descending by key, so a smaller order comes first within a group. Rows with equal keys have
    // no guaranteed order, because std::sort isn't stable.
    std::sort(rows.begin(), rows.end(),
              [](const ShopItem* a, const ShopItem* b) { return goodsOrderKey(*a) > goodsOrderKey(*b); });
    return rows;
}

void ShopLayer::eventOnShopTab(int tab) {
    // Stored even if there is no list yet, since the answer to a purchase redraws the category
    // remembered here.
    m_goodsTab = tab;
    if (!m_goodsList) return;
    m_goodsList->removeAllItems();
    const auto rows = goodsOfTab(tab);
    engine::Widget* item = nullptr;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // Every third row starts a new list item, at 0, 3, 6 and so on; a category without rows
        // leaves the list empty.
        if (j % kCellsPerItem == 0) item = pushItemOfCells(*m_goodsList);
        if (!item) return;
        auto& cell = widget(item, cellName(static_cast<int>(j)));
        cell.setVisible(true);
        fillGoodsCell(cell, *rows[j]);
    }
}

void ShopLayer::fillGoodsCell(engine::Widget& cell, const ShopItem& row) {
    auto items = ItemManager::getInstance();
    auto& icon = widget(&cell, "panel_icon");
    icon.removeAllChildren();
    // The shop row's id is also the item's id. Without an item row the icon stays empty, but name,
    // price and button still come from the shop row.
    if (const auto* goods = items->getItem<GoodsItem>(Item::IT_item, row.m_id)) {
        std::string picture;
        // A missing path row leaves the picture name empty, and the icon is still created with the
        // item's level.
        if (const auto* path = items->getItem<ResPathItem>(Item::IT_respath, goods->m_Icon)) picture = path->m_Icon;
        engine::Ref<engine::Node> node =
            Utils::createIcon(goods->m_Level, picture, engine::ImageSource::frame, row.m_id);
        const engine::Size size = icon.getContentSize();
        // Scaled to the icon panel's width; a node without width is left as it is, to avoid
        // dividing by zero.
        if (const float width = node->getContentSize().width; width > 0) node->setScale(size.width / width);
        node->setPosition({size.width / 2, size.height / 2});
        icon.addChild(node);
        GoodsBadge::addTo(icon, *goods);
    }
    widget<engine::Text>(&cell, "word_name").setString(Localization::getInstance()->getLocalization(row.m_name));
    auto& price = widget<engine::Text>(&cell, "word_gold");
    price.setString(std::to_string(row.m_price));
    // Both sides are compared as signed 64-bit numbers. Gold equal to the price is enough: at a
    // price of 100, 99 turns it red and 100 leaves it white.
    const auto gold = static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold);
    price.setTextColor(gold < row.m_price ? kTooDear : engine::colors::kWhite);
    auto& buy = widget<engine::Button>(&cell, "btn_buy");
    // The tag carries the goods id to onShopItemBuyClick, so one handler serves all cells.
    buy.setTag(row.m_id);
    buy.addClickEventListener([this](engine::Widget* sender) { onShopItemBuyClick(sender); });
    widget(&cell, "mark_new").setVisible(row.m_sign == kNewSign);
    widget(&cell, "mark_hot").setVisible(row.m_sign == kHotSign);
}

void ShopLayer::onShopItemBuyClick(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    const int goodsId = sender->getTag();
    const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, goodsId);
    // An unknown item opens no popup and leaves the remembered id unchanged.
    if (!goods) return;
    DataStruct::BatchUsePopupData data;
    data.m_goodsId = goodsId;
    data.m_quality = goods->m_Level;
    data.m_iconId = goods->m_Icon;
    data.m_isBuy = true;
    Utils::createPopup(kQuantityPopup, std::string(), Param::createParam(data), false, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    // handleEvent buys this id when a confirm box is accepted, so it is set only once the item is
    // known and its popup has been requested.
    m_goodsId = goodsId;
}
