// What the report screens share: the click sound, texts, opening a screen on the "ui" channel as a default layer
// push, and the masked pictures of avatars, turrets, monsters and picture rows.
#pragma once

#include <string>

#include "core/Param.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace ReportScreenKit {

inline constexpr const char* kHeadMask = "frame/frame_train_cover.png";

void click();
std::string text(const std::string& key);
// The looked-up text used as the format of one string.
std::string textWith(const std::string& key, const std::string& value);
// "X:%d Y:%d" of a position, truncated.
std::string position(float x, float y);
// "%d" of a number.
std::string number(long long value);
// Pushes the screen of that key on "ui", titled with the text of `titleKey`.
void push(const std::string& key, const std::string& titleKey, engine::Ref<Param> param);

// The icon path of a picture row (table 15), of an avatar's picture, of a turret's and of a monster's; empty
// when a row is missing.
std::string picturePath(int pictureId);
std::string avatarPath(int avatar);
std::string turretPath(int turretId);
std::string monsterPath(int monsterId);
// Empties the holder and adds the picture masked at its centre; false (the holder left as it was) without one.
bool putMasked(engine::Node& holder, const std::string& path, float scale, const std::string& mask = kHeadMask);

}  // namespace ReportScreenKit
