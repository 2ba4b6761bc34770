// A watcher of what a frame draws, for checks that look at a screen as a player sees it. It is told of every node
// as that node's visit begins (before its children and its own drawing) and as it ends, with the state the node is
// drawn in and the renderer, whose clip it may read and which it may mute for the node. The parts a widget draws itself
// (a text's label, a button's title) are visited inside their owner's visit, so they come inside it here too. Hidden
// nodes are not visited and so never reported. None by default: one probe at a time, set around the frames to watch.
#pragma once

namespace engine {

class Node;
class Renderer;
struct DrawState;

class DrawProbe {
public:
    virtual ~DrawProbe() = default;
    virtual void enter(const Node& node, const DrawState& state, Renderer& renderer) = 0;
    virtual void leave(const Node& node, Renderer& renderer) = 0;

    static DrawProbe* current() { return s_current; }

    // Watches every visit while it lives.
    class Scope {
    public:
        explicit Scope(DrawProbe& probe) : m_previous(s_current) { s_current = &probe; }
        ~Scope() { s_current = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DrawProbe* m_previous;
    };

private:
    static inline DrawProbe* s_current = nullptr;
};

}  // namespace engine
