// The draggable placement frame of the world map: a ghost of the city or guild building being placed, the blinking
// tile outlines under it, the outline of the territory a guild building would claim, and the confirmation popup
// below. It reports the finger and an edge-scroll step to the world map, which scrolls, snaps the frame to the
// tiles and marks the blocked ones; the popup's buttons end in the requests the world map turns into messages.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

class TrasferCityConfimPopup;

namespace engine {
class SkeletonAnimation;
class Sprite;
class TouchListener;
}  // namespace engine

// One piece of a territory outline: its tile, the outline picture, where it sits from the outline's centre and
// its tag among the pieces.
struct SPowerRangeData {
    float x = 0;
    float y = 0;
    int gid = 0;
    float offsetX = 0;
    float offsetY = 0;
    int tag = 0;
};

class TrasferCityLayer : public engine::Node {
public:
    // What the frame places.
    enum Use : int { U_city = 0, U_new_building = 1, U_move_building = 2 };
    enum class TouchMode { oneByOne, allAtOnce };

    // The confirmation popup's tag among the layer's children, and how far below the frame it hangs.
    static constexpr int kPopupTag = 1000;
    static constexpr float kPopupDrop = 180;
    // A drag reports the finger once it has moved this far from where it began.
    static constexpr float kMoveThreshold = 10;
    static constexpr int kFrameTiles = 2;
    static constexpr int kLargeFrameTiles = 4;
    // The outline pictures: one tile of the blinking frame; the sheet of territory pieces and its grid.
    static constexpr const char* kFrameSprite = "frame/img_frame_02.png";
    static constexpr const char* kRangeSheet = "world_range.png";

    static engine::Ref<TrasferCityLayer> create();
    ~TrasferCityLayer() override;

    void SetTrasferUse(int use, int rowId, int buildingId);
    // The ghost and the popup at `point`; `panel` bounds where the frame may be dragged.
    void createTrasfreCityEffect(const engine::Vec2& point, const engine::Rect& panel, float scale);
    // The tile outlines at `point`, in `parent`; once.
    void createRangeFrame(const engine::Vec2& point, engine::Node* parent);
    // The territory outline of a guild building at `point`, in `parent`; once, for uses 1 and 2 only.
    void DrawPreviewPowerRange(const engine::Vec2& point, engine::Node* parent);
    void UpdatePreviewPowerRange(const engine::Vec2& point);
    void DelPreviewPowerRange();

    // Keeps the finger inside the area where the frame may be (setting the edge-scroll step when it leaves it)
    // and moves the ghost and the popup to the tiles' centre.
    void updateCityAniPos(engine::Vec2& point, const engine::Vec2& centre);
    // Puts the popup below the tiles, or above them, clear of the signs and the covers (screen rectangles) and on
    // the window, as FramePopup::placeClearOf does.
    void placePopupClearOf(const std::vector<engine::Rect>& signs, const std::vector<engine::Rect>& covers,
                           const engine::Rect& window);
    void updateRangeFramePos(const engine::Vec2& point);
    void removeRangeFrame();
    // Marks one tile of the frame as blocked (see the index order of the world map) and disables the warp.
    void setRangeFrameOut(int index);
    void resetFrameColor();

    void touchMoveOut();
    void setTouchEnabled(bool enabled);
    void setTouchMode(TouchMode mode);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }

    // The tile under a map point of the 1200 x 1200 map of 256 x 128 tiles, held to the map.
    static engine::Vec2 GetTileByPosition(const engine::Vec2& point);
    // The outline pieces round a tile rectangle (origin and size in tiles, size = last minus first).
    static void GetPowerPointAndShape(const engine::Rect& tiles, std::vector<SPowerRangeData>& out);
    // The rectangle of a piece in the sheet of territory pieces.
    static engine::Rect GetRectForGID(int gid);

    // ---- The popup's buttons ----
    void onExitBtnClick();
    void onConfimBtnClick();
    void confirmClickHandler();
    void BuildingConfirm();
    void doTrasferCity(const engine::Vec2& point);

    void update(float dt) override;

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    // ---- What the world map reads ----
    int getUse() const { return m_use; }
    int getRowId() const { return m_rowId; }
    int getBuildingId() const { return m_buildingId; }
    int getFrameWidth() const { return m_frameWidth; }
    int getFrameHeight() const { return m_frameHeight; }
    engine::Size getFrameExtent() const { return m_frameExtent; }
    engine::Vec2 getCurrentPoint() const { return m_currentPoint; }
    engine::Vec2 getScrollStep() const { return m_scrollStep; }
    bool isDragging() const { return m_dragging; }
    engine::Node* getRangeFrame() const { return m_frame.get(); }
    engine::Node* getPreview() const { return m_preview.get(); }
    engine::SkeletonAnimation* getGhost() const { return m_ghost.get(); }
    TrasferCityConfimPopup* getPopup() const;
    // Whether the tile of that index is marked blocked.
    bool isRangeFrameOut(int index) const;

protected:
    template <typename>
    friend class engine::Ref;
    TrasferCityLayer();

private:
    void initUI(const engine::Vec2& point);
    // Where a touch starts a drag: the ghost, or the outlines when there is no ghost to catch.
    bool isOnFrame(const engine::Vec2& world) const;
    engine::Sprite* frameSprite(int tag) const;
    void buildPreviewPieces(const engine::Vec2& point);
    void setWarpEnabled(bool enabled);
    void removeFrame() const;

    int m_use = U_city;
    int m_rowId = 0;
    int m_buildingId = 0;
    engine::Ref<engine::SkeletonAnimation> m_ghost;
    bool m_dragging = false;
    engine::Rect m_panel;
    engine::Ref<engine::Node> m_frame;
    engine::Size m_frameExtent;
    int m_frameWidth = kFrameTiles;
    int m_frameHeight = kFrameTiles;
    engine::Vec2 m_currentPoint;
    engine::Vec2 m_startPoint;
    engine::Vec2 m_scrollStep;
    // The tiles' centre the ghost and the popup stand at.
    engine::Vec2 m_popupCentre;
    engine::Ref<engine::Node> m_preview;
    TouchMode m_touchMode = TouchMode::oneByOne;
    engine::Ref<engine::TouchListener> m_touchListener;
};
