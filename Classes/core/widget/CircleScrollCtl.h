// Turns cells laid on an arc of a circle like a wheel while the player drags over a touch area, and snaps the cell
// nearest to the base angle into place when the finger lifts (the training screen picks a soldier level with it).
// The cells are children of the container; the control only moves them. Angles are in radians, anticlockwise
// from the right.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class CircleScrollCtl : public engine::Object {
public:
    // Which drag turns the wheel; any other value turns nothing.
    enum TouchDirection : int { TD_horizontal = 0, TD_vertical = 1, TD_any = 2 };

    // Null when the container or the touch area is null. The radius is half the container's width, the centre
    // the middle of its content, the base angle 0 (right of the centre).
    static engine::Ref<CircleScrollCtl> create(engine::Widget* container, engine::Widget* touchArea, float step);
    ~CircleScrollCtl() override;

    virtual bool init(engine::Widget* container, engine::Widget* touchArea, float step);
    // Lays the cells out again after cells came or went.
    virtual void update(float elapsed);
    virtual TouchDirection getTouchDirection() const { return m_touchDirection; }
    virtual void setTouchDirection(TouchDirection direction) { m_touchDirection = direction; }

    // Cells come and go at once in the list; they move on the next frame.
    void addOneCircleCell(engine::Node* cell);
    void removeCircleCell(engine::Node* cell);
    void removeCircleCell(int index);
    void removeAllCircleCells();
    // Null outside the list.
    engine::Node* getCellItem(int index) const;
    // Clamped into the list; places every cell at once when the index changes or `force` is set.
    void setCircleCellIdx(int index, bool force = false);
    int getCurrentIndex() const { return m_currentIndex; }
    std::size_t getCellCount() const { return m_cells.size(); }
    float getBaseAngle() const { return m_baseAngle; }
    float getRadius() const { return m_radius; }
    engine::Vec2 getCentre() const { return m_centre; }
    // The angle at which a cell stands now.
    float angleOf(const engine::Node& cell) const;

    void doEventCallBack();

    // Called after every snap, with the control; the owner sets it.
    std::function<void(CircleScrollCtl*)> m_eventCallBack;

protected:
    template <typename>
    friend class engine::Ref;
    CircleScrollCtl() = default;

private:
    void onTouch(engine::Widget* sender, engine::TouchEventType type);
    void placeAll();
    void placeAt(engine::Node& cell, float angle) const;
    void turnBy(float angle);
    int nearestIndex() const;

    TouchDirection m_touchDirection = TD_vertical;
    float m_radius = 0;
    float m_baseAngle = 0;
    float m_step = 0;
    engine::Vec2 m_centre;
    engine::WeakRef<engine::Widget> m_container;
    engine::WeakRef<engine::Widget> m_touchArea;
    int m_currentIndex = -1;
    std::vector<engine::Ref<engine::Node>> m_cells;
    engine::Ref<engine::Node> m_firstCell;
    engine::Ref<engine::Node> m_lastCell;
    engine::Vec2 m_lastTouch;
    bool m_layoutPending = false;
};
