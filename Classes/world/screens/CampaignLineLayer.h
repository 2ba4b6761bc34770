// One march drawn on the world map: a strip of arrows from the march's start element to its end element (for a
// returning march, from its target back home) that scrolls towards the end, and a ship that travels along it so
// that it reaches the end when the march's time runs out. Only the part of the path inside the view is laid out,
// and the line keeps itself clipped while the player scrolls. The march registry ticks it 12.5 times a second;
// when the ship passes the end the line asks the world map to remove it. A followed line scrolls the map with
// every step of its ship.
//
// The line's origin is the start point: the world map places the layer there. Arithmetic along the line is done in
// double, since map points reach 307,200.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "world/state/CampaignLine.h"

class MotherShipItem;

namespace DataStruct {
struct CampaignArmy;
}

namespace engine {
class Widget;
}

class CampaignLineLayer : public BaseLayer, public CampaignLine {
public:
    // One arrow is this long; one run of the strip draws at most kArrowsPerRun of them.
    static constexpr int kArrowLength = 20;
    static constexpr int kArrowsPerRun = 102;
    static constexpr int kRunLength = kArrowLength * kArrowsPerRun;
    static constexpr float kArrowHeight = 16;
    // The registry's ticks per second.
    static constexpr double kTicksPerSecond = 12.5;
    // Pixels per tick the arrows scroll at most, and how much faster than the ship they scroll below that.
    static constexpr double kMaxArrowScroll = 11;
    static constexpr double kArrowScrollFactor = 1.3;
    // How far the widened clipping rectangle reaches beyond the view.
    static constexpr float kWidenBy = 60;
    static constexpr float kShipSize = 20;
    // The channel of the world map, which removes arrived lines and scrolls with the followed one.
    static constexpr const char* kMapChannel = "BigMapLayer";

    // A point of the line in map pixels.
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    // Which sides of the clipping rectangle a point lies beyond: at most one per axis.
    struct OutCode {
        int all = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    // The clipping rectangle in whole pixels, from a rectangle (x, y, w, h): left x, bottom y, right x + w, top y + h.
    struct Rectangle {
        int right = 0;
        int left = 0;
        int top = 0;
        int bottom = 0;
        explicit Rectangle(const engine::Rect& rect);
    };

    static const std::string& getKey();

    CampaignLineLayer();
    ~CampaignLineLayer() override;
    bool init() override;

    // The geometry: start and end element centres in map pixels, the whole map's size in pixels, the march's
    // relation (EResOwner, which picks the arrows' colour). Lays the strips out at once when the path is in view.
    void addLine(const engine::Vec2& start, const engine::Vec2& end, const engine::Size& mapSize, int relation);
    // Creates the ship `travelled` pixels along the line (0: computed from the record) and sets the speeds.
    void addCampaignAnimation(const DataStruct::CampaignArmy& army, double travelled);
    // New speeds from a changed record (a speed-up), from where the ship is now.
    void updateSpeed(const DataStruct::CampaignArmy& army);

    // One tick of the registry. Never scheduled per frame.
    void update(float dt) override;
    // Moves the ship on by `dt` seconds spent away.
    void updateCampaignPosition(float dt) override;

    // The ship's map position (the line's when the ship has arrived).
    engine::Vec2 getArmyPosition() const;
    // How far the ship has come; 0 without a ship.
    double getCampaignDistance() const;
    // Whether the path meets the view.
    bool isCampaignInDisplayRect() const;
    // The view widened by kWidenBy towards the map's origin and kWidenBy larger, within the map.
    engine::Rect getCampaignRect() const;
    // Whether a box at `position` (in the line's space) of that size lies wholly outside the view.
    bool isHidenAnimation(const engine::Vec2& position, const engine::Size& size) const;
    void hidenAnimation(bool hide);

    // ---- Clipping (Cohen–Sutherland) ----
    // Clips the segment to the rectangle in place. False when it lies wholly beyond one side; the points then keep
    // the values they had reached.
    static bool CohenSutherlandLineClip(double& x0, double& y0, double& x1, double& y1, const Rectangle& rect);
    static void CompOutCode(double x, double y, const Rectangle& rect, OutCode& code);
    // Whether both points lie beyond one same side (the segment misses the rectangle).
    static bool CompLogic(const OutCode& first, const OutCode& second);

    // ---- What the registry and the world map ask of a line ----
    void updateCampaign(float dt) override { update(dt); }
    void setFollowed(bool followed) override { m_followed = followed; }
    void removeLine() override { removeFromParent(); }

    // ---- Read-outs ----
    int getArmyId() const { return m_armyId; }
    int getRelation() const { return m_relation; }
    bool isFollowed() const { return m_followed; }
    double getShipStep() const { return m_shipStep; }
    double getArrowScroll() const { return m_arrowScroll; }
    int getVisibleLength() const { return m_visibleLength; }
    double getTotalLength() const { return m_totalLength; }
    engine::Widget* getShip() const { return m_ship; }
    // The two arrow strips; null until the path was first in view.
    engine::Node* getStripA() const { return m_stripA; }
    engine::Node* getStripB() const { return m_stripB; }
    const Point& getClippedStart() const { return m_clippedStart; }
    const Point& getClippedEnd() const { return m_clippedEnd; }
    // The arrow picture of a relation, empty for none.
    static std::string arrowImage(int relation);

private:
    void createBatchLine(int relation);
    void updateLine();
    // Moves the panel to the clipped start along the line and makes it as long as the whole arrows that fit up to the
    // clipped end; the count of those arrows.
    int fitPanelToClip(engine::Widget& panel);
    void addInvestigateAnimation(int rotation, double travelled);
    void addTransportAnimation(int rotation, double travelled, const std::string& name);
    // The skeleton of the description for the ship's heading: `prefix` + the heading's part of `names`.
    enum class ShipKind { scout, transport };
    void addShipSkeleton(int rotation, ShipKind kind, const std::string& prefix);
    // The march's mother ship, else the first ship every player has; null when there is neither.
    static const MotherShipItem* shipRow(unsigned aircraftId);
    void placeShip();
    void moveShip(double by);
    void setSpeeds(const DataStruct::CampaignArmy& army, double travelled);
    // Sets each run of both strips to its share of n arrows.
    void layRuns(int arrows);
    double rotationRadians() const;
    engine::Rect viewRect() const;

    engine::Node* m_stripA = nullptr;
    engine::Node* m_stripB = nullptr;
    engine::Widget* m_ship = nullptr;
    Point m_start;
    Point m_end;
    Point m_clippedStart;
    Point m_clippedEnd;
    // The ship's position from the start, kept in double: the ship's own position is its rounded copy.
    Point m_shipAt;
    engine::Size m_mapSize;
    double m_shipStep = 0;
    double m_arrowScroll = 0;
    int m_visibleLength = 0;
    int m_armyId = 0;
    int m_relation = 0;
    double m_totalLength = 0;
    bool m_followed = false;
};
