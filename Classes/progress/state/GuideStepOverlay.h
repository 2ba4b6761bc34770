// What the guide controller asks of its guidance overlay, beyond what the UI manager does with it: start the
// current step's presentation again, tell whether a dialog step may continue, and report taps on it.
#pragma once

#include <functional>

#include "core/hooks/GuideOverlay.h"

class GuideStepOverlay : public GuideOverlay {
public:
    using ClickedCallBack = std::function<void()>;

    // Starts the presentation of the new current step from scratch.
    virtual void resetGuide() = 0;
    // A dialog step shows its continue marker.
    virtual bool canJumpToNext() const = 0;
    // The taps that the overlay lets through reach the controller here.
    virtual void setClickedCallBack(ClickedCallBack callBack) = 0;
};
