// The avatar gallery: a carousel of the avatars that the player drags or taps; the avatar at the centre is shown
// large on a lit stage, with the button that makes it the player's avatar (an item use, bought first when the bag
// has none). The player's name above opens the rename popup. The carousel reuses four pages, moving a page that
// leaves one end to the other.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "core/BaseLayer.h"

class PlayerImageItem;

namespace engine {
class Widget;
}

class PlayerImageLayer : public BaseLayer {
public:
    // What the carousel is doing.
    enum GalleryState : int { GS_opening = 0, GS_dragging = 1, GS_turning = 2, GS_idle = 4 };

    static constexpr int kPageCount = 4;
    static constexpr float kCentreX = 320;
    // The goods used to change the avatar.
    static constexpr int kAvatarItem = 103051;
    // A touch that moves this far sideways is a drag, not a tap.
    static constexpr float kDragStart = 8;

    static const std::string& getKey();

    PlayerImageLayer();
    ~PlayerImageLayer() override;

    bool init() override;
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    void initPanel();
    void openAnimation();
    void clearStage();
    void turnToPage();
    void updateLayout(engine::Widget* page, float x);
    void eventOnTouchEnd();
    void onTouch(engine::Widget* sender, engine::TouchEventType type);
    void setPlayerName();
    void onChangeNameClick();
    void onChangeAvatarClick();

    // The four carousel indices that the pages show first, for that many avatars around the target.
    static std::array<int, kPageCount> firstIndices(int target, int avatarCount);

    int getShownIndex() const { return m_shownIndex; }
    int getTargetIndex() const { return m_targetIndex; }
    int getGalleryState() const { return m_galleryState; }
    int getAvatarCount() const { return static_cast<int>(m_avatarRows.size()); }
    // The avatar id at a carousel index; 0 outside the table.
    int avatarIdAt(int index) const;

private:
    engine::Widget* pageWithTag(int tag) const;
    void loadPhoto(engine::Widget* page, int index) const;
    void showStageAnimations();

    std::unordered_map<int, const PlayerImageItem*> m_avatarRows;
    std::array<engine::Widget*, kPageCount> m_pages{};
    std::array<float, kPageCount> m_pageHomeX{};
    engine::Widget* m_pagePanel = nullptr;
    float m_pageWidth = 0;
    int m_shownIndex = -1;
    int m_targetIndex = 0;
    bool m_touchBegan = false;
    bool m_dragging = false;
    float m_lastTouchX = 0;
    engine::Vec2 m_touchStart;
    int m_galleryState = GS_idle;
};
