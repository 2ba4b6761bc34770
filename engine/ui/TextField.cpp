#include "engine/ui/TextField.h"

#include <limits>

#include "engine/input/Keyboard.h"
#include "engine/scene/Director.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Control characters never belong in a one-line field.
bool isControl(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

}  // namespace

TextField::TextField() : m_display(Text::create()) {
    Widget::setSizeFollowsContent(true);
    setTouchEnabled(true);
    m_display->setAnchorPoint({});
    // Typed text wraps into the field's rows; it keeps the size the field gives it.
    m_display->setShrinkToFit(false);
    refresh();
}

TextField::~TextField() {
    if (m_attached) Director::get().getKeyboard().clearFocus(this);
}

Ref<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size) {
    Ref<TextField> field = create();
    field->setFontName(font);
    field->setFontSize(size);
    field->setPlaceHolder(placeholder);
    return field;
}

void TextField::setString(const std::string& text) {
    m_text.clear();
    for (const char byte : text) {
        if (isControl(byte) || (m_digitsOnly && !isDigit(byte))) continue;
        m_text += byte;
    }
    if (m_maxLengthEnabled) m_text = std::string(utf8::prefix(m_text, m_maxLength));
    m_cursor = utf8::length(m_text);
    refresh();
}

std::size_t TextField::getStringLength() const {
    return utf8::length(m_text);
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    m_placeholder = placeholder;
    refresh();
}

void TextField::setPlaceHolderColor(Color color) {
    m_placeholderColor = color;
    refresh();
}

void TextField::setTextColor(Color color) {
    m_textColor = color;
    refresh();
}

void TextField::setFontSize(float size) {
    m_display->setFontSize(size);
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    m_password = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& character) {
    // One character: the first of what is given.
    const std::string_view first = utf8::prefix(character, 1);
    if (!first.empty()) m_passwordCharacter = std::string(first);
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    m_maxLengthEnabled = enabled;
    if (enabled) setString(m_text);
}

void TextField::setMaxLength(std::size_t characters) {
    m_maxLength = characters;
    if (m_maxLengthEnabled) setString(m_text);
}

std::size_t TextField::room() const {
    if (!m_maxLengthEnabled) return std::numeric_limits<std::size_t>::max();
    const std::size_t length = utf8::length(m_text);
    return length >= m_maxLength ? 0 : m_maxLength - length;
}

void TextField::attachWithIME() {
    if (m_attached) return;
    m_attached = true;
    m_cursor = utf8::length(m_text);
    Director::get().getKeyboard().setFocus(this, this);
    fire(Event::attachWithIme);
}

void TextField::detachWithIME() {
    if (!m_attached) return;
    m_attached = false;
    Director::get().getKeyboard().clearFocus(this);
    fire(Event::detachWithIme);
}

void TextField::onFocusLost() {
    if (!m_attached) return;
    m_attached = false;
    fire(Event::detachWithIme);
}

void TextField::onTapped() {
    attachWithIME();
}

void TextField::insertText(std::string_view utf8) {
    std::string accepted;
    for (const char byte : utf8) {
        if (isControl(byte) || (m_digitsOnly && !isDigit(byte))) continue;
        accepted += byte;
    }
    accepted = std::string(utf8::prefix(accepted, room()));
    if (accepted.empty()) return;
    const std::size_t at = utf8::offsetOf(m_text, m_cursor);
    m_text.insert(at, accepted);
    m_cursor += utf8::length(accepted);
    refresh();
    fire(Event::insertText);
}

void TextField::editKey(EditKey key) {
    const std::size_t length = utf8::length(m_text);
    switch (key) {
        case EditKey::backspace:
            if (m_cursor == 0) return;
            m_text = utf8::erase(m_text, m_cursor - 1, 1);
            --m_cursor;
            refresh();
            fire(Event::deleteBackward);
            return;
        case EditKey::deleteForward:
            if (m_cursor >= length) return;
            m_text = utf8::erase(m_text, m_cursor, 1);
            refresh();
            fire(Event::deleteBackward);
            return;
        case EditKey::left:
            if (m_cursor > 0) --m_cursor;
            return;
        case EditKey::right:
            if (m_cursor < length) ++m_cursor;
            return;
        case EditKey::home: m_cursor = 0; return;
        case EditKey::end: m_cursor = length; return;
        case EditKey::enter: {
            const CallbackScope scope;
            fire(Event::returned);
            detachWithIME();
            return;
        }
    }
}

void TextField::fire(Event event) {
    if (!m_callback) return;
    const CallbackScope scope;
    const Callback callback = m_callback;
    callback(this, event);
}

void TextField::refresh() {
    if (m_text.empty()) {
        m_display->setString(m_placeholder);
        m_display->setTextColor(m_placeholderColor);
    } else {
        m_display->setString(m_password ? utf8::repeat(m_passwordCharacter, utf8::length(m_text)) : m_text);
        m_display->setTextColor(m_textColor);
    }
    if (isSizeFollowingContent()) applySize(m_display->getContentSize());
}

void TextField::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) m_display->setTextAreaSize({});
    refresh();
}

void TextField::onSizeChanged() {
    if (!isSizeFollowingContent()) m_display->setTextAreaSize(getContentSize());
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
    drawInner(m_display, renderer, state);
}

void TextField::copySpecialProperties(const Widget& source) {
    const auto& field = static_cast<const TextField&>(source);
    m_display = field.m_display->clone().as<Text>();
    m_placeholder = field.m_placeholder;
    m_textColor = field.m_textColor;
    m_placeholderColor = field.m_placeholderColor;
    m_password = field.m_password;
    m_passwordCharacter = field.m_passwordCharacter;
    m_maxLengthEnabled = field.m_maxLengthEnabled;
    m_maxLength = field.m_maxLength;
    m_digitsOnly = field.m_digitsOnly;
    m_callback = field.m_callback;
    setString(field.m_text);
}

}  // namespace engine
