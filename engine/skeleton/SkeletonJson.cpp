/*
 * Turns skeleton JSON into a SkeletonData. readFile finds and loads the text, and readText parses
 * it and hands the document to a Reader, which fills the new data in place. Names in the JSON
 * become indices into lists filled earlier, so the order of the parts matters. The first problem
 * is kept, and a failed reading gives null instead of half-filled data.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>

#include "engine/base/JsonRead.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// Reads one document; the first problem stops it and is kept for the one warning.
class Reader {
public:
    // Holds the data by reference and the atlas as a bare pointer, so both must outlive the
    // reader. The atlas may be null for a skeleton without region attachments; the first such
    // attachment then fails the reading.
    Reader(SkeletonData& data, TextureAtlas* atlas, float scale) : m_data(data), m_atlas(atlas), m_scale(scale) {}

    const std::string& problem() const { return m_problem; }

    bool read(const Json& root) {
        if (!root.IsObject()) return fail("the top is not an object");
        // A bad width or height does not stop the reading at this point. It leaves a problem
        // behind, and readBones then returns false because it ends by testing m_problem.
        if (const Json* skeleton = object(root, "skeleton")) {
            m_data.width = number(*skeleton, "width", 0);
            m_data.height = number(*skeleton, "height", 0);
        }
        // Slots look up bones, skins look up slots, and animations look up bones, slots and
        // events. Moving a part ahead of one it names would make its lookups fail as unknown
        // names. The chain stops at the first part that returns false.
        return readBones(root) && readSlots(root) && readSkins(root) && readEvents(root) && readAnimations(root) &&
               m_problem.empty();
    }

private:
    // Keeps the first message and drops later ones, which may just follow from it. The false
    // result lets a caller record a problem and leave in one statement. The value readers below do
    // not pass that false on: they return their fallback, reading continues, and the caller's
    // closing test of m_problem makes the result false.
    bool fail(std::string problem) {
        if (m_problem.empty()) m_problem = std::move(problem);
        return false;
    }

    // FindMember may be used on JSON objects only, so callers test IsObject before they pass a
    // parent. The returned pointer leads into the document and is good only while the document
    // lives.
    const Json* member(const Json& parent, const char* key) {
        const auto found = parent.FindMember(key);
        return found == parent.MemberEnd() ? nullptr : &found->value;
    }
    // Null has two meanings: the key is absent, or its value has the wrong type, and only the
    // second leaves a problem. Callers therefore return m_problem.empty() on null, which accepts a
    // missing part and refuses a malformed one. The list reader below works the same way.
    const Json* object(const Json& parent, const char* key) {
        const Json* value = member(parent, key);
        if (value && !value->IsObject()) fail(concat("\"", key, "\" is not an object"));
        return value && value->IsObject() ? value : nullptr;
    }
    const Json* array(const Json& parent, const char* key) {
        const Json* value = member(parent, key);
        if (value && !value->IsArray()) fail(concat("\"", key, "\" is not a list"));
        return value && value->IsArray() ? value : nullptr;
    }
    float number(const Json& parent, const char* key, float fallback) {
        const Json* value = member(parent, key);
        if (!value) return fallback;
        if (!value->IsNumber()) {
            fail(concat("\"", key, "\" is not a number"));
            return fallback;
        }
        return static_cast<float>(value->GetDouble());
    }
    // IsInt accepts whole numbers that fit a signed 32-bit int and are written without a fraction:
    // 3 passes, while 3.0 and 3000000000 are refused.
    int integer(const Json& parent, const char* key, int fallback) {
        const Json* value = member(parent, key);
        if (!value) return fallback;
        if (!value->IsInt()) {
            fail(concat("\"", key, "\" is not a whole number"));
            return fallback;
        }
        return value->GetInt();
    }
    // An explicit null counts as absent here, while number and integer treat it as a problem. The
    // length is passed on so that a text with a zero character inside is kept whole.
    std::string text(const Json& parent, const char* key, std::string fallback) {
        const Json* value = member(parent, key);
        if (!value || value->IsNull()) return fallback;
        if (!value->IsString()) {
            fail(concat("\"", key, "\" is not a text"));
            return fallback;
        }
        return {value->GetString(), value->GetStringLength()};
    }
    // "rrggbbaa" or "rrggbb".
    Color color(const Json& parent, const char* key, Color fallback) {
        const std::string hex = text(parent, key, "");
        if (hex.empty()) return fallback;
        unsigned value = 0;
        // For an unsigned value from_chars accepts neither a sign nor a 0x prefix. It stops at the
        // first character that is no hex digit, so the end pointer has to be compared too:
        // "ff80zz" has the right length but stops after four digits.
        const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if ((hex.size() != 8 && hex.size() != 6) || result.ec != std::errc() || result.ptr != hex.data() + hex.size()) {
            fail(concat("the colour ", hex, " is not rrggbbaa"));
            return fallback;
        }
        // Six digits get a full alpha byte at the low end: ff8000 becomes ff8000ff, which splits
        // into red 255, green 128, blue 0 and alpha 255.
        if (hex.size() == 6) value = value << 8 | 0xff;
        return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    }

    bool readBones(const Json& root) {
        const Json* bones = array(root, "bones");
        if (!bones) return m_problem.empty();
        for (const Json& entry : bones->GetArray()) {
            if (!entry.IsObject()) return fail("a bone is not an object");
            BoneData bone;
            bone.name = text(entry, "name", "");
            if (bone.name.empty()) return fail("a bone has no name");
            const std::string parent = text(entry, "parent", "");
            if (!parent.empty()) {
                // The search sees just the bones read so far, so a parent must stand before its
                // children in the file. A stored parent index is thus lower than the bone's own,
                // and a loop of parents can't arise. A bone that names itself is refused as well.
                bone.parent = m_data.findBone(parent);
                if (bone.parent < 0) return fail(concat("the bone ", bone.name, " has an unknown parent ", parent));
            } else if (!m_data.bones.empty()) {
                // Only the first bone may go without a parent, which leaves the skeleton with a
                // single root at index 0.
                return fail(concat("the bone ", bone.name, " has no parent"));
            }
            // Lengths and positions take the scale; the angle and the scale factors below have no
            // length in them and stay as written.
            bone.length = number(entry, "length", 0) * m_scale;
            bone.x = number(entry, "x", 0) * m_scale;
            bone.y = number(entry, "y", 0) * m_scale;
            bone.rotation = number(entry, "rotation", 0);
            bone.scaleX = number(entry, "scaleX", 1);
            bone.scaleY = number(entry, "scaleY", 1);
            m_data.bones.push_back(std::move(bone));
        }
        return m_problem.empty();
    }

    bool readSlots(const Json& root) {
        const Json* slots = array(root, "slots");
        if (!slots) return m_problem.empty();
        for (const Json& entry : slots->GetArray()) {
            if (!entry.IsObject()) return fail("a slot is not an object");
            SlotData slot;
            slot.name = text(entry, "name", "");
            const std::string bone = text(entry, "bone", "");
            // A missing bone name needs no test of its own: it is looked up as an empty name,
            // which readBones gives to no bone, so the result is -1.
            slot.bone = m_data.findBone(bone);
            if (slot.name.empty() || slot.bone < 0) return fail(concat("the slot ", slot.name, " has no bone"));
            slot.color = color(entry, "color", colors::kWhite);
            slot.attachment = text(entry, "attachment", "");
            // A blend name that matches none of the cases leaves the slot at normal and is not a
            // problem.
            const std::string blend = text(entry, "blend", "normal");
            if (blend == "additive")
                slot.blend = SlotBlend::additive;
            else if (blend == "multiply")
                slot.blend = SlotBlend::multiply;
            else if (blend == "screen")
                slot.blend = SlotBlend::screen;
            m_data.slots.push_back(std::move(slot));
        }
        return m_problem.empty();
    }

    // Skins come as an object of skins by name, or (in newer files) as a list of {name, attachments}.
    bool readSkins(const Json& root) {
        // Fetched with the untyped lookup because both an object and a list are allowed; object()
        // or array() would record a problem for the other form.
        const Json* skins = member(root, "skins");
        if (!skins) return true;
        if (skins->IsObject()) {
            for (const auto& skin : skins->GetObject()) {
                if (!readSkin(skin.name.GetString(), skin.value)) return false;
            }
        } else if (skins->IsArray()) {
            for (const Json& skin : skins->GetArray()) {
                if (!skin.IsObject()) return fail("a skin is not an object");
                const Json* attachments = object(skin, "attachments");
                if (!attachments) {
                    if (!m_problem.empty()) return false;
                    // A listed skin without attachments is still added, empty, so that findSkin
                    // can find it by name.
                    m_data.skins.push_back({text(skin, "name", "")});
                    continue;
                }
                if (!readSkin(text(skin, "name", ""), *attachments)) return false;
            }
        } else {
            return fail("\"skins\" is neither an object nor a list");
        }
        // The default skin first, where lookups fall back to it.
        std::ranges::stable_partition(m_data.skins, [](const Skin& skin) { return skin.name == "default"; });
        return m_problem.empty();
    }

    // Reads one skin from an object of slots, each an object of attachments. The skin is built on
    // the side and joins the data only after its last attachment, so a failure in between adds no
    // partial skin.
    bool readSkin(std::string name, const Json& slots) {
        if (!slots.IsObject()) return fail(concat("the skin ", name, " is not an object"));
        Skin skin{std::move(name)};
        for (const auto& slotEntry : slots.GetObject()) {
            const int slot = m_data.findSlot(slotEntry.name.GetString());
            if (slot < 0)
                return fail(concat("the skin ", skin.name, " names an unknown slot ", slotEntry.name.GetString()));
            if (!slotEntry.value.IsObject()) return fail(concat("the skin ", skin.name, " has a bad slot"));
            for (const auto& attachmentEntry : slotEntry.value.GetObject()) {
                const Json& entry = attachmentEntry.value;
                if (!entry.IsObject())
                    return fail(concat("the attachment ", attachmentEntry.name.GetString(), " is not an object"));
                // Only region attachments are drawn; meshes and the other kinds are left out.
                if (text(entry, "type", "region") != "region") continue;
                RegionAttachment attachment;
                attachment.name = attachmentEntry.name.GetString();
                // The atlas name falls back in steps: "path", then "name", then the attachment's
                // key. With the key "head" and the name "red/head" but no path, the atlas is
                // searched for "red/head", while the skin still lists the attachment as "head".
                // Slots and animation keys use the key, so different skins can show different
                // pictures under one name.
                const std::string shownName = text(entry, "name", attachment.name);
                attachment.path = text(entry, "path", shownName);
                attachment.x = number(entry, "x", 0) * m_scale;
                attachment.y = number(entry, "y", 0) * m_scale;
                attachment.rotation = number(entry, "rotation", 0);
                attachment.scaleX = number(entry, "scaleX", 1);
                attachment.scaleY = number(entry, "scaleY", 1);
                // A missing size counts as 32 units before scaling, so with a scale of 0.5 the
                // attachment is 16 wide.
                attachment.width = number(entry, "width", 32) * m_scale;
                attachment.height = number(entry, "height", 32) * m_scale;
                attachment.color = color(entry, "color", colors::kWhite);
                attachment.region = m_atlas ? m_atlas->findRegion(attachment.path) : nullptr;
                // A null atlas ends here too, before useAtlasOf makes use of m_atlas.
                if (!attachment.region) return fail(concat("the atlas has no region ", attachment.path));
                useAtlasOf(attachment.region);
                // Must follow the position, size, scale and region above, since the corners are
                // computed from them once and don't follow later changes.
                attachment.placeInRegion();
                // The pair takes its own copy of the name before emplace moves the attachment into
                // the map. If the same slot and name come again, the entry already there is kept.
                skin.attachments.emplace(std::pair(slot, attachment.name), std::move(attachment));
            }
        }
        m_data.skins.push_back(std::move(skin));
        return m_problem.empty();
    }

    // The region may belong to an atlas chained to m_atlas, so the real owner is looked up and
    // held. Each owner is added once however many attachments use it, and a chained atlas that
    // supplies no region is not added. The const_cast is needed because ownerOf returns a const
    // pointer while the list holds non-const references.
    void useAtlasOf(const AtlasRegion* region) {
        TextureAtlas* owner = const_cast<TextureAtlas*>(m_atlas->ownerOf(region));
        if (owner && std::ranges::find(m_data.atlases, owner, [](const auto& atlas) { return atlas.get(); }) ==
                         m_data.atlases.end()) {
            m_data.atlases.emplace_back(owner);
        }
    }

    // The three values read here are the event's defaults. readEventKeys copies them into each key
    // that does not give its own, so this has to run before the animations are read.
    bool readEvents(const Json& root) {
        const Json* events = object(root, "events");
        if (!events) return m_problem.empty();
        for (const auto& entry : events->GetObject()) {
            if (!entry.value.IsObject()) return fail(concat("the event ", entry.name.GetString(), " is not an object"));
            EventData event;
            event.name = entry.name.GetString();
            event.intValue = integer(entry.value, "int", 0);
            event.floatValue = number(entry.value, "float", 0);
            event.stringValue = text(entry.value, "string", "");
            m_data.events.push_back(std::move(event));
        }
        return m_problem.empty();
    }

    // Bone timelines, slot timelines and event keys each raise the animation's duration, so it
    // ends up reaching at least the latest key among them.
    bool readAnimations(const Json& root) {
        const Json* animations = object(root, "animations");
        if (!animations) return m_problem.empty();
        for (const auto& entry : animations->GetObject()) {
            Animation animation;
            animation.name = entry.name.GetString();
            if (!entry.value.IsObject()) return fail(concat("the animation ", animation.name, " is not an object"));
            if (!readBoneTimelines(entry.value, animation) || !readSlotTimelines(entry.value, animation) ||
                !readEventKeys(entry.value, animation)) {
                // The helper that failed has already recorded the problem, and fail keeps the
                // first one, so the empty text does not replace it.
                return fail("");
            }
            m_data.animations.push_back(std::move(animation));
        }
        return m_problem.empty();
    }

    // "stepped", four numbers, or one number followed by "c2", "c3" and "c4".
    void readCurve(const Json& key, Curve& curve) {
        // Without a "curve" the key keeps the kind of curve it was created with.
        const Json* value = member(key, "curve");
        if (!value) return;
        if (value->IsString() && std::string_view(value->GetString()) == "stepped") {
            curve.kind = Curve::Kind::stepped;
        } else if (value->IsArray() && value->Size() == 4 &&
                   std::ranges::all_of(value->GetArray(), [](const Json& part) { return part.IsNumber(); })) {
            // All four numbers come from the list. In the other form "curve" itself is the first
            // number and the missing ones default to 0, 1 and 1: a curve of 0.25 with "c3" at 0.75
            // gives 0.25, 0, 0.75, 1.
            const auto& parts = value->GetArray();
            curve = {Curve::Kind::bezier, parts[0].GetFloat(), parts[1].GetFloat(), parts[2].GetFloat(),
                     parts[3].GetFloat()};
        } else if (value->IsNumber()) {
            curve = {Curve::Kind::bezier, value->GetFloat(), number(key, "c2", 0), number(key, "c3", 1),
                     number(key, "c4", 1)};
        } else if (!(value->IsString() && std::string_view(value->GetString()) == "linear")) {
            // "linear" is accepted and changes nothing. Another text, a list of a different length
            // or one with a part that is not a number ends up here.
            fail("a key has a bad curve");
        }
    }

    // Keys of up to four numbers, each read by `fill`; sorted by time.
    template <typename Fill>
    bool readKeys(const Json& timeline, const std::string& where, std::vector<TimelineKey>& keys, float& duration,
                  Fill fill) {
        if (!timeline.IsArray()) return fail(concat(where, " is not a list of keys"));
        for (const Json& entry : timeline.GetArray()) {
            if (!entry.IsObject()) return fail(concat(where, " has a key that is not an object"));
            TimelineKey key;
            // A key without a time stands at 0. A bad number in a key does not break off the loop;
            // the remaining keys are still read, and the test at the end refuses the timeline.
            key.time = number(entry, "time", 0);
            fill(entry, key.values);
            readCurve(entry, key.curve);
            // The duration belongs to the whole animation and is passed in by reference, so this
            // only raises it: keys at 0.5 and 2 leave a duration of 3 as it is.
            duration = std::max(duration, key.time);
            keys.push_back(key);
        }
        // Stable, so keys with the same time keep the order they have in the file.
        std::ranges::stable_sort(keys, {}, &TimelineKey::time);
        return m_problem.empty();
    }

    // Gathers the timelines of each bone into one entry that refers to the bone by index. Kinds
    // other than rotate, translate and scale are passed over without a problem, so an entry may
    // end up with no keys at all.
    bool readBoneTimelines(const Json& animation, Animation& into) {
        const Json* bones = object(animation, "bones");
        if (!bones) return m_problem.empty();
        for (const auto& boneEntry : bones->GetObject()) {
            BoneTimelines timelines;
            timelines.bone = m_data.findBone(boneEntry.name.GetString());
            const std::string where = concat("the animation ", into.name, " for the bone ", boneEntry.name.GetString());
            if (timelines.bone < 0) return fail(concat(where, ": no such bone"));
            if (!boneEntry.value.IsObject()) return fail(concat(where, ": not an object"));
            for (const auto& timeline : boneEntry.value.GetObject()) {
                const std::string_view kind = timeline.name.GetString();
                bool good = true;
                if (kind == "rotate") {
                    good = readKeys(timeline.value, where, timelines.rotate, into.duration,
                                    [this](const Json& key, auto& values) {
                                        // Older files call it "angle", newer ones "value".
                                        values[0] = number(key, member(key, "angle") ? "angle" : "value", 0);
                                    });
                } else if (kind == "translate") {
                    good = readKeys(timeline.value, where, timelines.translate, into.duration,
                                    [this](const Json& key, auto& values) {
                                        // Translations are lengths and take the same scale as the
                                        // bone positions. A missing axis means no offset.
                                        values[0] = number(key, "x", 0) * m_scale;
                                        values[1] = number(key, "y", 0) * m_scale;
                                    });
                } else if (kind == "scale") {
                    good = readKeys(timeline.value, where, timelines.scale, into.duration,
                                    [this](const Json& key, auto& values) {
                                        // Factors are not scaled, and a missing axis is 1, so a
                                        // key that gives only "x" leaves the height unchanged.
                                        values[0] = number(key, "x", 1);
                                        values[1] = number(key, "y", 1);
                                    });
                }
                // Shear is left out.
                if (!good) return false;
            }
            into.bones.push_back(std::move(timelines));
        }
        return m_problem.empty();
    }

    // Colour keys are numbers and go through readKeys. Attachment keys carry a name instead, so
    // they are read in a loop of their own that repeats its steps: check, read, raise the
    // duration, sort by time.
    bool readSlotTimelines(const Json& animation, Animation& into) {
        const Json* slots = object(animation, "slots");
        if (!slots) return m_problem.empty();
        for (const auto& slotEntry : slots->GetObject()) {
            SlotTimelines timelines;
            timelines.slot = m_data.findSlot(slotEntry.name.GetString());
            const std::string where = concat("the animation ", into.name, " for the slot ", slotEntry.name.GetString());
            if (timelines.slot < 0) return fail(concat(where, ": no such slot"));
            if (!slotEntry.value.IsObject()) return fail(concat(where, ": not an object"));
            for (const auto& timeline : slotEntry.value.GetObject()) {
                const std::string_view kind = timeline.name.GetString();
                if (kind == "color") {
                    const bool good = readKeys(
                        timeline.value, where, timelines.color, into.duration, [this](const Json& key, auto& values) {
                            const Color value = color(key, "color", colors::kWhite);
                            // Bytes become fractions from 0 to 1, so 128 turns into about 0.502. A
                            // key without a colour counts as opaque white.
                            values = {value.r / 255.f, value.g / 255.f, value.b / 255.f, value.a / 255.f};
                        });
                    if (!good) return false;
                } else if (kind == "attachment") {
                    if (!timeline.value.IsArray()) return fail(concat(where, ": attachment keys are not a list"));
                    for (const Json& entry : timeline.value.GetArray()) {
                        if (!entry.IsObject()) return fail(concat(where, ": a key is not an object"));
                        AttachmentKey key;
                        key.time = number(entry, "time", 0);
                        // Read without text() so that absent or null can be told from a real name:
                        // in both cases key.name keeps its initial value. A value of another type
                        // is refused.
                        const Json* name = member(entry, "name");
                        if (name && name->IsString())
                            key.name = std::string(name->GetString(), name->GetStringLength());
                        else if (name && !name->IsNull())
                            return fail(concat(where, ": a name is not a text"));
                        into.duration = std::max(into.duration, key.time);
                        timelines.attachment.push_back(std::move(key));
                    }
                    std::ranges::stable_sort(timelines.attachment, {}, &AttachmentKey::time);
                }
            }
            into.slots.push_back(std::move(timelines));
        }
        return m_problem.empty();
    }

    // An animation's events are a list of keys with times, unlike the top-level "events", which is
    // an object of definitions by name.
    bool readEventKeys(const Json& animation, Animation& into) {
        const Json* events = array(animation, "events");
        if (!events) return m_problem.empty();
        for (const Json& entry : events->GetArray()) {
            if (!entry.IsObject()) return fail(concat("the animation ", into.name, " has a bad event"));
            EventKey key;
            const std::string name = text(entry, "name", "");
            key.event = m_data.findEvent(name);
            if (key.event < 0) return fail(concat("the animation ", into.name, " fires an unknown event ", name));
            // Values the key leaves out come from the event's definition: if the event has the int
            // 3 and the key gives none, the key gets 3. The reference stays valid because
            // m_data.events does not grow while keys are read.
            const EventData& event = m_data.events[key.event];
            key.time = number(entry, "time", 0);
            key.intValue = integer(entry, "int", event.intValue);
            key.floatValue = number(entry, "float", event.floatValue);
            key.stringValue = text(entry, "string", event.stringValue);
            into.duration = std::max(into.duration, key.time);
            into.events.push_back(std::move(key));
        }
        // Events at the same time keep the order in which the file lists them.
        std::ranges::stable_sort(into.events, {}, &EventKey::time);
        return m_problem.empty();
    }

    SkeletonData& m_data;
    TextureAtlas* m_atlas;
    float m_scale;
    // Empty as long as nothing has gone wrong; the readers take this as their sign of success.
    std::string m_problem;
};

}  // namespace

// The resolved path is used only to load the text. The name as given goes on to readText, so
// messages and the data's file field show what the caller asked for.
Ref<SkeletonData> SkeletonJson::readFile(const std::string& name, TextureAtlas* atlas, float scale) {
    const std::string path = resolveResource(name);
    if (path.empty()) {
        logWarning("cannot read the skeleton ", name, ": not found");
        return nullptr;
    }
    const std::optional<std::string> text = FileUtils::shared().getStringFromFile(path);
    if (!text) return nullptr;  // reported by the file reader
    return readText(*text, name, atlas, scale);
}

// The document must live until the reader is done, since the reader follows pointers into it. What
// is kept in the data is copied out as text and numbers, so the document can go when this returns.
Ref<SkeletonData> SkeletonJson::readText(std::string_view text, const std::string& file, TextureAtlas* atlas,
                                         float scale) {
    rapidjson::Document document;
    if (!readJson(document, text)) {
        logWarning("cannot read the skeleton ", file, ": ", rapidjson::GetParseError_En(document.GetParseError()),
                   " at byte ", document.GetErrorOffset());
        return nullptr;
    }
    Ref<SkeletonData> data = SkeletonData::create();
    data->file = file;
    Reader reader(*data, atlas, scale);
    // On failure the only reference to the partly filled data is the local one, so returning null
    // releases it together with the atlases it had begun to hold.
    if (!reader.read(document)) {
        // The problem may quote the file's own names, and the file may have come with an update.
        logWarning("cannot read the skeleton ", file, ": ", escapeForLog(reader.problem()));
        return nullptr;
    }
    return data;
}

}  // namespace engine
