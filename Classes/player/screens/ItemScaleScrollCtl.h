// A horizontal strip of cells in a layout panel: the cell nearest the panel's centre is drawn largest, the others
// shrink and fade with their distance from it. The strip follows horizontal drags within limits and snaps the
// nearest cell to the centre when the touch ends, then tells its owner.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

class ItemScaleScrollCtl : public engine::Object {
public:
    enum EventType : int { ET_cell_centred = 0 };
    using EventCallback = std::function<void(ItemScaleScrollCtl* strip, EventType type)>;

    static constexpr float kMaxScale = 1.4f;
    static constexpr float kMinScale = 1.0f;
    // The centre and the width of the scaling range, as parts of the panel's width.
    static constexpr float kCentreShare = 0.5f;
    static constexpr float kScaleRangeShare = 0.35f;

    // Null for a null panel.
    static engine::Ref<ItemScaleScrollCtl> create(engine::Widget* panel);
    ~ItemScaleScrollCtl() override;

    virtual bool init(engine::Widget* panel);
    virtual void update(float seconds);

    void setEventCallback(EventCallback callback) { m_eventCallback = std::move(callback); }
    void addOneCell(engine::Node* cell);
    void removeCell(engine::Node* cell);
    void removeCell(int index);
    void removeAllCells();
    engine::Node* getCellItem(int index) const;
    int getCellCount() const { return static_cast<int>(m_cells.size()); }
    int getCurIdx() const { return m_curIdx; }
    void setCellIdx(int index, bool force);
    int caculateCellIdx() const;
    void updateAllCellPostion();
    void updScallNode(engine::Node* cell) const;
    void updateScrollBoundary();
    void moveCellItems(float dx);
    void scrollCellItems(float dx);
    void touchHandler(engine::Widget* sender, engine::TouchEventType type);
    void doEventCallBack();
    // The horizontal path of the current (or last) touch: a cell's tap after a longer path was a drag.
    float getMoveDistance() const { return m_moveDistance; }
    float getCenterX() const { return m_centerX; }
    float getScaleRange() const { return m_scaleRange; }

protected:
    template <typename>
    friend class engine::Ref;
    ItemScaleScrollCtl() = default;

private:
    engine::WeakRef<engine::Widget> m_panel;
    EventCallback m_eventCallback;
    float m_maxScale = kMaxScale;
    float m_minScale = kMinScale;
    float m_centerX = 0;
    float m_scaleRange = 0;
    int m_curIdx = -1;
    std::vector<engine::Ref<engine::Node>> m_cells;
    engine::Node* m_firstCell = nullptr;
    engine::Node* m_lastCell = nullptr;
    bool m_dirty = false;
    engine::Vec2 m_lastTouch;
    float m_moveDistance = 0;
};
