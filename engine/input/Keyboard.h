// The keys that the game hears: the back key (Escape on the desktop), and typed text for the focused receiver.
// The director feeds it from the window's events; tests feed it directly.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Subscription.h"
#include "engine/input/TextReceiver.h"

namespace engine {

class Node;

enum class Key { back };

class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Heard in the order of listening; a listener may end itself or others while hearing.
    Subscription listenKeyReleased(std::function<void(Key)> listener);
    void keyReleased(Key key);

    // One receiver at a time has the focus; it loses it when its owner dies. While one has it, the window
    // takes text input (on a phone, the on-screen keyboard shows).
    void setFocus(Node* owner, TextReceiver* receiver);
    // Clears the focus when `owner` has it (any owner when null).
    void clearFocus(const Node* owner = nullptr);
    Node* getFocusOwner() const;
    void insertText(std::string_view utf8);
    void editKey(EditKey key);
    // Told when text input starts (true) or stops; the director turns the window's text input on or off.
    std::function<void(bool)> onTextInputChanged;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace engine
