// One named timer of the TimerManager: a countdown (seconds left) or a count-up (seconds elapsed, up to a total),
// with callbacks that run whenever its whole-second value changes and once more when it runs out.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "base/BaseData.h"

namespace DataStruct {

struct TimerItem : BaseData {
    using CallBack = std::function<void(const TimerItem&)>;

    // Stores fn under the name; a callback of the same name is replaced.
    void addCallBack(const std::string& name, const CallBack& fn) { m_callBackMap.insert_or_assign(name, fn); }

    // A count-up ends at this value; a countdown keeps its full duration here for progress bars.
    double m_total = 0;
    // The whole-second value at which the callbacks last ran; owners set it to the seconds + 1 so that the
    // callbacks run on the first frame.
    int m_lastSecond = 1;
    int m_curSecond = 0;
    // Kept for the owner; the manager only copies it.
    int m_tag = 0;
    bool m_isCountUp = false;
    // One callback per name; a screen uses its own address as text. A detached callback stays empty until the
    // timer's next notification drops its name.
    std::unordered_map<std::string, CallBack> m_callBackMap;
    // Seconds left (countdown) or elapsed (count-up).
    double m_time = 0;
};

}  // namespace DataStruct
