// The scene graph's element: a transform, children in draw order, actions and scheduled callbacks.
// Coordinates have their origin bottom left with y upwards; rotation is clockwise in degrees.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Action;
class Renderer;

// What a node passes down while drawing: its world transform and the opacity and colour it cascades.
struct DrawState {
    Transform toWorld;
    std::uint8_t opacity = 255;
    Color color = colors::kWhite;
};

class Node : public Object {
public:
    static Ref<Node> create() { return make<Node>(); }
    ~Node() override;

    // ---- The tree ----
    // Children are kept sorted by z; equal z keeps the order of adding. Negative z draws behind the parent.
    virtual void addChild(Node* child, int z = 0);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, std::string_view name);
    // `cleanup` stops the removed nodes' actions and scheduled callbacks; without it a node can move to another
    // parent, even in another scene, and go on running.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int z);

    Node* getParent() const { return m_parent; }
    const std::vector<Ref<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    // Depth-first through every descendant, the first match in draw order.
    Node* findDescendant(std::string_view name) const;
    template <typename T>
    T* findDescendantAs(std::string_view name) const {
        return dynamic_cast<T*>(findDescendant(name));
    }
    // The root of the tree this node hangs in (the scene while it is shown).
    Node* getRoot();

    int getLocalZOrder() const { return m_z; }
    void setLocalZOrder(int z);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    Object* getUserObject() const { return m_userObject; }
    void setUserObject(Object* object) { m_userObject = object; }

    // ---- Geometry ----
    virtual void setPosition(Vec2 position);
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    Vec2 getPosition() const { return m_position; }
    // Position as a fraction of the parent's size; it follows the parent when that is resized.
    void setNormalizedPosition(Vec2 fraction);
    bool hasNormalizedPosition() const { return m_usesNormalizedPosition; }
    Vec2 getNormalizedPosition() const { return m_normalizedPosition; }

    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchor; }
    // When ignored, the position places the bottom-left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_size; }

    // The setters are virtual so that a node can react to its own scaling.
    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, m_scaleY); }
    void setScaleY(float y) { setScale(m_scaleX, y); }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // A turn about the vertical axis (the y angle; x and z are not supported and stay 0), seen without perspective:
    // the node narrows to cos y about its anchor, 90 degrees shows it edge on, 180 mirrored. Touches are mapped
    // through the same transform, so a turned list still scrolls and takes taps.
    void setRotation3D(Vec3 degrees);
    Vec3 getRotation3D() const { return {0, m_turn, 0}; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Visible itself and through every ancestor.
    bool isShownInTree() const;

    virtual void setColor(Color color);
    Color getColor() const { return m_color; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_opacity; }
    // With cascading, the children are drawn multiplied by this node's opacity or colour. Off by default.
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // ---- Spaces ----
    // Kept from one call to the next until the position, anchor, size, scale or rotation changes.
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space, and in world space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // ---- Life in a running scene ----
    // onEnter when the node (or an ancestor) joins a shown scene, onExit when it leaves it or is covered.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and scheduled callbacks here and below.
    virtual void cleanup();

    // ---- Actions ----
    // Actions and scheduled callbacks run whether or not the node hangs in a running scene; pause() holds them.
    Action* runAction(Ref<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- Scheduling ----
    // update(dt) every frame, lower priorities first. dt is never 0.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A keyed callback every `interval` seconds (0: every frame), `repeat` more times after the first
    // (kRepeatForever: without end), first after `delay`. Scheduling a key again replaces it; the remainder of an
    // interval carries over to the next call.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> callback, float interval, std::string key,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, std::string key);
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    bool isScheduled(std::string_view key) const;
    // Pauses this node's actions and callbacks (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // ---- Drawing ----
    // Draws this node and its children; override draw() for the node's own content.
    virtual void visit(Renderer& renderer, const DrawState& parent);
    virtual void draw(Renderer& renderer, const DrawState& state);
    // Laid out again when the parent's size changes: normalized positions and sizes follow.
    virtual void onParentResized();

protected:
    // make<T>() constructs through Ref.
    template <typename>
    friend class Ref;
    Node();
    // What this node draws with, given what its parent handed down.
    DrawState ownState(const DrawState& parent) const;
    // What this node hands to its children while drawing.
    DrawState childState(const DrawState& parent) const;

private:
    // The director enters and leaves its scenes.
    friend class Director;

    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void setRunning(bool running);
    void placeNormalized();
    Transform computeNodeToParentTransform() const;

    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    unsigned m_arrival = 0;
    unsigned m_nextArrival = 0;

    int m_z = 0;
    int m_tag = -1;
    std::string m_name;
    Ref<Object> m_userObject;

    Vec2 m_position;
    Vec2 m_normalizedPosition;
    bool m_usesNormalizedPosition = false;
    Vec2 m_anchor;
    bool m_ignoreAnchor = false;
    Size m_size;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_turn = 0;
    // The node-to-parent transform of the values above, while m_transformDirty is false.
    mutable Transform m_transform;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    Color m_color = colors::kWhite;
    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_paused = false;
};

}  // namespace engine
