// Which node class each layout element builds, and how the element's own attributes are set on it. The common
// attributes (name, tag, position, size, anchor, scale, rotation, visibility, colour, opacity, z, touch) are set
// by the loader for every element; these set the rest.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {

class Node;

// Makes the element's node and sets its own attributes on it; `attributes` has the style folded in. It runs
// before the node joins its parent. Null only where a missing resource leaves nothing to show.
using LayoutElementBuilder = std::function<Ref<Node>(const layout::Attributes& attributes)>;

class LayoutElements {
public:
    // Null for an element that no class builds.
    static const LayoutElementBuilder* find(std::string_view element);
    // Adds or replaces the builder of an element.
    static void add(std::string element, LayoutElementBuilder builder);
};

}  // namespace engine
