// The detail popup of one daily task: its texts, progress and score, and a go button to the task's target.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class EveryDayTaskInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    EveryDayTaskInfoLayer();

    bool init() override;
    void gotoBtnClick();
    void closeBtnClick();

private:
    int taskId = 0;
};
