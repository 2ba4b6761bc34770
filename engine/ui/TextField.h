// A one-box text input: a placeholder while empty, optional masking with a password character, a maximum length
// in characters, and typed UTF-8 text and editing keys from the keyboard while it has the focus (a tap gives it).
// Its text wraps within the field's size, or keeps to one line that scrolls sideways within it. setString from
// code fires no event.
#pragma once

#include <functional>
#include <string>

#include "engine/input/TextReceiver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField : public Widget, public TextReceiver {
public:
    // `returned` comes when the enter key is pressed, before the field lets the keyboard go.
    enum class Event { attachWithIme, detachWithIme, insertText, deleteBackward, returned };
    using Callback = std::function<void(TextField* sender, Event event)>;

    static Ref<TextField> create() { return make<TextField>(); }
    static Ref<TextField> create(const std::string& placeholder, const std::string& font, float size);
    ~TextField() override;

    // Cut to the maximum length; the cursor goes to the end.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    std::size_t getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceHolderColor(Color color);
    void setTextColor(Color color);
    // The typed text's colour (the placeholder has its own).
    Color getTextColor() const { return m_textColor; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return m_display->getFontSize(); }
    void setTextHorizontalAlignment(Text::HAlign align);
    void setTextVerticalAlignment(Text::VAlign align);
    Text::HAlign getTextHorizontalAlignment() const { return m_display->getTextHorizontalAlignment(); }
    Text::VAlign getTextVerticalAlignment() const { return m_display->getTextVerticalAlignment(); }

    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_password; }
    // The character shown for each one typed; "*" unless set.
    void setPasswordStyleText(const std::string& character);
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
    void setMaxLength(std::size_t characters);
    std::size_t getMaxLength() const { return m_maxLength; }
    // Takes ASCII digits only, dropping anything else that is typed.
    void setDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    bool isDigitsOnly() const { return m_digitsOnly; }
    // Heard when typing met the maximum length and some or all of what was typed was left out.
    void setLengthLimitListener(std::function<void(TextField* sender)> listener) {
        m_lengthListener = std::move(listener);
    }

    // One line that never wraps, for a field of a fixed size: a text wider than the field slides sideways within
    // it, so that where typing goes stays in view, and nothing of it is drawn outside the field.
    void setOneLine(bool oneLine);
    bool isOneLine() const { return m_oneLine; }
    // How far a one-line text has slid to the left, in points; 0 while it fits.
    float getTextScroll() const { return m_scroll; }

    // Takes or lets go of the keyboard's focus.
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return m_attached; }
    // Where typing goes, in characters from the start.
    std::size_t getCursorPosition() const { return m_cursor; }

    // Replaces the listener before.
    void addEventListener(Callback callback) { m_callback = std::move(callback); }

    // ---- From the keyboard ----
    void insertText(std::string_view utf8) override;
    void editKey(EditKey key) override;
    void onFocusLost() override;

    // The laid-out text, what the field draws.
    Text* getDisplay() const { return m_display; }
    void setSizeFollowsContent(bool follows) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    TextField();

    Ref<Widget> createCloneInstance() const override { return TextField::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    void onTapped() override;

private:
    void refresh();
    // Puts a one-line text where the alignment and the cursor want it.
    void placeOneLine();
    bool scrolls() const { return m_oneLine && !isSizeFollowingContent(); }
    void fire(Event event);
    std::size_t room() const;

    Ref<Text> m_display;
    std::string m_text;
    std::string m_placeholder;
    Color m_textColor = colors::kWhite;
    Color m_placeholderColor = colors::kGrey;
    bool m_password = false;
    std::string m_passwordCharacter = "*";
    bool m_maxLengthEnabled = false;
    std::size_t m_maxLength = 0;
    bool m_digitsOnly = false;
    bool m_attached = false;
    std::size_t m_cursor = 0;
    bool m_oneLine = false;
    float m_scroll = 0;
    Callback m_callback;
    std::function<void(TextField*)> m_lengthListener;
};

}  // namespace engine
