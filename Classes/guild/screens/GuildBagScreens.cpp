/*
 * Fills the storage screens' icon, name, count and head picture widgets from the item tables, and
 * sizes and builds their scrolling lists. An item id leads to its goods row, and that row's icon
 * id leads to a picture row; a miss at either step ends the fill after the panel has been emptied,
 * so a panel used again does not keep its earlier picture. fillReward builds on fillGoodsIcon, and
 * goods icons and head pictures go through the same centring step. The functions keep no state
 * between calls.
 */
#include "guild/screens/GuildBagScreens.h"

#include <algorithm>
#include <cstdint>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "guild/state/GuildProxy.h"
#include "player/state/BagProxy.h"

namespace GuildBagScreens {

namespace {

// What BagProxy::getItemUseType tells of a goods.
constexpr int kResourceUse = 1;
constexpr int kSpeedUpUse = 2;

// The scale comes from the width alone, so a tall picture can reach past the panel's top and
// bottom. A picture 120 wide in a panel 90 wide is scaled to 0.75; one without width keeps its
// scale, which avoids a division by zero.
void centre(engine::Widget& panel, engine::Node& node) {
    const engine::Size size = panel.getContentSize();
    node.setPosition({size.width / 2, size.height / 2});
    if (const float width = node.getContentSize().width; width > 0) node.setScale(size.width / width);
}

}  // namespace

const GoodsItem* goodsRow(int itemId) {
    return ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, itemId);
}

void fillGoodsIcon(engine::Widget& panel, int itemId, bool tips, float amountScale) {
    panel.removeAllChildren();
    const GoodsItem* goods = goodsRow(itemId);
    if (!goods) return;
    const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, goods->m_Icon);
    if (!path) return;
    // Item id 0 stands for an icon without a tip.
    engine::Ref<engine::Node> icon =
        Utils::createIcon(goods->m_Level, path->m_Icon, engine::ImageSource::frame, tips ? itemId : 0);
    centre(panel, *icon);
    panel.addChild(icon);
    std::string amount;
    switch (BagProxy::getInstance()->getItemUseType(itemId)) {
        case kResourceUse:
            // front() needs a first element, hence the test. A negative amount is raised to 0
            // before the cast, because -1 as an unsigned number would read as a huge one.
            if (!goods->m_ResNum.empty())
                amount = Utils::convertNum(static_cast<std::uint64_t>(std::max(0, goods->m_ResNum.front())));
            break;
        case kSpeedUpUse: amount = Utils::getSecondFormt(goods->m_FunValue); break;
        default: break;
    }
    if (amount.empty()) return;
    engine::Ref<engine::BitmapFontLabel> label = Utils::setIconNumString(amount);
    if (!label) return;
    const engine::Size size = panel.getContentSize();
    // Two thirds up the panel: y = 60 when the panel is 90 high.
    label->setPosition({size.width / 2, size.height - size.height / 3});
    label->setScale(amountScale);
    panel.addChild(label);
}

// Without a goods row the name keeps its old colour, which does not show because its text is
// emptied.
void fillReward(engine::Widget& panel, engine::Text& name, engine::Text& count, int itemId, int amount) {
    fillGoodsIcon(panel, itemId, true);
    const GoodsItem* goods = goodsRow(itemId);
    name.setString(goods ? Localization::getInstance()->getLocalization(goods->m_Name) : std::string());
    if (goods) name.setTextColor(goods->getColorByQuality());
    count.setString(goods ? formatText("×%d", amount) : std::string());
}

void fillAvatar(engine::Widget& panel, std::uint32_t avatar) {
    panel.removeAllChildren();
    auto items = ItemManager::getInstance();
    const auto* image = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(avatar));
    if (!image) return;
    const auto* path = items->getItem<ResPathItem>(Item::IT_respath, image->m_picture);
    if (!path) return;
    engine::Ref<engine::ImageView> head = Utils::createImageView(path->m_Icon, engine::ImageSource::file);
    centre(panel, *head);
    panel.addChild(head);
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// A node's position is given in its parent's space, so the parent has to convert it.
float worldY(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()).y : node.getPosition().y;
}

// With the list at world y 900, a bottom panel at y 0 that is 100 high and a gap of 10, the height
// is 790. The bottom panel's own y is not converted, so its parent is expected to stand at the
// world origin.
float tableHeight(const engine::Widget& list, const engine::Widget& bottom, float gap, float least) {
    return std::max(least, worldY(list) - (bottom.getPosition().y + bottom.getContentSize().height) - gap);
}

engine::Ref<engine::TableView> makeTable(engine::TableViewDataSource* source, engine::TableViewDelegate* delegate,
                                         engine::Size size, const engine::Widget& bottom, float gap) {
    engine::Ref<engine::TableView> table = engine::TableView::create(source, size);
    table->setAnchorPoint({0, 0});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setPosition({0, bottom.getPosition().y + bottom.getContentSize().height + gap});
    table->setDelegate(delegate);
    return table;
}

// The touch end is converted to the table's own space first; a touch exactly on an edge counts as
// inside.
bool endedInView(const engine::TableView& table, const engine::Widget& sender) {
    const engine::Vec2 local = table.convertToNodeSpace(sender.getTouchEndPosition());
    const engine::Size view = table.getViewSize();
    return local.x >= 0 && local.y >= 0 && local.x <= view.width && local.y <= view.height;
}

// Ranks with smaller numbers stand higher, so the comparison leaves out GR_member itself.
bool mayAllot() {
    return GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_myPower < DataStruct::GR_member;
}

}  // namespace GuildBagScreens
