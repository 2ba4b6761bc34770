/*
 * Draws one of three pictures with a title over it. Loading a picture or changing the size runs
 * placeAll, which fits the pictures and the title to the content size. A change of state runs
 * onStateChanged, which puts the grey and the zoom on the normal picture and the title; draw then
 * only asks current() which picture to show.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button() : m_title(Text::create()) {
    // The base version is named outright because this class's own would also resize to a normal
    // picture that is not loaded yet.
    Widget::setSizeFollowsContent(true);
    setTouchEnabled(true);
    m_title->setAnchorPoint({0.5f, 0.5f});
}

Ref<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           ImageSource source) {
    Ref<Button> button = create();
    button->loadTextures(normal, pressed, disabled, source);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    // Comes last because its onStateChanged also asks whether there is a pressed picture, which
    // decides the zoom.
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, ImageSource source) {
    m_normal.load(name, source);
    // The normal picture alone sets the size; the other two are fitted to it.
    if (isSizeFollowingContent()) applySize(m_normal.getImageSize());
    placeAll();
}

void Button::loadTexturePressed(const std::string& name, ImageSource source) {
    m_pressed.load(name, source);
    placeAll();
}

void Button::loadTextureDisabled(const std::string& name, ImageSource source) {
    m_disabled.load(name, source);
    placeAll();
    onStateChanged();
}

void Button::setNineSliceEnabled(bool enabled) {
    for (ImageSlot* slot : {&m_normal, &m_pressed, &m_disabled}) slot->setNineSlice(enabled);
    // Switching the slicing off again does not bring size following back.
    if (enabled) Widget::setSizeFollowsContent(false);
    placeAll();
    onStateChanged();
}

void Button::setCapInsets(Insets insets) {
    for (ImageSlot* slot : {&m_normal, &m_pressed, &m_disabled}) slot->setCapInsets(insets);
}

void Button::setTitleText(const std::string& text) {
    m_title->setString(text);
    placeAll();
}

void Button::setTitleFontName(const std::string& font) {
    m_title->setFontName(font);
    placeAll();
}

void Button::setTitleFontSize(float size) {
    m_title->setFontSize(size);
    placeAll();
}

void Button::setTitleColor(Color color) {
    m_title->setTextColor(color);
}

void Button::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) applySize(m_normal.getImageSize());
}

void Button::onSizeChanged() {
    placeAll();
}

void Button::placeAll() {
    const Rect area({}, getContentSize());
    for (ImageSlot* slot : {&m_normal, &m_pressed, &m_disabled}) slot->place(area);
    m_title->setPosition(area.center());
}

const ImageSlot& Button::current() const {
    // Disabled is asked first, so its picture wins over the pressed one when both states hold.
    if (!isEnabled() && m_disabled.hasImage()) return m_disabled;
    if (isHighlighted() && m_pressed.hasImage()) return m_pressed;
    return m_normal;
}

void Button::onStateChanged() {
    const bool grey = !isEnabled() && !m_disabled.hasImage();
    m_normal.setGrey(grey);
    // White takes the grey off again; the colour from setTitleColor goes through setTextColor and
    // need not be remembered here.
    m_title->setColor(grey ? colors::kGrey : colors::kWhite);
    // Zoom only when no pressed picture shows the press already.
    const bool zoomed = isHighlighted() && m_zoomEnabled && !m_pressed.hasImage();
    // With a zoom of 0.1 the scale is 1.1 while pressed. A scale set on the title from outside is
    // overwritten here.
    const float scale = zoomed ? 1 + m_zoom : 1;
    m_normal.setScale(scale);
    m_title->setScale(scale);
}

void Button::draw(Renderer& renderer, const DrawState& state) {
    current().draw(renderer, state);
    if (!m_title->getString().empty()) drawInner(m_title, renderer, state);
}

void Button::copySpecialProperties(const Widget& source) {
    const auto& button = static_cast<const Button&>(source);
    m_normal.copyFrom(button.m_normal);
    m_pressed.copyFrom(button.m_pressed);
    m_disabled.copyFrom(button.m_disabled);
    // A clone, so that the two buttons do not share one title; a pointer taken earlier from
    // getTitleRenderer no longer names this button's title.
    m_title = button.m_title->clone().as<Text>();
    m_zoomEnabled = button.m_zoomEnabled;
    m_zoom = button.m_zoom;
}

}  // namespace engine
