/*
 * Joins an animation state and a skeleton over the same data, and turns the posed slots into quads
 * to draw, a bounding box or an answer to a tap. Calls that change playback only mark the pose
 * stale; code here that reads the pose calls refreshPose first, which applies the state once and
 * clears the mark. Attachment corners go through their bone's world transform in all three
 * readers, and drawing then adds the node's own transform.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine {
namespace {

// GL blend factors for pictures of premultiplied alpha.
constexpr unsigned kGlOne = 1;
constexpr unsigned kGlOneMinusSourceColor = 0x0301;
constexpr unsigned kGlOneMinusSourceAlpha = 0x0303;
constexpr unsigned kGlDestinationColor = 0x0306;

// Colours already carry their alpha, so the source factor is one except for multiply. Normal
// leaves the switch and takes the return at the end.
BlendFunc blendOf(SlotBlend blend) {
    switch (blend) {
        case SlotBlend::normal: break;
        case SlotBlend::additive: return {kGlOne, kGlOne};
        // Source times destination, plus the destination where the source is clear: a fully clear
        // pixel leaves the background as it was.
        case SlotBlend::multiply: return {kGlDestinationColor, kGlOneMinusSourceAlpha};
        // Source plus destination times (1 - source): 0.5 over 0.5 gives 0.75.
        case SlotBlend::screen: return {kGlOne, kGlOneMinusSourceColor};
    }
    return BlendFunc::premultiplied();
}

// Rounds to the nearest byte: 0.5 gives 128. The clamp keeps values such as 1.2 at 255, since a
// larger number would not fit the type.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f);
}

}  // namespace

Ref<SkeletonAnimation> SkeletonAnimation::createWithData(Ref<SkeletonData> data, bool countsUse) {
    // The constructor dereferences the data, so null has to stop here; createWithFiles relies on
    // this when the skeleton file cannot be read.
    if (!data) return nullptr;
    return make<SkeletonAnimation>(std::move(data), countsUse);
}

Ref<SkeletonAnimation> SkeletonAnimation::createWithFiles(const std::string& json, const std::string& atlas,
                                                          float scale) {
    const Ref<TextureAtlas> pictures = TextureAtlas::createFromFile(atlas);
    if (!pictures) return nullptr;
    return createWithData(SkeletonJson::readFile(json, pictures, scale));
}

// The skeleton and state are built from *m_data, which works because m_data is declared, and so
// initialised, before them.
SkeletonAnimation::SkeletonAnimation(Ref<SkeletonData> data, bool countsUse)
    : m_data(std::move(data)),
      m_countsUse(countsUse),
      m_skeleton(std::make_unique<Skeleton>(*m_data)),
      m_state(std::make_unique<AnimationState>(*m_data)) {
    if (m_countsUse) m_data->addUse();
    scheduleUpdate();
}

SkeletonAnimation::~SkeletonAnimation() {
    // The state and skeleton point into the data: they go first.
    m_state.reset();
    m_skeleton.reset();
    // Pairs with addUse in the constructor. m_data still holds its reference here and lets go only
    // after this body.
    if (m_countsUse) m_data->removeUse();
}

TrackEntry* SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
    m_poseStale = true;
    return m_state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop, float delay) {
    m_poseStale = true;
    return m_state->addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTrack(int track) {
    m_poseStale = true;
    m_state->clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
    m_poseStale = true;
    m_state->clearTracks();
}

bool SkeletonAnimation::setSkin(std::string_view name) {
    m_poseStale = true;
    return m_skeleton->setSkin(name);
}

bool SkeletonAnimation::setAttachment(std::string_view slot, std::string_view attachment) {
    // A pending pose has to be applied first: applied later, it would start from the setup pose
    // and undo this change.
    refreshPose();
    return m_skeleton->setAttachment(slot, attachment);
}

void SkeletonAnimation::refreshPose() const {
    if (!m_poseStale) return;
    m_poseStale = false;
    m_state->apply(*m_skeleton);
}

void SkeletonAnimation::update(float dt) {
    // A listener may remove this node; it lives until the update is over.
    const Ref<SkeletonAnimation> keep(this);
    m_state->update(dt);
    // Set after the listeners have run: one of them may have read the pose and cleared the mark.
    m_poseStale = true;
}

Rect SkeletonAnimation::getSkeletonBounds() {
    refreshPose();
    // The limits start inside out, so the first corner sets both. With no attachment shown, low
    // stays above high and the result is an empty rectangle.
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Slot& slot : m_skeleton->getSlots()) {
        if (!slot.attachment) continue;
        const Transform& bone = m_skeleton->getBones()[slot.data->bone].world;
        for (const Vec2 corner : slot.attachment->corners) {
            const Vec2 point = bone.apply(corner);
            low[0] = std::min(low[0], point.x);
            low[1] = std::min(low[1], point.y);
            high[0] = std::max(high[0], point.x);
            high[1] = std::max(high[1], point.y);
        }
    }
    if (low[0] > high[0]) return {};
    return {low[0], low[1], high[0] - low[0], high[1] - low[1]};
}

namespace {

// The pages' pictures as pixels, read once each for the taps that look at them.
const Image* pagePixels(const AtlasPage& page) {
    // Entries stay for the life of the program. A picture that could not be loaded is kept as an
    // empty optional, so it is not tried again at each tap. Map elements do not move, so returned
    // pointers stay valid as more pages are added.
    static std::map<std::string, std::optional<Image>, std::less<>> pixels;
    auto found = pixels.find(page.path);
    if (found == pixels.end()) {
        const std::string path = resolveResource(page.path);
        found = pixels.emplace(page.path, path.empty() ? std::nullopt : Image::load(path)).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace

bool SkeletonAnimation::isOpaqueAt(Vec2 point) {
    refreshPose();
    for (const Slot& slot : m_skeleton->getSlots()) {
        const RegionAttachment* attachment = slot.attachment;
        if (!attachment || !attachment->region || !attachment->region->page || slot.color[3] <= 0) continue;
        // The point in the quad's own terms: corner 0 plus s times the way to corner 1 plus t times the way to
        // corner 2.
        const Transform& bone = m_skeleton->getBones()[slot.data->bone].world;
        const Vec2 origin = bone.apply(attachment->corners[0]);
        const Vec2 across = bone.apply(attachment->corners[1]) - origin;
        const Vec2 up = bone.apply(attachment->corners[2]) - origin;
        const float determinant = across.x * up.y - across.y * up.x;
        // The quad is flattened to a line or a point, for example by a bone scale of 0; it covers
        // no area and the divisions below would fail.
        if (determinant == 0) continue;
        const Vec2 offset = point - origin;
        // Solves offset = s * across + t * up. With across (4, 0), up (0, 2) and offset (1, 1) the
        // determinant is 8, s is 0.25 and t is 0.5.
        const float s = (offset.x * up.y - offset.y * up.x) / determinant;
        const float t = (across.x * offset.y - across.y * offset.x) / determinant;
        if (s < 0 || s > 1 || t < 0 || t > 1) continue;
        const Image* pixels = pagePixels(*attachment->region->page);
        if (!pixels || pixels->width <= 0 || pixels->height <= 0) continue;
        // The same s and t applied to the texture corners, so this also holds for a region that
        // lies turned on its page.
        const Vec2 uv = attachment->uvs[0] + (attachment->uvs[1] - attachment->uvs[0]) * s +
                        (attachment->uvs[2] - attachment->uvs[0]) * t;
        // A coordinate of exactly 1 would land one past the end: at width 64 it gives 64, which is
        // clamped to 63.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(pixels->width)), 0, pixels->width - 1);
        const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(pixels->height)), 0, pixels->height - 1);
        // A clear pixel does not end the search, as another slot may still cover the point.
        if (pixels->at(x, y).a > 0) return true;
    }
    return false;
}

void SkeletonAnimation::draw(Renderer& renderer, const DrawState& state) {
    refreshPose();
    const Color base = Sprite::vertexColor(state);
    for (const Slot& slot : m_skeleton->getSlots()) {
        const RegionAttachment* attachment = slot.attachment;
        if (!attachment || !attachment->region) continue;
        Texture* texture = TextureAtlas::textureOf(*attachment->region->page);
        if (!texture) continue;
        const Color tint =
            Color{channel(slot.color[0]), channel(slot.color[1]), channel(slot.color[2]), channel(slot.color[3])} *
            attachment->color;
        // Slot, attachment and node colours multiply together, so any one of them with zero alpha
        // hides the slot and saves its quad.
        const Color color = base * tint;
        if (color.a == 0) continue;
        // Read from right to left: bone space to node space, then node space to world.
        const Transform toWorld = state.toWorld * m_skeleton->getBones()[slot.data->bone].world;
        Quad quad;
        for (std::size_t i = 0; i < quad.corners.size(); ++i) {
            quad.corners[i] = {toWorld.apply(attachment->corners[i]), attachment->uvs[i], color};
        }
        renderer.drawQuad({texture, nullptr, blendOf(slot.data->blend), false}, quad);
    }
}

}  // namespace engine
