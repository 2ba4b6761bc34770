// The mother ships: every ship of the aircraft table in a strip of pages of ten, the selected one drawn large with
// its name and description, and one action button. Opened from the building ring menu it assembles a ship from its
// pieces in the bag; opened for a march it stores the chosen ship and opens the army selection with the march's
// parameters.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class MotherShipItem;

namespace engine {
class Button;
class Text;
}  // namespace engine

class MotherShipLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kPageTag = 1;
    static constexpr float kStripWidth = 595;
    static constexpr float kStripHeight = 250;

    static const std::string& getKey();

    MotherShipLayer();
    ~MotherShipLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateTableItem(engine::Widget* page, int pageIndex);
    void leftRollBtnClick();
    void rightRollBtnClick();
    void leftPageBtnClick();
    void rightPageBtnClick();
    void itemClickHandler(engine::Widget* button);
    void cBtnClick();

    int getSelectedIndex() const { return m_selectedIndex; }
    int getPageCount() const { return m_pageCount; }
    bool isComposeMode() const { return m_composeMode; }

private:
    void initUI();
    void initTableView();
    void updateShipImage();
    void updateBtn();
    void showEffect();
    void gotoAttackLayer();
    void moveSelection(int step);
    void reloadKeepingOffset();
    const MotherShipItem* selectedShip() const;
    bool ownsShip(const MotherShipItem& ship) const;

    std::vector<const MotherShipItem*> m_ships;
    int m_shipCount = 0;
    int m_pageCount = 1;
    int m_selectedIndex = 0;
    bool m_composeMode = false;
    engine::Widget* m_template = nullptr;
    engine::TableView* m_tableView = nullptr;
    engine::Text* m_nameText = nullptr;
    engine::Button* m_actionBtn = nullptr;
};
