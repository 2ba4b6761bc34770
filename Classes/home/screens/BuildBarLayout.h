// The small gauge hung over a building of the home base while it is being built or upgraded (the level bar, with
// its free-finish button) or while its function runs (the function bar: training, healing or revival, research).
// Each bar follows one named timer; the layer is removed by its building widget once neither bar runs.
#pragma once

#include <functional>
#include <string>

#include "core/BaseLayer.h"

class BuildItem;

namespace DataStruct {
struct TimerItem;
}

namespace engine {
class Sprite;
class Text;
class Widget;
}  // namespace engine

// Draws a gauge: p is clamped to [0, 1] and the sprite turns by (1 - p) x 82 degrees, the other way when reversed;
// at p = 1 it stands upright and fills its clip.
void setSpriteBar(engine::Node* sprite, float progress, bool reversed);

class BuildBarLayout : public BaseLayer {
public:
    // How far the gauge's sprite turns away at progress 0.
    static constexpr float kEmptyTurnDegrees = 82;
    // Seconds of the growing and shrinking when the ring menu opens or closes.
    static constexpr float kScaleSeconds = 0.1f;

    static const std::string& getKey();

    BuildBarLayout();
    ~BuildBarLayout() override;
    bool init() override;

    // The level bar: a first construction (flag set) or an upgrade of the row's building; the callback is the free
    // button's. Ignored for a null row or while the level bar runs.
    void startLvTimerWithBuildItem(const BuildItem* row, bool construction, std::function<void()> onFree);
    void updateLvBar(const DataStruct::TimerItem& timer);
    void stopLvTimer();
    // The function bar of the row's building: its work, its quickest training, or the research.
    void startFunTimer(const BuildItem* row);
    void updateFunBar(const DataStruct::TimerItem& timer);
    void stopFunTimer();
    // Neither bar runs.
    bool canRemove() const;
    bool isLvBarRunning() const { return m_construction || m_upgrade; }
    bool isFunBarRunning() const { return m_function; }
    // Both panels to the scale, over kScaleSeconds when animated.
    void setStateWithHud(float scale, bool animate);
    // The free-finish button; the guide points at it.
    engine::Widget& getFreeButton() { return *m_freeButton; }
    // Puts the free-finish button back at its place over the building, moved by that shift (screen points).
    void placeFreeButton(engine::Vec2 worldShift);
    bool isFreeButtonShown() const;

    const std::string& getLvTimerKey() const { return m_lvTimerKey; }
    const std::string& getFunTimerKey() const { return m_funTimerKey; }

private:
    std::string owner() const;

    std::string m_lvTimerKey;
    std::string m_funTimerKey;
    bool m_construction = false;
    bool m_upgrade = false;
    bool m_function = false;
    engine::Widget* m_lvPanel = nullptr;
    engine::Node* m_lvSprite = nullptr;
    engine::Text* m_lvText = nullptr;
    engine::Widget* m_freeButton = nullptr;
    // The free-finish button's own place in the layout.
    engine::Vec2 m_freeHome;
    engine::Widget* m_funPanel = nullptr;
    engine::Node* m_funSprite = nullptr;
    engine::Text* m_funText = nullptr;
};
