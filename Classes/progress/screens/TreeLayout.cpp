/*
 * Spreads the rows of a page's nodes down a tall view and computes where a line between two nodes
 * starts and ends. Spreading groups the matching children into rows, measures their smallest
 * distance and moves them, growing the page to fit. For a line, the outlines are built from world
 * boxes, the way between their middles is cut at both ends, and the picture is stretched and
 * turned onto what remains. Positions along the way are fractions t of its length, so distances in
 * points are divided by that length first. Nothing is kept between calls, and y grows upwards
 * throughout.
 */
#include "progress/screens/TreeLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

// Nodes whose middles stand this close in height are one row.
constexpr float kSameRow = 1;
// A label this close to the way where it leaves or meets a node belongs to that node's outline.
constexpr float kLabelReach = 6;

// The stretch of the way a + t (b - a), t in [0, 1], that runs inside the box, as values of t.
std::optional<std::pair<float, float>> inside(const engine::Rect& box, engine::Vec2 a, engine::Vec2 b) {
    // Narrows [0, 1] by one axis after the other. For a way from (0, 0) to (100, 0) and a box with
    // x 20 to 50 and y -10 to 10, x leaves 0.2 to 0.5 and y changes nothing.
    float low = 0;
    float high = 1;
    const auto clip = [&](float start, float step, float min, float max) {
        // A way parallel to this pair of sides never crosses them, and dividing by the zero step
        // would give no usable t: it is either between them all along or outside.
        if (step == 0) return start >= min && start <= max;
        float enter = (min - start) / step;
        float leave = (max - start) / step;
        // On a way that runs towards smaller values the far side is crossed first.
        if (enter > leave) std::swap(enter, leave);
        low = std::max(low, enter);
        high = std::min(high, leave);
        return low <= high;
    };
    if (!clip(a.x, b.x - a.x, box.minX(), box.maxX()) || !clip(a.y, b.y - a.y, box.minY(), box.maxY()))
        return std::nullopt;
    return std::pair{low, high};
}

// Where the way leaves the outline it starts in, as a value of t.
float leaving(const TreeLayout::Outline& from, engine::Vec2 a, engine::Vec2 b, float length) {
    float t = 0;
    if (from.round) {
        // The way starts at the circle's middle, so it leaves after one radius: a body 40 wide on
        // a way 200 long gives 0.1. This may pass 1 when the nodes are close; between() handles
        // that.
        t = from.body.size.width / 2 / length;
    } else if (const auto span = inside(from.body, a, b)) {
        t = span->second;
    }
    const float reach = kLabelReach / length;
    // Repeats until no label extends the outline, since one label can bring another, listed
    // earlier, into reach. With t 0.2 and reach 0.06, a label at 0.4 to 0.5 is passed over, the
    // next at 0.24 to 0.38 moves t to 0.38, and the second round then takes the first one. It ends
    // because a label whose far end t has reached no longer counts.
    for (bool grew = true; grew;) {
        grew = false;
        for (const engine::Rect& label : from.labels) {
            const auto span = inside(label, a, b);
            if (span && span->first <= t + reach && span->second > t) {
                t = span->second;
                grew = true;
            }
        }
    }
    return t;
}

// Where the way meets the outline it ends in, as a value of t.
float meeting(const TreeLayout::Outline& to, engine::Vec2 a, engine::Vec2 b, float length) {
    // Mirror of leaving(): starts at the far end and moves t back, taking the near side of the
    // body and of the labels.
    float t = 1;
    if (to.round) {
        t = 1 - to.body.size.width / 2 / length;
    } else if (const auto span = inside(to.body, a, b)) {
        t = span->first;
    }
    const float reach = kLabelReach / length;
    for (bool grew = true; grew;) {
        grew = false;
        for (const engine::Rect& label : to.labels) {
            const auto span = inside(label, a, b);
            if (span && span->second >= t - reach && span->first < t) {
                t = span->first;
                grew = true;
            }
        }
    }
    return t;
}

}  // namespace

namespace TreeLayout {

float rowMiddle(int row, int rows, float view, float pitch) {
    if (rows <= 0) return 0;
    // Four rows in a view of 800 with pitch 150 get 200 each, with middles at 100, 300, 500 and
    // 700; with pitch 250 they stand at 125, 375, 625 and 875 and run past the view.
    const float share = std::max(pitch, view / static_cast<float>(rows));
    return (static_cast<float>(row) + 0.5F) * share;
}

float spreadRows(engine::Node& page, std::string_view prefix, float view) {
    struct Row {
        float middle;
        std::vector<engine::Node*> nodes;
    };
    std::vector<Row> rows;
    for (const auto& child : page.getChildren()) {
        if (!child->getName().starts_with(prefix)) continue;
        const float middle = child->getBoundingBox().center().y;
        // A row keeps the middle of its first node; later nodes are compared with that, not with
        // an average.
        const auto same =
            std::ranges::find_if(rows, [middle](const Row& row) { return std::fabs(row.middle - middle) <= kSameRow; });
        if (same == rows.end()) {
            rows.push_back({middle, {child.get()}});
        } else {
            same->nodes.push_back(child.get());
        }
    }
    if (rows.empty()) return 0;
    // Top row first, to match the row numbers of rowMiddle.
    std::ranges::sort(rows, [](const Row& one, const Row& other) { return one.middle > other.middle; });
    float pitch = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const float apart = rows[i - 1].middle - rows[i].middle;
        // The smallest distance between neighbouring rows counts; a single row leaves the pitch at
        // 0 and takes the whole view.
        pitch = i == 1 ? apart : std::min(pitch, apart);
    }
    const float height = page.getContentSize().height;
    const int count = static_cast<int>(rows.size());
    // Each row's move down from where the layout puts it; the lowest row's is the page's growth.
    std::vector<float> down;
    for (int i = 0; i < count; ++i) {
        // Height 500 with rows at 400, 250 and 100 in a view of 900: they stand 100, 250 and 400
        // below the top and belong at 150, 450 and 750, so they move down 50, 200 and 350.
        const float below = height - rows[static_cast<std::size_t>(i)].middle;
        down.push_back(rowMiddle(i, count, view, pitch) - below);
    }
    // Negative when the lowest row belongs higher than it stands; the page then shrinks.
    const float growth = down.back();
    for (int i = 0; i < count; ++i) {
        for (engine::Node* node : rows[static_cast<std::size_t>(i)].nodes) {
            // Positions count from the page's bottom while the top rises by the growth, so a row
            // goes up by the growth less its own move down. In the example above the rows rise by
            // 300, 150 and 0, and the top one ends at 700 in a page 850 high.
            node->setPosition(node->getPosition() + engine::Vec2(0, growth - down[static_cast<std::size_t>(i)]));
        }
    }
    // What else the page holds keeps its place below the top.
    for (const auto& child : page.getChildren()) {
        if (!child->getName().starts_with(prefix)) child->setPosition(child->getPosition() + engine::Vec2(0, growth));
    }
    page.setContentSize({page.getContentSize().width, height + growth});
    return growth;
}

std::pair<engine::Vec2, engine::Vec2> between(const Outline& from, const Outline& to) {
    const engine::Vec2 a = from.body.center();
    const engine::Vec2 b = to.body.center();
    const float length = a.distance(b);
    // Middles that coincide give no direction, and the length is a divisor from here on.
    if (length <= 0) return {a, a};
    const float start = leaving(from, a, b, length);
    const float end = meeting(to, a, b, length);
    // The outlines touch or overlap. Circles 60 and 80 wide with middles 50 apart give start 0.6
    // and end 0.2, so both ends fall at 0.4.
    if (start >= end) {
        const engine::Vec2 touch = a.lerp(b, (start + end) / 2);
        return {touch, touch};
    }
    return {a.lerp(b, start), a.lerp(b, end)};
}

void lay(engine::Node& line, engine::Vec2 start, engine::Vec2 end) {
    const engine::Node* parent = line.getParent();
    // A node's position is relative to its parent, so length and turn are measured there too; a
    // scaled parent would otherwise distort the line.
    const engine::Vec2 from = parent ? parent->convertToNodeSpace(start) : start;
    const engine::Vec2 to = parent ? parent->convertToNodeSpace(end) : end;
    const engine::Vec2 way = to - from;
    const float length = way.length();
    const engine::Size size = line.getContentSize();
    const engine::Vec2 anchor = line.getAnchorPoint();
    const engine::Vec2 along = way.normalized();
    // Turns are clockwise: a picture long across turns from the right, one long upright from the top.
    if (size.width >= size.height) {
        line.setContentSize({length, size.height});
        // atan2 counts counter-clockwise, hence the minus: a way straight up gives -90.
        line.setRotation(-engine::toDegrees(std::atan2(way.y, way.x)));
        // The anchor's share of the length puts the near end on the start: an anchor of 0.5 is
        // placed halfway, one of 0 at the start itself.
        line.setPosition(from + along * (anchor.x * length));
    } else {
        line.setContentSize({size.width, length});
        // With x and y exchanged the angle counts clockwise from straight up, so a way to the
        // right gives 90.
        line.setRotation(engine::toDegrees(std::atan2(way.x, way.y)));
        line.setPosition(from + along * (anchor.y * length));
    }
}

engine::Rect worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 one = node.convertToWorldSpace({0, 0});
    const engine::Vec2 other = node.convertToWorldSpace({size.width, size.height});
    // Mirroring can swap the two corners, so the lower left one is picked anew. Two corners
    // describe the whole box as long as the node is upright or turned by quarter turns.
    const engine::Vec2 low{std::min(one.x, other.x), std::min(one.y, other.y)};
    return {low, {std::fabs(other.x - one.x), std::fabs(other.y - one.y)}};
}

engine::Rect letters(const engine::Text& text) {
    const engine::Size box = text.getContentSize();
    const engine::Size shown = text.getTextSize();
    // Text larger than its box counts only as far as the box. In a box of 200 by 40, letters of
    // 120 by 30 start at (40, 5).
    const engine::Size size{std::min(shown.width, box.width), std::min(shown.height, box.height)};
    const engine::Vec2 corner{(box.width - size.width) / 2, (box.height - size.height) / 2};
    const engine::Vec2 one = text.convertToWorldSpace(corner);
    const engine::Vec2 other = text.convertToWorldSpace(corner + size.toVec2());
    const engine::Vec2 low{std::min(one.x, other.x), std::min(one.y, other.y)};
    return {low, {std::fabs(other.x - one.x), std::fabs(other.y - one.y)}};
}

}  // namespace TreeLayout
