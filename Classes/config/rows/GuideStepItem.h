// The message tip and pointer settings of one step of a task's guide.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class guidestep;
}

class GuideStepItem : public Item {
public:
    explicit GuideStepItem(const TableProto::guidestep& record);

    int m_TaskID = 0;
    int m_Step = 0;          // order within the task's guide
    int m_StayTime = 0;      // milliseconds before the next-step prompt when the step has no touch target
    std::string m_Language;  // text key of the tip; "0" for no tip
    std::string m_voice;     // sound key; empty for none
    int m_position = 0;      // a GuideTipPos
    int m_operate = 0;
    int m_ArrowPosition = 0;  // pointer rotation in degrees
    bool m_HideBG = false;    // no dark mask round the touch target

    // Where the tip sits in its parent; any other value puts it at the parent's origin.
    enum GuideTipPos : int {
        GTP_top_left = 0,
        GTP_top_right = 1,
        GTP_centre = 2,
        GTP_bottom_left = 3,
        GTP_bottom_right = 4,
    };
};
