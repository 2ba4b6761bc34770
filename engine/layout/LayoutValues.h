// The value syntaxes of layout and style attributes, shared by the loader and the build step's check.
// Each reader gives nothing for a text that is not of its form.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine::layout {

// One coordinate: points, or a percentage of the parent's size on that axis ("50%"), which may be followed by points
// to add or take off ("100%-124": all of the parent's extent but 124 points, so that a panel keeps a fixed margin to
// its parent's edges however tall the screen is).
struct Length {
    float value = 0;
    bool percent = false;
    // The points added to a percentage.
    float offset = 0;
    bool operator==(const Length&) const = default;
    // Points, given the parent's extent on this axis.
    float resolve(float parentExtent) const { return percent ? value / 100 * parentExtent + offset : value; }
    // A bare percentage, without points added.
    bool barePercent() const { return percent && offset == 0; }
};

struct LengthPair {
    Length x;
    Length y;
    bool operator==(const LengthPair&) const = default;
    bool anyPercent() const { return x.percent || y.percent; }
    bool allPercent() const { return x.barePercent() && y.barePercent(); }
};

// Space round a picture's stretchable centre: left, top, right, bottom.
struct Edges {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

std::optional<float> readNumber(std::string_view text);
std::optional<int> readInteger(std::string_view text);
// "true"/"false", also "1"/"0".
std::optional<bool> readBoolean(std::string_view text);
// "x,y" where each part is points, a percentage, or a percentage with points added or taken off ("100%-84").
std::optional<LengthPair> readLengthPair(std::string_view text);
// "x,y" of plain numbers.
std::optional<Vec2> readVec2(std::string_view text);
// One number for both axes, or "x,y".
std::optional<Vec2> readScale(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> readColor(std::string_view text);
// "l,t,r,b", or one number for all four sides.
std::optional<Edges> readEdges(std::string_view text);

}  // namespace engine::layout
