// An interval action that hands its progress (0 to 1) to a function on every step, for animations that the
// engine's own actions do not cover: counting numbers up, custom moves.
#pragma once

#include <functional>

#include "engine/scene/actions/ActionInterval.h"

class CallFuncWithDurationAct : public engine::ActionInterval {
public:
    using ProgressFunction = std::function<void(float progress)>;
    using NodeFunction = std::function<void(engine::Node* target, float progress)>;

    static engine::Ref<CallFuncWithDurationAct> create(float duration, ProgressFunction progress);
    static engine::Ref<CallFuncWithDurationAct> create(float duration, NodeFunction node);

    // Keeps both functions; the progress function is the one called when both are set.
    virtual bool initWithDuration(float duration, ProgressFunction progress, NodeFunction node);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    // The same function over the same time: the progress still runs from 0 to 1.
    engine::Ref<engine::ActionInterval> reverse() const override;
    engine::Ref<engine::ActionInterval> clone() const override;

protected:
    template <typename>
    friend class engine::Ref;
    explicit CallFuncWithDurationAct(float duration) : ActionInterval(duration) {}

private:
    ProgressFunction m_progress;
    NodeFunction m_node;
};
