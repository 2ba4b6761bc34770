// What an edit box tells its owner: editing began, the text changed, typing met the maximum length, the return
// key, editing ended, and the box grew or shrank as its text wrapped onto more or fewer rows.
#pragma once

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    // Typing met the box's maximum length: what did not fit was left out (the text holds what fitted).
    virtual void editBoxTextCutToMaxLength(EditBox* box) { (void)box; }
    // After this the box clears its text (when it is set to) and editing ends.
    virtual void editBoxReturn(EditBox* box) = 0;
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    // The box's height changed by `dy` points (negative: it shrank).
    virtual void editBoxEditingChangeSize(EditBox* box, float dy) {
        (void)box;
        (void)dy;
    }

protected:
    ~EditBoxDelegate() = default;
};

}  // namespace engine
