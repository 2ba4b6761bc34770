// What the UI manager asks of the scrolling-notice strip that it carries from scene to scene.
#pragma once

namespace engine {
class Node;
}

// Where the strip stands: over the main HUD's face of the home base or of the world map, each with a free place of
// its own, or nowhere while a full screen is in front of the face.
enum class NoticePlace { homeFace, worldFace, waiting };

class NoticeStrip {
public:
    virtual ~NoticeStrip() = default;
    // Drops the notices that wait to scroll by (outside the game nothing is shown).
    virtual void clearNotices() = 0;
    // The face the scene shows, told at each scene change. While the strip waits its bar is hidden and a line that
    // was crossing holds where it is; new notices queue; it all goes on when a face is back.
    virtual void place(NoticePlace place) = 0;
    // A popup opened in the strip's scene. One under a title bar of its own covers the face as a full screen does:
    // the strip waits until it has closed. Any other keeps the bar over it, unless a text or a button that it shows
    // lies under the bar: then the strip waits while it does (a popup that scales in or moves is looked at again
    // each frame).
    virtual void popupOpened(engine::Node& popup, bool titled) = 0;
};
