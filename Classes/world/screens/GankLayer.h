// The draggable target frame of the gank talent skill: a blinking outline of a city's 2x2 tiles on the world map
// and a confirmation popup below the finger (above it where below would lie under the HUD). While the player drags, it
// reports the finger and an edge-scroll step to the world map every frame; the world map scrolls, snaps the outline to
// the tiles under the finger and colours it, green with the confirm button on when an enemy city stands there.
// Confirming sends the point back to the world map, which uses the skill on that city.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

class TrasferCityConfimPopup;

namespace engine {
class Object;
class Sprite;
}  // namespace engine

class GankLayer : public engine::Node {
public:
    enum class TouchMode { oneByOne, allAtOnce };

    // The confirmation popup's tag among the layer's children, and how far below the finger it hangs.
    static constexpr int kPopupTag = 1000;
    static constexpr float kPopupDrop = 180;
    // A finger reports itself once it is this far from where it went down.
    static constexpr float kMoveThreshold = 10;
    // The frame may not be dragged under the bottom bar.
    static constexpr float kBottomMargin = 120;
    // The edge scroll moves a tenth of the distance beyond the allowed area a frame.
    static constexpr float kScrollDivisor = 10;
    // One tile's outline; four make the frame.
    static constexpr const char* kFrameSprite = "frame/img_frame_02.png";
    // The outline's blink: in, then out.
    static constexpr float kBlinkSeconds = 0.5f;

    static engine::Ref<GankLayer> create();
    ~GankLayer() override;

    // The outline at `start` in `parent` (the map's container) and the popup; once: a second call only places
    // the popup again. `panel` is the map screen's panel in screen points, the area the finger may use.
    void createRangeFrame(const engine::Vec2& start, const engine::Rect& panel, engine::Node* parent);
    // Keeps the point (in and out) inside the allowed area, setting the edge-scroll step when it was outside, and
    // moves the popup below it.
    void updatePos(engine::Vec2& point);
    // Puts the popup below the point, or above it, clear of the signs and the covers (screen rectangles) and on
    // the window, as FramePopup::placeClearOf does.
    void placePopupClearOf(const std::vector<engine::Rect>& signs, const std::vector<engine::Rect>& covers,
                           const engine::Rect& window);
    void updateRangeFramePos(const engine::Vec2& point);
    void removeRangeFrame();
    // The outline's colour, and whether the popup's confirm button takes touches.
    void setRangeFrameColor(engine::Color color, bool enable);
    // The finger left the map: the drag ends and the map removes the frame.
    void touchMoveOut();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    void setSwallowsTouches(bool swallow) { m_swallow = swallow; }

    void onExitBtnClick();
    void onConfimBtnClick();

    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    // ---- What the world map reads ----
    engine::Vec2 getCurrentPoint() const { return m_currentPoint; }
    engine::Vec2 getScrollStep() const { return m_scrollStep; }
    bool isDragging() const { return m_dragging; }
    engine::Node* getRangeFrame() const { return m_frame.get(); }
    engine::Size getFrameExtent() const { return m_frameExtent; }
    TrasferCityConfimPopup* getPopup() const;

protected:
    template <typename>
    friend class engine::Ref;
    GankLayer();

private:
    void initUI(const engine::Vec2& point);
    void registerListener();
    void unregisterListener();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::oneByOne;
    bool m_swallow = true;
    engine::Ref<engine::Object> m_listener;
    bool m_dragging = false;
    engine::Rect m_panel;
    engine::Ref<engine::Node> m_frame;
    engine::Size m_frameExtent;
    engine::Vec2 m_currentPoint;
    engine::Vec2 m_startPoint;
    engine::Vec2 m_scrollStep;
    // The point the popup hangs from.
    engine::Vec2 m_popupCentre;
};
