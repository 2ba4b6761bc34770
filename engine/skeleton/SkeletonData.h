// What a skeleton file holds, read once and shared by every animation node built on it: bones, slots, skins with
// region attachments, named events and animations. It keeps its atlas alive, since attachments point into it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone; the first bone is the root
    float length = 0;
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees anticlockwise
    float scaleX = 1;
    float scaleY = 1;
};

enum class SlotBlend { normal, additive, multiply, screen };

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = colors::kWhite;
    std::string attachment;  // shown in the setup pose; empty for none
    SlotBlend blend = SlotBlend::normal;
};

// A picture of an atlas region placed in its bone's space.
struct RegionAttachment {
    std::string name;
    std::string path;  // the region's name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color = colors::kWhite;
    const AtlasRegion* region = nullptr;
    // The quad's corners in bone space (bottom left, bottom right, top left, top right) and their texture
    // coordinates, worked out once when read.
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;

    void placeInRegion();
};

struct Skin {
    std::string name;
    // By slot index and attachment name.
    std::map<std::pair<int, std::string>, RegionAttachment> attachments;

    const RegionAttachment* find(int slot, std::string_view name) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData : public Object {
public:
    static Ref<SkeletonData> create() { return make<SkeletonData>(); }

    // Where it was read from, for messages.
    std::string file;
    float width = 0;
    float height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // "default" first when the file has it
    std::vector<EventData> events;
    std::vector<Animation> animations;
    // The atlases whose regions the attachments use.
    std::vector<Ref<TextureAtlas>> atlases;

    // -1 when there is none.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Skin* getDefaultSkin() const;

    // How many animation nodes of a cache use this data. A node raises it when built by the cache and lowers it
    // when it dies, never below 0; the cache frees only data that no node uses.
    int getUseCount() const { return m_useCount; }
    void addUse() { ++m_useCount; }
    void removeUse() {
        if (m_useCount > 0) --m_useCount;
    }

private:
    template <typename>
    friend class Ref;
    SkeletonData() = default;

    int m_useCount = 0;
};

}  // namespace engine
