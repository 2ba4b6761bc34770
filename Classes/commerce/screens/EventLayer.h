// The event list: every event the server announces or runs, ordinary events and weekly activities alike, each
// with its countdown; a tap opens the event's own screen. The list asks for a fresh copy when it opens and is
// rebuilt on every answer.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "commerce/screens/SteadyTap.h"
#include "core/BaseLayer.h"

class EventLayer : public BaseLayer {
public:
    static const std::string& getKey();

    EventLayer();
    ~EventLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void initList();
    void updateItemTime(float elapsed);
    void onTouch(engine::Widget* sender, engine::TouchEventType phase);

private:
    void openEvent(int index);
    // The list asks the server again one second after an event opens or a stage ends: in the first refresh after
    // that second has begun, since the refreshes can step over one.
    void askIfAnEventOpenedOrAStageEnded(std::int64_t since, std::int64_t now);
    // The list asks the server again at most once in a given second.
    void askOncePerSecond(std::int64_t now);

    Utils::SteadyTap m_tap;
    std::int64_t m_askedAt = std::numeric_limits<std::int64_t>::min();
    // The server's second at the list's last refresh (from its opening on).
    std::int64_t m_refreshedAt = 0;
};
