/*
 * Turns a data source's cell lengths into running positions and keeps cells only for the stretch
 * in view. Reloads, insertions, removals and changes of direction or fill order go through
 * computePositions; fillVisibleCells then searches those positions, recycles cells that left and
 * asks the source for missing ones, and scrolling repeats only this fill. Cells pass from m_used
 * to m_freed and return when the source takes them with dequeueCell. A touch remembers its cell
 * weakly in m_touched until it ends, drags or the cell is recycled.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine {

namespace {

// Offsets this close to a limit count as at it.
constexpr float kEndTolerance = 0.5f;

}  // namespace

TableView::TableView(TableViewDataSource* source, Size viewSize) : ZoomScrollView(viewSize, nullptr) {
    ZoomScrollView::setDirection(Direction::vertical);
    setDataSource(source);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* source) {
    m_source = source;
    auto* object = dynamic_cast<Object*>(source);
    m_sourceObject = object;
    // Tells an Object source that is gone, whose weak reference is empty, from a source that never
    // was an Object and is used by its plain pointer.
    m_sourceIsObject = object != nullptr;
}

TableViewDataSource* TableView::getDataSource() const {
    if (m_sourceIsObject && !m_sourceObject) return nullptr;
    return m_source;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ZoomScrollView::setDelegate(delegate);
}

TableViewDelegate* TableView::getTableDelegate() const {
    // The base decides whether a delegate is still there; m_tableDelegate only keeps its table
    // type.
    return getDelegate() != nullptr ? m_tableDelegate : nullptr;
}

void TableView::setDirection(Direction direction) {
    ZoomScrollView::setDirection(direction == Direction::horizontal ? direction : Direction::vertical);
    computePositions();
}

void TableView::setVerticalFillOrder(FillOrder order) {
    m_fillOrder = order;
    computePositions();
}

// ---- Geometry ----

std::ptrdiff_t TableView::cellCount() const {
    TableViewDataSource* source = getDataSource();
    if (source == nullptr) return 0;
    const CallbackScope scope;
    return std::max<std::ptrdiff_t>(0, source->numberOfCellsInTableView(const_cast<TableView*>(this)));
}

// Lengths 30, 0 and 50 give the positions 0, 30, 30, 80. There is one entry more than cells, so
// back() is the total even for an empty list. Negative lengths count as 0, which keeps the
// positions ascending for the binary searches.
void TableView::computePositions() {
    const std::ptrdiff_t count = cellCount();
    m_positions.assign(static_cast<std::size_t>(count) + 1, 0);
    TableViewDataSource* source = getDataSource();
    for (std::ptrdiff_t index = 0; index < count && source != nullptr; ++index) {
        Size size;
        {
            const CallbackScope scope;
            size = source->tableCellSizeForIndex(this, index);
        }
        const float length = std::max(0.f, isVertical() ? size.height : size.width);
        m_positions[static_cast<std::size_t>(index) + 1] = m_positions[static_cast<std::size_t>(index)] + length;
    }
    const float total = m_positions.back();
    const Size view = getViewSize();
    ZoomScrollView::setContentSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
}

// Cells of 30 and 50 make a total of 80: top-down, cell 0 stands at y 50 and cell 1 at 0, since y
// counts from the lower end. The index must be below the count.
Vec2 TableView::cellOrigin(std::ptrdiff_t index) const {
    const auto at = static_cast<std::size_t>(index);
    if (!isVertical()) return {m_positions[at], 0};
    if (m_fillOrder == FillOrder::bottomUp) return {0, m_positions[at]};
    return {0, m_positions.back() - m_positions[at + 1]};
}

std::ptrdiff_t TableView::indexAt(float along) const {
    const auto count = static_cast<std::ptrdiff_t>(m_positions.size()) - 1;
    if (count <= 0 || along < 0 || along >= m_positions.back()) return TableViewCell::kNoIndex;
    // The first cell that ends beyond the point: zero-length cells hold no point.
    const auto found = std::upper_bound(m_positions.begin() + 1, m_positions.end(), along);
    return found - (m_positions.begin() + 1);
}

Vec2 TableView::firstCellOffset() const {
    if (!isVertical()) return {maxContainerOffset().x, 0};
    return {0, m_fillOrder == FillOrder::topDown ? minContainerOffset().y : maxContainerOffset().y};
}

Vec2 TableView::lastCellOffset() const {
    if (!isVertical()) return {minContainerOffset().x, 0};
    return {0, m_fillOrder == FillOrder::topDown ? maxContainerOffset().y : minContainerOffset().y};
}

// ---- Cells ----

float TableView::viewStart() const {
    // Where the content rests: a list pulled past an end shows no row the player looks at beyond it.
    const Vec2 offset = clampOffset(getContentOffset());
    const float scale = getZoomScale();
    if (!isVertical()) return -offset.x / scale;
    const float low = -offset.y / scale;
    if (m_fillOrder == FillOrder::bottomUp) return low;
    return m_positions.back() - (low + getViewSize().height / scale);
}

Vec2 TableView::offsetForViewStart(float along) const {
    const float scale = getZoomScale();
    if (!isVertical()) return {-along * scale, 0};
    if (m_fillOrder == FillOrder::bottomUp) return {0, -along * scale};
    // Undoes viewStart: with view 100, total 300 and scale 1, a start of 30 gives the offset -170,
    // from which viewStart gets 300 - (170 + 100) = 30 again.
    return {0, getViewSize().height - (m_positions.back() - along) * scale};
}

// All cells go back first, so the source can fill them anew for any index. The anchor is measured
// in the old positions, so it must be taken before computePositions overwrites them.
void TableView::reloadData(Reload from) {
    while (!m_used.empty()) recycle(m_used.size() - 1);
    // The row at the start edge of the view (the top of a list filled top-down) and how far into it the edge lies,
    // so that the rows the player looks at stay where they are however the list changes round them. Keeping the
    // bare offset would not: a list filled top-down counts it from its lower end, and every row added or taken
    // away would shift its top rows out of the view or into it.
    const std::ptrdiff_t anchor = indexAt(std::max(0.f, viewStart()));
    const float into = anchor == TableViewCell::kNoIndex
                           ? 0
                           : std::max(0.f, viewStart()) - m_positions[static_cast<std::size_t>(anchor)];
    computePositions();
    Vec2 offset = firstCellOffset();
    if (from == Reload::keepOffset && anchor != TableViewCell::kNoIndex && anchor < cellCount()) {
        const auto at = static_cast<std::size_t>(anchor);
        const float length = m_positions[at + 1] - m_positions[at];
        // An edge 10 into a row that now starts at 120 is put at 130; if the row shrank to 5, at
        // its end, 125.
        offset = clampOffset(offsetForViewStart(m_positions[at] + std::min(into, length)));
    }
    stopScrolling();
    getContainer()->setPosition(offset);
    fillVisibleCells();
    reportChanges();
}

void TableView::resizeViewKeepingTop(Size size) {
    Node* rows = getContainer();
    const float grow = size.height - getViewSize().height;
    // The node's size follows the view; the container keeps the rows' own extent.
    const Size held = rows->getContentSize();
    setViewSize(size);
    setContentSize(size);
    rows->setContentSize(held);
    // The offset counts from the view's lower edge, so rows rise by the growth to keep their
    // distance from its top: from 300 to 320 they go up 20, within the limits.
    rows->setPosition(clampOffset(rows->getPosition() + Vec2{0, grow}));
    fillVisibleCells();
}

Ref<TableViewCell> TableView::dequeueCell() {
    if (m_freed.empty()) return nullptr;
    Ref<TableViewCell> cell = m_freed.front();
    m_freed.pop_front();
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::ptrdiff_t index) const {
    const auto found = std::ranges::find_if(m_used, [index](const auto& cell) { return cell->getIdx() == index; });
    return found != m_used.end() ? found->get() : nullptr;
}

std::vector<TableViewCell*> TableView::getVisibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& cell : m_used) cells.push_back(cell.get());
    return cells;
}

void TableView::fillVisibleCells() {
    // The source and the delegate are called during the fill and may lead back here; that inner
    // call does nothing, so two fills do not change m_used at once.
    if (m_filling) return;
    m_filling = true;
    const auto count = static_cast<std::ptrdiff_t>(m_positions.size()) - 1;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    const Size view = getViewSize();
    float start = 0;
    float end = 0;
    if (isVertical()) {
        const float low = -offset.y / scale;
        const float high = low + view.height / scale;
        const float total = m_positions.back();
        // View 100, total 300, offset -200, scale 1: low is 200 and high 300, so top-down the
        // stretch runs from 0 to 100.
        start = m_fillOrder == FillOrder::topDown ? total - high : low;
        end = m_fillOrder == FillOrder::topDown ? total - low : high;
    } else {
        start = -offset.x / scale;
        end = start + view.width / scale;
    }
    // Visible: begins before the end of the view, and ends after its start (a zero-length cell: lies in it).
    const auto visible = [&](std::ptrdiff_t index) {
        const float from = m_positions[static_cast<std::size_t>(index)];
        const float to = m_positions[static_cast<std::size_t>(index) + 1];
        return from < end && (to > start || (to == from && from >= start));
    };
    // The first candidate: the first cell ending after the start, or a zero-length one at or after it.
    const auto ends = m_positions.begin() + 1;
    const std::ptrdiff_t endingAfter = std::upper_bound(ends, m_positions.end(), start) - ends;
    const std::ptrdiff_t beginningAt =
        std::lower_bound(m_positions.begin(), m_positions.end() - 1, start) - m_positions.begin();
    // With positions 0, 30, 30, 80 and a start of 30, the first cell ending after it is 2 but the
    // first beginning there is 1, the zero-length one; the smaller index keeps it.
    std::ptrdiff_t first = std::min(endingAfter, beginningAt);
    // Nothing in view: first = count makes the range empty, and the loop below recycles every
    // cell.
    if (first < count && !visible(first)) first = count;
    std::ptrdiff_t last = first - 1;
    while (last + 1 < count && visible(last + 1)) ++last;

    for (std::size_t used = m_used.size(); used-- > 0;) {
        const std::ptrdiff_t index = m_used[used]->getIdx();
        if (index < first || index > last || index >= count) recycle(used);
    }
    for (std::ptrdiff_t index = first; index <= last; ++index) {
        if (cellAtIndex(index) == nullptr) placeCell(index);
    }
    m_filling = false;
}

void TableView::placeCell(std::ptrdiff_t index) {
    TableViewDataSource* source = getDataSource();
    if (source == nullptr) return;
    Ref<TableViewCell> cell;
    {
        const CallbackScope scope;
        cell = source->tableCellAtIndex(this, index);
    }
    // No cell leaves a gap; a later fill asks for it again if the index is still in view.
    if (!cell) return;
    // A data source that handed out a cell in use takes it away from its old index.
    std::erase(m_used, cell);
    // A cell handed out without dequeueCell may still wait here and would otherwise be given out a
    // second time.
    std::erase(m_freed, cell);
    cell->setIdx(index);
    cell->setPosition(cellOrigin(index));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    const auto at = std::ranges::find_if(m_used, [index](const auto& used) { return used->getIdx() > index; });
    m_used.insert(at, cell);
}

// When the delegate hears of it, the cell has left m_used but still has its index and parent. It
// joins m_freed last, so it cannot be dequeued before it is reset and detached; the local
// reference keeps it alive in between.
void TableView::recycle(std::size_t usedIndex) {
    const Ref<TableViewCell> cell = m_used[usedIndex];
    m_used.erase(m_used.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    if (m_touched.get() == cell.get()) unhighlight();
    if (TableViewDelegate* delegate = getTableDelegate()) {
        const CallbackScope scope;
        delegate->tableCellWillRecycle(this, cell);
    }
    cell->reset();
    cell->removeFromParent();
    m_freed.push_back(cell);
}

// Asks for the cell only, not its length, so a row whose size changed needs reloadData. Recycling
// comes first, so the cell is already waiting when the source calls dequeueCell.
void TableView::updateCellAtIndex(std::ptrdiff_t index) {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_positions.size()) - 1) return;
    const auto found = std::ranges::find_if(m_used, [index](const auto& cell) { return cell->getIdx() == index; });
    if (found == m_used.end()) {
        fillVisibleCells();
        return;
    }
    recycle(static_cast<std::size_t>(found - m_used.begin()));
    placeCell(index);
}

// The source must already count the new entry, as relayout asks it again. With 2, 3, 4 in view,
// inserting at 3 renumbers them 2, 4, 5, and the fill asks for the missing 3.
void TableView::insertCellAtIndex(std::ptrdiff_t index) {
    if (index < 0) return;
    for (const auto& cell : m_used) {
        if (cell->getIdx() >= index) cell->setIdx(cell->getIdx() + 1);
    }
    relayout();
}

void TableView::removeCellAtIndex(std::ptrdiff_t index) {
    if (index < 0) return;
    const auto found = std::ranges::find_if(m_used, [index](const auto& cell) { return cell->getIdx() == index; });
    // Recycled before the renumbering, or the next cell would come to share its index.
    if (found != m_used.end()) recycle(static_cast<std::size_t>(found - m_used.begin()));
    for (const auto& cell : m_used) {
        if (cell->getIdx() > index) cell->setIdx(cell->getIdx() - 1);
    }
    relayout();
}

// Keeps the cells in use, unlike reloadData, and moves them to their new origins; top-down, a
// changed total moves even the cells before the change. Indexes beyond the new count have no
// position, and the fill recycles them.
void TableView::relayout() {
    computePositions();
    const auto count = static_cast<std::ptrdiff_t>(m_positions.size()) - 1;
    for (const auto& cell : m_used) {
        if (cell->getIdx() < count) cell->setPosition(cellOrigin(cell->getIdx()));
    }
    getContainer()->setPosition(clampOffset(getContentOffset()));
    fillVisibleCells();
    reportChanges();
}

// ---- Scrolling and touches ----

void TableView::onScrolled() {
    fillVisibleCells();
}

void TableView::onGlideEnded() {
    TableViewDelegate* delegate = getTableDelegate();
    if (delegate == nullptr) return;
    const Vec2 offset = getContentOffset();
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    bool atFirst = false;
    bool atLast = false;
    bool longEnough = false;
    if (isVertical()) {
        const bool atUpper = offset.y <= low.y + kEndTolerance;
        const bool atLower = offset.y >= high.y - kEndTolerance;
        atFirst = m_fillOrder == FillOrder::topDown ? atUpper : atLower;
        atLast = m_fillOrder == FillOrder::topDown ? atLower : atUpper;
        longEnough = m_positions.back() * getZoomScale() >= getViewSize().height;
    } else {
        atFirst = offset.x >= high.x - kEndTolerance;
        atLast = offset.x <= low.x + kEndTolerance;
        longEnough = m_positions.back() * getZoomScale() >= getViewSize().width;
    }
    // Keeps the table alive if a handler removes it.
    const Ref<Node> keep(this);
    const CallbackScope scope;
    if (atFirst) delegate->tableToTop(this);
    // Content shorter than the view does not report its last cell. The delegate is looked up again
    // because the first call may have taken it away.
    if (atLast && longEnough && getTableDelegate() != nullptr) delegate->tableToBottom(this);
}

TableViewCell* TableView::cellAtPoint(Vec2 world) const {
    const Vec2 local = getContainer()->convertToNodeSpace(world);
    float along = local.x;
    if (isVertical()) along = m_fillOrder == FillOrder::topDown ? m_positions.back() - local.y : local.y;
    const std::ptrdiff_t index = indexAt(along);
    return index == TableViewCell::kNoIndex ? nullptr : cellAtIndex(index);
}

void TableView::onTouchStarted(Vec2 world) {
    unhighlight();
    TableViewCell* cell = cellAtPoint(world);
    if (cell == nullptr) return;
    m_touched = cell;
    if (TableViewDelegate* delegate = getTableDelegate()) {
        const CallbackScope scope;
        delegate->tableCellHighlight(this, cell);
    }
}

void TableView::onTouchDragStarted() {
    // Also forgets the cell, so the end of a drag has no cell left to report as touched.
    unhighlight();
}

void TableView::onTouchFinished(Vec2 world, bool dragged) {
    // Held before unhighlight clears m_touched. The parent is checked afterwards, since the
    // delegate may have taken the cell out meanwhile.
    const Ref<TableViewCell> cell = m_touched.get();
    unhighlight();
    if (!cell || dragged || cell->getParent() != getContainer()) return;
    if (!Rect({}, getViewSize()).containsPoint(convertToNodeSpace(world))) return;
    if (TableViewDelegate* delegate = getTableDelegate()) {
        const Ref<Node> keep(this);
        const CallbackScope scope;
        delegate->tableCellTouched(this, cell);
    }
}

void TableView::unhighlight() {
    const Ref<TableViewCell> cell = m_touched.get();
    // Cleared before the delegate is called, so a nested call finds nothing and the cell is let go
    // once.
    m_touched.reset();
    if (!cell) return;
    if (TableViewDelegate* delegate = getTableDelegate()) {
        const CallbackScope scope;
        delegate->tableCellUnhighlight(this, cell);
    }
}

}  // namespace engine
