// The root of what is shown: a node that fills the design size and sits on the director's stack.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create() { return make<Scene>(); }

protected:
    // make<T>() constructs through Ref.
    template <typename>
    friend class Ref;
    Scene();
};

}  // namespace engine
