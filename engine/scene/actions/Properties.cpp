#include "engine/scene/actions/Properties.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kFullTurn = 360;
constexpr int kChannelMax = 255;

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// A channel part of the way from one value to another, rounded and kept in range (eased progress may overshoot).
std::uint8_t channel(float from, float to, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(from, to, t)), 0L, static_cast<long>(kChannelMax)));
}

}  // namespace

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

Ref<ActionInterval> ScaleBy::reverse() const {
    // A factor of 0 cannot be undone; the reverse then leaves the scale alone rather than dividing by 0.
    const auto undo = [](float factor) { return factor != 0 ? 1 / factor : 1; };
    return create(getDuration(), undo(m_factorX), undo(m_factorY));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The remainder lies in [-180, 180]: the shorter way round.
    m_turn = std::remainder(m_end - target->getRotation(), kFullTurn);
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // Counted back from the end, so that t = 1 lands on the angle asked for and not on a multiple of 360 off it.
    m_target->setRotation(m_end - m_turn * (1 - t));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (!m_target) return;
    m_target->setRotation(m_start + m_turn * t);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    m_target->setOpacity(channel(m_start, m_end, t));
}

Ref<ActionInterval> FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor({channel(m_start.r, m_end.r, t), channel(m_start.g, m_end.g, t),
                        channel(m_start.b, m_end.b, t), m_start.a});
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    const auto shifted = [t](std::uint8_t from, int change) { return channel(from, from + change, t); };
    m_target->setColor(
        {shifted(m_start.r, m_red), shifted(m_start.g, m_green), shifted(m_start.b, m_blue), m_start.a});
}

}  // namespace engine
