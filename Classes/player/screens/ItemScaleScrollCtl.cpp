/*
 * Lays cells side by side in a panel, with the current one in the centre, and shrinks and fades
 * them with their distance from it. Adding or removing a cell only marks the strip dirty, and the
 * next update does the layout once for all such changes. A drag moves the cells directly; letting
 * go makes the nearest cell current, snaps it to the centre and tells the owner. m_curIdx is -1
 * while the strip is empty.
 */
#include "player/screens/ItemScaleScrollCtl.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr int kUpdatePriority = 0;
constexpr float kFullOpacity = 255;

}  // namespace

engine::Ref<ItemScaleScrollCtl> ItemScaleScrollCtl::create(engine::Widget* panel) {
    engine::Ref<ItemScaleScrollCtl> strip = engine::make<ItemScaleScrollCtl>();
    if (!strip->init(panel)) return nullptr;
    return strip;
}

ItemScaleScrollCtl::~ItemScaleScrollCtl() {
    // Both the scheduled update and the panel's listener capture this, so they are detached here.
    // The panel may already be gone, hence the check.
    engine::Director::get().getScheduler().unscheduleUpdate(this);
    if (engine::Widget* panel = m_panel.get()) panel->addTouchEventListener({});
}

bool ItemScaleScrollCtl::init(engine::Widget* panel) {
    if (!panel) return false;
    m_panel = panel;
    panel->setTouchEnabled(true);
    panel->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { touchHandler(sender, type); });
    m_curIdx = -1;
    const float width = panel->getContentSize().width;
    m_centerX = width * kCentreShare;
    m_scaleRange = width * kScaleRangeShare;
    m_dirty = false;
    engine::Director::get().getScheduler().scheduleUpdate(this, kUpdatePriority,
                                                          [this](float seconds) { update(seconds); });
    return true;
}

void ItemScaleScrollCtl::addOneCell(engine::Node* cell) {
    engine::Widget* panel = m_panel.get();
    if (!cell || !panel) return;
    // The anchor moves to the middle and the cell stays where it was.
    const engine::Size size = cell->getContentSize();
    const engine::Vec2 anchor = cell->getAnchorPoint();
    const engine::Vec2 place = cell->getPosition();
    cell->setAnchorPoint({0.5f, 0.5f});
    // With the anchor at 0, a cell 100 wide at x = 10 moves to 10 + 0.5 * 100 = 60. The layout and
    // the distance checks take a cell's position as its middle.
    cell->setPosition({place.x + (0.5f - anchor.x) * size.width, place.y + (0.5f - anchor.y) * size.height});
    m_cells.emplace_back(cell);
    panel->addChild(cell);
    if (m_curIdx == -1) m_curIdx = 0;
    m_dirty = true;
}

void ItemScaleScrollCtl::removeCell(engine::Node* cell) {
    const auto found = std::ranges::find_if(m_cells, [cell](const auto& held) { return held.get() == cell; });
    if (found == m_cells.end()) return;
    removeCell(static_cast<int>(found - m_cells.begin()));
}

void ItemScaleScrollCtl::removeCell(int index) {
    if (index < 0 || index >= getCellCount()) return;
    m_cells[static_cast<std::size_t>(index)]->removeFromParent();
    m_cells.erase(m_cells.begin() + index);
    // Keeps the index inside the list: with three cells and the last one current, removing it
    // turns 2 into 1. Removing the only cell gives -1, the empty state.
    m_curIdx = std::min(m_curIdx, getCellCount() - 1);
    m_dirty = true;
}

void ItemScaleScrollCtl::removeAllCells() {
    for (auto& cell : m_cells) cell->removeFromParent();
    m_cells.clear();
    // Reset here directly, as no layout is requested for an empty strip.
    m_firstCell = m_lastCell = nullptr;
    m_curIdx = -1;
}

engine::Node* ItemScaleScrollCtl::getCellItem(int index) const {
    if (index < 0 || index >= getCellCount()) return nullptr;
    return m_cells[static_cast<std::size_t>(index)];
}

void ItemScaleScrollCtl::update(float /*seconds*/) {
    if (!m_dirty) return;
    updateScrollBoundary();
    updateAllCellPostion();
    m_dirty = false;
}

void ItemScaleScrollCtl::updateScrollBoundary() {
    m_firstCell = m_cells.empty() ? nullptr : m_cells.front().get();
    m_lastCell = m_cells.empty() ? nullptr : m_cells.back().get();
}

// Puts the current cell in the centre and builds outwards from it on both sides.
void ItemScaleScrollCtl::updateAllCellPostion() {
    engine::Widget* panel = m_panel.get();
    if (m_cells.empty() || !panel) {
        m_curIdx = -1;
        return;
    }
    m_curIdx = std::clamp(m_curIdx, 0, getCellCount() - 1);
    const float y = panel->getContentSize().height / 2;
    const auto width = [this](int index) { return m_cells[static_cast<std::size_t>(index)]->getContentSize().width; };
    m_cells[static_cast<std::size_t>(m_curIdx)]->setPosition({m_centerX, y});
    // The running outer edge of the cells placed so far. With the centre at 320 and cells 100 wide
    // it starts at 370, so the next cells stand at 420 and 520. Widths are taken unscaled, so
    // shrinking a cell leaves room around it and does not move its neighbours.
    float right = m_centerX + width(m_curIdx) / 2;
    for (int i = m_curIdx + 1; i < getCellCount(); ++i) {
        m_cells[static_cast<std::size_t>(i)]->setPosition({right + width(i) / 2, y});
        right += width(i);
    }
    float left = m_centerX - width(m_curIdx) / 2;
    for (int i = m_curIdx - 1; i >= 0; --i) {
        m_cells[static_cast<std::size_t>(i)]->setPosition({left - width(i) / 2, y});
        left -= width(i);
    }
    for (auto& cell : m_cells) updScallNode(cell);
}

void ItemScaleScrollCtl::updScallNode(engine::Node* cell) const {
    engine::Widget* panel = m_panel.get();
    if (!cell || !panel) return;
    const float distance = std::fabs(cell->getPosition().x - m_centerX);
    // Is 1 in the centre and falls to 0 at half the scale range. With a range of 400, a cell 100
    // away gets 0.5, a scale halfway between the smallest and the largest; farther cells keep the
    // smallest.
    const float nearness = std::max(0.0f, 1 - distance / (m_scaleRange / 2));
    cell->setScale(m_minScale + nearness * (m_maxScale - m_minScale));
    const float halfWidth = panel->getContentSize().width / 2;
    // Fades over half the panel's width, independently of the scale. The lower bound of 0 keeps
    // the product within 0 to 255, which the cast to eight bits needs.
    const float shown = halfWidth > 0 ? std::max(0.0f, 1 - distance / halfWidth) : 0;
    cell->setOpacity(static_cast<std::uint8_t>(kFullOpacity * shown));
}

void ItemScaleScrollCtl::touchHandler(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    switch (type) {
        case engine::TouchEventType::began:
            m_lastTouch = sender->getTouchBeganPosition();
            m_moveDistance = 0;
            break;
        case engine::TouchEventType::moved: {
            const engine::Vec2 now = sender->getTouchMovePosition();
            const float dx = now.x - m_lastTouch.x;
            scrollCellItems(dx);
            // Sums the way travelled, not the offset: 10 right and 10 back left make 20. It also
            // grows while the strip is held at its limit.
            m_moveDistance += std::fabs(dx);
            m_lastTouch = now;
            break;
        }
        case engine::TouchEventType::ended:
        case engine::TouchEventType::cancelled: {
            // Keeps the strip alive should its owner let it go in the callback.
            engine::Ref<ItemScaleScrollCtl> self(this);
            // Forced, because a short drag can end with the same cell nearest, and the strip must
            // still slide back to the centre. The callback follows after every release, whether or
            // not the index changed.
            setCellIdx(caculateCellIdx(), true);
            doEventCallBack();
            break;
        }
    }
}

void ItemScaleScrollCtl::scrollCellItems(float dx) {
    if (m_cells.empty()) return;
    // Cells may have come or gone since the last update, so the end cells are refreshed before
    // they are read.
    updateScrollBoundary();
    if (dx >= 0) {
        const float limit = m_centerX + m_scaleRange / 2;
        // The first cell may go no farther right than half the scale range past the centre. With a
        // limit of 520 and the cell at 500, a drag of 50 is cut to 20. If it is already past the
        // limit, the outer bound gives 0 instead of pulling it back. The other branch mirrors this
        // for the last cell.
        dx = std::max(0.0f, std::min(dx, limit - m_firstCell->getPosition().x));
    } else {
        const float limit = m_centerX - m_scaleRange / 2;
        dx = std::min(0.0f, std::max(dx, limit - m_lastCell->getPosition().x));
    }
    moveCellItems(dx);
}

void ItemScaleScrollCtl::moveCellItems(float dx) {
    for (auto& cell : m_cells) {
        cell->setPositionX(cell->getPosition().x + dx);
        updScallNode(cell);
    }
}

int ItemScaleScrollCtl::caculateCellIdx() const {
    engine::Widget* panel = m_panel.get();
    int best = m_curIdx;
    // Starting from the panel's width means that a cell farther away than this is not chosen; if
    // none is closer, the current index stays.
    float bestDistance = panel ? panel->getContentSize().width : 0;
    for (int i = 0; i < getCellCount(); ++i) {
        const float distance = std::fabs(m_cells[static_cast<std::size_t>(i)]->getPosition().x - m_centerX);
        // On a tie the later cell wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Lays the strip out at once instead of waiting for the next update, and does not call the owner.
// An index out of range goes to the nearest end: 9 with four cells becomes 3.
void ItemScaleScrollCtl::setCellIdx(int index, bool force) {
    if (m_cells.empty()) return;
    index = std::clamp(index, 0, getCellCount() - 1);
    if (index == m_curIdx && !force) return;
    m_curIdx = index;
    updateAllCellPostion();
}

void ItemScaleScrollCtl::doEventCallBack() {
    // The callback may drop the owner's reference; this one keeps the strip alive until the call
    // has returned.
    engine::Ref<ItemScaleScrollCtl> self(this);
    if (m_eventCallback) m_eventCallback(this, ET_cell_centred);
}
