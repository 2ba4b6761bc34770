// The strip of the game scenes where the server's notices scroll by, one line at a time, the most important first,
// in a free place of the main HUD's face. The UI manager keeps one strip, carries it into every scene and tells it
// the face; it hears broadcasts only.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseLayer.h"
#include "core/hooks/NoticeStrip.h"
#include "engine/base/Object.h"
#include "social/state/NoticeInfo.h"

class ScrollingNoticeLayer : public BaseLayer, public NoticeStrip {
public:
    // A line crosses the strip at this speed, in points per second.
    static constexpr float kScrollSpeed = 150;
    // The queue order: kind first, then the time of day of arrival (hhmmss).
    static constexpr int kKindWeight = 1000000;
    // The queue keeps this many lines waiting; past it the line last in the queue order goes.
    static constexpr std::size_t kMostWaiting = 20;

    static std::string getKey();

    ScrollingNoticeLayer();

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    // NoticeStrip
    void clearNotices() override;
    void place(NoticePlace place) override;
    void popupOpened(engine::Node& popup, bool titled) override;

    // Starts the next line unless one is moving.
    void checkIfNotice();
    // The moving line has left the strip.
    void recheckIfNotice();
    // The front line, taken out of the queue; empty when there is none.
    std::string getCurNotice();

    // Readers for the tests.
    const std::list<DataStruct::NoticeInfo>& getNotices() const { return m_notices; }
    bool isScrolling() const { return m_scrolling; }

    // The queue order of a notice of that kind arriving at that server time.
    static int sortKeyOf(int kind, long long serverSeconds);

private:
    // The layout's panel that gives a face's box.
    static std::string_view placePanelOf(NoticePlace place);
    // Whether the bar is put away: no face, a full screen over it in the strip's scene, or a popup there that
    // shows a text or a button under it while a line runs or waits.
    bool isWaiting();
    // Hides or shows the bar and holds or runs the crossing line, as the place and the popups have it.
    void showOrWait();
    // Forgets the popups that have closed.
    void dropClosedPopups();

    std::list<DataStruct::NoticeInfo> m_notices;
    bool m_scrolling = false;
    NoticePlace m_place = NoticePlace::homeFace;
    // The open popups that the strip may have to give way to.
    struct Watched {
        engine::WeakRef<engine::Node> popup;
        // Under a title bar of its own: a full screen.
        bool titled = false;
    };
    std::vector<Watched> m_popups;
};
