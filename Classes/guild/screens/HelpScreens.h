// What the stationed-armies and history screens share: their list fills the room between its own top and the
// bottom panel.
#pragma once

namespace engine {
class Widget;
}

namespace HelpScreens {

// The list's top in world space less the top edge of the bottom panel, never below 0; the list takes that height
// and keeps its width. Gives the height.
float fitListHeight(engine::Widget& list, const engine::Widget& bottom);

}  // namespace HelpScreens
