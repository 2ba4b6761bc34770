/*
 * Passes released keys to the listeners and typed text to the one receiver in focus. Both live in
 * a State held by shared pointer: subscriptions refer to it weakly, so they may outlive the
 * Keyboard. The focus is a pair, a weak handle to the owner node and a plain receiver pointer, and
 * the receiver counts only while the owner lives.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

struct KeyEntry {
    std::uint64_t id = 0;
    std::function<void(Key)> listener;
    // Set when the listener ends, so a dispatch that holds a copy of the list skips it.
    bool removed = false;
};

}  // namespace

struct Keyboard::State {
    std::vector<std::shared_ptr<KeyEntry>> listeners;
    std::uint64_t nextId = 1;
    WeakRef<Node> focusOwner;
    // Its life is not tracked here: it must last as long as the owner, or until the focus moves
    // on.
    TextReceiver* receiver = nullptr;

    // The receiver, or null when its owner is gone.
    TextReceiver* liveReceiver() const { return focusOwner.get() != nullptr ? receiver : nullptr; }
};

Keyboard::Keyboard() : m_state(std::make_shared<State>()) {}

Keyboard::~Keyboard() = default;

Subscription Keyboard::listenKeyReleased(std::function<void(Key)> listener) {
    if (!listener) return {};
    auto entry = std::make_shared<KeyEntry>();
    entry->id = m_state->nextId++;
    entry->listener = std::move(listener);
    const std::uint64_t id = entry->id;
    m_state->listeners.push_back(std::move(entry));
    return Subscription([weak = std::weak_ptr<State>(m_state), id] {
        const auto state = weak.lock();
        if (!state) return;
        for (const auto& entry : state->listeners) {
            if (entry->id == id) entry->removed = true;
        }
        std::erase_if(state->listeners, [](const auto& entry) { return entry->removed; });
    });
}

void Keyboard::keyReleased(Key key) {
    const auto listeners = m_state->listeners;
    // If a listener destroys the Keyboard, subscriptions cancelled after that still find the state
    // and flag their entries.
    const std::shared_ptr<State> keep = m_state;
    for (const auto& entry : listeners) {
        if (entry->removed) continue;
        const CallbackScope scope;
        entry->listener(key);
    }
}

void Keyboard::setFocus(Node* owner, TextReceiver* receiver) {
    if (owner == nullptr || receiver == nullptr) return clearFocus();
    TextReceiver* previous = m_state->liveReceiver();
    if (previous == receiver && m_state->focusOwner.get() == owner) return;
    const bool wasTaking = previous != nullptr;
    // The new pair is stored before the old receiver hears of its loss, so a callback that asks
    // sees the new owner.
    m_state->focusOwner = owner;
    m_state->receiver = receiver;
    if (previous != nullptr) {
        const CallbackScope scope;
        previous->onFocusLost();
    }
    if (!wasTaking && onTextInputChanged) onTextInputChanged(true);
}

void Keyboard::clearFocus(const Node* owner) {
    Node* current = m_state->focusOwner.get();
    if (owner != nullptr && current != owner) return;
    TextReceiver* previous = m_state->liveReceiver();
    // Reads the stored pointer, not liveReceiver(), so that text input stops even when the owner
    // has died.
    const bool wasTaking = m_state->receiver != nullptr;
    m_state->focusOwner = nullptr;
    m_state->receiver = nullptr;
    if (previous != nullptr) {
        const Ref<Node> keep = current;
        const CallbackScope scope;
        previous->onFocusLost();
    }
    if (wasTaking && onTextInputChanged) onTextInputChanged(false);
}

Node* Keyboard::getFocusOwner() const {
    return m_state->focusOwner.get();
}

void Keyboard::insertText(std::string_view utf8) {
    TextReceiver* receiver = m_state->liveReceiver();
    if (receiver == nullptr || utf8.empty()) return;
    // Holds the owner through the call, as the text may make the receiver remove its own node.
    const Ref<Node> keep = m_state->focusOwner.get();
    const CallbackScope scope;
    receiver->insertText(utf8);
}

void Keyboard::editKey(EditKey key) {
    TextReceiver* receiver = m_state->liveReceiver();
    if (receiver == nullptr) return;
    const Ref<Node> keep = m_state->focusOwner.get();
    const CallbackScope scope;
    receiver->editKey(key);
}

}  // namespace engine
