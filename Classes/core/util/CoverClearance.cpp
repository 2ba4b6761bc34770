#include "core/util/CoverClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/ZoomScrollView.h"

namespace {

// A shift that puts a box against an edge lands there only up to the rounding of the sums that moved it.
constexpr float kSlack = 0.01f;

// Shared edges are no overlap: a button may stand right against a bar.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() - kSlack && b.minX() < a.maxX() - kSlack && a.minY() < b.maxY() - kSlack &&
           b.minY() < a.maxY() - kSlack;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

engine::Rect moved(const engine::Rect& rect, engine::Vec2 by) {
    return {rect.origin + by, rect.size};
}

bool covers(const engine::Node& node) {
    if (node.getOpacity() == 0) return false;
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    if (!widget) return false;
    if (widget->isTouchEnabled() || dynamic_cast<const engine::ImageView*>(widget)) return true;
    const auto* panel = dynamic_cast<const engine::Panel*>(widget);
    return panel && (!panel->getBackgroundImage().empty() || panel->getBackgroundColor().a != 0);
}

void collect(const engine::Node& node, std::vector<engine::Rect>& found) {
    if (!node.isVisible()) return;
    if (covers(node)) {
        const engine::Rect box = node.getWorldBoundingBox();
        if (box.size.width > 0 && box.size.height > 0) found.push_back(box);
    }
    for (const auto& child : node.getChildren()) collect(*child, found);
}

}  // namespace

namespace Utils {

std::vector<engine::Rect> coveringAreas(const engine::Node& root) {
    std::vector<engine::Rect> found;
    collect(root, found);
    return found;
}

std::optional<engine::Vec2> clearingShift(const std::vector<engine::Rect>& targets,
                                          const std::vector<engine::Rect>& covers, const engine::Rect& screen,
                                          const engine::Rect& allowed) {
    if (targets.empty()) return engine::Vec2();
    engine::Rect box = targets.front();
    for (const engine::Rect& target : targets) {
        const float minX = std::min(box.minX(), target.minX());
        const float minY = std::min(box.minY(), target.minY());
        box = {minX, minY, std::max(box.maxX(), target.maxX()) - minX, std::max(box.maxY(), target.maxY()) - minY};
    }
    // The shifts worth trying put the targets' box against an edge of a cover or of the screen, on either axis.
    std::vector<float> xs{0, screen.minX() - box.minX(), screen.maxX() - box.maxX()};
    std::vector<float> ys{0, screen.minY() - box.minY(), screen.maxY() - box.maxY()};
    for (const engine::Rect& cover : covers) {
        xs.insert(xs.end(), {cover.maxX() - box.minX(), cover.minX() - box.maxX()});
        ys.insert(ys.end(), {cover.maxY() - box.minY(), cover.minY() - box.maxY()});
    }
    const auto hold = [](std::vector<float>& values, float low, float high) {
        for (float& value : values) value = std::clamp(value, low, high);
    };
    hold(xs, allowed.minX(), allowed.maxX());
    hold(ys, allowed.minY(), allowed.maxY());
    std::optional<engine::Vec2> best;
    float bestLength = std::numeric_limits<float>::max();
    for (const float x : xs) {
        for (const float y : ys) {
            const engine::Vec2 shift{x, y};
            const float length = std::hypot(x, y);
            if (length >= bestLength) continue;
            const bool clear = std::ranges::all_of(targets, [&](const engine::Rect& target) {
                const engine::Rect at = moved(target, shift);
                return inside(at, screen) &&
                       std::ranges::none_of(covers, [&](const engine::Rect& cover) { return overlaps(at, cover); });
            });
            if (!clear) continue;
            best = shift;
            bestLength = length;
        }
    }
    return best;
}

std::optional<engine::Vec2> clearingShift(const engine::ZoomScrollView& view, const std::vector<engine::Rect>& targets,
                                          const std::vector<engine::Rect>& covers) {
    const engine::Vec2 offset = view.getContentOffset();
    const engine::Vec2 low = view.minContainerOffset();
    const engine::Vec2 high = view.maxContainerOffset();
    const engine::Vec2 from{std::min(low.x, high.x) - offset.x, std::min(low.y, high.y) - offset.y};
    const engine::Vec2 to{std::max(low.x, high.x) - offset.x, std::max(low.y, high.y) - offset.y};
    const engine::Rect allowed(from, engine::Size(to.x - from.x, to.y - from.y));
    const engine::Rect window(view.convertToWorldSpace({0, 0}), view.getViewSize());
    return clearingShift(targets, covers, window, allowed);
}

}  // namespace Utils
