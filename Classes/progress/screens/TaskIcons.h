// The icons of the task screens, each centred in its panel and scaled to the panel's width; a missing row leaves
// the panel empty.
#pragma once

namespace engine {
class Widget;
}

namespace TaskIcons {

// The picture row's icon, with the plain quality-1 frame.
void placePicture(engine::Widget& panel, int pictureId);
// A goods row's icon with its quality.
void placeGoods(engine::Widget& panel, int goodsId);
// An equipment-base row's icon with its quality.
void placeEquip(engine::Widget& panel, int equipId);
// The picture row's icon as a plain image (the daily task slots).
void placeImage(engine::Widget& panel, int pictureId);

}  // namespace TaskIcons
