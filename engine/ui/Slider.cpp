/*
 * Keeps a whole-number position between 0 and a maximum, draws it as a clipped progress picture
 * with a thumb, and turns touches into it. A touch goes through slideTo, which rounds to the
 * nearest step, stores it with setPercent and tells the listener only when the step changed. The
 * thumb's rectangle is worked out from position and size, so the setters and a change of size run
 * placeAll, and the touch test uses the same calculation.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

Slider::Slider() {
    // The base's version, because the override here would also apply the size of a bar picture
    // that is not loaded yet.
    Widget::setSizeFollowsContent(true);
    setTouchEnabled(true);
}

void Slider::loadBarTexture(const std::string& name, ImageSource source) {
    m_bar.load(name, source);
    if (isSizeFollowingContent()) applySize(m_bar.getImageSize());
    placeAll();
}

void Slider::loadProgressBarTexture(const std::string& name, ImageSource source) {
    m_progress.load(name, source);
    placeAll();
}

void Slider::loadThumbTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                               ImageSource source) {
    m_thumb.load(normal, source);
    m_thumbPressed.load(pressed, source);
    m_thumbDisabled.load(disabled, source);
    placeAll();
    // Whether the thumb turns grey depends on there being a disabled picture, which may just have
    // changed.
    onStateChanged();
}

void Slider::setNineSliceEnabled(bool enabled) {
    m_bar.setNineSlice(enabled);
    m_progress.setNineSlice(enabled);
    if (enabled) Widget::setSizeFollowsContent(false);
}

void Slider::setCapInsets(Insets bar, Insets progress) {
    m_bar.setCapInsets(bar);
    m_progress.setCapInsets(progress);
}

void Slider::setMaxPercent(int maximum) {
    // At least 1, because the thumb's place and the progress width are divided by it.
    m_maximum = std::max(1, maximum);
    m_percent = std::min(m_percent, m_maximum);
    placeAll();
}

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, m_maximum);
    placeAll();
}

void Slider::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) applySize(m_bar.getImageSize());
}

void Slider::onSizeChanged() {
    placeAll();
}

// With a width of 200 and 25 of 100 the thumb's centre is at x 50. At either end the centre lies
// on the bar's edge, so part of the thumb stands outside.
Rect Slider::thumbArea() const {
    const Size size = getContentSize();
    const Size thumb = m_thumb.getImageSize();
    const Vec2 centre(size.width * static_cast<float>(m_percent) / static_cast<float>(m_maximum), size.height / 2);
    return {centre - thumb.center(), thumb};
}

void Slider::placeAll() {
    const Size size = getContentSize();
    m_bar.place({{}, size});
    m_progress.place({{}, size});
    const Rect thumb = thumbArea();
    for (ImageSlot* slot : {&m_thumb, &m_thumbPressed, &m_thumbDisabled}) slot->place(thumb);
}

void Slider::onStateChanged() {
    m_thumb.setGrey(!isEnabled() && !m_thumbDisabled.hasImage());
    m_bar.setGrey(!isEnabled());
    m_progress.setGrey(!isEnabled());
}

bool Slider::hitTest(Vec2 world) const {
    if (Widget::hitTest(world)) return true;
    if (!isEnabled() || !isTouchEnabled() || !isShownInTree()) return false;
    return thumbArea().containsPoint(convertToNodeSpace(world));
}

// At width 200 and maximum 10, x 47 gives 2.35 and so step 2. A finger beyond either end is held
// to that end, and moves within one step stay silent.
void Slider::slideTo(Vec2 world) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = convertToNodeSpace(world).x;
    const int percent =
        std::clamp(static_cast<int>(std::lround(x / width * static_cast<float>(m_maximum))), 0, m_maximum);
    if (percent == m_percent) return;
    setPercent(percent);
    fire(Event::percentChanged);
}

bool Slider::onTouchBegan(const Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    const CallbackScope scope;
    // Before thumbDown, so its handler already reads the position under the finger.
    slideTo(touch.location);
    fire(Event::thumbDown);
    return true;
}

void Slider::onTouchMoved(const Touch& touch) {
    const CallbackScope scope;
    Widget::onTouchMoved(touch);
    slideTo(touch.location);
}

void Slider::onTouchEnded(const Touch& touch) {
    const CallbackScope scope;
    Widget::onTouchEnded(touch);
    // Letting go anywhere ends the slide, inside the bar or not.
    fire(Event::thumbUp);
}

void Slider::onTouchCancelled(const Touch& touch) {
    const CallbackScope scope;
    Widget::onTouchCancelled(touch);
    // The position stays where the slide left it; nothing is put back.
    fire(Event::thumbCancelled);
}

void Slider::fire(Event event) {
    if (!m_callback) return;
    const CallbackScope scope;
    // A copy, since the handler may replace m_callback while it runs.
    const Callback callback = m_callback;
    callback(this, event);
}

void Slider::draw(Renderer& renderer, const DrawState& state) {
    m_bar.draw(renderer, state);
    const Size size = getContentSize();
    if (m_percent > 0) {
        const float shown = size.width * static_cast<float>(m_percent) / static_cast<float>(m_maximum);
        // The progress picture keeps the bar's full size and is cut off, not squeezed.
        renderer.pushClip({0, 0, shown, size.height}, state.toWorld);
        m_progress.draw(renderer, state);
        renderer.popClip();
    }
    if (!isEnabled() && m_thumbDisabled.hasImage()) {
        m_thumbDisabled.draw(renderer, state);
    } else if (isHighlighted() && m_thumbPressed.hasImage()) {
        m_thumbPressed.draw(renderer, state);
    } else {
        m_thumb.draw(renderer, state);
    }
}

void Slider::copySpecialProperties(const Widget& source) {
    const auto& slider = static_cast<const Slider&>(source);
    m_bar.copyFrom(slider.m_bar);
    m_progress.copyFrom(slider.m_progress);
    m_thumb.copyFrom(slider.m_thumb);
    m_thumbPressed.copyFrom(slider.m_thumbPressed);
    m_thumbDisabled.copyFrom(slider.m_thumbDisabled);
    m_maximum = slider.m_maximum;
    m_percent = slider.m_percent;
    m_callback = slider.m_callback;
}

}  // namespace engine
