// A change figure ("+120", "-35") that floats off a resource text of the HUD and goes.
#pragma once

#include <cstdint>

namespace engine {
class Text;
}

// Green and rising for a gain, red and sinking for a loss, over one second; nothing for a label off screen.
void showFloatLabel(bool up, std::uint64_t value, engine::Text* label);
