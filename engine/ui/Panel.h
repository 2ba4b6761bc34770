// A container widget: a background of plain colour or of a picture (cut in nine if asked), clipping of its
// children, and an optional column or row layout that honours the children's margins.
#pragma once

#include <string>

#include "engine/ui/ImageSlot.h"
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    // Absolute leaves the children where they are put; a column stacks them from the top, a row from the left.
    enum class LayoutType { absolute, column, row };

    static Ref<Panel> create() { return make<Panel>(); }

    // Drawn with its alpha; the default, clear, draws no background.
    void setBackgroundColor(Color color) { m_backgroundColor = color; }
    Color getBackgroundColor() const { return m_backgroundColor; }
    // Stretched over the whole panel; an empty name removes it.
    void setBackgroundImage(const std::string& name, ImageSource source = ImageSource::file);
    const std::string& getBackgroundImage() const { return m_background.getName(); }
    void setBackgroundImageNineSlice(bool enabled);
    void setBackgroundImageCapInsets(Insets insets) { m_background.setCapInsets(insets); }

    // Children (and touches on them) are cut to the panel's rectangle, which holds under rotation.
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }
    bool isClippingChildren() const override { return m_clipping; }

    void setLayoutType(LayoutType type);
    LayoutType getLayoutType() const { return m_layoutType; }
    // Places the widget children now; otherwise it happens before the next draw after a change.
    void doLayout();
    void requestLayout() { m_layoutDirty = true; }

    void addChild(Node* child, int z = 0) override;
    using Node::addChild;
    void visit(Renderer& renderer, const DrawState& parent) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    // Panels are placed by their lower left corner.
    Panel() { setAnchorPoint({}); }

    Ref<Widget> createCloneInstance() const override { return Panel::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;

private:
    Color m_backgroundColor = colors::kClear;
    ImageSlot m_background;
    bool m_clipping = false;
    LayoutType m_layoutType = LayoutType::absolute;
    bool m_layoutDirty = false;
};

}  // namespace engine
