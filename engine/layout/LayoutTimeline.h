// Plays a layout's named timelines: key frames of position, scale, rotation, opacity, visibility and sprite
// frame on the layout's named nodes. It runs as an action on the layout's root, so it lives and pauses with it.
//   root->getTimeline()->play("animation_ui", true);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Action.h"

namespace engine {

class LayoutRoot;
class Node;

namespace layout {
struct LayoutDocument;
struct TimelineData;
struct TimelineTrack;
}  // namespace layout

class LayoutTimeline : public Action {
public:
    // Finds the tracks' nodes below `root` (the first of each name); a track whose node is missing is left out,
    // with one warning that names the layout and the node.
    static Ref<LayoutTimeline> create(LayoutRoot* root, std::shared_ptr<const layout::LayoutDocument> document);
    ~LayoutTimeline() override;

    // Starts the named timeline from its beginning and shows its first frame at once. Looping, it starts over at
    // its end; otherwise it stops there, holding the last frame. False, with a warning, for an unknown name.
    bool play(std::string_view name, bool loop);
    // Holds the nodes where they are.
    void pausePlaying() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    bool hasTimeline(std::string_view name) const;
    // The timeline played last, and the time into it.
    const std::string& getCurrentName() const { return m_current; }
    float getTime() const { return m_time; }
    bool isLooping() const { return m_loop; }

    void step(float dt) override;
    // Stays on the root until removed.
    bool isDone() const override { return false; }

protected:
    template <typename>
    friend class Ref;
    LayoutTimeline(LayoutRoot* root, std::shared_ptr<const layout::LayoutDocument> document);

private:
    struct Bound {
        const layout::TimelineTrack* track = nullptr;
        WeakRef<Node> node;
        // The key of the last step-wise value set, so a frame is not set again every step.
        int shownKey = -1;
    };
    void bind();
    void show(float time);
    void showTrack(Bound& bound, float time);

    WeakRef<LayoutRoot> m_root;
    std::shared_ptr<const layout::LayoutDocument> m_document;
    const layout::TimelineData* m_data = nullptr;
    std::vector<Bound> m_bound;
    std::string m_current;
    float m_time = 0;
    bool m_loop = false;
    bool m_playing = false;
};

}  // namespace engine
