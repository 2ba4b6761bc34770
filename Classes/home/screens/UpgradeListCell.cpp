/*
 * Turns one condition of a building's upgrade into a list row and answers its button. init picks
 * the building row whose costs count, and the kind then decides the label, the icon, the button's
 * face, the test and the click action. updateCondState runs the test again and repaints only the
 * marks, the text colour and the button, so it can be called again when stock or builders change;
 * the label stays as init made it. Without a target row the condition counts as unmet and the
 * costs as 0.
 */
#include "home/screens/UpgradeListCell.h"

#include <new>
#include <string>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "engine/base/Color.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/screens/GoldClearType.h"
#include "home/state/CastleProxy.h"
#include "player/state/BagProxy.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

constexpr engine::Color kMetColor{235, 203, 115};
constexpr engine::Color kItemMissingColor{255, 67, 67};
constexpr engine::Color kUnmetColor{162, 213, 210};
constexpr int kFoodPicture = 111112;
constexpr int kIronPicture = 111113;
constexpr int kCrystalPicture = 111114;
// Equals TopBannerLayer::BT_gold_disabled, the type with which the banner's own gold button opens
// the shop.
constexpr int kShopBannerType = 3;
constexpr int kShopTab = 12;
constexpr int kSpeedUpBuild = 1;
// The bag's resource-use screen, opened by its key with 1, 2 or 3 for food, iron or crystal.
namespace UseResLayer {
constexpr std::string_view getKey() {
    return Res::path_UseItemLayer;
}
}  // namespace UseResLayer

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

const BuildItem* buildRow(int id) {
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, id);
}

}  // namespace

// Null when the row or the current building is missing; a missing next level alone does not stop
// the cell from being made.
engine::Ref<UpgradeListCell> UpgradeListCell::create(UpgradeCond kind, engine::Widget* row, const BuildItem* current,
                                                     bool upgrade) {
    engine::Ref<UpgradeListCell> cell = engine::make<UpgradeListCell>();
    if (!cell || !cell->init(kind, row, current, upgrade)) return nullptr;
    return cell;
}

bool UpgradeListCell::init(UpgradeCond kind, engine::Widget* row, const BuildItem* current, bool upgrade) {
    if (!row || !current) return false;
    m_kind = kind;
    m_row = row;
    m_current = current;
    // With upgrade set the costs come from the next level's row, otherwise from the building's
    // own. The result may be null, and the methods below test for that.
    m_target = upgrade ? CastleProxy::getInstance()->getNextLvBuildItem(current) : current;

    engine::Node* iconHolder = row->findDescendant("img_icon");
    // Clears the holder, so a row that is filled again does not pile up icons.
    if (iconHolder) iconHolder->removeAllChildren();
    auto* info = dynamic_cast<engine::Text*>(row->findDescendant("word_info"));
    std::string label;
    engine::Ref<engine::Node> icon;
    if (m_target) {
        switch (kind) {
            case UC_prerequisite1:
            case UC_prerequisite2:
                // prerequisiteId reads m_kind and m_target, so both have to be set before this
                // point. An id without a building row leaves the label empty and the icon out.
                if (const BuildItem* need = buildRow(prerequisiteId())) {
                    label = Localization::getInstance()->getLocalization("BuildDesInfo.BuildUpgrade", "sd",
                                                                         text(need->m_BuildName), need->m_BuildLevel);
                    icon =
                        engine::Ref<engine::Node>(Utils::createImageViewByPicId(need->m_PicID, Utils::PIT_Icon).get());
                }
                break;
            // This kind has a label only and brings no icon.
            case UC_builder: label = text("WorkDesInfo.BuildUpgrade"); break;
            case UC_item:
                if (const auto* goods =
                        ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, m_target->m_Item)) {
                    // Name and needed count, so a need of 3 ends in ":3"; the number the player
                    // holds is not shown.
                    label = formatText("%s:%lld", text(goods->m_Name), static_cast<long long>(m_target->m_Item_Count));
                    if (const PictureItem* picture = Utils::getPicItem(goods->m_Icon)) {
                        icon = Utils::createIcon(goods->m_Level, picture->m_Icon);
                    }
                }
                break;
            case UC_food:
            case UC_iron:
            case UC_crystal: {
                label = std::to_string(resourceNeed());
                const int picture = kind == UC_food ? kFoodPicture : kind == UC_iron ? kIronPicture : kCrystalPicture;
                icon = engine::Ref<engine::Node>(Utils::createImageViewByPicId(picture, Utils::PIT_Icon).get());
                break;
            }
        }
    }
    // Written even when empty, so that the layout's own text or that of an earlier use does not
    // stay.
    if (info) info->setString(label);
    if (icon && iconHolder) Utils::fillNode(icon, iconHolder, 0);

    if (auto* button = dynamic_cast<engine::Widget*>(row->findDescendant("btn_common_function"))) {
        button->addClickEventListener([this](engine::Widget*) { clickedHandler(); });
        // One button carries three faces, of which one is shown: go-to for a prerequisite,
        // speed-up for the builder, get-more for the item and the three resources.
        const bool prerequisite = kind == UC_prerequisite1 || kind == UC_prerequisite2;
        if (engine::Node* go = button->findDescendant("panel_fun_goto")) go->setVisible(prerequisite);
        if (engine::Node* speed = button->findDescendant("panel_fun_acc")) speed->setVisible(kind == UC_builder);
        if (engine::Node* more = button->findDescendant("panel_fun_getMore")) {
            more->setVisible(!prerequisite && kind != UC_builder);
        }
    }
    // Comes last because the test needs the kind and the target set above.
    updateCondState();
    return true;
}

// Gives 0 for the kinds that have no prerequisite building and when there is no target.
int UpgradeListCell::prerequisiteId() const {
    if (!m_target) return 0;
    if (m_kind == UC_prerequisite1) return m_target->m_ConditionId1;
    if (m_kind == UC_prerequisite2) return m_target->m_ConditionId2;
    return 0;
}

std::uint64_t UpgradeListCell::resourceNeed() const {
    if (!m_target) return 0;
    switch (m_kind) {
        case UC_food: return m_target->m_Food;
        case UC_iron: return m_target->m_Iron;
        case UC_crystal: return m_target->m_Crystal;
        default: return 0;
    }
}

// Asks the live role, bag and castle data on each call and stores nothing. Holding exactly the
// need is enough: 500 food against a need of 500 is met.
bool UpgradeListCell::isMeetCondition() const {
    if (!m_target) return false;
    const DataStruct::CastleInfo& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    switch (m_kind) {
        case UC_builder: return CastleProxy::getInstance()->doExistWorkerIdle();
        case UC_prerequisite1:
        case UC_prerequisite2: return CastleProxy::getInstance()->checkBuildCond(prerequisiteId());
        case UC_item: {
            const DataStruct::PairData* goods = BagProxy::getInstance()->getGoodsById(m_target->m_Item);
            // An item that the bag does not list gives null and counts as unmet.
            return goods && goods->m_second >= m_target->m_Item_Count;
        }
        case UC_food: return castle.m_food >= m_target->m_Food;
        case UC_iron: return castle.m_iron >= m_target->m_Iron;
        case UC_crystal: return castle.m_crystal >= m_target->m_Crystal;
    }
    return false;
}

void UpgradeListCell::updateCondState() {
    if (!m_row) return;
    const bool met = isMeetCondition();
    if (auto* info = dynamic_cast<engine::Text*>(m_row->findDescendant("word_info"))) {
        // A missing item has a colour of its own; the other unmet kinds share one.
        info->setTextColor(met ? kMetColor : m_kind == UC_item ? kItemMissingColor : kUnmetColor);
    }
    if (engine::Node* yes = m_row->findDescendant("img_stats_yes")) yes->setVisible(met);
    if (engine::Node* no = m_row->findDescendant("img_stats_no")) no->setVisible(!met);
    // A met condition hides its button, so there is nothing left to tap on that row.
    if (engine::Node* button = m_row->findDescendant("btn_common_function")) button->setVisible(!met);
}

// Passes on the whole need of the target level, not the part the player lacks. Kinds other than
// the three resources add 0, so a caller can sum over all rows.
std::uint64_t UpgradeListCell::estimateGoldCostToUpgrade() const {
    if (!m_target) return 0;
    switch (m_kind) {
        case UC_food:
            return CastleProxy::getInstance()->estimateResGoldCost(static_cast<std::int64_t>(m_target->m_Food),
                                                                   Build::kFood);
        case UC_iron:
            return CastleProxy::getInstance()->estimateResGoldCost(static_cast<std::int64_t>(m_target->m_Iron),
                                                                   Build::kIron);
        case UC_crystal:
            return CastleProxy::getInstance()->estimateResGoldCost(static_cast<std::int64_t>(m_target->m_Crystal),
                                                                   Build::kCrystal);
        default: return 0;
    }
}

void UpgradeListCell::clickedHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Holds the cell until the handler ends, even if the jump callback makes its list let go of
    // it.
    engine::Ref<UpgradeListCell> self(this);
    switch (m_kind) {
        case UC_builder: {
            // The dialog is for the building that keeps a builder busy, not for the one this list
            // belongs to: its process gives the row, the row gives the type, and the type gives
            // the building's record. If one link is missing, no popup opens.
            const DataStruct::BuildProcess* busy = CastleProxy::getInstance()->getBussyWorkProcess();
            if (!busy) return;
            const BuildItem* row = buildRow(static_cast<int>(busy->m_buildId));
            if (!row) return;
            const int type = row->m_BuildType;
            const Build* info = RoleProxy::getInstance()->getBuildInfo(type);
            if (!info) return;
            // The third value follows the building's state: a state of 2 gives 1, a state of 1 or
            // 0 gives 0. The timer key is made from the building's type, while the value before it
            // is the building's id.
            Utils::createPopup("csd/UseSpeedUpLayer.csb", std::string(),
                               Param::createParam(type, static_cast<DataStruct::ItemAccType>(kSpeedUpBuild),
                                                  static_cast<DataStruct::GoldClearType>(info->m_state > 1 ? 1 : 0),
                                                  static_cast<int>(info->m_buildId), TimerKeys::of(TK_build, type)),
                               true, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                               LayerPush::kDefaultZOrder, false, false);
            break;
        }
        case UC_prerequisite1:
        case UC_prerequisite2: {
            const BuildItem* need = buildRow(prerequisiteId());
            // The callback gets the building's type, not its row id; without a callback or a row
            // the tap has no effect beyond the sound.
            if (need && m_jump) m_jump(need->m_BuildType);
            break;
        }
        case UC_item:
            // Opens the shop on a fixed tab, whichever item is missing.
            Utils::createPopup("csd/ShopLayer.csb", text("layerTitle.ShopLayer"), Param::createParam(kShopTab), false,
                               true, false, kShopBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                               false);
            break;
        case UC_food:
        case UC_iron:
        case UC_crystal: {
            // The three case labels above leave only crystal for the last branch.
            const int resource = m_kind == UC_food ? 1 : m_kind == UC_iron ? 2 : 3;
            Utils::createPopup(std::string(UseResLayer::getKey()), text("res.layerTitle"), Param::createParam(resource),
                               false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                               LayerPush::kDefaultZOrder, false, false);
            break;
        }
    }
}
