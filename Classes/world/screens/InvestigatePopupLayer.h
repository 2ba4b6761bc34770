// The scout popup of a city, a tower or a guild building, opened by the tile menu with the tapped tile: the
// target's icon, name and coordinates, how long a scout takes from the own city, and the last scout of the target:
// how long ago a report was made (with a button that opens it), or how long a failed scout still blocks a new one.
// Its scout button sends the scout request and closes the popup; the report comes back through the map's updates.
#pragma once

#include <cstdint>
#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"

class InvestigatePopupLayer : public BaseLayer {
public:
    // Where a lone scout button stands.
    static constexpr float kCentreX = 320;
    // The icon's scale in its panel.
    static constexpr float kIconScale = 49.0f / 60.0f;

    static const std::string& getKey();

    // Seconds a scout needs for `distance` tiles at `speed` tiles an hour; -1 when the speed is none.
    static int travelSeconds(float distance, float speed);
    // The text of a report's age in seconds; empty from a day on, when the layout's own text stays.
    static std::string reportAgeText(int seconds);

    InvestigatePopupLayer();
    ~InvestigatePopupLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateUI();
    void updateTime(float elapsed);

    void detectCastle();
    void readRecentReport();
    void onPlayerHeadIconClick(int roleId);
    void close();

    // What the fill found, for the tests.
    bool hasTarget() const { return m_hasTarget; }
    const engine::Rect& targetRect() const { return m_targetRect; }
    std::uint32_t reportId() const { return m_reportId; }
    bool isListening() const { return m_listening; }

private:
    void fillTarget(const engine::Vec2& tile, std::string& name);
    void putIcon(const std::string& icon);
    void showNoReport();
    void showReport(int ageSeconds);
    // True while the block lasts.
    bool showFailed();
    void stopListening();

    engine::Rect m_targetRect;
    std::uint32_t m_reportId = 0;
    bool m_scoutResult = false;
    std::int64_t m_blockedUntil = 0;
    bool m_hasTarget = false;
    bool m_listening = false;
    // Where the layout puts the scout button beside the report button.
    float m_scoutButtonX = 0;
};
