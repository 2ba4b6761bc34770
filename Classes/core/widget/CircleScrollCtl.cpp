/*
 * Keeps cells on a circle and turns them by a drag. Touches reach onTouch, which turns the cells
 * through turnBy while the finger moves and snaps the nearest one with setCircleCellIdx when it
 * lifts, then calls the owner's function. No angle is stored per cell: a cell's position is the
 * record, and angleOf reads it back. Adding or removing a cell only marks the layout as pending,
 * and the scheduled update places the cells and refreshes the end cells that limit the turning.
 */
#include "core/widget/CircleScrollCtl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Scheduler.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr int kUpdatePriority = 0;

}  // namespace

engine::Ref<CircleScrollCtl> CircleScrollCtl::create(engine::Widget* container, engine::Widget* touchArea, float step) {
    if (!container || !touchArea) return nullptr;
    engine::Ref<CircleScrollCtl> control = engine::make<CircleScrollCtl>();
    return control->init(container, touchArea, step) ? control : nullptr;
}

CircleScrollCtl::~CircleScrollCtl() {
    // The scheduled function captures a plain `this`, so it must be gone before the object is.
    engine::Scheduler::current().unscheduleUpdate(this);
    if (engine::Widget* area = m_touchArea.get()) area->addTouchEventListener(nullptr);
}

bool CircleScrollCtl::init(engine::Widget* container, engine::Widget* touchArea, float step) {
    if (!container || !touchArea) return false;
    m_container = container;
    m_touchArea = touchArea;
    m_step = step;
    const engine::Size size = container->getContentSize();
    // Radius and centre are taken once, here; a container resized later needs another init for the
    // wheel to follow.
    m_radius = size.width / 2;
    m_centre = size.center();
    m_baseAngle = 0;
    m_currentIndex = -1;
    m_touchDirection = TD_vertical;
    m_layoutPending = false;
    // Weak, so that a touch area that outlives the control calls nothing.
    touchArea->setTouchEnabled(true);
    touchArea->addTouchEventListener(
        [self = engine::WeakRef<CircleScrollCtl>(this)](engine::Widget* sender, engine::TouchEventType type) {
            if (CircleScrollCtl* control = self.get()) control->onTouch(sender, type);
        });
    engine::Scheduler::current().scheduleUpdate(this, kUpdatePriority, [this](float elapsed) { update(elapsed); });
    return true;
}

void CircleScrollCtl::update(float) {
    // Several cells added or removed in one frame cost a single layout.
    if (!m_layoutPending) return;
    // The ends are refreshed here and not when cells are added, so turnBy does nothing until the
    // first layout has run.
    m_firstCell = m_cells.empty() ? nullptr : m_cells.front();
    m_lastCell = m_cells.empty() ? nullptr : m_cells.back();
    placeAll();
    m_layoutPending = false;
}

void CircleScrollCtl::addOneCircleCell(engine::Node* cell) {
    if (!cell) return;
    m_cells.emplace_back(cell);
    if (engine::Widget* container = m_container.get()) container->addChild(cell);
    // The first cell becomes the current one; later cells leave the choice alone.
    if (m_currentIndex == -1) m_currentIndex = 0;
    m_layoutPending = true;
}

void CircleScrollCtl::removeCircleCell(engine::Node* cell) {
    if (!cell) return;
    // The container and the list may hold the last references to the cell. This one keeps the
    // pointer valid for the search after the container has let go.
    const engine::Ref<engine::Node> keep(cell);
    if (engine::Widget* container = m_container.get(); container && cell->getParent() == container) {
        container->removeChild(cell, true);
    }
    if (const auto found = std::ranges::find(m_cells, cell, &engine::Ref<engine::Node>::get); found != m_cells.end()) {
        m_cells.erase(found);
    }
    const int count = static_cast<int>(m_cells.size());
    // Removing the last cell while it is current moves the choice to the new last one; an emptied
    // list gives -1, the value for no cell.
    if (m_currentIndex >= count) m_currentIndex = count - 1;
    m_layoutPending = true;
}

void CircleScrollCtl::removeCircleCell(int index) {
    if (engine::Node* cell = getCellItem(index)) removeCircleCell(cell);
}

void CircleScrollCtl::removeAllCircleCells() {
    engine::Widget* container = m_container.get();
    for (const engine::Ref<engine::Node>& cell : m_cells) {
        if (container && cell->getParent() == container) container->removeChild(cell, true);
    }
    m_cells.clear();
    m_currentIndex = -1;
}

engine::Node* CircleScrollCtl::getCellItem(int index) const {
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return nullptr;
    return m_cells[static_cast<std::size_t>(index)];
}

void CircleScrollCtl::setCircleCellIdx(int index, bool force) {
    if (m_cells.empty()) return;
    // With 5 cells, index 9 becomes 4 and -3 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(m_cells.size()) - 1);
    if (index == m_currentIndex && !force) return;
    m_currentIndex = index;
    placeAll();
}

float CircleScrollCtl::angleOf(const engine::Node& cell) const {
    return (cell.getPosition() - m_centre).angle();
}

void CircleScrollCtl::doEventCallBack() {
    // The owner's function may drop its reference to the control; this one keeps the object alive
    // until the call returns.
    const engine::Ref<CircleScrollCtl> keep(this);
    if (m_eventCallBack) m_eventCallBack(this);
}

void CircleScrollCtl::onTouch(engine::Widget* sender, engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::began: m_lastTouch = sender->getTouchBeganPosition(); break;
        case engine::TouchEventType::moved: {
            const engine::Vec2 point = sender->getTouchMovePosition();
            const engine::Vec2 delta = point - m_lastTouch;
            float angle = 0;
            switch (m_touchDirection) {
                case TD_horizontal: angle = delta.x / m_radius * kQuarterTurn; break;
                // A drag as long as the radius makes a quarter turn: with a radius of 100, moving
                // 50 up turns by an eighth of a full circle.
                case TD_vertical: angle = delta.y / m_radius * kQuarterTurn; break;
                case TD_any: {
                    // Dragging up or right turns clockwise, as the other directions do for positive moves.
                    const float length = delta.length() / m_radius * kQuarterTurn;
                    angle = std::atan2(delta.y, delta.x) >= 0 ? -length : length;
                    break;
                }
                default: break;
            }
            // With a radius of 0 the division above gives infinity or no number at all, which must
            // not reach the cell positions.
            if (m_radius > 0) turnBy(angle);
            // Each move is measured from the previous point, so the steps add up to the whole
            // drag.
            m_lastTouch = point;
            break;
        }
        case engine::TouchEventType::ended:
        case engine::TouchEventType::cancelled:
            // Forced, because the drag has shifted the cells even when the nearest one is already
            // the current one.
            setCircleCellIdx(nearestIndex(), true);
            doEventCallBack();
            break;
    }
}

void CircleScrollCtl::placeAt(engine::Node& cell, float angle) const {
    cell.setPosition({m_centre.x + std::cos(angle) * m_radius, m_centre.y + std::sin(angle) * m_radius});
}

void CircleScrollCtl::placeAll() {
    if (m_cells.empty()) {
        m_currentIndex = -1;
        return;
    }
    // A shrunk list may leave the index past its end.
    m_currentIndex = std::min(m_currentIndex, static_cast<int>(m_cells.size()) - 1);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // The current cell stands at the base angle, earlier cells at larger angles and later ones
        // at smaller. With a step of 0.5, base 0 and index 1, cells 0, 1 and 2 stand at 0.5, 0 and
        // -0.5.
        placeAt(*m_cells[i], m_baseAngle + static_cast<float>(m_currentIndex - static_cast<int>(i)) * m_step);
    }
}

void CircleScrollCtl::turnBy(float angle) {
    if (m_cells.empty() || !m_firstCell || !m_lastCell) return;
    // The wheel stops when its first or last cell stands half a step beyond the base angle.
    if (angle >= 0) {
        const float limit = m_baseAngle + m_step / 2;
        const float last = angleOf(*m_lastCell);
        // A positive turn carries the last cell towards the base angle. With a step of 0.5 the
        // limit is 0.25, so a last cell at 0.1 asked to turn by 0.4 turns by 0.15, and every cell
        // gets that shortened angle.
        if (last + angle > limit) angle = limit - last;
    } else {
        const float limit = m_baseAngle - m_step / 2;
        const float first = angleOf(*m_firstCell);
        if (first + angle < limit) angle = limit - first;
    }
    for (const engine::Ref<engine::Node>& cell : m_cells) placeAt(*cell, angleOf(*cell) + angle);
}

int CircleScrollCtl::nearestIndex() const {
    int nearest = m_currentIndex;
    // A full turn is larger than the differences expected between two cell angles, so the first
    // cell compared replaces it. An empty list returns the current index.
    float best = kFullTurn;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const float difference = std::abs(angleOf(*m_cells[i]) - m_baseAngle);
        // A later cell wins a tie.
        if (difference <= best) {
            best = difference;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
