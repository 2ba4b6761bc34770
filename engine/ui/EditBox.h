// A text input with a background picture and an owner that hears its editing through a delegate. It can take
// digits only, cap its length in characters (telling the delegate when typing met the cap), clear itself on
// return, and grow by whole rows, up to a maximum, as its text wraps (its lower edge stays where it is), or keep to
// one line that slides sideways within the box to keep where typing goes in view.
#pragma once

#include <string>

#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/ImageSlot.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {

class EditBox : public Widget {
public:
    enum class InputMode { any, digits };

    // `background` is cut in nine to the size; empty for none.
    static Ref<EditBox> create(Size size, const std::string& background = {}, ImageSource source = ImageSource::file);

    void setText(const std::string& text);
    const std::string& getText() const { return m_field->getString(); }
    void setPlaceHolder(const std::string& placeholder) { m_field->setPlaceHolder(placeholder); }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setFontColor(Color color) { m_field->setTextColor(color); }
    void setPlaceholderFontColor(Color color) { m_field->setPlaceHolderColor(color); }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return m_mode; }
    void setPasswordEnabled(bool enabled) { m_field->setPasswordEnabled(enabled); }
    // 0: no limit.
    void setMaxLength(std::size_t characters);
    // 1 (the default): the box keeps its size, and its text wraps within it unless it keeps to one line.
    void setMaxRows(int rows);
    int getMaxRows() const { return m_maxRows; }
    // One line that never wraps, in a box that keeps its height: a longer text slides sideways within the box.
    // Sets the box to one row; more rows than one end it.
    void setOneLine(bool oneLine);
    bool isOneLine() const { return m_field->isOneLine(); }
    int getRows() const { return m_rows; }
    void setClearsTextOnReturn(bool clears) { m_clearsOnReturn = clears; }
    // The next return leaves the text as it is, even when the box clears on return.
    void keepTextOnce() { m_keepOnce = true; }

    // Held by pointer: the delegate must outlive the box or be replaced by null first.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // What the return key does, for a button beside the box: the delegate's return, the clearing, and the end of
    // the editing (told to the delegate even when the keyboard was already gone).
    void submit();

    void openKeyboard() { m_field->attachWithIME(); }
    void closeKeyboard() { m_field->detachWithIME(); }
    bool isEditing() const { return m_field->isAttached(); }
    TextField* getTextField() const { return m_field; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    EditBox();

    Ref<Widget> createCloneInstance() const override { return make<EditBox>(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    void onTapped() override;

private:
    void listenToField();
    void onFieldEvent(TextField::Event event);
    void placeField();
    // Fits the rows to the text, telling the delegate of a change in height.
    void fitRows();
    float padding() const;

    ImageSlot m_background;
    Ref<TextField> m_field;
    EditBoxDelegate* m_delegate = nullptr;
    InputMode m_mode = InputMode::any;
    int m_maxRows = 1;
    int m_rows = 1;
    float m_oneRowHeight = 0;
    bool m_clearsOnReturn = false;
    bool m_keepOnce = false;
    bool m_fitting = false;
};

}  // namespace engine
