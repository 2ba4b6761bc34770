/*
 * Keeps a tree of nodes sorted by z, works out their transforms, and passes entering, leaving,
 * clean-up and drawing down the tree. A parent holds its children by Ref, while a child points
 * back with a plain pointer that is cleared when the two part. Geometry setters mark the cached
 * local transform dirty and the next read recomputes it; world transforms are multiplied up the
 * parents on each call. Actions and timed callbacks live in the current Scheduler, keyed by the
 * node. Hooks may change the tree, so the code that calls them walks copies or looks children up
 * again.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/DrawProbe.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Treats 255 as one and rounds down: 255 leaves the other value as it is, and 128 with 128 gives
// 16384 / 255 = 64.
std::uint8_t multiply(std::uint8_t one, std::uint8_t other) {
    return static_cast<std::uint8_t>(one * other / 255);
}

// Alpha stays 255 because opacity travels separately in DrawState.
Color tint(Color own, Color parent) {
    return {multiply(own.r, parent.r), multiply(own.g, parent.g), multiply(own.b, parent.b), 255};
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // The scheduler matches by address here: this node already reads as dead to weak handles.
    Scheduler& scheduler = Scheduler::current();
    scheduler.removeAllActions(this);
    scheduler.unscheduleAll(this);
    scheduler.resumeTarget(this);
    // Children held elsewhere outlive this node; they must not point back at it.
    for (const auto& child : m_children) child->m_parent = nullptr;
}

// ---- The tree ----

void Node::addChild(Node* child, int z) {
    if (child == nullptr) return;
    if (child->m_parent != nullptr) {
        logWarning("a node named \"", child->m_name, "\" was added to a second parent; it stays where it is");
        return;
    }
    if (child == this) return;
    insertChild(child, z);
    child->m_parent = this;
    // Needs the m_parent set just above: a fraction has no meaning until there is a parent size to
    // take it of.
    if (child->m_usesNormalizedPosition) child->placeNormalized();
    // Comes last, so that onEnter finds the child linked and placed. Under a parent that is not
    // running, the child waits for the parent's own setRunning.
    if (m_running) child->setRunning(true);
}

void Node::addChild(Node* child, int z, int tag) {
    if (child == nullptr) return;
    // Set before the add, so that an onEnter run by it already sees the tag.
    child->setTag(tag);
    addChild(child, z);
}

void Node::addChild(Node* child, int z, std::string_view name) {
    if (child == nullptr) return;
    child->setName(std::string(name));
    addChild(child, z);
}

// Keeps m_children sorted by z, which visit depends on. With children at z 0, 0 and 1, a new one
// at 0 goes to index 2.
void Node::insertChild(Node* child, int z) {
    child->m_z = z;
    child->m_arrival = m_nextArrival++;
    // After every child of the same z: equal z keeps the order of adding.
    const auto place = std::ranges::upper_bound(m_children, z, {}, [](const Ref<Node>& node) { return node->m_z; });
    m_children.insert(place, child);
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent != nullptr) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->m_parent != this) return;
    const auto found = std::ranges::find(m_children, child, &Ref<Node>::get);
    if (found == m_children.end()) return;
    detachChild(static_cast<std::size_t>(found - m_children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // This Ref keeps the child alive through its hooks and past the erase, which may drop the last
    // other one.
    const Ref<Node> child = m_children[index];
    // The exit hooks are game code: they may change this node's children, so the child is looked up again after.
    if (child->m_running) child->setRunning(false);
    // Without clean-up the child's actions and callbacks stay with the scheduler, for a child that
    // is to be added again.
    if (cleanup) child->cleanup();
    // A hook may have removed the child already, or moved it to another parent, whose link must
    // then stay untouched.
    if (child->m_parent != this) return;
    const auto found = std::ranges::find(m_children, child.get(), &Ref<Node>::get);
    child->m_parent = nullptr;
    if (found != m_children.end()) m_children.erase(found);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // The first match in z order goes; when there is none, removeChild ignores the null.
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

// Takes the last child each time and reads the size afresh, because exit hooks may add or remove
// children on the way.
void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

// Moves a child without running its exit or enter hooks. It lands after the others of its z, even
// when z is the one it had.
void Node::reorderChild(Node* child, int z) {
    if (child == nullptr || child->m_parent != this) return;
    const auto found = std::ranges::find(m_children, child, &Ref<Node>::get);
    if (found == m_children.end()) return;
    // The erase drops the vector's Ref, which may be the last; this one bridges the gap until the
    // child is inserted again.
    const Ref<Node> keep = child;
    m_children.erase(found);
    insertChild(child, z);
}

void Node::setLocalZOrder(int z) {
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, z);
    } else {
        // There is no order to mend yet, and a later addChild replaces this value with its own z.
        m_z = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    const auto found = std::ranges::find(m_children, tag, [](const Ref<Node>& node) { return node->m_tag; });
    return found == m_children.end() ? nullptr : found->get();
}

Node* Node::getChildByName(std::string_view name) const {
    const auto found = std::ranges::find(m_children, name, [](const Ref<Node>& node) { return node->m_name; });
    return found == m_children.end() ? nullptr : found->get();
}

// Depth first: a match deep inside the first child wins over the second child itself. This node's
// own name is not tested.
Node* Node::findDescendant(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) return child;
        if (Node* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

Node* Node::getRoot() {
    Node* node = this;
    while (node->m_parent != nullptr) node = node->m_parent;
    return node;
}

// ---- Geometry ----

void Node::setPosition(Vec2 position) {
    // Otherwise the next resize of the parent would overwrite the position given here.
    m_usesNormalizedPosition = false;
    m_position = position;
    m_transformDirty = true;
}

void Node::setNormalizedPosition(Vec2 fraction) {
    m_usesNormalizedPosition = true;
    m_normalizedPosition = fraction;
    placeNormalized();
}

// A fraction of (0.5, 0.5) in a 640 x 960 parent gives (320, 480). It writes m_position directly,
// since setPosition would end the normalized mode.
void Node::placeNormalized() {
    if (m_parent == nullptr) return;
    const Size parent = m_parent->m_size;
    m_position = {m_normalizedPosition.x * parent.width, m_normalizedPosition.y * parent.height};
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    m_transformDirty = true;
}

void Node::setContentSize(Size size) {
    // An unchanged size stops here, so children hear only of real changes.
    if (size == m_size) return;
    m_size = size;
    m_transformDirty = true;
    const auto children = m_children;
    for (const auto& child : children) child->onParentResized();
}

void Node::onParentResized() {
    if (m_usesNormalizedPosition) placeNormalized();
}

void Node::setScale(float x, float y) {
    m_scaleX = x;
    m_scaleY = y;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setRotation3D(Vec3 degrees) {
    // Only the y angle is used; x and z have no effect.
    m_turn = degrees.y;
    m_transformDirty = true;
}

// Looks at the visible flags alone: a node with zero opacity, or outside a running scene, can
// still count as shown.
bool Node::isShownInTree() const {
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (!node->m_visible) return false;
    }
    return true;
}

void Node::setColor(Color color) {
    m_color = color;
}

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
}

// ---- Spaces ----

Transform Node::getNodeToParentTransform() const {
    // Whatever computeNodeToParentTransform reads must set this flag when it changes, or the old
    // transform stays in use.
    if (m_transformDirty) {
        m_transform = computeNodeToParentTransform();
        m_transformDirty = false;
    }
    return m_transform;
}

Transform Node::computeNodeToParentTransform() const {
    const float radians = toRadians(m_rotation);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // The turn about the vertical axis, seen head on, shrinks the width by its cosine.
    const float scaleX = m_scaleX * std::cos(toRadians(m_turn));
    // The turn leaves the height alone: 60 degrees halves the width, and 180 mirrors it.
    const float scaleY = m_scaleY;
    // Clockwise with y upwards: (1, 0) turns towards (cos, -sin).
    Transform transform{cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, 0, 0};
    const Vec2 anchor(m_anchor.x * m_size.width, m_anchor.y * m_size.height);
    // The anchor sits on the position; with the anchor ignored the bottom-left corner does (unturned, unscaled).
    const Vec2 placed = m_ignoreAnchor ? m_position + anchor : m_position;
    // The translation is what brings the scaled and rotated anchor to its place. For a 100 x 50
    // node at (200, 100) with a centred anchor and scale 2, the anchor (50, 25) moves to (100,
    // 50), so tx is 100 and ty is 50. With the anchor ignored, placed is (250, 125), which gives
    // 150 and 75.
    const Vec2 moved = transform.apply(anchor);
    transform.tx = placed.x - moved.x;
    transform.ty = placed.y - moved.y;
    return transform;
}

Transform Node::getNodeToWorldTransform() const {
    Transform transform = getNodeToParentTransform();
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent) {
        // The parent goes on the left, so a point passes through the child's transform first.
        transform = node->getNodeToParentTransform() * transform;
    }
    return transform;
}

Rect Node::getBoundingBox() const {
    // The upright box around the node's own rectangle after scaling and rotation; children that
    // reach outside it are not counted.
    return getNodeToParentTransform().bounds({{0, 0}, m_size});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().bounds({{0, 0}, m_size});
}

// ---- Life in a running scene ----

void Node::onEnter() {}

void Node::onExit() {}

void Node::setRunning(bool running) {
    if (running == m_running) return;
    // A hook may drop the last outside Ref to this node, and the members are still needed after
    // it.
    const Ref<Node> keep = this;
    const CallbackScope scope;
    if (running) {
        // Children first, so that the node's own hook finds them entered.
        m_running = true;
        // With m_running already set, a child that a hook adds meanwhile is entered by addChild,
        // so the copy can do without it.
        const auto children = m_children;
        for (const auto& child : children) {
            // An earlier child's hook may have removed this child, or taken the node itself out of
            // the scene.
            if (child->m_parent == this && m_running) child->setRunning(true);
        }
        if (m_running) onEnter();
    } else {
        // The node's own hook first, while its children are still in the scene.
        onExit();
        // Copied after onExit, so that the children this hook added or removed are accounted for.
        const auto children = m_children;
        for (const auto& child : children) {
            if (child->m_parent == this) child->setRunning(false);
        }
        // Cleared last, so that the children's exit hooks still find their parent running.
        m_running = false;
    }
}

// Clears actions and callbacks through the whole subtree, but leaves the tree links and the
// running state alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = m_children;
    for (const auto& child : children) child->cleanup();
}

// ---- Actions ----

Action* Node::runAction(Ref<Action> action) {
    // Taken before the Ref is moved away. The caller gets a plain pointer that does not keep the
    // action alive.
    Action* running = action;
    Scheduler::current().addAction(this, std::move(action));
    return running;
}

void Node::stopAction(Action* action) {
    // An action that has stopped, or that belongs to another node, fails the target test and is
    // left alone.
    if (action != nullptr && action->getTarget() == this) Scheduler::current().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Scheduler::current().removeActionByTag(this, tag);
}

void Node::stopAllActions() {
    Scheduler::current().removeAllActions(this);
}

Action* Node::getActionByTag(int tag) const {
    return Scheduler::current().getActionByTag(this, tag);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Scheduler::current().runningActionCount(this);
}

// ---- Scheduling ----

void Node::scheduleUpdate(int priority) {
    // The callback holds a plain `this`; the destructor's unscheduleAll is what keeps it from
    // outliving the node.
    Scheduler::current().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    Scheduler::current().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, std::string key, unsigned repeat,
                    float delay) {
    Scheduler::current().schedule(this, std::move(key), std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, std::string key) {
    // Uses the same keys as schedule, so unschedule and isScheduled work for it too.
    Scheduler::current().schedule(this, std::move(key), std::move(callback), 0, 0, delay);
}

void Node::unschedule(std::string_view key) {
    Scheduler::current().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::current().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
    return Scheduler::current().isScheduled(this, key);
}

// Pauses this node alone; its children are not touched.
void Node::pause() {
    m_paused = true;
    Scheduler::current().pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    Scheduler::current().resumeTarget(this);
}

// ---- Drawing ----

DrawState Node::ownState(const DrawState& parent) const {
    DrawState state;
    state.toWorld = parent.toWorld * getNodeToParentTransform();
    state.opacity = multiply(m_opacity, parent.opacity);
    state.color = tint(m_color, parent.color);
    return state;
}

// With a cascade switched off, children start from DrawState's defaults, so they also lose what
// ancestors further up passed down.
DrawState Node::childState(const DrawState& parent) const {
    const DrawState own = ownState(parent);
    DrawState state;
    state.toWorld = own.toWorld;
    if (m_cascadeOpacity) state.opacity = own.opacity;
    if (m_cascadeColor) state.color = own.color;
    return state;
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!m_visible) return;
    const DrawState own = ownState(parent);
    // As childState gives it, from the one transform already worked out.
    DrawState children;
    children.toWorld = own.toWorld;
    if (m_cascadeOpacity) children.opacity = own.opacity;
    if (m_cascadeColor) children.color = own.color;
    // By index: a draw may not change the tree, but a bad one must not walk off the end.
    DrawProbe* const probe = DrawProbe::current();
    if (probe) probe->enter(*this, own, renderer);
    std::size_t index = 0;
    for (; index < m_children.size() && m_children[index]->m_z < 0; ++index) {
        m_children[index]->visit(renderer, children);
    }
    // The first loop stopped at the first child with z of 0 or more, and the next carries on from
    // there. With children at -2, -1, 0 and 3, two are drawn behind this node and two in front.
    draw(renderer, own);
    for (; index < m_children.size(); ++index) m_children[index]->visit(renderer, children);
    if (probe) probe->leave(*this, renderer);
}

void Node::draw(Renderer&, const DrawState&) {}

}  // namespace engine
