// The main screen of a running weekly activity: the current stage and its countdown, the score levels with their
// rewards, the bar and the player's points and ranks, the stage's scoring rules and the first-place rewards of the
// stage and of the whole activity. Its buttons open the history and both reward lists.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "player/state/PlayerRecords.h"

class WeeklychildItem;

namespace engine {
class Text;
}

class EventWeekLayer : public BaseLayer {
public:
    // The tag of the score bar in "Panel_progress_timer".
    static constexpr int kBarTag = 1000;

    static const std::string& getKey();

    EventWeekLayer();
    ~EventWeekLayer() override;

    bool init() override;
    void initPanel();
    void updateItemTime(float elapsed);
    void handleEvent(BaseMessage& message) override;
    void setDetailInfo();
    using BaseLayer::onClick;
    void onClick(engine::Widget* sender);

    const DataStruct::EventData& getEvent() const { return m_event; }

private:
    const WeeklychildItem* stageRow() const;
    float buildRules(engine::Widget& section);
    void fillLevels(const WeeklychildItem& stage);

    DataStruct::EventData m_event;
    engine::Text* m_timeText = nullptr;
};
