// The contents popup of one daily score box, with its claim button while the box can be opened.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class EveryDayTaskRewardTipsLayer : public BaseLayer {
public:
    static const std::string& getKey();

    EveryDayTaskRewardTipsLayer();

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void getBtnClick();
    void okBtnClick();

private:
    void initUI();
    void initRewardList();

    int boxId = 0;
    int boxState = 0;
};
