// The motion that the own profile and another player's card share: the lit stage under the avatar (two looping
// animations and a burst as it appears), the drop-in of the card's texts and the two turning rings.
#pragma once

#include "engine/scene/Node.h"

namespace ProfileStage {

// The widgets that drop in from 10 points above, in the order of their delays.
inline constexpr const char* kDropInNames[] = {
    "img_name_bg", "role_name",  "img_name_underline", "server_info", "word_playerid", "Text",    "role_lv",
    "exp_number",  "marks_root", "power_text",         "kill_text",   "power_num",     "kill_num"};
inline constexpr float kDropHeight = 10;

// Adds the stage animations to the parent of the photo, placed by the photo's position and height.
void createAnimations(engine::Node* photo);
// Hides the node (opacity 0, cascading) and raises it by kDropHeight; dropIn brings it back.
void raise(engine::Node* node);
// After the delay, fades in over 0.4 s while moving down by kDropHeight.
void dropIn(engine::Node* node, float delay);
// The rings turn for ever: the inner one way every 5 s, the outer the other every 6 s.
void turnRings(engine::Node* innerRing, engine::Node* outerRing);
// The node starts at `offset` from its place, hidden, and after `delay` moves back while fading in.
void slideIn(engine::Node* node, engine::Vec2 offset, float delay, float seconds);

}  // namespace ProfileStage
