#include "player/screens/SpeedUpListLayer.h"

#include <algorithm>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PictureItem.h"
#include "config/rows/SpeedUpItem.h"
#include "core/SoundManager.h"
#include "core/data/FromTypes.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/LineGrowth.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/SpeedUpProxy.h"

namespace {

constexpr const char* kChannel = "SpeedUpListLayer";
constexpr const char* kBagKey = "csd/PackageLayer.csb";
constexpr const char* kShopKey = "csd/ShopLayer.csb";
constexpr const char* kNoTime = "00:00:00";
// The three cells of a line, numbered from 1.
constexpr const char* kCellName = "Panel_detail_%d";
constexpr int kShopBanner = 3;
// The bag opens on its first tab.
constexpr int kFirstBagTab = 0;
constexpr float kListX = 20;
// The banner and the hint above the list.
constexpr float kHeadHeight = 160;
// The height the layout is drawn for, and the most a line of pools grows to on a taller frame, in times its drawn
// height.
constexpr float kLayoutHeight = 960.0f;
constexpr float kMostLineGrowth = 1.75f;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& SpeedUpListLayer::getKey() {
    static const std::string key = "csd/SpeedUpListLayer.csb";
    return key;
}

SpeedUpListLayer::SpeedUpListLayer() : BaseLayer(getKey()) {}

bool SpeedUpListLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    initUI();
    return true;
}

void SpeedUpListLayer::initUI() {
    // Kept as built: the first of the two opens the bag, the second the shop.
    onClick("btn_goshop", [this] { gotoBagBtnClick(); });
    onClick("btn_gopackage", [this] { gotoShopBtnClick(); });
    auto& list = widget<engine::ListView>("panel_list");
    list.setPositionX(kListX);
    // Between the bottom bar and the hint under the banner, on any screen height.
    const float height = getSize().height - list.getPosition().y - kHeadHeight;
    if (height > 0) list.setContentSize({list.getContentSize().width, height});
    m_listFoot = list.getPosition().y;
    m_listRoom = list.getContentSize().height;
    // The template line is the list's first item; the list keeps a copy as its model.
    if (engine::Widget* line = list.getItem(0)) list.setItemModel(line);
    updateList();
}

void SpeedUpListLayer::updateList() {
    auto& list = widget<engine::ListView>("panel_list");
    list.removeAllItems();
    if (!list.getItemModel()) return;
    auto items = ItemManager::getInstance();
    int listed = 0;
    engine::Widget* line = nullptr;
    // In row order, so that the pools stand in the same places every time.
    for (const Item* item : items->getSortedTableWithId(Item::IT_speedup)) {
        const auto* row = static_cast<const SpeedUpItem*>(item);
        if (row->m_Type == 0) continue;
        const int position = listed++ % kCellsPerLine;
        if (position == 0) {
            list.pushBackDefaultItem();
            line = list.getItem(list.getItemCount() - 1);
            for (int cell = 1; cell <= kCellsPerLine; ++cell)
                widget(line, formatText(kCellName, cell)).setVisible(false);
        }
        engine::Widget& cell = widget(line, formatText(kCellName, position + 1));
        cell.setVisible(true);
        widget<engine::Text>(&cell, "word_time_name").setString(text(row->m_Name));

        engine::Widget& iconPanel = widget(&cell, "panel_icon");
        iconPanel.removeAllChildren();
        const PictureItem* picture = Utils::getPicItem(row->m_Icon);
        engine::Ref<engine::Node> icon = Utils::createIcon(1, picture ? picture->m_Icon : std::string());
        const engine::Size panelSize = iconPanel.getContentSize();
        const engine::Size iconSize = icon->getContentSize();
        if (iconSize.width > 0) icon->setScale(panelSize.width / iconSize.width);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition({panelSize.width / 2, panelSize.height / 2});
        iconPanel.addChild(icon.get());

        const auto* pool = SpeedUpProxy::getInstance()->getSpeedUpVoByType(row->m_Type);
        widget<engine::Text>(&cell, "word_item_amount")
            .setString(pool ? Utils::getTimeFormt(static_cast<int>(pool->m_seconds)) : kNoTime);
    }
    growLines();
}

// The pools are the table's, so their lines never fill a taller frame: there the lines grow, up to three quarters
// as tall again, each tile's name, icon and time drawn apart by half as much, so that the tile still reads as one;
// the grid then stands in the middle of the room between the hint and the buttons.
void SpeedUpListLayer::growLines() {
    auto& list = widget<engine::ListView>("panel_list");
    const std::size_t lines = list.getItemCount();
    const engine::Widget* model = list.getItemModel();
    if (getSize().height <= kLayoutHeight || lines == 0 || !model) return;
    const float drawn = model->getContentSize().height;
    const float spacing = list.getItemsMargin();
    const float height = Utils::sharedLineHeight(m_listRoom, lines, spacing, drawn, kMostLineGrowth);
    const float spread = 1 + (height / drawn - 1) / 2;
    for (std::size_t i = 0; i < lines; ++i) {
        engine::Widget* line = list.getItem(i);
        line->setContentSize({line->getContentSize().width, height});
        for (int number = 1; number <= kCellsPerLine; ++number) {
            engine::Widget& cell = widget(line, formatText(kCellName, number));
            const float cellHeight = cell.getContentSize().height;
            const float grownHeight = cellHeight + height - drawn;
            cell.setContentSize({cell.getContentSize().width, grownHeight});
            for (const auto& child : cell.getChildren()) {
                const float fromMiddle = child->getPosition().y - cellHeight / 2;
                child->setPositionY(grownHeight / 2 + fromMiddle * spread);
            }
        }
    }
    const float count = static_cast<float>(lines);
    const float grid = std::min(m_listRoom, height * count + spacing * (count - 1));
    list.setContentSize({list.getContentSize().width, grid});
    list.setPositionY(m_listFoot + (m_listRoom - grid) / 2);
    list.refreshView();
}

void SpeedUpListLayer::gotoBagBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    auto chain = Param::createParam(kFirstBagTab);
    Utils::createPopup(kBagKey, text("bag.layerTitle"), chain.get(), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void SpeedUpListLayer::gotoShopBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    auto chain = Param::createParam(DataStruct::FT_speed_up_list);
    Utils::createPopup(kShopKey, text("layerTitle.ShopLayer"), chain.get(), false, true, false, kShopBanner,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void SpeedUpListLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (layerMessage && layerMessage->type == LayerMessage::MT_goods_changed) updateList();
}
