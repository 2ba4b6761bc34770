// The goods that start one kind of city buff, with the running buff's time left on a bar. Each goods is used when
// held, or bought for gold and used at once; a running buff of the kind is warned about first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/data/ItemBuffInfo.h"
#include "engine/ui/TableView.h"

class CityBuffItem;
class GoodsItem;

class UseItemLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 620;
    static constexpr float kCellHeight = 180;
    // Red-point tag of new goods.
    static constexpr int kNewGoodsTag = 6;

    static const std::string& getKey();

    UseItemLayer();
    ~UseItemLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float delta) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void useBtnClick(int goodsId);
    void buyBtnClick(int goodsId);
    // The goods whose purchase awaits its answer, 0 for none.
    int getBuyPending() const { return m_buyPending; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void updateBar();
    void initTableHeight();
    void initTableView();
    void updateTableView();
    void updateTableItem(engine::Widget* cell, int index);
    void confirmUseBtnClickHandler();
    void confirmBuyBtnClickHandler();
    void startPurchase();
    void updateItemBuffTimeTxt();
    void fetchBuff();
    bool buffTimerRuns() const;
    void warn(bool buying);

    const CityBuffItem* m_buffRow = nullptr;
    // A copy of the running buff of this kind.
    std::optional<DataStruct::ItemBuffInfo> m_buffInfo;
    std::vector<const GoodsItem*> m_goodsRows;
    int m_actGoodsId = 0;
    // The goods bought from this screen whose answer is awaited: only its answer is used. 0 for none.
    int m_buyPending = 0;
    bool m_hadNewGoods = false;
    float m_tableHeight = 0;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
};
