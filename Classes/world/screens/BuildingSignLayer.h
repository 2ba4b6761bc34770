// The name sign over an element of the world map: the owner or element name (with the guild tag), the level, the
// relation icon and the scouting mark, and for some kinds a live counter: a guild building's durability, a super
// mine's amount left or cool-down, a planet's rest. The world-map screen creates one per element, centred on it,
// and fills it with updateInfo; the counters then follow every frame.
//
// The model replaces and deletes its records at once while the screen redraws signs a few a frame later, so the sign
// keeps no pointer to a record: updateInfo copies the few values the counters need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace DataStruct {
struct BaseData;
struct CastleInfo;
struct ResourceInfo;
struct TowerInfo;
struct NPCInfo;
struct WorldBuild;
struct PlanetInfo;
}  // namespace DataStruct

class BuildingSignLayer : public BaseLayer {
public:
    // The name colours of own elements and of the guild's; other relations keep the layout's colour.
    static constexpr engine::Color kOwnColor{0, 255, 0};
    static constexpr engine::Color kGuildColor{0, 255, 246};
    // The durability text while it holds or grows, and while it falls.
    static constexpr engine::Color kRisingColor{1, 208, 2, 255};
    static constexpr engine::Color kFallingColor{255, 0, 0, 255};
    // How far a lifted counter moves up: from under the level disc and the plate to just over them.
    static constexpr float kCounterLift = 82;

    static const std::string& getKey();

    // A guild building's durability now: the value it was sent with, moved by its rate for the seconds since,
    // held to 0 .. max.
    static double buildValueAt(double value, double ratePerSecond, double secondsSince, double max);
    // The percentage of the bar; 0 for a row without a full value.
    static float percentOf(double value, double max);
    // What a super mine still holds after `seconds` of gathering at `perHour` units an hour, never below 0.
    static float mineLeftAfter(float amount, float perHour, double seconds);

    BuildingSignLayer();
    ~BuildingSignLayer() override;

    bool init() override;
    // Fills the sign for the element on that tile; a tile without an element leaves it empty.
    void updateInfo(const engine::Vec2& tile);
    // Undoes what the map did to the sign beside filling it (a pop-in's fade, the actions and timers running on
    // it), so that the map can fill it again for an element drawn anew as it would fill a sign fresh from its layout.
    void prepareForRefill();
    void update(float dt) override;

    // The super mine's amount left, for the tests.
    float mineRemaining() const { return m_mineRemaining; }

    // What the sign draws on its element's foot, its level disc and its name plate, as screen boxes; none while
    // the sign is hidden.
    std::vector<engine::Rect> plateBoxes() const;
    // The screen box of the live counter the sign shows (a super mine's amount, a planet's rest, a guild building's
    // durability), where it stands now, or under the plate where the layout puts it; none without a counter.
    std::optional<engine::Rect> counterBox(bool whereItStands) const;
    // Shows the counter over the plate, on the element's picture, instead of under it: where the plate of a
    // neighbour lower on the map covers its own place.
    void liftCounter(bool lifted);
    bool isCounterLifted() const { return m_counterLifted; }

private:
    enum class Counter { none, superMine, planet };

    void resetWidgets();
    void showName(const std::string& name, int relation);
    void showRelation(const char* image);
    void fillCity(const DataStruct::CastleInfo& city);
    void fillGuildBuilding(const DataStruct::WorldBuild& build);
    void fillMine(const DataStruct::ResourceInfo& mine);
    void fillTower(const DataStruct::TowerInfo& tower);
    void fillNpc(const DataStruct::NPCInfo& npc);
    void fillPlanet(const DataStruct::PlanetInfo& planet);
    // Writes the durability now; false once it no longer moves (empty, full, or no rate).
    bool showBuildProgress();

    engine::Color m_layoutNameColor;
    engine::Color m_layoutProgressColor;
    std::string m_layoutProgressText;
    float m_layoutPercent = 0;
    std::uint8_t m_layoutOpacity = 255;
    bool m_layoutCascadesOpacity = false;
    Counter m_counter = Counter::none;
    // The counters' heights in the layout, and whether they stand over the plate now.
    float m_layoutCounterY = 0;
    float m_layoutProgressY = 0;
    bool m_counterLifted = false;
    // A super mine's timers and rate, and the planet's timer: copies, never the record.
    std::string m_coolDownTimer;
    std::string m_collectTimer;
    std::string m_planetTimer;
    float m_gatherPerHour = 0;
    float m_mineRemaining = 0;
    // A guild building's durability as sent, its change per second, the time it arrived and its full value.
    double m_buildValue = 0;
    double m_buildRate = 0;
    std::int64_t m_buildSyncTime = 0;
    double m_buildMax = 0;
};
