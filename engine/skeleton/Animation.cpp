/*
 * Poses a skeleton from keyed timelines and picks out the events a stretch of time passes. For
 * each timeline, the pose code finds the key at or before the time, eases towards the next key by
 * that key's curve, and writes the result to the bone or slot. Nothing is remembered between
 * calls, so times may be asked for in any order, but the keys must be sorted by time.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

constexpr int kBezierSteps = 24;

// The key at or before `time`, or null before the first key.
template <typename Keys>
auto keyAt(const Keys& keys, float time) -> decltype(&keys.front()) {
    if (keys.empty() || time < keys.front().time) return nullptr;
    // Of keys that share a time the last wins: with keys at 0, 1, 1 and 2, time 1 gives the third.
    // The check above ensures that a key precedes `after`.
    const auto after = std::ranges::upper_bound(keys, time, {}, [](const auto& key) { return key.time; });
    return &*(after - 1);
}

// The values at `time`, eased between the keys around it; false before the first key.
bool valuesAt(const std::vector<TimelineKey>& keys, float time, std::array<float, 4>& values, bool angles = false) {
    const TimelineKey* key = keyAt(keys, time);
    if (!key) return false;
    values = key->values;
    const TimelineKey* next = key + 1;
    // The last key and stepped keys hold their values, already copied above.
    if (next == keys.data() + keys.size() || key->curve.kind == Curve::Kind::stepped) return true;
    const float span = next->time - key->time;
    const float part = key->curve.apply(span > 0 ? (time - key->time) / span : 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        float change = next->values[i] - key->values[i];
        // An angle turns the short way round to the next key, so a whole turn takes three keys or more.
        if (angles) change -= std::round(change / 360) * 360;
        values[i] = key->values[i] + change * part;
    }
    return true;
}

}  // namespace

float Curve::apply(float part) const {
    part = std::clamp(part, 0.f, 1.f);
    switch (kind) {
        case Kind::linear: return part;
        case Kind::stepped: return 0;
        case Kind::bezier: break;
    }
    // Finds the curve parameter whose x is `part` by halving, then reads its y.
    const auto point = [](float t, float c1, float c2) {
        const float rest = 1 - t;
        // The end points (0, 0) and (1, 1) are built in: the first adds nothing, the second leaves
        // t cubed.
        return 3 * rest * rest * t * c1 + 3 * rest * t * t * c2 + t * t * t;
    };
    float low = 0, high = 1;
    for (int i = 0; i < kBezierSteps; ++i) {
        const float middle = (low + high) / 2;
        // Halving needs x to rise with t, which holds while cx1 and cx2 lie within 0 to 1.
        if (point(middle, cx1, cx2) < part)
            low = middle;
        else
            high = middle;
    }
    return point((low + high) / 2, cy1, cy2);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.getBones();
    std::array<float, 4> values{};
    for (const BoneTimelines& timelines : this->bones) {
        Bone& bone = bones[timelines.bone];
        const BoneData& setup = *bone.data;
        // Counted from the setup pose, not the bone's present value, so applying twice does not
        // add up.
        if (valuesAt(timelines.rotate, time, values, true)) bone.rotation = setup.rotation + values[0];
        if (valuesAt(timelines.translate, time, values)) {
            bone.x = setup.x + values[0];
            bone.y = setup.y + values[1];
        }
        if (valuesAt(timelines.scale, time, values)) {
            bone.scaleX = setup.scaleX * values[0];
            bone.scaleY = setup.scaleY * values[1];
        }
    }
    std::vector<Slot>& slots = skeleton.getSlots();
    for (const SlotTimelines& timelines : this->slots) {
        Slot& slot = slots[timelines.slot];
        if (const AttachmentKey* key = keyAt(timelines.attachment, time)) {
            slot.attachment = key->name ? skeleton.findAttachment(timelines.slot, *key->name) : nullptr;
        }
        if (valuesAt(timelines.color, time, values)) slot.color = values;
    }
}

void Animation::collectEvents(float from, float to, bool withStart, std::vector<const EventKey*>& into) const {
    for (const EventKey& key : events) {
        // The open start keeps back-to-back steps from reporting a key twice: 0.5 belongs to
        // 0.2-0.5, not to 0.5-0.8.
        if ((key.time > from || (withStart && key.time == from)) && key.time <= to) into.push_back(&key);
    }
}

}  // namespace engine
