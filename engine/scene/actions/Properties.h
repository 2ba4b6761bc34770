// Actions that take one property of the target from its value at the start to another: scale, rotation, opacity
// and colour. The "to" forms end on the given value; the "by" forms change by an amount and can be reversed.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/scene/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}
    static Ref<ScaleTo> create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY) {
        return make<ScaleTo>(duration, scaleX, scaleY);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_endX, m_endY); }

protected:
    float m_startX = 1;
    float m_startY = 1;
    float m_endX = 1;
    float m_endY = 1;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1, 1), m_factorX(factorX), m_factorY(factorY) {}
    static Ref<ScaleBy> create(float duration, float factor) { return make<ScaleBy>(duration, factor, factor); }
    static Ref<ScaleBy> create(float duration, float factorX, float factorY) {
        return make<ScaleBy>(duration, factorX, factorY);
    }

    void startWithTarget(Node* target) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_factorX, m_factorY); }
    Ref<ActionInterval> reverse() const override;

private:
    float m_factorX = 1;
    float m_factorY = 1;
};

// Turns the short way round to the angle (in degrees, clockwise) and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}
    static Ref<RotateTo> create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_end); }

private:
    float m_end = 0;
    float m_turn = 0;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_turn(degrees) {}
    static Ref<RotateBy> create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_turn); }
    Ref<ActionInterval> reverse() const override { return create(getDuration(), -m_turn); }

private:
    float m_start = 0;
    float m_turn = 0;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    static Ref<FadeTo> create(float duration, std::uint8_t opacity) { return make<FadeTo>(duration, opacity); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_end); }

private:
    std::uint8_t m_start = 0;
    std::uint8_t m_end = 0;
};

// To full opacity; its reverse fades out.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(float duration) : FadeTo(duration, kOpaque) {}
    static Ref<FadeIn> create(float duration) { return make<FadeIn>(duration); }
    Ref<ActionInterval> clone() const override { return create(getDuration()); }
    Ref<ActionInterval> reverse() const override;

    static constexpr std::uint8_t kOpaque = 255;
};

// To opacity 0; its reverse fades in.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    static Ref<FadeOut> create(float duration) { return make<FadeOut>(duration); }
    Ref<ActionInterval> clone() const override { return create(getDuration()); }
    Ref<ActionInterval> reverse() const override { return FadeIn::create(getDuration()); }
};

// Tints the target to a colour; the alpha of its colour stays (opacity is the fades' business).
class TintTo : public ActionInterval {
public:
    TintTo(float duration, Color color) : ActionInterval(duration), m_end(color) {}
    static Ref<TintTo> create(float duration, Color color) { return make<TintTo>(duration, color); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_end); }

private:
    Color m_start;
    Color m_end;
};

// Adds to the red, green and blue of the target's colour (each kept within 0 to 255).
class TintBy : public ActionInterval {
public:
    TintBy(float duration, int red, int green, int blue)
        : ActionInterval(duration), m_red(red), m_green(green), m_blue(blue) {}
    static Ref<TintBy> create(float duration, int red, int green, int blue) {
        return make<TintBy>(duration, red, green, blue);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<ActionInterval> clone() const override { return create(getDuration(), m_red, m_green, m_blue); }
    Ref<ActionInterval> reverse() const override { return create(getDuration(), -m_red, -m_green, -m_blue); }

private:
    Color m_start;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};

}  // namespace engine
