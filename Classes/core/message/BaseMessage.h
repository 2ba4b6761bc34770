// What travels over the event bus: a small value whose kind tells a listener how to read it. A sender builds one
// as a local, dispatches it, and it ends when the dispatch returns; a listener that keeps anything of it (a
// parameter chain) takes its own reference.
#pragma once

namespace engine {
struct CustomEvent;
}

class BaseMessage {
public:
    enum Kind : int {
        K_scene_transfer = 0,
        K_layer_push = 1,
        K_layer_pop = 2,
        K_network_loading = 3,
        K_proto_send = 4,
        K_big_map_action = 5,
        K_show_build = 6,
        K_layer_message = 7,
    };

    virtual ~BaseMessage() = default;

    Kind kind() const { return m_kind; }

    // This message as the kind T, or null when it is another kind: listeners ignore kinds they do not know.
    template <typename T>
    T* as() {
        return m_kind == T::kKind ? static_cast<T*>(this) : nullptr;
    }
    template <typename T>
    const T* as() const {
        return m_kind == T::kKind ? static_cast<const T*>(this) : nullptr;
    }

    // The message that an event of the bus carries, or null for an event that carries none.
    static BaseMessage* of(const engine::CustomEvent& event);

protected:
    explicit BaseMessage(Kind kind) : m_kind(kind) {}
    BaseMessage(const BaseMessage&) = default;
    BaseMessage& operator=(const BaseMessage&) = default;

private:
    Kind m_kind;
};
