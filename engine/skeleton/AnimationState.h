// Plays animations of one skeleton on numbered tracks: each track has a current entry and a queue, blends a new
// entry over the old one for a mix time, and reports start, end, complete and named events to the entries' own
// listeners and then to the state's. Time moves only in update(), so listeners keep real time whether or not
// anything is drawn. Higher tracks are applied over lower ones.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

class AnimationState {
public:
    // The data must outlive the state.
    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // ---- Mixing ----
    void setDefaultMix(float seconds) { m_defaultMix = seconds; }
    float getDefaultMix() const { return m_defaultMix; }
    // The mix from one animation to another, over the default one. False when either name is unknown.
    bool setMix(std::string_view from, std::string_view to, float seconds);
    float getMix(const Animation* from, const Animation* to) const;

    // Multiplies every entry's time; 0 holds them.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // ---- Playing ----
    // Plays the animation now on the track, in place of the current entry (which gets its end and is mixed out)
    // and the queue. Null, with a warning that names the animation and the file, when there is no such animation.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // Plays the animation after those already on the track: `delay` seconds after the last one starts, or, when
    // `delay` is 0 or less, when the last one ends (its current loop, for a looping one) less the mix time, plus
    // `delay`. On an empty track it starts after `delay`.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    // Ends the track's entries at once; what they keyed goes back to the setup pose.
    void clearTrack(int track);
    void clearTracks();
    // Null when the track plays nothing.
    TrackEntry* getCurrent(int track) const;

    // ---- The frame ----
    // Moves every track on and calls the listeners of what happened meanwhile, in order.
    void update(float dt);
    // Poses the skeleton: the setup pose, then each track over the one below it.
    void apply(Skeleton& skeleton) const;

    // ---- Listeners for every entry, called after the entry's own ----
    void setStartListener(TrackListener listener) { m_onStart = std::move(listener); }
    void setEndListener(TrackListener listener) { m_onEnd = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { m_onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { m_onEvent = std::move(listener); }

private:
    struct Track {
        Ref<TrackEntry> current;
        std::vector<Ref<TrackEntry>> queue;
    };
    enum class Happening { start, end, complete, event };
    struct Notice {
        Happening kind;
        Ref<TrackEntry> entry;
        int loopCount = 0;
        const EventKey* event = nullptr;
    };

    Track& trackAt(int track);
    Ref<TrackEntry> newEntry(int track, std::string_view name, bool loop, const TrackEntry* last);
    void makeCurrent(Track& track, Ref<TrackEntry> entry);
    void advance(TrackEntry& entry, float delta);
    void notify(Happening kind, TrackEntry& entry, int loopCount = 0, const EventKey* event = nullptr);
    void drain();

    const SkeletonData& m_data;
    std::map<int, Track> m_tracks;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
    float m_defaultMix = 0;
    float m_timeScale = 1;
    std::vector<Notice> m_notices;
    bool m_draining = false;

    TrackListener m_onStart;
    TrackListener m_onEnd;
    CompleteListener m_onComplete;
    EventListener m_onEvent;
};

}  // namespace engine
