/*
 * Builds and animates the goods lists of the gift popups. prepare has to run once before fill,
 * because fill clones the entry model that prepare sets; fadeIn comes after fill, since it reaches
 * only the entries and icons that exist by then. Marquee is independent of the list: attach
 * records the text's layout state, and restart goes back to that state whenever the text has to
 * run.
 */
#include "commerce/screens/GiftBoxList.h"

#include <string>

#include "commerce/screens/GoodsBadge.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/BaseLayer.h"
#include "core/util/IconBuilder.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kInfoFadeSeconds = 0.5f;
constexpr float kEntryFirstDelay = 0.3f;
constexpr float kEntryDelayStep = 0.1f;
constexpr float kEntryFadeSeconds = 0.2f;
// The count stands this far right of its label.
constexpr float kAmountGap = 8;

// A fade reaches every part of the node, the icons in their holders included.
void cascadeOpacity(engine::Node& node) {
    // Opacity has to cascade at every level: one node without it would leave its children fully
    // visible while the rest fades.
    node.setCascadeOpacityEnabled(true);
    for (const auto& child : node.getChildren()) cascadeOpacity(*child);
}

void fillEntry(BaseLayer& screen, engine::Widget& entry, const GoodsItem& goods, int count) {
    auto& holder = screen.widget(&entry, GiftBoxList::kIcon);
    // Entries are reused, so the icon and badge of the goods shown before must go first.
    holder.removeAllChildren();
    std::string picture;
    if (const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, goods.m_Icon))
        picture = path->m_Icon;
    engine::Ref<engine::Node> icon = Utils::createIcon(goods.m_Level, picture, engine::ImageSource::frame, goods.m_id);
    const engine::Size size = holder.getContentSize();
    // Fits the icon to the holder by width alone: an icon 100 wide in a holder 80 wide is scaled
    // to 0.8. The test keeps a zero width out of the division.
    if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
    icon->setPosition({size.width / 2, size.height / 2});
    icon->setCascadeOpacityEnabled(true);
    holder.addChild(icon);
    GoodsBadge::addTo(holder, goods);

    auto& name = screen.widget<engine::Text>(&entry, GiftBoxList::kName);
    name.setString(Localization::getInstance()->getLocalization(goods.m_Name));
    name.setTextColor(goods.getColorByQuality());
    const auto& label = screen.widget<engine::Text>(&entry, GiftBoxList::kAmountLabel);
    auto& amount = screen.widget<engine::Text>(&entry, GiftBoxList::kAmount);
    amount.setString(std::to_string(count));
    // Follows the label's width, which can differ by language: a label at x 40 and 50 wide puts
    // the count at 98.
    amount.setPositionX(label.getPosition().x + label.getContentSize().width + kAmountGap);
}

}  // namespace

namespace GiftBoxList {

std::vector<Entry> entriesOf(const std::vector<int>& goods, const std::vector<int>& counts) {
    std::vector<Entry> entries;
    entries.reserve(goods.size());
    // Goods {7, 8, 9} with counts {2, 5} give (7, 2), (8, 5), (9, 0); counts beyond the goods are
    // ignored.
    for (std::size_t i = 0; i < goods.size(); ++i) entries.push_back({goods[i], i < counts.size() ? counts[i] : 0});
    return entries;
}

void prepare(BaseLayer& screen, engine::ListView& list) {
    list.setScrollBarEnabled(false);
    auto& model = screen.widget(&list, kItemModel);
    // The list keeps a copy of its own, so the layout's entry can go with the others.
    list.setItemModel(&model);
    list.removeAllItems();
}

void fill(BaseLayer& screen, engine::ListView& list, const std::vector<Entry>& entries) {
    // Without a model no entry could be added, so the list is left as it is.
    if (!list.getItemModel()) return;
    auto items = ItemManager::getInstance();
    // Counts the entries really shown, apart from the position in the input: if the second of
    // three goods has no row, the third lands in item 1 and the list ends with two items.
    std::size_t shown = 0;
    for (const Entry& entry : entries) {
        const auto* goods = items->getItem<GoodsItem>(Item::IT_item, entry.goodsId);
        // Goods without a row are left out.
        if (!goods) continue;
        if (shown == list.getItemCount()) list.pushBackDefaultItem();
        if (engine::Widget* item = list.getItem(shown)) fillEntry(screen, *item, *goods, entry.count);
        ++shown;
    }
    while (list.getItemCount() > shown) list.removeLastItem();
}

void fadeIn(engine::Node& info, engine::ListView& list) {
    cascadeOpacity(info);
    info.setOpacity(0);
    info.runAction(engine::FadeIn::create(kInfoFadeSeconds));
    const auto& items = list.getItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Widget& item = *items[i];
        // Stops a fade left from an earlier call, which would otherwise run along with the new one
        // on a reused entry.
        item.stopAllActions();
        cascadeOpacity(item);
        item.setOpacity(0);
        // Entry 0 starts after 0.3 s and entry 3 after 0.6 s, so entry 3 is fully visible at 0.8
        // s.
        const float delay = kEntryFirstDelay + kEntryDelayStep * static_cast<float>(i);
        item.runAction(
            engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(kEntryFadeSeconds)}));
    }
}

void Marquee::attach(engine::Node* text) {
    // The first attach wins; a later one could record a position from the middle of a round as the
    // start.
    if (m_text || !text) return;
    m_text = text;
    m_startX = text->getPosition().x;
    m_startY = text->getPosition().y;
    m_startAnchor = text->getAnchorPoint();
    if (const auto* label = dynamic_cast<const engine::Text*>(text)) m_startArea = label->getTextAreaSize();
}

void Marquee::restart() {
    if (!m_text) return;
    // The round repeats forever, so without this each restart would add another movement to the
    // same text.
    m_text->stopAllActions();
    const engine::Node* parent = m_text->getParent();
    const engine::Size room = parent ? parent->getContentSize() : engine::Size{};
    if (auto* label = dynamic_cast<engine::Text*>(m_text.get())) {
        // Wrapped to the panel's width, a text that fits it in two lines stands still there.
        label->setTextAreaSize({room.width, 0});
        const float height = label->getTextSize().height;
        // The height is measured after wrapping. With a line height of 24 the limit is 2 * 24 + 1
        // = 49, and the panel must be at least as tall as the text too. A text without a parent
        // has no room and takes the running branch.
        if (room.width > 0 && height <= room.height && height <= kStillLines * label->getLineHeight() + kLineSlack) {
            label->setAnchorPoint({0, 0.5f});
            label->setPosition({0, room.height / 2});
            return;
        }
        // Undoes the trial wrapping; the anchor and position below are restored as well, since an
        // earlier text may have stood still with others.
        label->setTextAreaSize(m_startArea);
    }
    m_text->setAnchorPoint(m_startAnchor);
    m_text->setPosition({m_startX, m_startY});
    // In a panel 300 wide with a start x of 200, a round places the text at 300 and moves it by
    // -500, to -200; the next round's Place then puts it back at 300.
    m_text->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Place::create({room.width, m_startY}),
                                  engine::MoveBy::create(kRoundSeconds, {-(m_startX + room.width), 0})})));
}

}  // namespace GiftBoxList
