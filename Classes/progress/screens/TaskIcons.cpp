/*
 * Looks up configuration rows, builds an icon node from the picture path they lead to and puts it
 * into a panel. The public functions differ in the rows they follow and the builder they call, and
 * all of them hand the result to place. A null icon stands for a row that was not found.
 */
#include "progress/screens/TaskIcons.h"

#include <string>

#include "config/ItemManager.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace TaskIcons {

namespace {

constexpr int kPlainQuality = 1;

const ResPathItem* picture(int id) {
    return ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, id);
}

// The old children go even if no new icon follows, so a reused panel cannot keep the picture of an
// earlier row.
void place(engine::Widget& panel, engine::Ref<engine::Node> icon) {
    panel.removeAllChildren();
    if (!icon) return;
    const engine::Size size = panel.getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    // The scale is uniform, so the height follows the width: an icon 120 wide in a panel 90 wide
    // gets 0.75. A zero width is never divided by.
    if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
    panel.addChild(icon);
}

// The equipment sheet names its frames without folder and extension.
std::string equipName(std::string name) {
    constexpr std::string_view folder = "equip/";
    constexpr std::string_view extension = ".png";
    // Each part is cut only where present: equip/sword.png becomes sword, and a bare sword stays
    // as it is.
    if (name.starts_with(folder)) name.erase(0, folder.size());
    if (name.ends_with(extension)) name.erase(name.size() - extension.size());
    return name;
}

}  // namespace

void placePicture(engine::Widget& panel, int pictureId) {
    const ResPathItem* path = picture(pictureId);
    place(panel, path ? Utils::createIcon(kPlainQuality, path->m_Icon) : nullptr);
}

void placeGoods(engine::Widget& panel, int goodsId) {
    const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, goodsId);
    const ResPathItem* path = goods ? picture(goods->m_Icon) : nullptr;
    place(panel, path ? Utils::createIcon(goods->m_Level, path->m_Icon) : nullptr);
}

void placeEquip(engine::Widget& panel, int equipId) {
    const auto* base = ItemManager::getInstance()->getItem<EquipBaseItem>(Item::IT_equipbase, equipId);
    const ResPathItem* path = base ? picture(base->m_PicID) : nullptr;
    place(panel, path ? Utils::createEquipIcon(base->m_Quality, equipName(path->m_Icon)) : nullptr);
}

void placeImage(engine::Widget& panel, int pictureId) {
    const ResPathItem* path = picture(pictureId);
    place(panel,
          path ? engine::Ref<engine::Node>(Utils::createImageView(path->m_Icon, engine::ImageSource::frame)) : nullptr);
}

}  // namespace TaskIcons
