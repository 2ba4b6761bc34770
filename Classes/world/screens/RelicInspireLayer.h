// The relic fight's inspiration: the wave under way, the seconds left in it and the inspirations so far, with the
// button that inspires the fighting armies once a wave. The wave runs on a countdown of its own, worked out from
// the relic state when the popup opens.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "world/screens/MapPopupRules.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RelicInspireLayer : public BaseLayer {
public:
    // The countdown of the running wave.
    static constexpr const char* kWaveTimer = "relicKey";

    static const std::string& getKey();

    RelicInspireLayer();
    ~RelicInspireLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float dt) override;
    void closeLayerByLapTouch() override;

    void onInspireBtnClick();
    void onCloseBtnClick();

    const MapPopupRules::RelicClock& clock() const { return m_clock; }

private:
    void initUI();
    void updateUI();
    static void createDelayTime(int seconds);

    MapPopupRules::RelicClock m_clock;
    engine::Text* m_waveText = nullptr;
    engine::Text* m_secondsText = nullptr;
    engine::Text* m_countText = nullptr;
    engine::Button* m_inspireBtn = nullptr;
};
