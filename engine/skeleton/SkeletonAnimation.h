// A node that shows a skeleton and plays its animations by name on tracks. The skeleton's origin is the node's
// origin. Time moves in update(dt), every frame whether or not the node is drawn, so completions and events keep
// real time; pause() holds it. The pose is worked out from that time only when something reads it (a draw, the
// bounds, a bone, the skeleton), so that a node that is not drawn costs no posing. Listeners run inside a
// CallbackScope and may remove this node.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    // On data that may be shared with other nodes. With `countsUse` the node raises the data's use count while it
    // lives, so that a cache knows it is in use. Null for null data.
    static Ref<SkeletonAnimation> createWithData(Ref<SkeletonData> data, bool countsUse = false);
    // Reads both files for this node alone, not through a cache. Null, with one warning that names the file,
    // when either is missing or damaged.
    static Ref<SkeletonAnimation> createWithFiles(const std::string& json, const std::string& atlas, float scale = 1);
    ~SkeletonAnimation() override;

    SkeletonData& getSkeletonData() const { return *m_data; }
    // In the pose of the time played so far.
    Skeleton& getSkeleton() {
        refreshPose();
        return *m_skeleton;
    }
    // The pose is worked out again at the next read, since the state may be changed through this.
    AnimationState& getState() {
        m_poseStale = true;
        return *m_state;
    }

    // ---- Playing (see AnimationState) ----
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return m_state->getCurrent(track); }
    void clearTrack(int track = 0);
    void clearTracks();
    bool setMix(std::string_view from, std::string_view to, float seconds) {
        return m_state->setMix(from, to, seconds);
    }
    void setDefaultMix(float seconds) { m_state->setDefaultMix(seconds); }
    void setTimeScale(float scale) { m_state->setTimeScale(scale); }
    float getTimeScale() const { return m_state->getTimeScale(); }

    // For every entry of this node, after the entry's own listener; a new one replaces the old.
    void setStartListener(TrackListener listener) { m_state->setStartListener(std::move(listener)); }
    void setEndListener(TrackListener listener) { m_state->setEndListener(std::move(listener)); }
    void setCompleteListener(CompleteListener listener) { m_state->setCompleteListener(std::move(listener)); }
    void setEventListener(EventListener listener) { m_state->setEventListener(std::move(listener)); }

    // ---- The pose ----
    bool setSkin(std::string_view name);
    bool setAttachment(std::string_view slot, std::string_view attachment);
    // Null when there is none. World transforms are in the node's space.
    const Bone* findBone(std::string_view name) const {
        refreshPose();
        return m_skeleton->findBone(name);
    }
    // The box round the attachments shown, in the node's space.
    Rect getSkeletonBounds();
    // Whether a shown attachment draws a pixel that is not fully clear at a point of the node's space, so that a
    // tap can tell the picture from the clear parts of its box.
    bool isOpaqueAt(Vec2 point);

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    SkeletonAnimation(Ref<SkeletonData> data, bool countsUse);

private:
    // Poses the skeleton for the state's time when that changed since the last pose.
    void refreshPose() const;

    Ref<SkeletonData> m_data;
    bool m_countsUse;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    mutable bool m_poseStale = true;
};

}  // namespace engine
