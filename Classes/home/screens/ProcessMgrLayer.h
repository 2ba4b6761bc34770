// The queue overview: one row for each of the player's five parallel queues (marches, research, training,
// builders, planet exploration) with the slots in use out of those that exist, and either a jump to where the
// queue is filled or a note that it is full. Rows are redrawn in place when their queue changes.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class ProcessMgrLayer : public BaseLayer {
public:
    enum Row : int { R_march = 0, R_research = 1, R_training = 2, R_builders = 3, R_planet = 4 };
    static constexpr int kRowCount = 5;

    // Slots in use and slots that exist of a row's queue.
    struct Usage {
        int inUse = 0;
        int available = 0;
    };

    static const std::string& getKey();
    static Usage usageOf(int row);

    ProcessMgrLayer();
    ~ProcessMgrLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void setItem(int row);
    void onClick(engine::Widget* sender);
    static void jumpToTrain();
    static bool jumpToTrainingBuildingByType(int buildType);

private:
    void initPanel();
};
