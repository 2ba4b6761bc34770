/*
 * Plays animations on numbered tracks, each with a current entry, a queue behind it and at most
 * one older entry being mixed out. Moving time forward and posing are separate: update() advances
 * the entries and starts queued ones, while apply() only reads them to pose a skeleton. Whatever
 * happens on the way is put in one list of notices, and drain() hands these to the listeners once
 * the tracks are in a settled state. Methods that change tracks therefore finish their own changes
 * before they drain.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// A frame longer than this many loops of an animation reports them as one completion.
constexpr int kMostLoopsInOneStep = 64;

// What an animation writes, kept to blend two poses.
struct Pose {
    std::vector<Bone> bones;
    std::vector<Slot> slots;
};

// Copies the whole bone and slot lists, so the skeleton can be posed again without touching the
// result.
Pose poseOf(const Skeleton& skeleton) {
    return {skeleton.getBones(), skeleton.getSlots()};
}

void restore(Skeleton& skeleton, const Pose& pose) {
    skeleton.getBones() = pose.bones;
    skeleton.getSlots() = pose.slots;
}

// The skeleton's pose becomes `from` moved towards it by `part`; angles go the short way round.
void blendFrom(Skeleton& skeleton, const Pose& from, float part) {
    const auto mix = [part](float one, float other) { return one + (other - one) * part; };
    std::vector<Bone>& bones = skeleton.getBones();
    // Bones and slots are matched by index, so both poses must come from the same skeleton.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = bones[i];
        const Bone& old = from.bones[i];
        float turn = bone.rotation - old.rotation;
        // From 170 to -170 the turn is -340, which becomes 20; halfway the bone stands at 180.
        turn -= std::round(turn / 360) * 360;
        bone.rotation = old.rotation + turn * part;
        bone.x = mix(old.x, bone.x);
        bone.y = mix(old.y, bone.y);
        bone.scaleX = mix(old.scaleX, bone.scaleX);
        bone.scaleY = mix(old.scaleY, bone.scaleY);
    }
    // Only colours blend. Attachments cannot be mixed, so the slot keeps the one of the newer pose
    // from the first moment of the mix.
    std::vector<Slot>& slots = skeleton.getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            slots[i].color[channel] = mix(from.slots[i].color[channel], slots[i].color[channel]);
        }
    }
}

}  // namespace

float TrackEntry::getAnimationTime() const {
    const float duration = m_animation->duration;
    // Also keeps fmod below from dividing by 0.
    if (duration <= 0) return 0;
    // With a duration of 2, track time 5 gives 1 when looping and 2, the held end, when not.
    if (m_loop) return std::fmod(m_trackTime, duration);
    return std::min(m_trackTime, duration);
}

AnimationState::AnimationState(const SkeletonData& data) : m_data(data) {}

AnimationState::~AnimationState() = default;

// The mix holds for one direction only: setting it from one animation to another leaves the way
// back at the default. If either name is unknown nothing is stored.
bool AnimationState::setMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* one = m_data.findAnimation(from);
    const Animation* other = m_data.findAnimation(to);
    if (!one || !other) return false;
    m_mixes[{one, other}] = seconds;
    return true;
}

float AnimationState::getMix(const Animation* from, const Animation* to) const {
    const auto found = m_mixes.find({from, to});
    return found == m_mixes.end() ? m_defaultMix : found->second;
}

// Makes an empty track on first use, so a track may exist without a current entry; update() and
// apply() skip those.
AnimationState::Track& AnimationState::trackAt(int track) {
    return m_tracks[track];
}

Ref<TrackEntry> AnimationState::newEntry(int track, std::string_view name, bool loop, const TrackEntry* last) {
    const Animation* animation = m_data.findAnimation(name);
    if (!animation) {
        logWarning("no animation ", name, " in the skeleton ", m_data.file);
        return nullptr;
    }
    Ref<TrackEntry> entry = make<TrackEntry>();
    entry->m_animation = animation;
    entry->m_track = track;
    entry->m_loop = loop;
    // The mix is looked up now, even for an entry that will wait in the queue, so a later setMix()
    // does not change it.
    entry->m_mixDuration = last ? getMix(last->m_animation, animation) : 0;
    return entry;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
    Track& track = trackAt(trackIndex);
    Ref<TrackEntry> entry = newEntry(trackIndex, name, loop, track.current);
    // Checked before the queue is cleared: an unknown name leaves the track playing as it was.
    if (!entry) return nullptr;
    track.queue.clear();
    makeCurrent(track, entry);
    drain();
    return entry;
}

// A positive delay counts from the start of the entry before, in that entry's own track time; zero
// or less counts from its end.
TrackEntry* AnimationState::addAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
    Track& track = trackAt(trackIndex);
    const TrackEntry* last = track.queue.empty() ? track.current.get() : track.queue.back().get();
    Ref<TrackEntry> entry = newEntry(trackIndex, name, loop, last);
    if (!entry) return nullptr;
    // With nothing to wait for, the entry becomes current at once and sits out its delay there;
    // its start is reported now, not when the delay ends.
    if (!last) {
        entry->m_delay = std::max(delay, 0.f);
        makeCurrent(track, entry);
        drain();
        return entry;
    }
    if (delay <= 0) {
        // From the end of the last entry (of its loop in progress), so that the mix ends as it does.
        const float duration = last->m_animation->duration;
        if (duration > 0) {
            const float played = last->m_trackTime;
            // A looping entry of duration 2 that has played 5 ends its loop at 6; with a mix of
            // 0.5 and delay 0 the next one starts at 5.5. A non-looping entry already past its end
            // counts from where it is now.
            delay += last->m_loop ? duration * (1 + std::floor(played / duration)) : std::max(duration, played);
            delay -= entry->m_mixDuration;
        } else {
            delay += last->m_trackTime;
        }
    }
    entry->m_delay = std::max(delay, 0.f);
    track.queue.push_back(entry);
    return entry;
}

void AnimationState::clearTrack(int trackIndex) {
    const auto found = m_tracks.find(trackIndex);
    if (found == m_tracks.end()) return;
    Track& track = found->second;
    track.queue.clear();
    // Only the current entry gets an end notice; queued entries never started and vanish silently.
    if (const Ref<TrackEntry> current = std::exchange(track.current, nullptr)) notify(Happening::end, *current);
    drain();
}

void AnimationState::clearTracks() {
    for (auto& [index, track] : m_tracks) {
        track.queue.clear();
        if (const Ref<TrackEntry> current = std::exchange(track.current, nullptr)) notify(Happening::end, *current);
    }
    // Drained after the loop, since a listener may start an animation and so add a track to the
    // map being walked.
    drain();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    const auto found = m_tracks.find(track);
    return found == m_tracks.end() ? nullptr : found->second.current.get();
}

// Reports the end of the old entry before the start of the new one, and sets up the mix between
// them. An old entry still waiting out its delay has never posed anything, so there is nothing to
// mix from.
void AnimationState::makeCurrent(Track& track, Ref<TrackEntry> entry) {
    const Ref<TrackEntry> old = std::exchange(track.current, entry);
    entry->m_mixTime = 0;
    if (old) {
        notify(Happening::end, *old);
        // Only one entry is mixed out at a time; an older one stops where it is.
        old->m_mixingFrom = nullptr;
        const bool oldHasPlayed = old->m_delay <= 0;
        if (entry->m_mixDuration > 0 && oldHasPlayed) entry->m_mixingFrom = old;
    }
    notify(Happening::start, *entry);
}

void AnimationState::update(float dt) {
    dt *= m_timeScale;
    for (auto& [index, track] : m_tracks) {
        Ref<TrackEntry> current = track.current;
        if (!current) continue;
        float delta = dt * current->m_timeScale;
        if (current->m_delay > 0) {
            current->m_delay -= delta;
            if (current->m_delay > 0) continue;
            // The part of the step beyond the delay is played: a delay of 0.3 and a step of 0.5
            // leave 0.2.
            delta = -current->m_delay;
            current->m_delay = 0;
        }
        advance(*current, delta);
        if (const Ref<TrackEntry> from = current->m_mixingFrom) {
            // The leaving entry only has its time moved, not advance() called, so it keeps
            // animating but reports no more events or completions.
            from->m_trackTime += dt * from->m_timeScale;
            current->m_mixTime += delta;
            if (current->m_mixTime >= current->m_mixDuration) current->m_mixingFrom = nullptr;
        }
        // Queued entries start when the one before has played for their delay; what is left of the step is theirs.
        while (!track.queue.empty() && current->m_trackTime >= track.queue.front()->m_delay) {
            const Ref<TrackEntry> next = track.queue.front();
            track.queue.erase(track.queue.begin());
            const float over = current->m_trackTime - next->m_delay;
            // Turns the overshoot into the next entry's time: 0.3 over at time scale 2 is 0.15 of
            // the step, or 0.075 for an entry at scale 0.5. A stopped entry has nothing to pass
            // on.
            const float left = current->m_timeScale > 0 ? over / current->m_timeScale * next->m_timeScale : 0;
            // Cleared before it becomes current, or apply() would take it for an entry still
            // waiting.
            next->m_delay = 0;
            makeCurrent(track, next);
            advance(*next, left);
            // Set after makeCurrent(), which resets the mix time to 0.
            next->m_mixTime = left;
            // The loop goes on with the new entry, so one long step can run through several short
            // ones.
            current = next;
        }
    }
    drain();
}

// Moves the entry's track time, which keeps growing across loops, and reports the events and
// completions passed in the order they happen.
void AnimationState::advance(TrackEntry& entry, float delta) {
    const float duration = entry.m_animation->duration;
    float position = entry.m_trackTime;
    const float to = position + delta;
    entry.m_trackTime = to;
    // On the first step events at time 0 count too; later steps leave out their starting point,
    // which the step before has covered.
    bool withStart = !entry.m_started;
    entry.m_started = true;

    std::vector<const EventKey*> events;
    const auto fire = [&](float from, float until) {
        events.clear();
        entry.m_animation->collectEvents(from, until, withStart, events);
        for (const EventKey* event : events) notify(Happening::event, entry, 0, event);
    };
    const auto complete = [&](int loops) {
        entry.m_loopsDone = loops;
        notify(Happening::complete, entry, loops);
    };

    if (duration <= 0) {
        // An animation without length fires its events and completes once, on its first step.
        if (!withStart) return;
        fire(0, 0);
        complete(1);
        return;
    }
    if (!entry.m_loop) {
        if (position >= duration && !withStart) return;  // held at its end
        fire(std::min(position, duration), std::min(to, duration));
        if (to >= duration && entry.m_loopsDone == 0) complete(1);
        return;
    }
    if ((to - position) / duration > kMostLoopsInOneStep) {
        // Skips to the last loop of a very long step, counting the loops passed over.
        position = std::floor(to / duration) * duration;
        // With a duration of 1, a step from 0.5 to 100.5 reports completion 100 and then fires
        // only the events from 0 to 0.5 of the loop in progress.
        complete(static_cast<int>(std::floor(to / duration)));
        withStart = true;
    }
    while (true) {
        float loop = std::floor(position / duration);
        // Rounding can leave a position that stands on a loop's end in the loop before; without this the step
        // would never move past that end.
        if ((loop + 1) * duration <= position) loop += 1;
        const float loopEnd = (loop + 1) * duration;
        // With a duration of 2, a step from 1.5 to 2.5 fires 1.5 to 2, completes loop 1, then
        // fires 0 to 0.5. A step ending exactly on 2 also completes the loop and fires the next
        // loop's events at 0.
        if (to < loopEnd) {
            fire(position - loop * duration, to - loop * duration);
            return;
        }
        fire(position - loop * duration, duration);
        complete(static_cast<int>(loop) + 1);
        position = loopEnd;
        withStart = true;
    }
}

// Only records the notice, so callers can go on walking tracks and entries without a listener
// changing them midway.
void AnimationState::notify(Happening kind, TrackEntry& entry, int loopCount, const EventKey* event) {
    m_notices.push_back({kind, &entry, loopCount, event});
}

void AnimationState::drain() {
    // A listener that changes a track ends up here again. It returns at once, and the loop already
    // running delivers the new notices after the earlier ones.
    if (m_draining) return;
    // Declared first so that it closes last: a listener may remove the node that owns this state, which then
    // dies only after the last use of its members below.
    const CallbackScope scope;
    m_draining = true;
    // By index, with the size read each time, because the list may grow and move while listeners
    // run.
    for (std::size_t i = 0; i < m_notices.size(); ++i) {
        const Notice notice = m_notices[i];  // a copy: listeners may add notices
        TrackEntry& entry = *notice.entry;
        switch (notice.kind) {
            case Happening::start:
            case Happening::end: {
                const bool start = notice.kind == Happening::start;
                // Copies, so that a listener may replace itself.
                const TrackListener own = start ? entry.m_onStart : entry.m_onEnd;
                // The entry's own listener hears of it before the one shared by the whole state.
                if (own) own(entry);
                const TrackListener shared = start ? m_onStart : m_onEnd;
                if (shared) shared(entry);
                break;
            }
            case Happening::complete: {
                const CompleteListener own = entry.m_onComplete;
                if (own) own(entry, notice.loopCount);
                const CompleteListener shared = m_onComplete;
                if (shared) shared(entry, notice.loopCount);
                break;
            }
            case Happening::event: {
                const EventKey& key = *notice.event;
                const SkeletonEvent event{m_data.events[key.event].name, key.time, key.intValue, key.floatValue,
                                          key.stringValue};
                const EventListener own = entry.m_onEvent;
                if (own) own(entry, event);
                const EventListener shared = m_onEvent;
                if (shared) shared(entry, event);
                break;
            }
        }
    }
    m_notices.clear();
    m_draining = false;
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Each pose starts afresh, so nothing lingers from the last frame; tracks then write over one
    // another in the order they are walked.
    skeleton.setToSetupPose();
    for (const auto& [index, track] : m_tracks) {
        const TrackEntry* current = track.current;
        if (!current || current->m_delay > 0) continue;
        const TrackEntry* from = current->m_mixingFrom;
        if (!from || current->m_mixDuration <= 0) {
            current->m_animation->apply(skeleton, current->getAnimationTime());
            continue;
        }
        const Pose below = poseOf(skeleton);
        from->m_animation->apply(skeleton, from->getAnimationTime());
        const Pose leaving = poseOf(skeleton);
        // Both animations are posed on top of the same pose below, so a value that only one of
        // them keys blends with what the earlier tracks left.
        restore(skeleton, below);
        current->m_animation->apply(skeleton, current->getAnimationTime());
        // With a mix time of 0.1 out of 0.4 the part is 0.25: a bone leaving x = 10 for x = 20
        // stands at 12.5.
        blendFrom(skeleton, leaving, std::min(1.f, current->m_mixTime / current->m_mixDuration));
    }
    // Once is enough, after all tracks, as the animations and the blend write only local values.
    skeleton.updateWorldTransform();
}

}  // namespace engine
