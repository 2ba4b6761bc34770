// One animation played on one track of an animation state: its times, its mixing and its own listeners.
// Listeners are called on the UI thread from the state's update, inside a CallbackScope; any of them may replace
// itself, start other animations or remove the node that plays it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/skeleton/Animation.h"

namespace engine {

class TrackEntry;

// A named event as an animation fires it.
struct SkeletonEvent {
    const std::string& name;
    float time = 0;  // in the animation
    int intValue = 0;
    float floatValue = 0;
    const std::string& stringValue;
};

// The entry became its track's current one (start), left it because another replaced it or the track was
// cleared (end), or reached the end of its animation (complete; loopCount is how many times in all).
using TrackListener = std::function<void(TrackEntry& entry)>;
using CompleteListener = std::function<void(TrackEntry& entry, int loopCount)>;
using EventListener = std::function<void(TrackEntry& entry, const SkeletonEvent& event)>;

class TrackEntry : public Object {
public:
    const Animation& getAnimation() const { return *m_animation; }
    const std::string& getAnimationName() const { return m_animation->name; }
    int getTrackIndex() const { return m_track; }
    bool isLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // Seconds this entry has played (scaled by its time scale); the animation's own time is this wrapped into its
    // duration when looping, held at the end otherwise.
    float getTrackTime() const { return m_trackTime; }
    float getAnimationTime() const;
    // Seconds of the previous entry's play before this one starts; 0 once it has.
    float getDelay() const { return m_delay; }
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }
    // How long this entry blends over the one it replaces. Set from the state's mixes; may be changed before the
    // entry starts.
    float getMixDuration() const { return m_mixDuration; }
    void setMixDuration(float seconds) { m_mixDuration = seconds; }
    // True once a non-looping entry has reached its end, or a looping one has done its first loop.
    bool isComplete() const { return m_loopsDone > 0; }

    void setStartListener(TrackListener listener) { m_onStart = std::move(listener); }
    void setEndListener(TrackListener listener) { m_onEnd = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { m_onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { m_onEvent = std::move(listener); }

private:
    template <typename>
    friend class Ref;
    friend class AnimationState;
    TrackEntry() = default;

    const Animation* m_animation = nullptr;
    int m_track = 0;
    bool m_loop = false;
    float m_delay = 0;
    float m_trackTime = 0;
    float m_timeScale = 1;
    float m_mixTime = 0;
    float m_mixDuration = 0;
    bool m_started = false;  // has played a first step, so events at time 0 are behind it
    int m_loopsDone = 0;
    Ref<TrackEntry> m_mixingFrom;

    TrackListener m_onStart;
    TrackListener m_onEnd;
    CompleteListener m_onComplete;
    EventListener m_onEvent;
};

}  // namespace engine
