// The preview of an announced weekly activity: the countdown to its opening and the first-place rewards of the
// whole activity; its buttons open the history and the total rank rewards.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "player/state/PlayerRecords.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

class EventWeekWarmLayer : public BaseLayer {
public:
    static const std::string& getKey();

    EventWeekWarmLayer();
    ~EventWeekWarmLayer() override;

    bool init() override;
    void initPanel();
    void updateItemTime(float elapsed);
    void handleEvent(BaseMessage& message) override;
    using BaseLayer::onClick;
    void onClick(engine::Widget* sender);

private:
    float stackDetail(float gap);
    void spreadDetail(float extra);
    static void growBack(engine::Widget& back, float grown);

    DataStruct::EventData m_event;
    engine::Text* m_timeText = nullptr;
};
