// The page that lists every level of one building type as a table: the level, the building's function values at
// that level (for the training buildings, the soldiers each level unlocks) and the power it gives. The player's
// current level is highlighted. The table is built on the first frame after the page opens.
#pragma once

#include <string>
#include <string_view>

#include "core/BaseLayer.h"

namespace engine {
class Widget;
}

class BuildInfoDetailLayer : public BaseLayer {
public:
    static const std::string& getKey();

    BuildInfoDetailLayer();

    bool init() override;
    void update(float dt) override;
    void addDetailInfo();
    // Sets the text cell `name` under `parent`, growing the cell and, past `margin`, the parent for a long text.
    void updateWidget(engine::Widget* parent, std::string_view name, const std::string& text, float margin);
    // Centres every child of a row vertically.
    void updateChildPosition(engine::Node* row);

    bool isBuilt() const { return m_built; }

private:
    bool m_built = false;
};
