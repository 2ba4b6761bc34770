// A change figure ("+120", "-35") that shows in place of a resource text of the HUD for a moment and goes.
#pragma once

#include <cstdint>

namespace engine {
class Text;
}

// Green and rising a little for a gain, red and sinking for a loss, over one second, in the figure's own place
// (the figure shows again after it); nothing for a label off screen.
void showFloatLabel(bool up, std::uint64_t value, engine::Text* label);
