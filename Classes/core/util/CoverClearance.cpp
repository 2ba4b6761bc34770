#include "core/util/CoverClearance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>
#include <vector>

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

// `world` is the node's own transform to the window, which its children's build on.
void collect(const engine::Node& node, const engine::Transform& world, std::span<const engine::Node* const> leftOut,
             std::vector<engine::Rect>& found) {
    if (!node.isVisible()) return;
    if (covers(node)) {
        const engine::Rect box = world.bounds({{0, 0}, node.getContentSize()});
        if (box.size.width > 0 && box.size.height > 0) found.push_back(box);
    }
    const engine::Node* const* const left = leftOut.data();
    const std::size_t leftCount = leftOut.size();
    for (const auto& child : node.getChildren()) {
        std::size_t index = 0;
        while (index < leftCount && left[index] != child.get()) ++index;
        if (index == leftCount) collect(*child, world * child->getNodeToParentTransform(), leftOut, found);
    }
}

}  // namespace

namespace Utils {

std::vector<engine::Rect> coveringAreas(const engine::Node& root) {
    return coveringAreas(root, {});
}

std::vector<engine::Rect> coveringAreas(const engine::Node& root, std::span<const engine::Node* const> leftOut) {
    std::vector<engine::Rect> found;
    collect(root, root.getNodeToWorldTransform(), leftOut, found);
    return found;
}

std::optional<engine::Vec2> clearingShift(const std::vector<engine::Rect>& targets,
                                          const std::vector<engine::Rect>& covers, const engine::Rect& screen,
                                          const engine::Rect& allowed) {
    if (targets.empty()) return engine::Vec2();
    // The shifts that keep every target on the screen, within what the picture can move.
    float lowX = allowed.minX(), highX = allowed.maxX(), lowY = allowed.minY(), highY = allowed.maxY();
    for (const engine::Rect& target : targets) {
        lowX = std::max(lowX, screen.minX() - target.minX());
        highX = std::min(highX, screen.maxX() - target.maxX());
        lowY = std::max(lowY, screen.minY() - target.minY());
        highY = std::min(highY, screen.maxY() - target.maxY());
    }
    if (lowX > highX + kSlack || lowY > highY + kSlack) return std::nullopt;
    // Limits a rounding apart (a target right at the screen's edge) hold the value to the upper one.
    const auto hold = [](float value, float low, float high) { return std::min(std::max(value, low), high); };
    // Which targets meet which covers across changes only where a target's side meets a cover's side, so the least
    // shift has none across, or one that brings some target's side to some cover's side or to a limit. Each target
    // is tried against each cover on its own: the clear places may lie between covers, off the edges of the box
    // that holds all the targets.
    std::vector<float> xs{hold(0, lowX, highX), lowX, highX};
    for (const engine::Rect& target : targets) {
        for (const engine::Rect& cover : covers) {
            xs.insert(xs.end(), {cover.maxX() - target.minX(), cover.minX() - target.maxX()});
        }
    }
    std::erase_if(xs, [&](float x) { return x < lowX - kSlack || x > highX + kSlack; });
    std::ranges::sort(xs, [](float a, float b) { return std::abs(a) < std::abs(b); });
    const auto [last, end] = std::ranges::unique(xs);
    xs.erase(last, end);

    const auto clearAt = [&](engine::Vec2 shift) {
        return std::ranges::all_of(targets, [&](const engine::Rect& target) {
            const engine::Rect at = moved(target, shift);
            return inside(at, screen) &&
                   std::ranges::none_of(covers, [&](const engine::Rect& cover) { return overlaps(at, cover); });
        });
    };
    std::optional<engine::Vec2> best;
    float bestLength = std::numeric_limits<float>::max();
    std::vector<std::pair<float, float>> blocked;
    for (const float x : xs) {
        if (std::abs(x) >= bestLength) break;
        // At this shift across, the shifts up and down that some cover takes from some target, each an open span.
        blocked.clear();
        for (const engine::Rect& target : targets) {
            const engine::Rect at = moved(target, {x, 0});
            for (const engine::Rect& cover : covers) {
                if (!(at.minX() < cover.maxX() - kSlack && cover.minX() < at.maxX() - kSlack)) continue;
                blocked.emplace_back(cover.minY() - target.maxY(), cover.maxY() - target.minY());
            }
        }
        std::ranges::sort(blocked);
        // The free shifts up and down are the limits less the merged spans; the least of them lies at 0 or at an end
        // of a free stretch.
        std::vector<float> ys{hold(0, lowY, highY), lowY, highY};
        float from = lowY;
        for (std::size_t i = 0; i < blocked.size();) {
            float spanLow = blocked[i].first, spanHigh = blocked[i].second;
            for (++i; i < blocked.size() && blocked[i].first < spanHigh; ++i) {
                spanHigh = std::max(spanHigh, blocked[i].second);
            }
            if (spanLow > from) ys.push_back(hold(0, from, spanLow));
            ys.insert(ys.end(), {spanLow, spanHigh});
            from = std::max(from, spanHigh);
        }
        if (from < highY) ys.push_back(hold(0, from, highY));
        for (const float y : ys) {
            if (y < lowY - kSlack || y > highY + kSlack) continue;
            const float length = std::hypot(x, y);
            if (length >= bestLength || !clearAt({x, y})) continue;
            best = engine::Vec2(x, y);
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
