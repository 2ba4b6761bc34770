// Finding pictures by their short names: in the sprite sheets' groups or as files, with a stand-in picture when
// nothing is found, and through the picture table's rows.
//
// A name is given without folder and usually without extension: ".png" is added unless the name holds "png"
// somewhere. The groups are searched in the order of Res::spriteGroups, as "group/name.png".
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

class PictureItem;

namespace engine {
class ImageView;
}

namespace Utils {

// Which of a picture row's four names to use.
enum PictureItemType : int { PIT_Class = 0, PIT_Subclass = 1, PIT_Icon = 2, PIT_Image = 3 };

// The picture row that stands in for a missing one.
inline constexpr int kFallbackPictureId = 111111;

// The first "group/name.png" that is a sprite frame or a file, else "normal/img_common.png" (at once for an empty
// name). The source kind is not used: frames and files are both looked for.
std::string getImagePath(const std::string& name, engine::ImageSource kind = engine::ImageSource::frame);
// An image of the name as it stands (frame, then file), else of the first group that has it, else the stand-in
// "img_common.png", searched the same way (so the sheets' "normal/img_common.png" serves). Never null; when not
// even the stand-in exists the image is empty, of no size.
engine::Ref<engine::ImageView> createImageView(const std::string& name,
                                               engine::ImageSource kind = engine::ImageSource::frame);
// The picture row of `id`, else the fallback row, else null.
const PictureItem* getPicItem(int id);
// An image of the chosen name of getPicItem(id); null for a column outside the four or when there is no row.
engine::Ref<engine::ImageView> createImageViewByPicId(const int& id, PictureItemType column,
                                                      engine::ImageSource kind = engine::ImageSource::frame);

}  // namespace Utils
