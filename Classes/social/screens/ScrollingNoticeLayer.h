// The strip at the top of the game scenes where the server's notices scroll by, one line at a time, the most
// important first. The UI manager keeps one strip and carries it into every scene; it hears broadcasts only.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "core/BaseLayer.h"
#include "core/hooks/NoticeStrip.h"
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
    std::list<DataStruct::NoticeInfo> m_notices;
    bool m_scrolling = false;
};
