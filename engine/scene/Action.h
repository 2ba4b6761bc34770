// The base of everything a node can run over time. The scheduler starts an action when it is added, steps it every
// frame until it is done, then stops it and lets it go.
#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    ~Action() override;

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    Node* getTarget() const { return m_target; }

    // Called once, as the action is added to the scheduler for `target`.
    virtual void startWithTarget(Node* target);
    // Advances by `dt` seconds; the scheduler keeps the action and its target alive meanwhile.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is done or removed. A stopped action makes none of its pending calls.
    virtual void stop();

protected:
    Action();

    Node* m_target = nullptr;
    int m_tag = -1;
};

}  // namespace engine
