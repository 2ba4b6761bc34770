/*
 * Keeps a working pose beside the constant skeleton data: setup values are copied into bones and
 * slots, callers change them, and a separate pass turns local bone values into world transforms.
 * Bones and slots have the same indexes as in the data, so an index the data finds for a name also
 * picks the entry here. Setup attachments are resolved once per skin and reused at each reset.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

// The order matters: slots need their data before names can be resolved, the reset copies the
// resolved attachments, and world transforms need the local values. Bones and slots point into the
// data's vectors, so those must not be resized afterwards.
Skeleton::Skeleton(const SkeletonData& data) : m_data(&data) {
    m_bones.resize(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size(); ++i) m_bones[i].data = &data.bones[i];
    m_slots.resize(data.slots.size());
    for (std::size_t i = 0; i < data.slots.size(); ++i) m_slots[i].data = &data.slots[i];
    findSetupAttachments();
    setToSetupPose();
    updateWorldTransform();
}

const Bone* Skeleton::findBone(std::string_view name) const {
    const int index = m_data->findBone(name);
    return index < 0 ? nullptr : &m_bones[index];
}

const Slot* Skeleton::findSlot(std::string_view name) const {
    const int index = m_data->findSlot(name);
    return index < 0 ? nullptr : &m_slots[index];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Changes local values only; world transforms stay as they were until updateWorldTransform runs.
void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : m_bones) {
        const BoneData& setup = *bone.data;
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        const Color setup = slot.data->color;
        // Bytes become fractions: 51 gives 0.2 and 255 gives 1.
        slot.color = {setup.r / 255.f, setup.g / 255.f, setup.b / 255.f, setup.a / 255.f};
        slot.attachment = m_setupAttachments[i];
    }
}

void Skeleton::findSetupAttachments() {
    m_setupAttachments.resize(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const std::string& name = m_slots[i].data->attachment;
        m_setupAttachments[i] = name.empty() ? nullptr : findAttachment(static_cast<int>(i), name);
    }
}

void Skeleton::updateWorldTransform() {
    // Bones come parents first, so one pass does.
    for (Bone& bone : m_bones) {
        const float radians = toRadians(bone.rotation);
        const float cos = std::cos(radians);
        const float sin = std::sin(radians);
        // The first pair is where the bone's x axis goes, the second its y axis. At 90 degrees
        // with scaleX 2 and scaleY 1 they are (0, 2) and (-1, 0).
        const Transform local{
            cos * bone.scaleX, sin * bone.scaleX, -sin * bone.scaleY, cos * bone.scaleY, bone.x, bone.y};
        const int parent = bone.data->parent;
        bone.world = parent < 0 ? local : m_bones[parent].world * local;
    }
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = m_data->findSkin(name);
    if (!skin) return false;
    m_skin = skin;
    // Must follow the change of m_skin, which the lookup reads. An unknown skin has returned by
    // now, with nothing changed.
    findSetupAttachments();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // Like the setup pose: the slot shows its named attachment as this skin has it.
        Slot& slot = m_slots[i];
        // Becomes null when neither this skin nor the default one has the name; a slot already
        // empty stays empty.
        if (slot.attachment) slot.attachment = findAttachment(static_cast<int>(i), slot.attachment->name);
    }
    return true;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachment) {
    const int index = m_data->findSlot(slotName);
    if (index < 0) return false;
    if (attachment.empty()) {
        m_slots[index].attachment = nullptr;
        return true;
    }
    const RegionAttachment* found = findAttachment(index, attachment);
    if (!found) return false;
    m_slots[index].attachment = found;
    return true;
}

const RegionAttachment* Skeleton::findAttachment(int slot, std::string_view name) const {
    if (m_skin) {
        if (const RegionAttachment* found = m_skin->find(slot, name)) return found;
    }
    const Skin* fallback = m_data->getDefaultSkin();
    return fallback ? fallback->find(slot, name) : nullptr;
}

}  // namespace engine
