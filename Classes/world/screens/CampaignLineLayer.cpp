/*
 * Draws one army's march as a strip of arrows scrolling along the route, with a ship travelling on
 * top. addLine fixes the ends and turns the root node so that its x axis runs along the route; the
 * arrows live in that turned space, while the ship is a child of the layer itself and is moved by
 * sine and cosine. The layer must stand at the route's start, as ship positions and distances are
 * measured from there. Each tick clips the route to the view, lays the arrows out again if the
 * clipped ends changed, scrolls them and moves the ship, and reports the army's id once the ship
 * has passed the end.
 */
#include "world/screens/CampaignLineLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ResourceNames.h"
#include "config/rows/MotherShipItem.h"
#include "core/message/LayerMessage.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Panel.h"
#include "world/screens/MarchArrowSprite.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignArmy.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;
constexpr double kSecondsPerHour = 3600;

double distance(const CampaignLineLayer::Point& a, const CampaignLineLayer::Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

CampaignLineLayer::Point pointOf(const engine::Vec2& v) {
    return {v.x, v.y};
}

// The number of whole arrows along a segment.
int arrowsAlong(const CampaignLineLayer::Point& a, const CampaignLineLayer::Point& b) {
    return static_cast<int>(std::floor(distance(a, b) / CampaignLineLayer::kArrowLength));
}

CampaignLineLayer::Point truncated(const CampaignLineLayer::Point& p) {
    return {std::trunc(p.x), std::trunc(p.y)};
}

}  // namespace

// Top is the larger y. The far sides are summed before the fraction is cut: an origin of 10.6 and
// a width of 20.7 give left 10 and right 31, where cutting each part first would give 30.
CampaignLineLayer::Rectangle::Rectangle(const engine::Rect& rect)
    : right(static_cast<int>(static_cast<double>(rect.origin.x) + rect.size.width)),
      left(static_cast<int>(rect.origin.x)),
      top(static_cast<int>(static_cast<double>(rect.origin.y) + rect.size.height)),
      bottom(static_cast<int>(rect.origin.y)) {}

const std::string& CampaignLineLayer::getKey() {
    static const std::string key(Res::path_CampaignLine);
    return key;
}

CampaignLineLayer::CampaignLineLayer() : BaseLayer(getKey()) {
    setFullScreenLayout(false);
}

CampaignLineLayer::~CampaignLineLayer() = default;

bool CampaignLineLayer::init() {
    if (!BaseLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    // The line has no extent of its own: whatever anchor the world map sets, the layer's origin, which is the
    // line's start and the ship's reference, sits on the position.
    setContentSize({});
    return getRootPanel() != nullptr;
}

// An unknown relation gives an empty name, on which createBatchLine draws nothing; the ship still
// travels.
std::string CampaignLineLayer::arrowImage(int relation) {
    switch (relation) {
        case 0:  // none
            return "jiantou_w.png";
        case 1:  // self
            return "jiantou_g.png";
        case 2:  // friend
        case 4:  // guild member
            return "jiantou_b.png";
        case 3:  // enemy
            return "jiantou_r.png";
        default: return {};
    }
}

engine::Rect CampaignLineLayer::viewRect() const {
    return BigMapProxy::getInstance()->m_viewRect;
}

// Undoes addLine's degrees. As the root's rotation runs opposite to the mathematical angle, a step
// along the line is +cos in x and -sin in y: a route straight up has rotation 270, whose sine is
// -1, so y grows.
double CampaignLineLayer::rotationRadians() const {
    const engine::Node* root = getRootNode();
    return root ? root->getRotation() / kDegreesPerRadian : 0.0;
}

// ---- Geometry ----

void CampaignLineLayer::addLine(const engine::Vec2& start, const engine::Vec2& end, const engine::Size& mapSize,
                                int relation) {
    m_start = pointOf(start);
    m_end = pointOf(end);
    m_totalLength = distance(m_start, m_end);
    const double angle = std::atan2(m_end.y - m_start.y, m_end.x - m_start.x);
    if (engine::Node* root = getRootNode()) {
        // The engine's rotation runs the other way from atan2, hence the subtraction; an angle of
        // 90 degrees becomes 270. With atan2 giving -180 to 180, the result lies between 180 and
        // 540.
        root->setRotation(static_cast<float>(360 - angle * kDegreesPerRadian));
        // The pivot is the middle of the left edge, so turning the root leaves the route's start
        // in place.
        root->setAnchorPoint({0, 0.5f});
    }
    m_relation = relation;
    m_mapSize = mapSize;
    // A route outside the view gets no arrows yet; update creates them on the first tick that
    // finds it in view.
    if (isCampaignInDisplayRect()) createBatchLine(relation);
}

bool CampaignLineLayer::isCampaignInDisplayRect() const {
    const engine::Rect view = viewRect();
    return BigMapProxy::judgeCampaignInRect({static_cast<float>(m_start.x), static_cast<float>(m_start.y)},
                                            {static_cast<float>(m_end.x), static_cast<float>(m_end.y)},
                                            {view.minX(), view.maxY()}, {view.maxX(), view.minY()});
}

engine::Rect CampaignLineLayer::getCampaignRect() const {
    const engine::Rect view = viewRect();
    engine::Rect widened = view;
    if (view.maxX() + kWidenBy <= m_mapSize.width) widened.size.width = view.size.width + kWidenBy;
    if (view.maxY() + kWidenBy <= m_mapSize.height) widened.size.height = view.size.height + kWidenBy;
    if (view.minX() - kWidenBy >= 0) widened.origin.x = view.minX() - kWidenBy;
    if (view.minY() - kWidenBy >= 0) widened.origin.y = view.minY() - kWidenBy;
    return widened;
}

// The position is relative to the layer, so the layer's own position is added to compare it with
// the view in map coordinates.
bool CampaignLineLayer::isHidenAnimation(const engine::Vec2& position, const engine::Size& size) const {
    return !engine::Rect(position + getPosition(), size).intersectsRect(viewRect());
}

void CampaignLineLayer::hidenAnimation(bool hide) {
    if (m_ship) m_ship->setVisible(!hide);
}

// ---- Clipping ----

void CampaignLineLayer::CompOutCode(double x, double y, const Rectangle& rect, OutCode& code) {
    code = OutCode{};
    // One side per axis: a point beyond a corner is beyond two sides, and a segment whose ends share either of
    // them misses the rectangle.
    if (y > rect.top) {
        code.top = 1;
    } else if (y < rect.bottom) {
        code.bottom = 1;
    }
    if (x > rect.right) {
        code.right = 1;
    } else if (x < rect.left) {
        code.left = 1;
    }
    code.all = code.top | code.bottom | code.right | code.left;
}

// True when both ends lie beyond the same side, so that no point between them can be inside the
// rectangle.
bool CampaignLineLayer::CompLogic(const OutCode& first, const OutCode& second) {
    return (first.top && second.top) || (first.bottom && second.bottom) || (first.right && second.right) ||
           (first.left && second.left);
}

// Moves the ends in place, so callers pass copies and the route's true ends survive. For a segment
// from (0, 0) to (100, 50) and a right side at 40, the second end becomes x = 40, y = 0 + 50 * 40
// / 100 = 20. Ends already inside are left alone.
bool CampaignLineLayer::CohenSutherlandLineClip(double& x0, double& y0, double& x1, double& y1, const Rectangle& rect) {
    OutCode code0;
    OutCode code1;
    CompOutCode(x0, y0, rect, code0);
    CompOutCode(x1, y1, rect, code1);
    // Each pass puts one end on an edge and clears that side for good, so there are at most four passes; a
    // shared side means the other end is not beyond it, so no edge is crossed by a segment parallel to it.
    while (code0.all || code1.all) {
        if (CompLogic(code0, code1)) return false;
        const bool first = code0.all != 0;
        const OutCode& code = first ? code0 : code1;
        double x = 0;
        double y = 0;
        // Vertical sides first, in the order top, bottom, right, left.
        if (code.top || code.bottom) {
            const double edge = code.top ? rect.top : rect.bottom;
            x = x0 + (x1 - x0) * (edge - y0) / (y1 - y0);
            y = edge;
        } else {
            const double edge = code.right ? rect.right : rect.left;
            y = y0 + (y1 - y0) * (edge - x0) / (x1 - x0);
            x = edge;
        }
        // Only the moved end is classified again; it may still be beyond a side of the other axis,
        // which the next pass handles.
        if (first) {
            x0 = x;
            y0 = y;
            CompOutCode(x0, y0, rect, code0);
        } else {
            x1 = x;
            y1 = y;
            CompOutCode(x1, y1, rect, code1);
        }
    }
    return true;
}

// ---- The arrow strips ----

void CampaignLineLayer::createBatchLine(int relation) {
    engine::Panel* panel = getRootPanel();
    const std::string image = arrowImage(relation);
    if (!panel || image.empty()) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(image);
    if (!frame) {
        engine::logWarning("march line: no arrow picture ", image);
        return;
    }

    Point from = m_start;
    Point to = m_end;
    CohenSutherlandLineClip(from.x, from.y, to.x, to.y, Rectangle(viewRect()));
    m_clippedStart = from;
    m_clippedEnd = to;

    // Has to come before the strips are built, because it sets m_visibleLength, by which the
    // second strip is offset.
    const int arrows = fitPanelToClip(*panel);

    // Rounds up, so one arrow more than a full run adds another run. At least one run is made even
    // when no whole arrow fits.
    const int runs = std::max(1, (arrows + kArrowsPerRun - 1) / kArrowsPerRun);
    engine::Ref<engine::Node> stripA = engine::Node::create();
    engine::Ref<engine::Node> stripB = engine::Node::create();
    stripA->setPosition({0, 0});
    // The second strip waits one visible length to the left; as both scroll right, it fills the
    // space the first one leaves.
    stripB->setPosition({stripA->getPosition().x - static_cast<float>(m_visibleLength), 0});
    for (int i = 0; i < runs; ++i) {
        for (engine::Node* strip : {stripA.get(), stripB.get()}) {
            engine::Ref<MarchArrowSprite> run = MarchArrowSprite::create(frame);
            run->setAnchorPoint({0, 0});
            run->setPosition({static_cast<float>(i * kRunLength), 0});
            // The panel is the clip box of every run, which limits the arrows to its part of the
            // route while the strips slide across it.
            run->setClipBox(panel);
            strip->addChild(run);
        }
    }
    panel->addChild(stripA);
    panel->addChild(stripB);
    m_stripA = stripA;
    m_stripB = stripB;
    layRuns(arrows);

    // A start or an end near the view draws up to it, not only to the clipped point.
    const engine::Rect widened = getCampaignRect();
    const float height = panel->getContentSize().height;
    // The start is tried first, so when both ends are near the view it is the start that decides
    // the width.
    if (widened.containsPoint({static_cast<float>(m_start.x), static_cast<float>(m_start.y)})) {
        panel->setContentSize({static_cast<float>(distance(m_start, m_clippedEnd)), height});
    } else if (widened.containsPoint({static_cast<float>(m_end.x), static_cast<float>(m_end.y)})) {
        panel->setContentSize({static_cast<float>(distance(m_end, m_clippedStart)), height});
    }
}

// Shares the arrows among the existing runs from the left. Three arrows more than one full run
// give widths of kRunLength and 3 * kArrowLength; any later run gets 0, since the count left is
// held at zero or above. Both strips get the same layout.
void CampaignLineLayer::layRuns(int arrows) {
    if (!m_stripA || !m_stripB) return;
    const auto& runsA = m_stripA->getChildren();
    const auto& runsB = m_stripB->getChildren();
    int left = arrows;
    for (std::size_t i = 0; i < runsA.size() && i < runsB.size(); ++i) {
        const int width = left > kArrowsPerRun ? kRunLength : std::max(0, left) * kArrowLength;
        for (engine::Node* node : {runsA[i].get(), runsB[i].get()}) {
            if (auto* run = dynamic_cast<MarchArrowSprite*>(node)) {
                run->setRunWidth(static_cast<float>(width));
                run->setPosition({static_cast<float>(i) * kRunLength, 0});
            }
        }
        left -= kArrowsPerRun;
    }
}

// In the root's turned space the distance from the start is simply x: a start at (0, 0) clipped to
// (30, 40) puts the panel at 50. The length is cut to whole arrows, so a remainder shorter than
// one arrow is not drawn.
int CampaignLineLayer::fitPanelToClip(engine::Widget& panel) {
    panel.setPositionX(static_cast<float>(distance(m_start, m_clippedStart)));
    const int arrows = arrowsAlong(m_clippedStart, m_clippedEnd);
    m_visibleLength = arrows * kArrowLength;
    panel.setContentSize({static_cast<float>(m_visibleLength), panel.getContentSize().height});
    return arrows;
}

void CampaignLineLayer::updateLine() {
    engine::Panel* panel = getRootPanel();
    if (!panel || !m_stripA || !m_stripB) return;
    Point from = m_start;
    Point to = m_end;
    CohenSutherlandLineClip(from.x, from.y, to.x, to.y, Rectangle(getCampaignRect()));
    // Stored in whole pixels, so that scrolling by less than a pixel lays nothing out again.
    from = truncated(from);
    to = truncated(to);
    // Unchanged ends mean the same layout, so the strips keep their places and only scroll.
    if (from == m_clippedStart && to == m_clippedEnd) return;
    m_clippedStart = from;
    m_clippedEnd = to;

    const int arrows = fitPanelToClip(*panel);
    const float width = panel->getContentSize().width;
    const auto length = static_cast<float>(m_visibleLength);

    // The strips stay one strip length apart, whichever of them leads.
    const float a = m_stripA->getPosition().x;
    const float b = m_stripB->getPosition().x;
    // A strip inside the panel leads and the other is set one length behind it: with a length of
    // 300 and the first at 40, the second goes to -260. If the one examined has run past the
    // width, or both are left of the panel, the pair restarts at -length and 0.
    if (a >= 0) {
        if (a >= width) {
            m_stripA->setPositionX(-length);
            m_stripB->setPositionX(0);
        } else {
            m_stripB->setPositionX(a - length);
        }
    } else if (b >= width) {
        m_stripB->setPositionX(-length);
        m_stripA->setPositionX(0);
    } else if (b < 0) {
        m_stripA->setPositionX(-length);
        m_stripB->setPositionX(0);
    } else {
        m_stripA->setPositionX(b - length);
    }
    layRuns(arrows);
}

// ---- The ship ----

void CampaignLineLayer::setSpeeds(const DataStruct::CampaignArmy& army, double travelled) {
    const double remaining = m_totalLength - travelled;
    if (army.m_leftSecond == 0 || army.m_moveLength <= 0) {
        // Nothing to divide by: the ship passes the end on the next tick.
        m_shipStep = std::max(0.0, remaining) + 1;
    } else {
        m_shipStep = remaining / army.m_leftSecond / kTicksPerSecond;
    }
    const double scroll = kArrowScrollFactor * m_shipStep;
    m_arrowScroll = scroll < kMaxArrowScroll ? scroll : kMaxArrowScroll;
}

// Places a new ship, replacing any earlier one. A `travelled` of 0 asks for the place to be worked
// out from the army's remaining time.
void CampaignLineLayer::addCampaignAnimation(const DataStruct::CampaignArmy& army, double travelled) {
    if (travelled == 0) {
        if (army.m_moveLength > 0) {
            // The share of the route still ahead: at 3600 an hour for 30 seconds the army covers
            // 30, a quarter of a length of 120, so on a line of 1000 pixels the ship starts at
            // 750.
            const double share = army.m_moveSpeed / kSecondsPerHour * army.m_leftSecond / army.m_moveLength;
            travelled = std::floor((1 - share) * m_totalLength);
        } else {
            // A route of no length has nothing left to travel.
            travelled = m_totalLength;
        }
    }
    setSpeeds(army, travelled);

    const engine::Node* root = getRootNode();
    int rotation = static_cast<int>(std::floor(root ? root->getRotation() : 0.0f));
    // The root's rotation can reach 540, so one turn is taken off to give the animations a value
    // below 360.
    if (rotation > 359) rotation -= 360;

    const double r = rotationRadians();
    if (m_ship) m_ship->removeFromParent();
    engine::Ref<engine::Panel> ship = engine::Panel::create();
    ship->setContentSize({kShipSize, kShipSize});
    ship->setAnchorPoint({0.5f, 0.5f});
    ship->setName("march_ship");
    m_shipAt = {travelled * std::cos(r), -travelled * std::sin(r)};
    addChild(ship);
    m_ship = ship;
    placeShip();

    // These two kinds of march do not depend on the aircraft. The others take their picture from
    // its config row, and without a row the ship stays an empty panel that still travels.
    if (army.m_moveType == DataStruct::CampaignArmy::mt_touch ||
        army.m_moveType == DataStruct::CampaignArmy::mt_planet_explore) {
        addInvestigateAnimation(rotation, travelled);
    } else if (const MotherShipItem* row = shipRow(army.m_aircraftId)) {
        addTransportAnimation(rotation, travelled, row->m_WorldImg);
    }
    m_armyId = static_cast<int>(army.m_armyId);
    if (isHidenAnimation(m_ship->getPosition(), m_ship->getContentSize())) m_ship->setVisible(false);
}

// Spreads the new remaining time over the rest of the route from where the ship is now, so its
// speed changes without a jump.
void CampaignLineLayer::updateSpeed(const DataStruct::CampaignArmy& army) {
    setSpeeds(army, getCampaignDistance());
}

// Without a ship this is the layer's own position, which is the route's start.
engine::Vec2 CampaignLineLayer::getArmyPosition() const {
    return m_ship ? getPosition() + m_ship->getPosition() : getPosition();
}

// Straight distance from the layer's origin, which equals the distance travelled because the ship
// moves only along the line.
double CampaignLineLayer::getCampaignDistance() const {
    return m_ship ? std::hypot(m_shipAt.x, m_shipAt.y) : 0.0;
}

// m_shipAt is the exact place in double; the node gets a float copy, so rounding does not add up
// over many small steps.
void CampaignLineLayer::placeShip() {
    if (m_ship) m_ship->setPosition({static_cast<float>(m_shipAt.x), static_cast<float>(m_shipAt.y)});
}

void CampaignLineLayer::moveShip(double by) {
    const double r = rotationRadians();
    m_shipAt.x += by * std::cos(r);
    m_shipAt.y -= by * std::sin(r);
    placeShip();
}

// ---- The tick ----

void CampaignLineLayer::update(float /*dt*/) {
    const bool inView = isCampaignInDisplayRect();
    setVisible(inView);
    if (m_stripA && m_stripB) {
        if (inView) {
            updateLine();
            const float width = getRootPanel() ? getRootPanel()->getContentSize().width : 0.0f;
            // A strip that has left the panel goes back to one visible length before its left
            // edge, then both advance by the same scroll.
            for (engine::Node* strip : {m_stripA, m_stripB}) {
                if (strip->getPosition().x >= width) strip->setPositionX(static_cast<float>(-m_visibleLength));
                strip->setPositionX(static_cast<float>(strip->getPosition().x + m_arrowScroll));
            }
        }
    } else if (inView) {
        createBatchLine(m_relation);
    }

    if (!m_ship) return;
    // Only the drawing depends on the view; a hidden ship goes on moving below and can still reach
    // the end.
    const bool hidden = isHidenAnimation(m_ship->getPosition(), m_ship->getContentSize());
    if (hidden && m_ship->isVisible()) {
        m_ship->setVisible(false);
    } else if (!hidden && !m_ship->isVisible()) {
        m_ship->setVisible(true);
    }

    moveShip(m_shipStep);

    if (m_followed) {
        // The view moves with the ship, and no further than the end of the line: only the part of this step that
        // still lies on the line counts. (Measured along the line, so that it holds for lines in every direction.)
        const double r = rotationRadians();
        // With a route of 100 and a step of 5 that ends at 103, 3 lie past the end, so the view
        // scrolls by 2.
        const double past = std::max(0.0, getCampaignDistance() - m_totalLength);
        const double along = std::max(0.0, m_shipStep - past);
        const engine::Vec2 by(static_cast<float>(along * std::cos(r)), static_cast<float>(-along * std::sin(r)));
        Utils::sendLayerMessage(kMapChannel, LayerMessage::MT_world_map_scroll_by, Param::createParam(by));
    }

    // The ship goes first and the message last, so nothing of this layer is used after a listener
    // has been told to remove the line.
    if (getCampaignDistance() > m_totalLength) {
        m_ship->removeFromParent();
        m_ship = nullptr;
        Utils::sendLayerMessage(kMapChannel, LayerMessage::MT_march_line_remove, Param::createParam(m_armyId));
    }
}

// Moves the ship by elapsed seconds instead of ticks: the step times kTicksPerSecond is its speed
// per second, so 30 pixels a second and a dt of 3 give 90. It does not check for the end; a ship
// carried past it is removed by the next update.
void CampaignLineLayer::updateCampaignPosition(float dt) {
    if (!m_ship) return;
    moveShip(m_shipStep * kTicksPerSecond * dt);
}
