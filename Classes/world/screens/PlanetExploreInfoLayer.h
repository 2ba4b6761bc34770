// The popup of one planet on the world map: its turning picture, its distance from the player's city, how many
// explorations it has left or how long it still rests, the grades of its six properties, and the explore button,
// which sends the exploration march (only one may run at a time).
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PlanetExploreInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();
    // The straight distance between two tiles, in whole tiles (truncated).
    static int tileDistance(int fromX, int fromY, int toX, int toY);

    PlanetExploreInfoLayer();
    ~PlanetExploreInfoLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float dt) override;

    void onExploreBtnClick();
    void updatePlanetView();
    void effectComplete();

private:
    void initUI();
    void runCirclePulse();
    // The button and the time text as the planet's rest and record stand now.
    void updateExploreState();
    void showRemaining(int seconds);
    void showProperties();
    std::string timerKey() const;

    int m_planetId = 0;
    int m_x = 0;
    int m_y = 0;
    int m_tileId = 0;
    engine::Button* m_exploreBtn = nullptr;
    engine::Text* m_distanceText = nullptr;
    engine::Text* m_timeText = nullptr;
};
