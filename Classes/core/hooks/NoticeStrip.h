// What the UI manager asks of the scrolling-notice strip that it carries from scene to scene.
#pragma once

class NoticeStrip {
public:
    virtual ~NoticeStrip() = default;
    // Drops the notices that wait to scroll by (outside the game nothing is shown).
    virtual void clearNotices() = 0;
};
