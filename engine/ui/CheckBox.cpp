/*
 * Draws a background and, while selected, a cross over it, choosing among five pictures from
 * m_selected and the enabled state. Since draw reads the flag each time, a tap or setSelected
 * needs no further update. The plain background gives the box its size, and placeAll fits the
 * other pictures to that.
 */
#include "engine/ui/CheckBox.h"

#include <algorithm>

namespace engine {

CheckBox::CheckBox() {
    Widget::setSizeFollowsContent(true);
    setTouchEnabled(true);
}

Ref<CheckBox> CheckBox::create(const Images& images, ImageSource source) {
    Ref<CheckBox> box = create();
    box->loadTextures(images, source);
    return box;
}

void CheckBox::loadTextures(const Images& images, ImageSource source) {
    m_background.load(images.background, source);
    m_backgroundSelected.load(images.backgroundSelected, source);
    m_cross.load(images.cross, source);
    m_backgroundDisabled.load(images.backgroundDisabled, source);
    m_crossDisabled.load(images.crossDisabled, source);
    if (isSizeFollowingContent()) applySize(m_background.getImageSize());
    placeAll();
}

void CheckBox::setSelected(bool selected) {
    m_selected = selected;
}

void CheckBox::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) applySize(m_background.getImageSize());
}

void CheckBox::onSizeChanged() {
    placeAll();
}

void CheckBox::placeAll() {
    const Rect area({}, getContentSize());
    for (ImageSlot* slot : {&m_background, &m_backgroundSelected, &m_backgroundDisabled}) slot->place(area);
    // The cross keeps its own size, centred, unless it is larger than the box.
    for (ImageSlot* slot : {&m_cross, &m_crossDisabled}) {
        // Width and height are limited separately: in a 40 x 40 box a 24 x 60 cross becomes 24 x
        // 40 with its corner at (8, 0).
        const Size own = slot->getImageSize();
        const Size size(std::min(own.width, area.size.width), std::min(own.height, area.size.height));
        slot->place({area.center() - size.center(), size});
    }
}

void CheckBox::onStateChanged() {
    const bool grey = !isEnabled();
    // Each part is greyed on its own, so a box with only a disabled background still gets a grey
    // cross.
    m_background.setGrey(grey && !m_backgroundDisabled.hasImage());
    m_cross.setGrey(grey && !m_crossDisabled.hasImage());
}

void CheckBox::onTapped() {
    // Flipped before the call, so that the listener already sees the new state in isSelected.
    m_selected = !m_selected;
    if (!m_callback) return;
    const CallbackScope scope;
    // A copy, because the listener may call addEventListener and so replace the function that is
    // still running.
    const Callback callback = m_callback;
    callback(this, m_selected ? Event::selected : Event::unselected);
}

void CheckBox::draw(Renderer& renderer, const DrawState& state) {
    const bool disabled = !isEnabled();
    // The disabled background goes before the selected one; the cross below still tells whether
    // the box is on.
    if (disabled && m_backgroundDisabled.hasImage()) {
        m_backgroundDisabled.draw(renderer, state);
    } else if (m_selected && m_backgroundSelected.hasImage()) {
        m_backgroundSelected.draw(renderer, state);
    } else {
        m_background.draw(renderer, state);
    }
    if (!m_selected) return;
    if (disabled && m_crossDisabled.hasImage()) {
        m_crossDisabled.draw(renderer, state);
    } else {
        m_cross.draw(renderer, state);
    }
}

void CheckBox::copySpecialProperties(const Widget& source) {
    const auto& box = static_cast<const CheckBox&>(source);
    m_background.copyFrom(box.m_background);
    m_backgroundSelected.copyFrom(box.m_backgroundSelected);
    m_cross.copyFrom(box.m_cross);
    m_backgroundDisabled.copyFrom(box.m_backgroundDisabled);
    m_crossDisabled.copyFrom(box.m_crossDisabled);
    m_selected = box.m_selected;
    // The copy's taps reach a copy of the same listener, with the new box as sender.
    m_callback = box.m_callback;
}

}  // namespace engine
