// What the UI manager asks of the newbie guide's overlay, which it takes off and puts back over the scene whenever
// the screens change.
#pragma once

class GuideOverlay {
public:
    virtual ~GuideOverlay() = default;
    // Pauses the overlay and takes it off its parent.
    virtual void unregisterGuide() = 0;
    // Puts it back over the current scene; with `reset` the guide starts its step again.
    virtual void registerGuide(bool reset) = 0;
    // Whether a step's dialog is up: what would fly over its text waits for it to close.
    virtual bool isShowingDialog() const { return false; }
};
