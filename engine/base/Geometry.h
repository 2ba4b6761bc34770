// Points, sizes, rectangles and affine transforms. The origin is bottom left and y grows upwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

constexpr float toDegrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // Takes any numbers, so that {tileX, 40} needs no casts.
    constexpr Vec2(auto x, auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    // Compares the floats exactly, without a tolerance, so results reached by different arithmetic
    // may differ.
    bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when the other vector lies anticlockwise from this one: (1, 0) with (0, 1) gives 1,
    // and swapping them gives -1.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    // The part is not clamped: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 goes past the
    // target to (15, 30).
    constexpr Vec2 lerp(Vec2 to, float part) const { return *this + (to - *this) * part; }
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 other) const { return (other - *this).length(); }
    // In radians, anticlockwise from the x axis.
    float angle() const { return std::atan2(y, x); }
    // A zero vector stays zero instead of being divided by its length of 0.
    Vec2 normalized() const { return length() > 0 ? *this / length() : Vec2(); }
};

// Angles about the three axes, in degrees (the node turn reads only y).
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vec3&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(auto width, auto height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr Vec2 toVec2() const { return {width, height}; }
    // Measured from the size's own lower left corner; Rect::center adds the origin to it.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

// The maximum edges are computed from origin and size: (10, 20, 30, 40) ends at 40 and 60. Sizes
// are expected not to be negative, since a negative width puts maxX below minX and no point is
// then inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(auto x, auto y, auto width, auto height) : origin(x, y), size(width, height) {}

    bool operator==(const Rect&) const = default;
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }

    // Edges count: a point on one is inside, and rectangles that touch intersect.
    constexpr bool containsPoint(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& other) const {
        // Two rectangles overlap when their spans meet on both axes. Spans 0 to 10 and 10 to 20
        // meet at 10.
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    // (a, b) is where the x axis's unit vector goes, (c, d) where the y axis's goes, and (tx, ty)
    // where the origin goes. The defaults make the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    bool operator==(const Transform&) const = default;

    constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

    // The upright box round the transformed rectangle.
    constexpr Rect bounds(const Rect& rect) const {
        // Moves one corner and treats the two sides as plain vectors, which the translation must
        // not touch.
        const Vec2 corner = apply(rect.origin);
        const Vec2 across(a * rect.size.width, b * rect.size.width);
        const Vec2 up(c * rect.size.height, d * rect.size.height);
        // A side that points left or down pulls the low corner with it. For a quarter turn (a 0, b
        // 1, c -1, d 0) of a 4 by 2 rectangle at the origin, across is (0, 4) and up is (-2, 0),
        // so the box starts at (-2, 0) and measures 2 by 4.
        const Vec2 low(std::min(across.x, 0.f) + std::min(up.x, 0.f), std::min(across.y, 0.f) + std::min(up.y, 0.f));
        const Vec2 high(std::max(across.x, 0.f) + std::max(up.x, 0.f), std::max(across.y, 0.f) + std::max(up.y, 0.f));
        return {corner + low, {high.x - low.x, high.y - low.y}};
    }

    // Applies `inner` first, then this: parentToWorld * nodeToParent.
    constexpr Transform operator*(const Transform& inner) const {
        // The order matters: translation (10, 0) times scaling (2, 2) takes (1, 1) to (12, 2),
        // while the reverse product takes it to (22, 2).
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    // The determinant is compared with exactly 0, so a tiny scale still counts as invertible and
    // its inverse has huge factors.
    constexpr bool isInvertible() const { return a * d - b * c != 0; }

    // The identity for a transform that flattens everything.
    constexpr Transform inverse() const {
        // The result does not show that the inversion failed; a caller that must know asks
        // isInvertible().
        if (!isInvertible()) return {};
        const float k = 1 / (a * d - b * c);
        // The last two terms undo the translation in the inverted axes. Scaling by 2 with a shift
        // of (10, 4) has k = 0.25 and inverts to a scale of 0.5 with a shift of (-5, -2), which
        // takes (12, 6) back to (1, 1).
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
};

}  // namespace engine
