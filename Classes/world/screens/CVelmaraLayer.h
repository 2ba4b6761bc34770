// The world search popup: a strip of the search kinds, a level selector (slider, plus, minus and a number field)
// bounded by the chosen kind's maximum, and the searches left. The search goes to the server, whose answer moves
// the world map to the target it found.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class CSearchItem;

namespace engine {
class ImageView;
class Slider;
class TextField;
}  // namespace engine

class CVelmaraLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kSearchButtonTag = 100;
    static constexpr int kAddButtonTag = 101;
    static constexpr int kMinusButtonTag = 102;
    static constexpr float kCellSide = 120;

    static const std::string& getKey();

    CVelmaraLayer();
    ~CVelmaraLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ZoomScrollView* view) override;
    void scrollViewDidZoom(engine::ZoomScrollView* view) override;

    // Whether the row at the index may be chosen; with `tell`, a closed kind says so.
    bool CanChoose(int index, bool tell);
    void OnLayerBtnClick(int tag);
    // A jump of the world map to the tile rectangle; false (with a message) off the map.
    bool MoveToSomePosition(const engine::Rect& rect);

    int getSelectedIndex() const { return m_selectedIndex; }
    int getChosenLevel() const { return m_level; }
    int getMaximumLevel() const { return m_maxLevel; }

private:
    void InitData();
    void InitPanel();
    void UpdateSelectCell();
    void UpdateCountTxt();
    void UpdateSliderNum(bool moveSlider);
    void ResetSearchNum();
    void OnSliderEventHandler(int event);
    void OnLvlTextFieldHandler(int event);
    const CSearchItem* selectedRow() const;

    std::vector<const CSearchItem*> m_rows;
    int m_selectedIndex = 0;
    int m_level = 0;
    int m_maxLevel = 0;
    engine::Slider* m_slider = nullptr;
    engine::TextField* m_levelField = nullptr;
    engine::ImageView* m_chooseFrame = nullptr;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
};
