#include "engine/ui/TextField.h"

#include <algorithm>
#include <limits>

#include "engine/input/Keyboard.h"
#include "engine/render/Renderer.h"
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

void TextField::setFontName(const std::string& font) {
    m_display->setFontName(font);
    refresh();
}

void TextField::setFontSize(float size) {
    m_display->setFontSize(size);
    refresh();
}

void TextField::setTextHorizontalAlignment(Text::HAlign align) {
    m_display->setTextHorizontalAlignment(align);
    placeOneLine();
}

void TextField::setTextVerticalAlignment(Text::VAlign align) {
    m_display->setTextVerticalAlignment(align);
    placeOneLine();
}

void TextField::setOneLine(bool oneLine) {
    if (oneLine == m_oneLine) return;
    m_oneLine = oneLine;
    m_scroll = 0;
    if (isSizeFollowingContent()) {
        refresh();
    } else {
        onSizeChanged();
    }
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
    placeOneLine();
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
    const std::size_t typed = utf8::length(accepted);
    accepted = std::string(utf8::prefix(accepted, room()));
    const bool cut = utf8::length(accepted) < typed;
    if (!accepted.empty()) {
        const std::size_t at = utf8::offsetOf(m_text, m_cursor);
        m_text.insert(at, accepted);
        m_cursor += utf8::length(accepted);
        refresh();
        fire(Event::insertText);
    }
    if (cut && m_lengthListener) {
        const CallbackScope scope;
        const auto listener = m_lengthListener;
        listener(this);
    }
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
            placeOneLine();
            return;
        case EditKey::right:
            if (m_cursor < length) ++m_cursor;
            placeOneLine();
            return;
        case EditKey::home:
            m_cursor = 0;
            placeOneLine();
            return;
        case EditKey::end:
            m_cursor = length;
            placeOneLine();
            return;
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
    if (isSizeFollowingContent()) {
        m_display->setPosition({});
        applySize(m_display->getContentSize());
    } else {
        placeOneLine();
    }
}

void TextField::placeOneLine() {
    if (!scrolls()) return;
    const Size box = getContentSize();
    const Size text = m_display->getContentSize();
    float x = 0;
    if (text.width <= box.width) {
        m_scroll = 0;
        switch (m_display->getTextHorizontalAlignment()) {
            case Text::HAlign::left: x = 0; break;
            case Text::HAlign::center: x = (box.width - text.width) / 2; break;
            case Text::HAlign::right: x = box.width - text.width; break;
        }
    } else {
        // Where typing goes, in the text as shown; a placeholder shows from its start.
        float cursor = 0;
        if (!m_text.empty()) {
            const std::size_t length = utf8::length(m_text);
            if (m_cursor >= length) {
                cursor = text.width;
            } else {
                const std::string shown = m_password ? utf8::repeat(m_passwordCharacter, length) : m_text;
                const Ref<Text> before = Text::create(std::string(utf8::prefix(shown, m_cursor)),
                                                      m_display->getFontName(), m_display->getFontSize());
                cursor = before->getTextSize().width;
            }
        }
        // The text moves no further than it takes to bring the cursor back inside.
        m_scroll = std::clamp(m_scroll, cursor - box.width, cursor);
        m_scroll = std::clamp(m_scroll, 0.f, text.width - box.width);
        x = -m_scroll;
    }
    float y = 0;
    switch (m_display->getTextVerticalAlignment()) {
        case Text::VAlign::top: y = box.height - text.height; break;
        case Text::VAlign::center: y = (box.height - text.height) / 2; break;
        case Text::VAlign::bottom: y = 0; break;
    }
    m_display->setPosition({x, y});
}

void TextField::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) m_display->setTextAreaSize({});
    refresh();
}

void TextField::onSizeChanged() {
    if (isSizeFollowingContent()) return;
    if (m_oneLine) {
        // One line as wide as the text; the field shows the part of it that placeOneLine() slides into view.
        m_display->setTextAreaSize({});
        placeOneLine();
    } else {
        m_display->setPosition({});
        m_display->setTextAreaSize(getContentSize());
    }
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
    if (!scrolls()) {
        drawInner(m_display, renderer, state);
        return;
    }
    const Size size = getContentSize();
    renderer.pushClip({0, 0, size.width, size.height}, state.toWorld);
    drawInner(m_display, renderer, state);
    renderer.popClip();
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
    m_oneLine = field.m_oneLine;
    m_callback = field.m_callback;
    m_lengthListener = field.m_lengthListener;
    setString(field.m_text);
}

}  // namespace engine
