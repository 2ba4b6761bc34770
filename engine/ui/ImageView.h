// A widget that shows one picture, from a file or a sprite frame: at its own size, or stretched or cut in nine
// to the widget's size; flipped or grey on demand.
#pragma once

#include <string>

#include "engine/ui/ImageSlot.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    static Ref<ImageView> create() { return make<ImageView>(); }
    // Null is never returned: a missing picture leaves an empty image and one warning.
    static Ref<ImageView> create(const std::string& name, ImageSource source = ImageSource::file);

    // While the size follows the content, the widget takes the picture's size.
    void loadTexture(const std::string& name, ImageSource source = ImageSource::file);
    const std::string& getImageName() const { return m_image.getName(); }
    ImageSource getImageSource() const { return m_image.getSource(); }
    Size getImageSize() const { return m_image.getImageSize(); }

    // Cutting in nine switches size following off, so that the widget can be given any size.
    void setNineSliceEnabled(bool enabled);
    bool isNineSliceEnabled() const { return m_image.isNineSlice(); }
    void setCapInsets(Insets insets) { m_image.setCapInsets(insets); }
    Insets getCapInsets() const { return m_image.getCapInsets(); }
    void setFlippedX(bool flipped) { m_image.setFlipped(flipped, m_image.isFlippedY()); }
    bool isFlippedX() const { return m_image.isFlippedX(); }
    void setFlippedY(bool flipped) { m_image.setFlipped(m_image.isFlippedX(), flipped); }
    bool isFlippedY() const { return m_image.isFlippedY(); }
    void setGrey(bool grey) { m_image.setGrey(grey); }
    bool isGrey() const { return m_image.isGrey(); }

    void setSizeFollowsContent(bool follows) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    ImageView();

    Ref<Widget> createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;

private:
    ImageSlot m_image;
};

}  // namespace engine
