// A scrolling list of cells that a data source makes on demand and the table reuses: only the cells in view
// exist, however long the list. Cells have any height (or width), 0 included. The content offset works as in
// the zooming scroll view: (0, 0) shows the content's lower (left) end.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/ui/ZoomScrollView.h"

namespace engine {

class TableView;

// One row (or column) of a table; game code hangs its widgets in it.
class TableViewCell : public Node {
public:
    static constexpr std::ptrdiff_t kNoIndex = -1;

    static Ref<TableViewCell> create() { return make<TableViewCell>(); }

    std::ptrdiff_t getIdx() const { return m_index; }
    void setIdx(std::ptrdiff_t index) { m_index = index; }
    // Forgets the index, as a cell does when it leaves the view.
    void reset() { m_index = kNoIndex; }

protected:
    template <typename>
    friend class Ref;
    TableViewCell() = default;

private:
    std::ptrdiff_t m_index = kNoIndex;
};

class TableViewDataSource {
public:
    virtual std::ptrdiff_t numberOfCellsInTableView(TableView* table) = 0;
    // Along the table's direction only the height (vertical) or the width (horizontal) counts.
    virtual Size tableCellSizeForIndex(TableView* table, std::ptrdiff_t index) = 0;
    // A cell filled for `index`: one from TableView::dequeueCell, or a new one.
    virtual Ref<TableViewCell> tableCellAtIndex(TableView* table, std::ptrdiff_t index) = 0;

protected:
    ~TableViewDataSource() = default;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on the cell without scrolling the table.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // The finger went down on the cell; it is let go when the touch ends or starts to scroll.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell leaves the view and waits to be reused.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
    // A drag's glide ended with the content at or beyond its first cell.
    virtual void tableToTop(TableView*) {}
    // ... or at or beyond its last cell, with the content at least as long as the view.
    virtual void tableToBottom(TableView*) {}

protected:
    ~TableViewDelegate() = default;
};

class TableView : public ZoomScrollView {
public:
    // Top down: cell 0 is at the upper end. Bottom up: at the lower end. Horizontal tables go left to right.
    enum class FillOrder { topDown, bottomUp };
    enum class Reload { fromTop, keepOffset };

    static Ref<TableView> create(TableViewDataSource* source, Size viewSize) {
        return make<TableView>(source, viewSize);
    }
    ~TableView() override;

    // Both must outlive the table, or be Objects, which the table then holds weakly.
    void setDataSource(TableViewDataSource* source);
    TableViewDataSource* getDataSource() const;
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const;

    // Vertical (the default) or horizontal.
    void setDirection(Direction direction);
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Asks the data source again and fills the cells in view before it returns: from the first cell, or keeping
    // the row at the start of the view (the top of a list filled top-down) where it stands, held within the new
    // limits; from the first cell too when that row is gone.
    void reloadData(Reload from = Reload::fromTop);
    // A view of another size whose top edge stays on the content where it was, for a table that stands on its
    // foot and grows or shrinks there: the rows keep their places on the screen, and those that come into view are
    // filled.
    void resizeViewKeepingTop(Size size);
    // A cell that left the view, to be filled again; null when there is none.
    Ref<TableViewCell> dequeueCell();
    // The cell showing `index`, or null when it is out of view.
    TableViewCell* cellAtIndex(std::ptrdiff_t index) const;
    // Asks the data source for the cell of `index` again.
    void updateCellAtIndex(std::ptrdiff_t index);
    // After the data source gained or lost the entry at `index`: the cells after it move along.
    void insertCellAtIndex(std::ptrdiff_t index);
    void removeCellAtIndex(std::ptrdiff_t index);

    // The offset that shows the first cell at the table's start, and the one that shows the last at its end.
    Vec2 firstCellOffset() const;
    Vec2 lastCellOffset() const;
    // The cells now in view, in index order.
    std::vector<TableViewCell*> getVisibleCells() const;
    // Cells made or held by the table: in view and waiting.
    std::size_t getHeldCellCount() const { return m_used.size() + m_freed.size(); }

protected:
    template <typename>
    friend class Ref;
    TableView(TableViewDataSource* source, Size viewSize);

    void onScrolled() override;
    void onGlideEnded() override;
    void onTouchStarted(Vec2 world) override;
    void onTouchDragStarted() override;
    void onTouchFinished(Vec2 world, bool dragged) override;

private:
    bool isVertical() const { return getDirection() != Direction::horizontal; }
    std::ptrdiff_t cellCount() const;
    void computePositions();
    // After cells were added or taken away: positions, content size and the cells in view again.
    void relayout();
    // The cell's lower-left corner in the container.
    Vec2 cellOrigin(std::ptrdiff_t index) const;
    // Along the direction, from the start of the content.
    std::ptrdiff_t indexAt(float along) const;
    // Where the start edge of the view lies along the content, and the offset that puts it at a place.
    float viewStart() const;
    Vec2 offsetForViewStart(float along) const;
    void fillVisibleCells();
    void placeCell(std::ptrdiff_t index);
    void recycle(std::size_t usedIndex);
    TableViewCell* cellAtPoint(Vec2 world) const;
    void unhighlight();

    TableViewDataSource* m_source = nullptr;
    WeakRef<Object> m_sourceObject;
    bool m_sourceIsObject = false;
    TableViewDelegate* m_tableDelegate = nullptr;

    FillOrder m_fillOrder = FillOrder::bottomUp;
    // m_positions[i] is where cell i starts along the direction; the last entry is the content's length.
    std::vector<float> m_positions;
    // In index order.
    std::vector<Ref<TableViewCell>> m_used;
    std::deque<Ref<TableViewCell>> m_freed;
    WeakRef<TableViewCell> m_touched;
    bool m_filling = false;
};

}  // namespace engine
