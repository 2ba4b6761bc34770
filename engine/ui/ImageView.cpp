/*
 * Hands the picture to an image slot and keeps widget and slot in step: while the size follows the
 * content, the picture's size is applied to the widget, and otherwise the picture is stretched to
 * the widget's size.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView::ImageView() {
    Widget::setSizeFollowsContent(true);
}

Ref<ImageView> ImageView::create(const std::string& name, ImageSource source) {
    Ref<ImageView> image = create();
    image->loadTexture(name, source);
    return image;
}

void ImageView::loadTexture(const std::string& name, ImageSource source) {
    m_image.load(name, source);
    if (isSizeFollowingContent()) {
        applySize(m_image.getImageSize());
    } else {
        m_image.place({{}, getContentSize()});
    }
}

void ImageView::setNineSliceEnabled(bool enabled) {
    m_image.setNineSlice(enabled);
    // Switching the nine-slice off again does not bring size following back; the caller has to ask
    // for it.
    if (enabled) Widget::setSizeFollowsContent(false);
}

void ImageView::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) applySize(m_image.getImageSize());
}

void ImageView::onSizeChanged() {
    m_image.place({{}, getContentSize()});
}

void ImageView::draw(Renderer& renderer, const DrawState& state) {
    m_image.draw(renderer, state);
}

void ImageView::copySpecialProperties(const Widget& source) {
    m_image.copyFrom(static_cast<const ImageView&>(source).m_image);
}

}  // namespace engine
