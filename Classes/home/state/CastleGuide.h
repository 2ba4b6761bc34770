// What the home base asks of the newbie guide: whether the wall must burn for the guide's defence lesson, and the
// step to advance when a building the guide waits for changes. The guide plugs its implementation into
// CastleProxy::setGuide; without one no guide runs.
#pragma once

#include <string>

class CastleGuide {
public:
    // What a guide query gives when no guide runs.
    static constexpr int kNoStepType = -5000;
    static constexpr int kNoStepKey = -4999;

    virtual ~CastleGuide() = default;

    virtual bool isNewGuideActive() const = 0;
    virtual int getCurGuideTaskId() const = 0;
    virtual bool hasFinishKeyStepByTaskId(int taskId) const = 0;
    // The current step's type (its key rounded down to a multiple of 100), its key and its data text.
    virtual int getCurGuideStepType() const = 0;
    virtual int getCurGuideStepKey() const = 0;
    virtual std::string getCurGuideData() const = 0;
    virtual void startNextStep(int key) = 0;
};
