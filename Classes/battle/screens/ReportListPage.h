// The common base of the four report list pages inside the reports hub: a table view over the store's list of
// the page's kind, newest first, that asks for the newest page when it opens and (where the page pulls) at its top
// and the next older page at its bottom, redraws when the store calls its page callback, tells a tap on a row from
// a drag, and, on the battle and scout pages, the hub's manage mode with its selection boxes.
#pragma once

#include <cstddef>
#include <string>

#include "battle/state/ReportRecords.h"
#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

namespace engine {
class CheckBox;
}

class ReportListPage : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // The copy of the row template in each cell.
    static constexpr const char* kRowName = "tableViewItem";
    static constexpr float kPressedScale = 0.95f;

    ~ReportListPage() override;

    bool init() override;
    // Called by the hub once the page is in its list area: the table of that size, the page callback and the
    // request of the newest page. The position is not used.
    void initEvent(engine::Size size, engine::Vec2 position);
    void requestNewPage();
    void requestNextPage();
    // The store's page callback: the empty or filled notice to the hub, and the table drawn again.
    void refresh();

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableToTop(engine::TableView* table) override;
    void tableToBottom(engine::TableView* table) override;

    void handleEvent(BaseMessage& message) override;

    DataStruct::BriefReportType getKind() const { return m_kind; }
    engine::TableView* getTableView() const { return m_tableView; }

protected:
    // What sets the four pages apart.
    struct Traits {
        DataStruct::BriefReportType kind;
        // Both pulls ask for pages; without, only the opening does.
        bool pulls;
        // Listens on the broadcast list and takes part in the manage mode.
        bool manages;
    };
    ReportListPage(std::string key, Traits traits);
    using BaseLayer::onClick;

    // The number of entries of the page's list, and the row showing the entry at `place` in ascending id order.
    virtual std::size_t entryCount() const = 0;
    virtual void updateItem(engine::Widget& row, std::size_t place) = 0;
    // A tap on a row (a touch that went down and up within the tap slop).
    virtual void onClick(engine::Widget& row);
    // The selection of the battle and scout pages: the entries' selected flags.
    virtual void setSelected(int id, bool selected);
    virtual void selectAll(bool selected);
    virtual bool anySelected() const;

    // The unread star, the selection box and the arrow of a row of the battle and scout pages.
    void updateMarks(engine::Widget& row, int id, bool read, bool selected);
    // The row's touch: pressed scale, the tap slop, and onClick on a tap.
    void onTouch(engine::Widget* row, engine::TouchEventType type);
    void onSelect(engine::CheckBox* box, bool selected);
    // 27 while an entry is selected, else 26, so that the hub's captions follow the selection.
    void tellSelection() const;
    void reload();

    engine::Widget* m_template = nullptr;

private:
    Traits m_traits;
    DataStruct::BriefReportType m_kind;
    engine::TableView* m_tableView = nullptr;
    bool m_firstReload = true;
    bool m_pressed = false;
};

// The entry of an ascending map at `place`, walked from whichever end is nearer.
template <typename List>
auto& entryAt(List& list, std::size_t place) {
    if (place < list.size() / 2) return std::next(list.begin(), static_cast<std::ptrdiff_t>(place))->second;
    return std::prev(list.end(), static_cast<std::ptrdiff_t>(list.size() - place))->second;
}
