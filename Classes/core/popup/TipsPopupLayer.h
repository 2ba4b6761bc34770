// The tip bubble: a title and a text beside a held icon (the goods' name and description) or beside a node that a
// feature chose. It grows with a long text, sits above its anchor unless the window's top is too near, and keeps
// inside the window's sides. A touch on it takes it away.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/ui/Widget.h"

class TipsPopupLayer : public BaseLayer {
public:
    static const std::string& getKey();

    TipsPopupLayer();
    // Reads (anchor point, goods id, offset) or (anchor point, title, content, offset).
    bool init() override;
    void onTouched(engine::Widget* sender, engine::TouchEventType type);

    // Where the bubble goes for an anchor point, given the window, the gap to the anchor, half the bubble's width,
    // the bubble's height and how much it grew: its anchor point and position.
    struct Placement {
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    static Placement place(engine::Size window, engine::Vec2 point, float offset, float halfWidth, float height,
                           float growth);
};
