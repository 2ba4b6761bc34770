// A bar that shows a percentage (fractions allowed) by showing that part of its picture, growing from the left
// or from the right. A plain picture is not squeezed: the part beyond the percentage is cut off. A picture cut in
// nine is drawn at the filled width, so that the filled part keeps its rounded end caps.
#pragma once

#include <string>

#include "engine/ui/ImageSlot.h"
#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
public:
    // Where the full part starts: `left` grows to the right.
    enum class Direction { left, right };

    static Ref<LoadingBar> create() { return make<LoadingBar>(); }
    static Ref<LoadingBar> create(const std::string& name, ImageSource source = ImageSource::file, float percent = 0);

    void loadTexture(const std::string& name, ImageSource source = ImageSource::file);
    // Held to 0 .. 100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setNineSliceEnabled(bool enabled);
    void setCapInsets(Insets insets) { m_bar.setCapInsets(insets); }

    void setSizeFollowsContent(bool follows) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    LoadingBar();

    Ref<Widget> createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;

private:
    // The width of the picture's two end caps, below which the nine-slice would squeeze them.
    float capsWidth() const;

    ImageSlot m_bar;
    float m_percent = 0;
    Direction m_direction = Direction::left;
};

}  // namespace engine
