/*
 * Wraps a TextField in a background, lets it grow by rows, and passes the field's events on to a
 * delegate. A tap attaches the field to the keyboard; its events come back through listenToField
 * to onFieldEvent. Changes to text, font or limits end in fitRows, which counts the rows and
 * resizes the box. The flag m_fitting tells such a resize from one made outside, which sets a new
 * height for one row.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Space between the background's sides and the text.
constexpr float kTextPadding = 8;
}  // namespace

EditBox::EditBox() : m_field(TextField::create()) {
    setTouchEnabled(true);
    // With the anchor at the lower-left corner, placeField can give the field's position as that
    // corner.
    m_field->setAnchorPoint({});
    m_field->setTextVerticalAlignment(Text::VAlign::center);
    // The box takes the touches; the field inside is only drawn.
    m_field->setTouchEnabled(false);
    listenToField();
}

Ref<EditBox> EditBox::create(Size size, const std::string& background, ImageSource source) {
    Ref<EditBox> box = make<EditBox>();
    box->m_background.setNineSlice(true);
    box->m_background.load(background, source);
    box->m_oneRowHeight = size.height;
    box->setContentSize(size);
    return box;
}

void EditBox::listenToField() {
    // The box owns the field and the field keeps these listeners, so a strong reference here would
    // close a circle and neither would be freed.
    const WeakRef<EditBox> self(this);
    m_field->addEventListener([self](TextField*, TextField::Event event) {
        if (EditBox* box = self.get()) box->onFieldEvent(event);
    });
    m_field->setLengthLimitListener([self](TextField*) {
        EditBox* box = self.get();
        if (!box || !box->m_delegate) return;
        const CallbackScope scope;
        const Ref<EditBox> alive(box);
        box->m_delegate->editBoxTextCutToMaxLength(box);
    });
}

void EditBox::setText(const std::string& text) {
    m_field->setString(text);
    fitRows();
}

void EditBox::setFontName(const std::string& font) {
    m_field->setFontName(font);
    fitRows();
}

void EditBox::setFontSize(float size) {
    m_field->setFontSize(size);
    fitRows();
}

void EditBox::setInputMode(InputMode mode) {
    m_mode = mode;
    m_field->setDigitsOnly(mode == InputMode::digits);
    m_field->setString(m_field->getString());
}

void EditBox::setMaxLength(std::size_t characters) {
    // A length of 0 means no limit.
    m_field->setMaxLengthEnabled(characters > 0);
    m_field->setMaxLength(characters);
    fitRows();
}

void EditBox::setMaxRows(int rows) {
    m_maxRows = std::max(1, rows);
    // Going back to one row does not switch the field back to one line; setOneLine does both.
    if (m_maxRows > 1) m_field->setOneLine(false);
    fitRows();
}

void EditBox::setOneLine(bool oneLine) {
    if (oneLine) setMaxRows(1);
    m_field->setOneLine(oneLine);
}

float EditBox::padding() const {
    // A narrow box gives up at most half its width: at 20 wide each side takes 5 and leaves 10 for
    // the text. From 32 on the full 8 applies.
    return std::min(kTextPadding, getContentSize().width / 4);
}

void EditBox::onSizeChanged() {
    // A size set from outside, not by growing, is the size of one row.
    if (!m_fitting) {
        m_oneRowHeight = getContentSize().height;
        // Must be reset before fitRows below, which does nothing when the count matches m_rows and
        // would otherwise leave long text in a box of one row.
        m_rows = 1;
    }
    placeField();
    if (!m_fitting) fitRows();
}

void EditBox::placeField() {
    const Size size = getContentSize();
    m_background.place({{}, size});
    m_field->setPosition({padding(), 0});
    m_field->setContentSize({std::max(0.f, size.width - 2 * padding()), size.height});
}

void EditBox::fitRows() {
    int rows = 1;
    if (m_maxRows > 1 && !m_field->getString().empty()) {
        const Text* display = m_field->getDisplay();
        // A separate text is laid out at the field's width, so that measuring leaves the displayed
        // one alone.
        const Ref<Text> measure = Text::create(display->getString(), display->getFontName(), display->getFontSize());
        measure->setTextAreaSize({std::max(1.f, getContentSize().width - 2 * padding()), 0});
        const float line = measure->getLineHeight();
        const float height = measure->getTextSize().height;
        // Rounded, so that a height slightly off a whole number of lines still counts right: 58 /
        // 20 gives 3 rows. Text beyond m_maxRows no longer enlarges the box.
        if (line > 0) rows = std::clamp(static_cast<int>(std::lround(height / line)), 1, m_maxRows);
    }
    if (rows == m_rows) return;
    const float line = m_field->getDisplay()->getLineHeight();
    const Size size = getContentSize();
    // With one row of 40 and lines of 20, three rows make 80. Coming from one row, dy is 40; it is
    // negative when the box shrinks.
    const float height = m_oneRowHeight + static_cast<float>(rows - 1) * line;
    const float dy = height - size.height;
    m_rows = rows;
    m_fitting = true;
    applySize({size.width, height});
    m_fitting = false;
    // The lower edge stays put; the box grows upwards.
    const Vec2 anchor = isIgnoreAnchorPointForPosition() ? Vec2() : getAnchorPoint();
    // A taller box reaches further below its anchor, so with anchor.y 0.5 and dy 40 the position
    // moves up by 20.
    setPosition(getPosition() + Vec2(0, anchor.y * dy));
    if (m_delegate != nullptr) {
        const CallbackScope scope;
        m_delegate->editBoxEditingChangeSize(this, dy);
    }
}

void EditBox::onTapped() {
    m_field->attachWithIME();
}

void EditBox::submit() {
    // The delegate may drop the box during the return event, and the field is still needed after
    // it.
    const Ref<EditBox> self(this);
    onFieldEvent(TextField::Event::returned);
    if (m_field->isAttached()) {
        closeKeyboard();
    } else if (m_delegate) {
        const CallbackScope scope;
        m_delegate->editBoxEditingDidEnd(this);
    }
}

void EditBox::onFieldEvent(TextField::Event event) {
    const CallbackScope scope;
    // Keeps this box alive should the delegate drop it.
    const Ref<EditBox> self(this);
    switch (event) {
        case TextField::Event::attachWithIme:
            if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
            return;
        case TextField::Event::insertText:
        case TextField::Event::deleteBackward:
            // Done first, so that the delegate hears of the new text when the box already has its
            // new size.
            fitRows();
            if (m_delegate) m_delegate->editBoxTextChanged(this, m_field->getString());
            return;
        case TextField::Event::returned:
            if (m_delegate) m_delegate->editBoxReturn(this);
            // Cleared only after editBoxReturn, so that the delegate can still read the text.
            // m_keepOnce spares the text for a single return.
            if (m_clearsOnReturn && !m_keepOnce) setText({});
            m_keepOnce = false;
            return;
        case TextField::Event::detachWithIme:
            if (m_delegate) m_delegate->editBoxEditingDidEnd(this);
            return;
    }
}

void EditBox::draw(Renderer& renderer, const DrawState& state) {
    m_background.draw(renderer, state);
    const Size size = getContentSize();
    // Keeps text that is longer than the field from being drawn outside the box; each pushClip
    // needs its popClip.
    renderer.pushClip({0, 0, size.width, size.height}, state.toWorld);
    drawInner(m_field, renderer, state);
    renderer.popClip();
}

void EditBox::copySpecialProperties(const Widget& source) {
    const auto& box = static_cast<const EditBox&>(source);
    m_background.copyFrom(box.m_background);
    m_field = box.m_field->clone().as<TextField>();
    // The constructor's listeners were set on the field just replaced, so the clone needs its own,
    // tied to this box.
    listenToField();
    m_delegate = box.m_delegate;
    m_mode = box.m_mode;
    m_maxRows = box.m_maxRows;
    m_rows = box.m_rows;
    m_oneRowHeight = box.m_oneRowHeight;
    m_clearsOnReturn = box.m_clearsOnReturn;
}

}  // namespace engine
