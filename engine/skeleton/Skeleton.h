// One pose of a skeleton's data: each bone's local transform and world transform, each slot's attachment and
// colour. Animations write the local values; updateWorldTransform works out the rest, root first.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Bone space to skeleton space; the skeleton's origin is the node's origin.
    Transform world;
};

struct Slot {
    const SlotData* data = nullptr;
    const RegionAttachment* attachment = nullptr;
    std::array<float, 4> color{1, 1, 1, 1};  // red, green, blue and alpha from 0 to 1
};

class Skeleton {
public:
    // The data must outlive the skeleton. Starts in the setup pose with the default skin.
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& getData() const { return *m_data; }
    std::vector<Bone>& getBones() { return m_bones; }
    const std::vector<Bone>& getBones() const { return m_bones; }
    std::vector<Slot>& getSlots() { return m_slots; }
    const std::vector<Slot>& getSlots() const { return m_slots; }
    // Null when there is none.
    const Bone* findBone(std::string_view name) const;
    const Slot* findSlot(std::string_view name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // Attachments are looked up in this skin, then in the default skin. False when there is no such skin.
    bool setSkin(std::string_view name);
    // Shows the named attachment in the slot (empty: none). False when slot or attachment does not exist.
    bool setAttachment(std::string_view slot, std::string_view attachment);
    const RegionAttachment* findAttachment(int slot, std::string_view name) const;

private:
    const SkeletonData* m_data;
    const Skin* m_skin = nullptr;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    // Each slot's setup attachment as the current skin has it: the setup pose is taken every frame, and looking
    // the names up each time cost more than the rest of it.
    std::vector<const RegionAttachment*> m_setupAttachments;
    void findSetupAttachments();
};

}  // namespace engine
