/*
 * Plays a layout's named timelines by setting node properties from key frames. play() picks the
 * timeline, bind() pairs its tracks with nodes under the root, and the timeline then runs as an
 * action on that root. Each step() advances the time and hands it to showTrack() for every bound
 * track. The track and timeline pointers lead into the document, which m_document keeps alive.
 */
#include "engine/layout/LayoutTimeline.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/layout/LayoutValues.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

// Text that cannot be read counts as 0 rather than stopping the animation.
float number(const std::string& text) {
    return layout::readNumber(text).value_or(0);
}

Vec2 pair(const std::string& text) {
    return layout::readScale(text).value_or(Vec2());
}

}  // namespace

Ref<LayoutTimeline> LayoutTimeline::create(LayoutRoot* root, std::shared_ptr<const layout::LayoutDocument> document) {
    return make<LayoutTimeline>(root, std::move(document));
}

LayoutTimeline::LayoutTimeline(LayoutRoot* root, std::shared_ptr<const layout::LayoutDocument> document)
    : m_root(root), m_document(std::move(document)) {}

LayoutTimeline::~LayoutTimeline() = default;

bool LayoutTimeline::hasTimeline(std::string_view name) const {
    return m_document && m_document->findTimeline(name) != nullptr;
}

// Starting again always goes back to time 0, also for the timeline that is already playing. Nodes
// are looked up only when the timeline differs from the last one.
bool LayoutTimeline::play(std::string_view name, bool loop) {
    LayoutRoot* root = m_root.get();
    const layout::TimelineData* data = m_document ? m_document->findTimeline(name) : nullptr;
    if (root == nullptr || data == nullptr) {
        logWarning("the layout ", root ? root->getLayoutKey() : std::string("(gone)"), " has no timeline ", name);
        return false;
    }
    if (data != m_data) {
        m_data = data;
        bind();
    }
    m_current = data->name;
    m_loop = loop;
    m_time = 0;
    m_playing = true;
    // Makes "visible" and "frame" tracks apply their first key again, even if that key was the
    // last one shown.
    for (Bound& bound : m_bound) bound.shownKey = -1;
    // Stopped actions (the root's stopAllActions) lose their target; run again.
    if (getTarget() == nullptr) root->runAction(this);
    // Shows the opening pose at once instead of leaving the old one until the first step.
    show(0);
    return true;
}

void LayoutTimeline::bind() {
    m_bound.clear();
    LayoutRoot* root = m_root.get();
    for (const layout::TimelineTrack& track : m_data->tracks) {
        // A track may name the root itself, so its own name is tried before the nodes below it. A
        // missing node costs only its own track; the others still play.
        Node* node = root->getName() == track.node ? root : root->findDescendant(track.node);
        if (node == nullptr) {
            logWarning("the timeline ", m_data->name, " of ", root->getLayoutKey(), " animates ", track.node,
                       ", which is not in the layout");
            continue;
        }
        m_bound.push_back({&track, node, -1});
    }
}

void LayoutTimeline::step(float dt) {
    if (!m_playing || m_data == nullptr) return;
    m_time += dt;
    const float duration = m_data->duration;
    // With a duration of 2, a looping timeline that reaches 2.2 goes on from 0.2, so the overshoot
    // is not lost. Without a loop the time stops at the duration, and the final pose is still
    // shown below. A duration of 0 ends even when looping, since fmod by zero gives no number.
    if (m_time >= duration) {
        if (m_loop && duration > 0) {
            m_time = std::fmod(m_time, duration);
        } else {
            m_time = duration;
            m_playing = false;
        }
    }
    show(m_time);
}

void LayoutTimeline::show(float time) {
    for (Bound& bound : m_bound) showTrack(bound, time);
}

void LayoutTimeline::showTrack(Bound& bound, float time) {
    Node* node = bound.node.get();
    if (node == nullptr) return;
    const auto& keys = bound.track->keys;
    const std::string& property = bound.track->property;
    // The last key at or before `time`, and how far it is towards the next.
    std::size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time) ++index;
    const layout::TimelineKey& from = keys[index];
    const layout::TimelineKey& to = index + 1 < keys.size() ? keys[index + 1] : from;
    const float span = to.time - from.time;
    // Before the first key and after the last the part is 0, so the nearest key's value holds.
    // Between keys "0" at time 0 and "90" at time 2, a time of 0.5 gives 0.25 and a rotation of
    // 22.5.
    const float part = span > 0 && time > from.time ? std::min((time - from.time) / span, 1.f) : 0.f;

    // These two cannot be blended, so they switch when a key is reached. Remembering the key
    // avoids setting the same value every frame and leaves changes made by other code alone until
    // the next key.
    if (property == "visible" || property == "frame") {
        if (bound.shownKey == static_cast<int>(index)) return;
        bound.shownKey = static_cast<int>(index);
        if (property == "visible") {
            node->setVisible(layout::readBoolean(from.value).value_or(true));
        } else if (auto* image = dynamic_cast<ImageView*>(node)) {
            image->loadTexture(from.value, ImageSource::frame);
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            sprite->setSpriteFrame(std::string_view(from.value));
        }
        return;
    }
    if (property == "position") {
        node->setPosition(pair(from.value).lerp(pair(to.value), part));
    } else if (property == "scale") {
        const Vec2 scale = pair(from.value).lerp(pair(to.value), part);
        node->setScale(scale.x, scale.y);
    } else if (property == "rotation") {
        node->setRotation(std::lerp(number(from.value), number(to.value), part));
    } else if (property == "opacity") {
        const float opacity = std::lerp(number(from.value), number(to.value), part);
        // Clamped before the cast, as a value outside 0 to 255 does not fit the byte. Halfway from
        // 0 to 255 is 127.5, which rounds to 128.
        node->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.f, 255.f))));
    }
}

}  // namespace engine
