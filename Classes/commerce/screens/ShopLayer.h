// The shop, on three tabs: the gold packs of this channel with their bonus, limit and price; goods for gold in five
// categories (new and hot first), bought through the quantity popup; and the gift packs, one page at a time in a
// carousel that turns every 15 s and follows a swipe. Opened with one int (or a DataStruct::fromTypes): 5, 6 and
// 12 open the goods tab on its fifth category. The files: ShopLayer.cpp (opening, tabs, messages), ShopLayerGold.cpp,
// ShopLayerGoods.cpp and ShopLayerPacks.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commerce/state/GiftRecords.h"
#include "core/BaseLayer.h"

class GiftPackContentLayer;
class ShopItem;
class TabBar;

namespace engine {
class ListView;
}

class ShopLayer : public BaseLayer {
public:
    enum Tab : int { T_gold = 0, T_goods = 1, T_packs = 2 };
    static constexpr int kGoodsTabs = 5;
    // The goods category that the openings from a missing item show.
    static constexpr int kItemsGoodsTab = 4;
    static constexpr int kCellsPerItem = 3;
    static constexpr int kCarouselSeconds = 15;
    // A swipe moves at least this part of the pack tab's width.
    static constexpr float kSwipeShare = 0.2f;

    static const std::string& getKey();
    // The place of a shop row in its list, larger first: new, then hot, then the rest, each by ascending order.
    static int goodsOrderKey(const ShopItem& row);
    // The shop rows of a goods category, in list order. Category 0 also holds every new or hot row.
    static std::vector<const ShopItem*> goodsOfTab(int tab);
    // Whether an opening value leads to the goods tab's fifth category.
    static bool opensItemsTab(int value);

    ShopLayer();
    ~ShopLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void eventOnTab(int tab);
    void initShopTabBar();
    void eventOnShopTab(int tab);
    void onShopItemBuyClick(engine::Widget* sender);
    void refreshGiftPackList();
    void selecteGiftPack(int index);
    void updateBySec(float dt);
    void onTouchGiftPackHandler(engine::Vec2 began, engine::Vec2 ended);

    int getTab() const { return m_tab; }
    int getGoodsTab() const { return m_goodsTab; }
    int getSelectedPack() const { return m_selectedPack; }
    int getCarouselCounter() const { return m_counter; }
    int getRememberedGoods() const { return m_goodsId; }
    GiftPackContentLayer* getPackPage() const { return m_packPage; }
    TabBar* getTabBar() const { return m_tabBar.get(); }
    TabBar* getGoodsTabBar() const { return m_goodsTabBar.get(); }

private:
    void initPanel();
    void initTabBar();
    void buildGoldList();
    void fillGoldCell(engine::Widget& cell, int packRow);
    void fillGoodsCell(engine::Widget& cell, const ShopItem& row);
    void createPackPage();
    void removePackPage();
    // The cell of the goods or pack of that number in its list item.
    static std::string cellName(int index);
    // A list item of three cells, all hidden, pushed at the end of the list.
    engine::Widget* pushItemOfCells(engine::ListView& list);

    std::unique_ptr<TabBar> m_tabBar;
    std::unique_ptr<TabBar> m_goodsTabBar;
    engine::Ref<GiftPackContentLayer> m_packPage;
    engine::ListView* m_goldList = nullptr;
    engine::ListView* m_goodsList = nullptr;
    std::vector<DataStruct::GiftPackInfo> m_packs;
    int m_tab = -1;
    int m_goodsTab = -1;
    int m_selectedPack = -1;
    int m_counter = 0;
    int m_goodsId = -1;
};
