// Decides when a tip bubble is shown and when it goes: a tip is armed by a finger on an item icon (the bubble names
// the goods) or by a feature with a text of its own, shown once it has been armed for a quarter of a second, and
// gone when the finger lifts or slides away, when the bubble is touched or when a custom tip's time is up.
// At most one bubble exists: every arming first takes the previous one away.
#pragma once

#include <string>

#include "base/Singleton.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {
class Node;
class Widget;
enum class TouchEventType;
}  // namespace engine

class TipsManager : public Singleton<TipsManager> {
public:
    // How long a finger rests on an icon before its tip shows.
    static constexpr float kPressDelay = 0.25f;
    // A finger that slides this far from where it went down takes the tip away.
    static constexpr float kSlideDistance = 13;

    // Per-frame from construction until destruction.
    TipsManager();
    ~TipsManager() override;
    TipsManager(const TipsManager&) = delete;
    TipsManager& operator=(const TipsManager&) = delete;

    // The touch listener of item and equipment icons, whose tag is the goods id.
    void onTouched(engine::Widget* sender, engine::TouchEventType type);
    // Arms a tip of the caller's own texts beside `node` (the window's centre without one), taken away again
    // `lifeTime` seconds after it shows.
    void SetCustomStr(const std::string& title, const std::string& content, engine::Node* node, float lifeTime);
    // Disarms and hides any tip.
    void removeTips();
    void update(float dt);

    bool isPending() const { return m_isPending; }

private:
    bool m_isPending = false;
    float m_pressTime = 0;
    int m_goodsId = 0;
    float m_offset = 0;
    engine::Vec2 m_position;
    std::string m_title;
    std::string m_content;
    float m_lifeTime = 0;
    // What the frame's scheduler calls on: the update ends with it.
    engine::Ref<engine::Node> m_ticker;
};
