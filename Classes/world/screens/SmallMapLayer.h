// The mini map: a picture of the whole world map in a scroll view, with marks for the player's city, where the
// world map looks now, the guild members' cities (the leader's apart) and the guild's buildings, each building with
// a pulsing ring. A tap picks the nearest mark, or else the tile under the finger; the picture scrolls and zooms
// toward it, then the mini map closes and the world map jumps there.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/ZoomScrollView.h"
#include "world/screens/MapPopupRules.h"

namespace DataStruct {
struct MiniMapInfo;
}

namespace engine {
class ImageView;
}

class SmallMapLayer : public BaseLayer, public engine::ScrollViewDelegate {
public:
    // What a mark stands for; its picture follows.
    enum MarkKind : int { MK_self = 0, MK_member = 1, MK_leader = 2, MK_view = 3, MK_fortress = 4, MK_building = 5 };

    static constexpr float kPictureWidth = 1616;
    static constexpr float kPictureHeight = 842;
    static constexpr int kMapTiles = 1200;

    struct Mark {
        engine::ImageView* image = nullptr;
        MarkKind kind = MK_self;
        // The tile, truncated toward zero.
        int tileX = 0;
        int tileY = 0;
        // Position in the member or building list for those marks.
        int index = 0;
    };

    static const std::string& getKey();

    SmallMapLayer();
    ~SmallMapLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    void scrollViewDidScroll(engine::ZoomScrollView* view) override;
    void scrollViewDidZoom(engine::ZoomScrollView* view) override;
    void srcrollViewDidEnd(engine::ZoomScrollView* view) override;

    void showBtnClick();
    void stoppedAnimatedScroll();

    const std::vector<Mark>& getMarks() const { return m_marks; }
    const std::vector<engine::ImageView*>& getRings() const { return m_rings; }
    const MapPopupRules::MiniMapGrid& getGrid() const { return m_grid; }
    engine::ZoomScrollView* getScrollView() const { return m_scrollView.get(); }
    bool isBusy() const { return m_busy; }
    engine::Vec2 getTargetTile() const { return m_target; }
    engine::Size getJumpSize() const { return m_jumpSize; }

private:
    void initUI();
    void initMapMark();
    // Forgets the member and building marks and every ring of an earlier answer.
    void removeServerMarks();
    void createMarkByTilePos(engine::Vec2 tile, int index, MarkKind kind);
    void CreateRangeMark();
    void CreateRangeMarkHelp(const DataStruct::MiniMapInfo& building);
    void StartInitRangeAni();
    // The mark under the point of the mark layer, or null.
    const Mark* checkMinDisMark(engine::Vec2 point) const;
    engine::Size jumpSizeOf(const Mark& mark) const;
    // Until the player first touches the map: moves the picture across by the least that leaves no mark cut by the
    // screen's left or right edge (a mark there comes in whole, else goes out whole).
    void keepMarksWhole();

    engine::Ref<engine::ZoomScrollView> m_scrollView;
    engine::Widget* m_content = nullptr;
    engine::Widget* m_picture = nullptr;
    engine::Widget* m_markLayer = nullptr;
    engine::Widget* m_rangeLayer = nullptr;
    engine::Widget* m_legend = nullptr;
    MapPopupRules::MiniMapGrid m_grid;
    float m_shift = 0;
    std::vector<Mark> m_marks;
    std::vector<engine::ImageView*> m_rings;
    int m_fingers = 0;
    bool m_multiTouch = false;
    bool m_touched = false;
    bool m_busy = false;
    engine::Vec2 m_target;
    engine::Size m_jumpSize{1, 1};
};
