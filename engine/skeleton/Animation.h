// A named skeletal animation: keyed timelines for bones (rotate, translate, scale) and slots (attachment, colour),
// and named events at points in time. Applying one poses a skeleton at a time within the animation.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

// How a value moves from one key to the next.
struct Curve {
    enum class Kind { linear, stepped, bezier };
    Kind kind = Kind::linear;
    // The two control points of a Bezier curve from (0, 0) to (1, 1): x is time, y is progress.
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Progress at the fraction `part` of the way to the next key.
    float apply(float part) const;
};

// A key of one to four numbers: an angle, x and y, or red, green, blue and alpha from 0 to 1.
struct TimelineKey {
    float time = 0;
    std::array<float, 4> values{};
    Curve curve;
};

struct BoneTimelines {
    int bone = 0;
    std::vector<TimelineKey> rotate;     // degrees anticlockwise, added to the setup rotation
    std::vector<TimelineKey> translate;  // added to the setup position
    std::vector<TimelineKey> scale;      // times the setup scale
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none hides the slot's attachment
};

struct SlotTimelines {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<TimelineKey> color;
};

struct EventKey {
    float time = 0;
    int event = 0;  // index into the skeleton's events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Animation {
    std::string name;
    float duration = 0;  // the time of the last key
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<EventKey> events;  // by time

    // Poses the keyed bones and slots at `time` (0 to duration); what no timeline keys stays as it is.
    void apply(Skeleton& skeleton, float time) const;
    // The events with from < time <= to, and those at exactly `from` too when `withStart`.
    void collectEvents(float from, float to, bool withStart, std::vector<const EventKey*>& into) const;
};

}  // namespace engine
