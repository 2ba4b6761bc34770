// What a text field implements to take typed text while it has the keyboard's focus.
#pragma once

#include <string_view>

namespace engine {

enum class EditKey { backspace, deleteForward, left, right, home, end, enter };

class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    // Whole characters as UTF-8, as the system composed them.
    virtual void insertText(std::string_view utf8) = 0;
    virtual void editKey(EditKey key) = 0;
    // The focus went to another receiver, or was cleared.
    virtual void onFocusLost() {}
};

}  // namespace engine
