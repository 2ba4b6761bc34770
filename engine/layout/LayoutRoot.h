// The root node of a loaded layout. It is sized like the layout's design size, and when it is resized (a screen
// gives it the window's size) everything placed or sized in percentages follows. It also holds the layout's
// named timelines.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/layout/LayoutValues.h"
#include "engine/ui/Widget.h"

namespace engine {

class LayoutTimeline;

namespace layout {
struct LayoutDocument;
}

class LayoutRoot : public Widget {
public:
    static Ref<LayoutRoot> create(std::string key, std::shared_ptr<const layout::LayoutDocument> document);
    ~LayoutRoot() override;

    // The key the layout was loaded by, such as "csd/Name.csb".
    const std::string& getLayoutKey() const { return m_key; }

    // The layout's timelines, running on this root; made on the first call. Never null, also for a layout
    // without timelines (whose play() then fails with a warning).
    LayoutTimeline* getTimeline();

    // A node whose position or size mixes percentages with points, or a plain node sized in percentages: this root
    // keeps it in place whenever a parent in between changes size. Nodes set by hand since stop following.
    void addPlacement(Node* node, std::optional<layout::LengthPair> position, std::optional<layout::LengthPair> size);
    // Places every such node now; otherwise it happens on resizing the root and before drawing.
    void doLayout();
    // Whether the layout sizes the node after its parent (as "100%-120" does), so that code leaves its size be.
    bool sizesAfterParent(const Node* node) const;

    void visit(Renderer& renderer, const DrawState& parent) override;

protected:
    template <typename>
    friend class Ref;
    LayoutRoot(std::string key, std::shared_ptr<const layout::LayoutDocument> document);

    void onSizeChanged() override;
    Ref<Widget> createCloneInstance() const override;

private:
    struct Placement {
        WeakRef<Node> node;
        std::optional<layout::LengthPair> position;
        std::optional<layout::LengthPair> size;
        // What was set last, to notice a change by hand, and the parent's size it was set for.
        Vec2 placedAt;
        Size sizedTo;
        Size parentSize{-1, -1};
    };
    void place(Placement& placement);

    std::string m_key;
    std::shared_ptr<const layout::LayoutDocument> m_document;
    // In the order of building, so parents are placed before their children.
    std::vector<Placement> m_placements;
    Ref<LayoutTimeline> m_timeline;
};

}  // namespace engine
