// The pieces of one body part in a grid of five a row, with the chosen piece (and the worn one beside it for
// comparison) shown with its level, power and attributes, and the buttons to wear, take off and break down.
// The screen holds piece ids only: the store's list moves whenever a piece is won, changed or lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

namespace DataStruct {
struct Equip;
}

class SelectEquipLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kSlotsPerRow = 5;
    static constexpr float kRowHeight = 115;
    static constexpr float kCellWidth = 600;
    // Two touches on slots closer than this are a double touch: the piece is put on or taken off at once.
    static constexpr float kDoubleTouchSeconds = 0.3f;
    static constexpr int kShownAttributes = 3;

    static const std::string& getKey();

    SelectEquipLayer();
    ~SelectEquipLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;

    void updateTableItem(engine::Widget* row, std::ptrdiff_t rowIndex);
    void itemClickHandler(engine::Widget* slot);
    void onLoadEquipClickHandler();
    void unLoadEquipClickHandler();
    void decomposeBtnClickHandler();

    int getPart() const { return m_part; }
    const std::vector<std::uint64_t>& getEquipIds() const { return m_equipIds; }
    std::uint64_t getWornId() const { return m_wornEquip; }
    std::uint64_t getPickedId() const { return m_pickedEquip; }
    std::uint64_t getSelectedId() const { return m_selectedId; }
    int getSelectedIndex() const { return m_selectedIndex; }

private:
    void fetchEquips();
    void initTableHeight();
    void initTableView();
    void updateData();
    void updateTableView();
    void initBtn();
    void updateSelectEquipVo();
    void updateEuqipInfo();
    void setEquipInfo(const DataStruct::Equip* piece, engine::Widget& panel);
    void clearPropTxt(engine::Widget& panel);
    int getSelectedEquipIndex(std::uint64_t equipId) const;
    void itemSingleClickHandler();
    void itemDoubleClickHandler();
    // Ends the wait for a second touch.
    void funCallback(float elapsed);
    // Static: the confirmation may outlive the screen, so it keeps the piece's id and needs no screen.
    static void confirmDecomposeClickHandler(std::uint64_t equipId);
    void showButtons(bool worn);
    // The piece of that id in the store, or null; looked up afresh each time.
    static DataStruct::Equip* pieceOf(std::uint64_t equipId);
    DataStruct::Equip* pieceAt(int index) const;

    int m_part = 0;
    std::vector<std::uint64_t> m_equipIds;
    float m_visibleHeight = 0;
    int m_rowCount = 0;
    // Ids of the worn piece shown and of the picked piece that is not worn; 0 for none.
    std::uint64_t m_wornEquip = 0;
    std::uint64_t m_pickedEquip = 0;
    int m_selectedIndex = -1;
    std::uint64_t m_selectedId = 0;
    bool m_doubleTouch = false;
    int m_touchedTag = -1;
    engine::Widget* m_template = nullptr;
    engine::Widget* m_selectedTemplate = nullptr;
    engine::TableView* m_tableView = nullptr;
};
