// The popup in which the player types a tile's X and Y and the world map jumps there. A jump off the map is refused
// with a passing message, and the popup stays open with what was typed.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

class CoordinateSearchPopup : public BaseLayer, public engine::EditBoxDelegate {
public:
    // Each box takes at most this many digits: the map is 1200 tiles wide.
    static constexpr std::size_t kMaxDigits = 4;

    static const std::string& getKey();

    // Centres the world map on the tiles (x, y, size) when the tile lies on the map; otherwise tells the player
    // that there is no such place. True when the jump was asked for.
    static bool MoveToCoordinate(const engine::Vec2& tile, const engine::Size& size);
    // The number a box's text stands for: its leading digits, 0 when there are none.
    static int coordinateOf(const std::string& text);

    CoordinateSearchPopup();
    ~CoordinateSearchPopup() override;

    bool init() override;
    void onClick(engine::Widget* sender);
    void moveTo(engine::Widget* sender);

    void editBoxReturn(engine::EditBox* box) override;

    engine::EditBox* getInputX() const { return m_inputX; }
    engine::EditBox* getInputY() const { return m_inputY; }

private:
    engine::Ref<engine::EditBox> makeInput(engine::Widget& panel);

    engine::Ref<engine::EditBox> m_inputX;
    engine::Ref<engine::EditBox> m_inputY;
};
