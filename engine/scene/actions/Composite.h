// Actions made of actions: in turn, together, repeated, backwards in time, and on another node.
// Parts start lazily, when their time comes, and all stop when the whole stops; a part that stops the whole (a
// call that stops its node's actions) ends the pass there, so no later part acts.
#pragma once

#include <vector>

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// One after the other. A part of length 0 (a call, say) acts when the time reaches it, in order with the rest.
// Null parts are left out.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<Ref<ActionInterval>> steps);
    static Ref<Sequence> create(std::vector<Ref<ActionInterval>> steps) { return make<Sequence>(std::move(steps)); }

    void startWithTarget(Node* target) override;
    // Time may also go backwards (under ReverseTime or an overshooting ease): the parts passed are then taken
    // back to their start, and instant parts do not act again.
    void update(float t) override;
    void stop() override;
    Ref<ActionInterval> clone() const override;
    // The reversed parts, last first; null when a part has no reverse.
    Ref<ActionInterval> reverse() const override;

private:
    // Starts a part if needed and brings it to `t`; false when that stopped this sequence.
    bool advance(std::size_t index, float t);

    struct Part {
        Ref<ActionInterval> action;
        float start = 0;
        float end = 0;
        bool started = false;
    };
    std::vector<Part> m_parts;
    // The time in seconds that the parts were last brought to; minus infinity before the first update.
    float m_now = 0;
};

// All together; it lasts as long as its longest part.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<Ref<ActionInterval>> parts);
    static Ref<Spawn> create(std::vector<Ref<ActionInterval>> parts) { return make<Spawn>(std::move(parts)); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<ActionInterval> clone() const override;
    // Each part reversed, the shorter ones waiting first so that they end together.
    Ref<ActionInterval> reverse() const override;

private:
    struct Part {
        Ref<ActionInterval> action;
        float last = 0;
        bool updated = false;
    };
    std::vector<Part> m_parts;
};

// The action `times` times in a row, lasting `times` its duration. Each round starts it afresh (a move by goes on
// from where the last round ended); time beyond the end of a round goes to the next.
class Repeat : public ActionInterval {
public:
    Repeat(Ref<ActionInterval> inner, unsigned times);
    static Ref<Repeat> create(Ref<ActionInterval> inner, unsigned times) {
        return make<Repeat>(std::move(inner), times);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<ActionInterval> clone() const override;
    Ref<ActionInterval> reverse() const override;

private:
    Ref<ActionInterval> m_inner;
    unsigned m_times = 0;
    unsigned m_finished = 0;
    bool m_innerStarted = false;
};

// The action again and again, never done; time beyond the end of a round goes to the next. A round of length 0
// runs once a step.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Ref<ActionInterval> inner) : m_inner(std::move(inner)) {}
    static Ref<RepeatForever> create(Ref<ActionInterval> inner) { return make<RepeatForever>(std::move(inner)); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return !m_inner; }
    void stop() override;
    Ref<RepeatForever> clone() const;
    Ref<RepeatForever> reverse() const;

private:
    Ref<ActionInterval> m_inner;
    float m_elapsed = 0;
    bool m_firstStep = true;
};

// The action with time running backwards: it shows its end first and its start last. A scale-to reversed starts
// at the scale given and goes to the scale the target had. A sequence reversed so runs forwards to its end in
// the first step (its calls then act) and goes back from there.
class ReverseTime : public ActionInterval {
public:
    explicit ReverseTime(Ref<ActionInterval> inner);
    static Ref<ReverseTime> create(Ref<ActionInterval> inner) { return make<ReverseTime>(std::move(inner)); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<ActionInterval> clone() const override;
    Ref<ActionInterval> reverse() const override;

private:
    Ref<ActionInterval> m_inner;
};

// Runs the action on another node, at the pace of the node that runs this one. The other node is held weakly:
// once it is gone the action goes on doing nothing.
class TargetedAction : public ActionInterval {
public:
    TargetedAction(Node* other, Ref<ActionInterval> inner);
    static Ref<TargetedAction> create(Node* other, Ref<ActionInterval> inner) {
        return make<TargetedAction>(other, std::move(inner));
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<ActionInterval> clone() const override;
    Ref<ActionInterval> reverse() const override;

private:
    WeakRef<Node> m_other;
    Ref<ActionInterval> m_inner;
    bool m_innerStarted = false;
};

}  // namespace engine
