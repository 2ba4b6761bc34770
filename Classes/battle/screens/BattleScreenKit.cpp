/*
 * Gives battle popups shared helpers for text, popups, list set-up and pictures. The picture
 * helpers turn a table id into an image path and let WorldPopupHeads mask it, while item icons are
 * built by IconBuilder and scaled here. The first-holder functions work on named panels of the
 * layer passed in, so that layout must contain them. No state is kept between calls; whatever is
 * shown lives in the caller's nodes.
 */
#include "battle/screens/BattleScreenKit.h"

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "core/BaseLayer.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "world/screens/WorldPopupHeads.h"

namespace BattleScreenKit {

namespace {

constexpr int kGoods = 0;
constexpr int kEquipment = 1;
constexpr float kHeadScale = 0.75f;

std::string picturePath(int pictureId) {
    const auto* row = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
    return row ? WorldPopupHeads::imagePath(row->m_Icon) : std::string();
}

// The old picture is removed first, so filling the same panel twice leaves one avatar. Touch is
// enabled only if the avatar could be placed, and the click handler copies the role id because the
// holder entry may be gone by the time of the tap.
void fillHolder(BaseLayer& layer, engine::Widget& panel, const DataStruct::PveRoleInfo& holder) {
    layer.widget<engine::Text>(&panel, "word_name").setString(holder.name);
    layer.widget<engine::Text>(&panel, "word_time").setString(Utils::getDate(static_cast<long>(holder.time), true));
    engine::Widget& icon = layer.widget(&panel, "panel_icon");
    icon.removeAllChildren();
    const bool shown = putAvatar(icon, holder.avatar, kHeadScale);
    icon.setTouchEnabled(shown);
    icon.setTag(static_cast<int>(holder.roleid));
    if (shown) layer.onClick(icon, [roleId = static_cast<int>(holder.roleid)] { openProfile(roleId); });
}

}  // namespace

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// Takes the parameter by Ref, so a freshly made Param stays alive until createPopup returns.
void openPopup(const std::string& key, std::string_view titleKey, engine::Ref<Param> param) {
    Utils::createPopup(key, text(titleKey), param.get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void openProfile(int roleId) {
    openPopup(kProfileKey, "playerInfo.layerTitle", Param::createParam(roleId));
}

void prepareList(engine::ListView& list, engine::Widget& model) {
    // The model is copied first: a look-up by name may have found one of the list's own entries, which go next.
    list.setItemModel(&model);
    list.removeAllItems();
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    list.setSwallowTouches(false);
}

bool putPicture(engine::Node& holder, int pictureId, const std::string& mask, float scale) {
    return WorldPopupHeads::putMasked(holder, picturePath(pictureId), mask, scale);
}

bool putAvatar(engine::Node& holder, std::uint32_t avatar, float scale) {
    return WorldPopupHeads::putMasked(holder, WorldPopupHeads::playerHeadPath(avatar), kHeadMask, scale);
}

// Adds the icon without clearing the holder, so a caller that refills a holder must empty it
// first. A missing goods or equipment row ends early with false, before anything is added.
bool putItemIcon(engine::Node& holder, int kind, int id) {
    auto items = ItemManager::getInstance();
    engine::Ref<engine::Node> icon;
    if (kind == kGoods) {
        const auto* goods = items->getItem<GoodsItem>(Item::IT_item, id);
        if (!goods) return false;
        icon = Utils::createIcon(goods->m_Level, picturePath(goods->m_Icon), engine::ImageSource::frame, id, false);
    } else if (kind == kEquipment) {
        const auto* equipment = items->getItem<EquipBaseItem>(Item::IT_equipbase, id);
        if (!equipment) return false;
        const auto* picture = items->getItem<ResPathItem>(Item::IT_respath, equipment->m_PicID);
        // Equipment hands over the picture row's own icon name, whereas goods above go through
        // picturePath.
        icon = Utils::createEquipIcon(equipment->m_Quality, picture ? picture->m_Icon : std::string(),
                                      engine::ImageSource::frame, id);
    }
    // Also reached with an empty icon when the kind is neither goods nor equipment.
    if (!icon) return false;
    const engine::Size size = holder.getContentSize();
    const float width = icon->getContentSize().width;
    // One factor serves both axes: a 100-wide icon in an 80-wide holder gets scale 0.8. An icon
    // without width keeps its scale, which avoids dividing by zero.
    if (width > 0) icon->setScale(size.width / width);
    icon->setPosition({size.width / 2, size.height / 2});
    holder.addChild(icon);
    return true;
}

void resetFirstHolders(BaseLayer& layer) {
    layer.widget("panel_firstblood").setVisible(false);
    layer.widget("panel_first_s").setVisible(false);
    layer.widget("panel_blood_cover").setVisible(true);
    layer.widget("panel_clear_cover").setVisible(true);
}

// Only ever swaps a cover for its panel, never back. A layer that is filled again for another
// monster needs resetFirstHolders first, or a holder from the earlier fill stays visible when the
// new list lacks that kind.
void fillFirstHolders(BaseLayer& layer, const std::vector<DataStruct::PveRoleInfo>& holders) {
    for (const auto& holder : holders) {
        const char* panel = nullptr;
        const char* cover = nullptr;
        if (holder.firstType == DataStruct::PveRoleInfo::FT_first_kill) {
            panel = "panel_firstblood";
            cover = "panel_blood_cover";
        } else if (holder.firstType == DataStruct::PveRoleInfo::FT_first_s) {
            panel = "panel_first_s";
            cover = "panel_clear_cover";
        } else {
            continue;
        }
        layer.widget(cover).setVisible(false);
        engine::Widget& filled = layer.widget(panel);
        filled.setVisible(true);
        fillHolder(layer, filled, holder);
    }
}

}  // namespace BattleScreenKit
