/*
 * Turns one progress value into progress for child actions. A composite starts its children on a
 * node, passes them a t of their own through update(), so that their step() clocks are not used,
 * and stops them with itself. A child's update may end the whole through a callback; stop() then
 * leaves m_target null, which is why the loops test m_target before they go on to the next part or
 * round. RepeatForever has no end and keeps its own clock in step(), while the others take their
 * time from the t they are given.
 */
#include "engine/scene/actions/Composite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Lies before time 0, so that a part of length 0 at the very start passes the test start > m_now
// in the first update.
constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();

std::vector<Ref<ActionInterval>> withoutNulls(std::vector<Ref<ActionInterval>> actions, const char* kind) {
    const auto nulls = std::erase_if(actions, [](const Ref<ActionInterval>& action) { return !action; });
    if (nulls > 0) logWarning(kind, ": left out ", nulls, " null part(s)");
    return actions;
}

// The part of an action of `duration` reached `time` seconds after its start.
float progress(float time, float duration) {
    return duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<Ref<ActionInterval>> steps) : ActionInterval(0) {
    float start = 0;
    for (auto& step : withoutNulls(std::move(steps), "sequence")) {
        // Read before the step is moved away below. Parts of 1 s, 0 s and 2 s get the spans 0 to
        // 1, 1 to 1 and 1 to 3, and the sequence lasts 3 s.
        const float end = start + step->getDuration();
        m_parts.push_back({std::move(step), start, end});
        start = end;
    }
    setDuration(start);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the flags are reset: each part starts in advance(), so it sees the node as the parts
    // before it left it.
    for (Part& part : m_parts) part.started = false;
    m_now = kBeforeStart;
}

bool Sequence::advance(std::size_t index, float t) {
    Part& part = m_parts[index];
    if (!part.started) {
        part.started = true;
        part.action->startWithTarget(m_target);
    }
    part.action->update(t);
    return m_target != nullptr;
}

void Sequence::update(float t) {
    if (!m_target) return;
    const float now = t * getDuration();
    if (now >= m_now) {
        // Forwards: every part that the span (m_now, now] touches, in order.
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            const Part& part = m_parts[i];
            if (part.start > now) break;
            const float length = part.end - part.start;
            // With spans of 0 to 1, 1 to 1 and 1 to 3 s, a move from 0.8 to 1.5 gives the first
            // part 1, lets the instant one act and gives the third 0.25. In the next step forwards
            // the first two are no longer touched.
            const bool touched = length > 0 ? part.end > m_now : part.start > m_now;
            if (touched && !advance(i, progress(now - part.start, length))) return;
        }
    } else {
        // Backwards: the interval parts that [now, m_now) touches, last first.
        for (std::size_t i = m_parts.size(); i-- > 0;) {
            const Part& part = m_parts[i];
            if (part.end <= now) break;
            const float length = part.end - part.start;
            // Going from 1.5 back to 0.5 with the same spans, the third part gets 0, the instant
            // one is passed over and the first gets 0.5.
            if (length > 0 && part.start < m_now && !advance(i, progress(now - part.start, length))) return;
        }
    }
    m_now = now;
}

void Sequence::stop() {
    for (Part& part : m_parts) {
        // Finished parts stay started until now, because time may still run back into them.
        if (part.started) part.action->stop();
        part.started = false;
    }
    ActionInterval::stop();
}

Ref<ActionInterval> Sequence::clone() const {
    std::vector<Ref<ActionInterval>> steps;
    for (const Part& part : m_parts) steps.push_back(part.action->clone());
    return create(std::move(steps));
}

Ref<ActionInterval> Sequence::reverse() const {
    std::vector<Ref<ActionInterval>> steps;
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
        Ref<ActionInterval> reversed = part->action->reverse();
        if (!reversed) return nullptr;
        steps.push_back(std::move(reversed));
    }
    return create(std::move(steps));
}

// ---- Spawn ----

Spawn::Spawn(std::vector<Ref<ActionInterval>> parts) : ActionInterval(0) {
    float longest = 0;
    for (auto& part : withoutNulls(std::move(parts), "spawn")) {
        longest = std::max(longest, part->getDuration());
        m_parts.push_back({std::move(part)});
    }
    setDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : m_parts) {
        part.updated = false;
        part.action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    if (!m_target) return;
    const float longest = getDuration();
    for (Part& part : m_parts) {
        // With a longest part of 4 s, a part of 1 s gets 0.5 at t = 0.125 and stays at 1 from t =
        // 0.25; a part of length 0 gets 1 at once.
        const float length = part.action->getDuration();
        // The longest parts follow t as it is, overshoot included; shorter ones rest at their end once there.
        const float local = length >= longest ? t : length > 0 ? std::min(t * longest / length, 1.0f) : 1.0f;
        // A part at rest is left alone, so it does not keep setting the node after its end. The
        // flag lets the first update through even when local equals the value left in last.
        if (part.updated && local == part.last) continue;
        part.updated = true;
        part.last = local;
        part.action->update(local);
        if (!m_target) return;
    }
}

void Spawn::stop() {
    for (Part& part : m_parts) part.action->stop();
    ActionInterval::stop();
}

Ref<ActionInterval> Spawn::clone() const {
    std::vector<Ref<ActionInterval>> parts;
    for (const Part& part : m_parts) parts.push_back(part.action->clone());
    return create(std::move(parts));
}

Ref<ActionInterval> Spawn::reverse() const {
    std::vector<Ref<ActionInterval>> parts;
    for (const Part& part : m_parts) {
        Ref<ActionInterval> reversed = part.action->reverse();
        if (!reversed) return nullptr;
        const float wait = getDuration() - reversed->getDuration();
        if (wait > 0) reversed = Sequence::create({DelayTime::create(wait), std::move(reversed)});
        parts.push_back(std::move(reversed));
    }
    return create(std::move(parts));
}

// ---- Repeat ----

Repeat::Repeat(Ref<ActionInterval> inner, unsigned times)
    : ActionInterval(inner ? inner->getDuration() * static_cast<float>(times) : 0),
      m_inner(std::move(inner)),
      m_times(m_inner ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished = 0;
    m_innerStarted = false;
}

void Repeat::update(float t) {
    // Without an inner action m_times is 0, so this also guards the uses of m_inner below.
    if (!m_target || m_times == 0) return;
    const auto startInner = [this] {
        if (m_innerStarted) return;
        m_innerStarted = true;
        m_inner->startWithTarget(m_target);
    };
    // Rounds done, with the fraction of the current one.
    const float rounds = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(m_times);
    // Each round is shown at its end and stopped before the next starts. With 3 times and t = 0.5,
    // rounds is 1.5: one round is completed here and the next is brought to 0.5 below.
    while (m_finished < m_times && static_cast<float>(m_finished + 1) <= rounds) {
        startInner();
        m_inner->update(1);
        if (!m_target) return;
        m_inner->stop();
        m_innerStarted = false;
        ++m_finished;
    }
    if (m_finished == m_times) return;
    startInner();
    // Completed rounds are not undone when t goes back: with one finished and rounds at 0.8, the
    // current round is held at its start.
    m_inner->update(std::max(rounds - static_cast<float>(m_finished), 0.0f));
}

void Repeat::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

Ref<ActionInterval> Repeat::clone() const {
    return create(m_inner ? m_inner->clone() : nullptr, m_times);
}

Ref<ActionInterval> Repeat::reverse() const {
    Ref<ActionInterval> inner = m_inner ? m_inner->reverse() : nullptr;
    return inner ? create(std::move(inner), m_times) : nullptr;
}

// ---- RepeatForever ----

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstStep = true;
    if (m_inner) m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_target || !m_inner) return;
    if (m_firstStep) {
        m_firstStep = false;
    } else {
        m_elapsed += dt;
    }
    const auto nextRound = [this] {
        m_inner->update(1);
        if (!m_target) return false;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        return true;
    };
    const float length = m_inner->getDuration();
    // Must return here: the loop below would never end if it took 0 off each time.
    if (length <= 0) {
        nextRound();
        return;
    }
    while (m_elapsed >= length) {
        if (!nextRound()) return;
        // Keeps the excess, so rounds do not drift: 2.5 s elapsed with a length of 1 s ends two
        // rounds and shows the third at 0.5.
        m_elapsed -= length;
    }
    m_inner->update(m_elapsed / length);
}

void RepeatForever::stop() {
    if (m_inner) m_inner->stop();
    Action::stop();
}

Ref<RepeatForever> RepeatForever::clone() const {
    return create(m_inner ? m_inner->clone() : nullptr);
}

Ref<RepeatForever> RepeatForever::reverse() const {
    Ref<ActionInterval> inner = m_inner ? m_inner->reverse() : nullptr;
    return inner ? create(std::move(inner)) : nullptr;
}

// ---- ReverseTime ----

ReverseTime::ReverseTime(Ref<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), m_inner(std::move(inner)) {}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}

void ReverseTime::update(float t) {
    if (!m_target || !m_inner) return;
    m_inner->update(1 - t);
}

void ReverseTime::stop() {
    if (m_inner) m_inner->stop();
    ActionInterval::stop();
}

Ref<ActionInterval> ReverseTime::clone() const {
    return create(m_inner ? m_inner->clone() : nullptr);
}

Ref<ActionInterval> ReverseTime::reverse() const {
    // Backwards twice is forwards, so a plain copy of the inner action will do.
    return m_inner ? m_inner->clone() : nullptr;
}

// ---- TargetedAction ----

TargetedAction::TargetedAction(Node* other, Ref<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), m_other(other), m_inner(std::move(inner)) {}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_innerStarted = false;
    // A node that is null or gone at the start leaves the flag false, and update() and stop() then
    // do not touch the inner action.
    if (Node* other = m_other.get(); other && m_inner) {
        m_inner->startWithTarget(other);
        m_innerStarted = true;
    }
}

void TargetedAction::update(float t) {
    // m_target tells whether this action still runs, m_other whether the node acted on still
    // exists.
    if (!m_target || !m_innerStarted || !m_other) return;
    m_inner->update(t);
}

void TargetedAction::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

Ref<ActionInterval> TargetedAction::clone() const {
    return create(m_other.get(), m_inner ? m_inner->clone() : nullptr);
}

Ref<ActionInterval> TargetedAction::reverse() const {
    Ref<ActionInterval> inner = m_inner ? m_inner->reverse() : nullptr;
    return inner ? create(m_other.get(), std::move(inner)) : nullptr;
}

}  // namespace engine
