// Replaces widgets loaded from layouts by engine widgets with richer behaviour: an edit box for a text field, a
// plain label for a text widget, a progress timer for a sprite. Each copy takes the original's name, place,
// anchor, z-order and scale; the caller adds it and hides or removes the original.
#pragma once

#include "engine/base/Object.h"
#include "engine/render/ProgressSprite.h"

namespace engine {
class EditBox;
class ImageView;
class Label;
class Sprite;
class Text;
class TextField;
}  // namespace engine

namespace Utils {

// An edit box of the field's size over the background's picture (which moves to the box: the background shows
// none afterwards), with the field's font, placeholder, colour and maximum length (when set); the field's own
// text becomes "a". Null when either is null.
engine::Ref<engine::EditBox> convertToEditBox(engine::TextField* field, engine::ImageView* background);
// A label in the default font with the text widget's string, size, colour, alignment and content size. Null for
// null.
engine::Ref<engine::Label> convertToLabel(engine::Text* text);
// A progress timer over the sprite at 0 per cent; a bar fills from the left. Null for null.
engine::Ref<engine::ProgressSprite> convertToProgressTimer(engine::Sprite* sprite, engine::ProgressSprite::Type type);

}  // namespace Utils
