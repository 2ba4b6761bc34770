/*
 * Shows the player's soldiers as a list with one row per subclass and a count per level, together
 * with four overall figures. Every refresh runs through updateSoldierData(), which fetches the
 * statistics anew, fits the number of rows to them, refills each row and then updates the overall
 * figures. Refreshes come by two routes, a broadcast message and a castle callback, both connected
 * at the end of init() when the widgets have been found and drawn once. The castle callback is
 * registered under this object and has to be removed under it too.
 */
#include "home/screens/SoldierStatisticalInfoLayer.h"

#include "config/Localization.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/NumberFormat.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

constexpr const char* kChannel = "SoldierStatisticalInfoLayer";
constexpr int kAvatarZ = 0;
// The building types whose changes move soldiers: the four training buildings, the hospital and the grave.
constexpr int kFirstTraining = 102;
constexpr int kLastTraining = 105;

// Both ends of the range count, so 102 and 105 pass.
bool movesSoldiers(int buildType) {
    return (buildType >= kFirstTraining && buildType <= kLastTraining) || buildType == Build::kHospital ||
           buildType == Build::kGrave;
}

}  // namespace

const std::string& SoldierStatisticalInfoLayer::getKey() {
    static const std::string key = "csd/ArmyCheckLayer.csb";
    return key;
}

SoldierStatisticalInfoLayer::SoldierStatisticalInfoLayer() : BaseLayer(getKey()) {}

SoldierStatisticalInfoLayer::~SoldierStatisticalInfoLayer() {
    // The registered lambda holds a plain pointer to this layer, so the proxy would otherwise call
    // into a destroyed object.
    CastleProxy::getInstance()->removeCallBack(this);
    m_statistics.clear();
}

bool SoldierStatisticalInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    // Must come before the first data update, which does nothing to the list or the figures until
    // m_list and m_info are set.
    setUI();
    updateSoldierData();
    setEventName(kChannel, Broadcasts::yes);
    CastleProxy::getInstance()->addCallBack(
        [this](const DataStruct::CastleCallBackType& kind, void* record) { updateBuildInfoCallBack(kind, record); },
        this);
    return true;
}

void SoldierStatisticalInfoLayer::setUI() {
    m_list = &widget<engine::ListView>(kListPanel);
    engine::Widget& model = widget(m_list, "panel_troops");
    // The model row leaves the list, which keeps a copy of its own to clone rows from.
    engine::Ref<engine::Widget> keep(&model);
    // The template row is still inside the list here, and `keep` holds it until setItemModel() has
    // been given it.
    m_list->removeAllItems();
    model.removeFromParent();
    m_list->setItemModel(&model);
    m_list->setScrollBarEnabled(false);
    m_info = &widget("panel_info");
}

void SoldierStatisticalInfoLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_soldier_changed) return;
    updateSoldierData();
}

void SoldierStatisticalInfoLayer::updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building) {
    // Handled before the record is looked at, since this kind refreshes whatever building it
    // concerns.
    if (type == DataStruct::CB_soldiers_changed) return updateSoldierData();
    if (type != DataStruct::CB_function_changed && type != DataStruct::CB_train_removed) return;
    // A function change may come without a record.
    const auto* info = static_cast<const Build*>(building);
    // Without a record there is no building type to judge by, so nothing is refreshed.
    if (info && movesSoldiers(info->m_type)) updateSoldierData();
}

void SoldierStatisticalInfoLayer::updateSoldierData() {
    m_statistics = CastleProxy::getInstance()->getSoldierStaticalData();
    if (!m_list) return;
    // Existing rows are reused and only the difference is added or removed: going from 3
    // subclasses to 5 adds two rows, going back drops the last two.
    while (m_list->getItemCount() < m_statistics.size()) {
        const std::size_t before = m_list->getItemCount();
        m_list->pushBackDefaultItem();
        // If the list could not add a row its count would never rise, and the loop would not end.
        if (m_list->getItemCount() == before) break;
    }
    std::size_t index = 0;
    for (const auto& [subclass, counts] : m_statistics) {
        engine::Widget* row = m_list->getItem(index);
        if (!row) break;
        // setListItem() reads this position to choose the side of the picture, so it has to be set
        // first.
        row->setTag(static_cast<int>(index));
        setListItem(row, static_cast<SoldierItem::SoldierSubclass>(subclass), counts);
        ++index;
    }
    while (m_list->getItemCount() > m_statistics.size()) m_list->removeLastItem();
    updSoldierStatsInfo();
}

// The levels that exist for the subclass decide which panels show, while `counts` gives only the
// numbers, so a level without soldiers still appears with 0.
void SoldierStatisticalInfoLayer::setListItem(engine::Widget* row, SoldierItem::SoldierSubclass subclass,
                                              const LevelCounts& counts) {
    if (!row) return;
    const std::vector<const SoldierItem*> levels = CastleProxy::getInstance()->getAllLevelSoldierBy(subclass);
    // The first level's row lends its picture and name to the whole subclass; without any level,
    // the icon and the name stay empty.
    const SoldierItem* first = levels.empty() ? nullptr : levels.front();

    engine::Widget& avatar = widget(row, "panel_avatar");
    engine::Widget& icon = widget(&avatar, "panel_icon");
    icon.removeAllChildren();
    if (first) {
        if (auto image = Utils::createImageViewByPicId(first->m_PicID, Utils::PIT_Class))
            Utils::fillNode(image, &icon, kAvatarZ);
    }
    engine::Widget& namePanel = widget(row, "panel_name");
    widget<engine::Text>(&namePanel, "word_name")
        .setString(first ? Localization::getInstance()->getLocalization(first->m_SoldierName) : std::string());

    engine::Widget& levelPanel = widget(row, "panel_levels");
    for (int level = 1; level <= kLevelPanels; ++level) {
        engine::Widget& panel = widget(&levelPanel, "panel_level" + std::to_string(level));
        // With three levels, panels 1 to 3 show and the higher ones are hidden.
        const bool known = static_cast<int>(levels.size()) >= level;
        panel.setVisible(known);
        if (!known) continue;
        const auto found = counts.find(level);
        widget<engine::Text>(&panel, "word_troops")
            .setString(std::to_string(found == counts.end() ? 0 : found->second));
    }

    // Successive rows mirror each other: the picture on the left, then on the right.
    const float rowWidth = row->getContentSize().width;
    const float avatarWidth = avatar.getContentSize().width;
    // With a row 600 wide, picture 100, levels 500 and name 200, an odd row puts the levels at 0,
    // the picture at 500 and the name at 600 - 100 - 200 = 300; an even row puts the picture at 0
    // and the other two at 100.
    if (row->getTag() % 2 == 1) {
        levelPanel.setPositionX(0);
        avatar.setPositionX(levelPanel.getContentSize().width);
        namePanel.setPositionX(rowWidth - avatarWidth - namePanel.getContentSize().width);
    } else {
        avatar.setPositionX(0);
        namePanel.setPositionX(avatarWidth);
        levelPanel.setPositionX(avatarWidth);
    }
}

// These figures are asked of the proxy directly and not summed from m_statistics.
void SoldierStatisticalInfoLayer::updSoldierStatsInfo() {
    if (!m_info) return;
    auto castle = CastleProxy::getInstance();
    // Negative numbers become 0 before the unsigned conversion, which would turn -1 into a huge
    // count.
    const auto count = [](long long value) {
        return Utils::convertNumFormat(value > 0 ? static_cast<std::uint64_t>(value) : 0);
    };
    widget<engine::Text>(m_info, "txt_treatNum").setString(count(castle->getSoldierCntInHospital(0)));
    widget<engine::Text>(m_info, "txt_deadNum").setString(count(castle->getSoldierCntInGrave(0)));
    widget<engine::Text>(m_info, "txt_totalNum").setString(count(castle->getSoldierTotalCount(0)));
    widget<engine::Text>(m_info, "txt_spaceNum").setString(count(castle->getIdleSoldierCount(0)));
}
