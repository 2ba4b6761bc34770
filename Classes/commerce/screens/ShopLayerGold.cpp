// The shop's gold tab: this channel's gold packs, three to a row, each with its animated gold picture, the gold
// with its bonus, its purchase limit while one is left, and its price. A tap on a cell asks the phone's store
// for the pack.
#include <cstdio>
#include <string>

#include "commerce/screens/ShopLayer.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/RechargeItem.h"
#include "config/rows/RechargeShopItem.h"
#include "core/util/ImageLookup.h"
#include "core/util/RichTextMarkup.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "net/channel/ChannelManager.h"
#include "net/channel/PlatformHost.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kGoldSkeleton = "Shangchengzuanshi";
// Rows of the rechargeshop table with another type are left out of the gold list.
constexpr int kGoldPackType = 0;

// The gold in the gold's colour, then the bonus in orange, both at the size of the text they replace.
std::string goldMarkup(int fontSize, int gold, int bonus) {
    // The fixed text takes about 100 characters and each of the four ints at most 11, so the
    // result fits. Gold 100 with bonus 20 reads "100(+20)".
    char markup[256];
    std::snprintf(
        markup, sizeof markup,
        "<value:<font-size:%d><font-color:F9D88BFF>>%d<value/><value:<font-size:%d><font-color:F8A030FF>>(+%d)"
        "<value/>",
        fontSize, gold, fontSize, bonus);
    return markup;
}

// Shown while a limit is set and, once the player has bought the pack, only while a purchase of it is left.
bool showsLimit(const RechargeShopItem& offer, const DataStruct::RechargeInfo* bought) {
    // A limit of 0 means that there is none. With a daily limit of 3, two purchases today still
    // show it and three hide it, unless a total limit has purchases left. Without a purchase
    // record any set limit shows.
    const int day = offer.m_limit_day_time;
    const int all = offer.m_limit_all_time;
    if (!bought) return day != 0 || all != 0;
    return (day != 0 && bought->m_dayCount < static_cast<std::uint32_t>(day)) ||
           (all != 0 && bought->m_totalCount < static_cast<std::uint32_t>(all));
}

// Translates the plain text's alignment into the rich text's own enum; left leaves the switch and
// takes the final return.
engine::TextHAlignment lineAlignment(engine::Text::HAlign align) {
    switch (align) {
        case engine::Text::HAlign::center: return engine::TextHAlignment::center;
        case engine::Text::HAlign::right: return engine::TextHAlignment::right;
        case engine::Text::HAlign::left: break;
    }
    return engine::TextHAlignment::left;
}

}  // namespace

// Walks the recharge rows in id order, keeps those of the current channel and follows each to its
// rechargeshop row, which holds type, gold, limits and price. A row whose offer is missing is
// skipped.
void ShopLayer::buildGoldList() {
    if (!m_goldList) return;
    m_goldList->removeAllItems();
    auto items = ItemManager::getInstance();
    const unsigned channel = ChannelManager::getChannelId();
    int shown = 0;
    engine::Widget* item = nullptr;
    for (const Item* entry : items->getSortedTableWithId(Item::IT_recharge)) {
        const auto* pack = dynamic_cast<const RechargeItem*>(entry);
        if (!pack || static_cast<unsigned>(pack->m_channel_id) != channel) continue;
        const auto* offer = items->getItem<RechargeShopItem>(Item::IT_rechargeshop, pack->m_rechargeshop_id);
        if (!offer || offer->m_type != kGoldPackType) continue;
        // The counter rises only for packs that are shown, so skipped rows leave no holes; a new
        // item starts at 0, 3, 6 and so on.
        if (shown % kCellsPerItem == 0) item = pushItemOfCells(*m_goldList);
        if (!item) return;
        auto& cell = widget(item, cellName(shown));
        cell.setVisible(true);
        fillGoldCell(cell, pack->m_id);
        ++shown;
    }
}

void ShopLayer::fillGoldCell(engine::Widget& cell, int packRow) {
    auto items = ItemManager::getInstance();
    const auto* pack = items->getItem<RechargeItem>(Item::IT_recharge, packRow);
    const auto* offer =
        pack ? items->getItem<RechargeShopItem>(Item::IT_rechargeshop, pack->m_rechargeshop_id) : nullptr;
    if (!offer) return;
    auto texts = Localization::getInstance();
    cell.setTouchEnabled(true);
    // The tap handler keeps just the row number, so it depends on neither the cell nor the table
    // pointers. Without a platform host a tap does nothing.
    onClick(cell, [row = pack->m_rechargeshop_id] {
        if (PlatformHost* host = PlatformHost::current()) host->buyOffer(row);
    });

    auto& icon = widget(&cell, "panel_icon");
    icon.removeAllChildren();
    const engine::Size size = icon.getContentSize();
    // Added before the picture, so that the animation plays behind it.
    if (engine::Ref<engine::SkeletonAnimation> sparkle = Utils::createSkeletonAnimation(kGoldSkeleton)) {
        sparkle->setPosition({size.width / 2, size.height / 2});
        sparkle->setAnimation(0, "idle", true);
        icon.addChild(sparkle);
    }
    if (engine::Ref<engine::ImageView> picture = Utils::createImageViewByPicId(offer->m_icon, Utils::PIT_Icon)) {
        // Fits the picture to the icon's width and keeps its proportions: 200 wide in an icon of
        // 120 gives 0.6. A width of 0 is left unscaled to avoid a division by zero.
        if (const float width = picture->getContentSize().width; width > 0) picture->setScale(size.width / width);
        picture->setPosition({size.width / 2, size.height / 2});
        icon.addChild(picture);
    }

    // Purchases are recorded by product id, not by the row of either table; null means no record
    // for this product.
    const auto* bought = RoleProxy::getInstance()->getRechargeInfoByProductId(pack->m_product_id);
    widget(&cell, "panel_limit").setVisible(showsLimit(*offer, bought));

    auto& gold = widget<engine::Text>(&cell, "word_gold");
    // The plain text is hidden but kept, because it supplies the size, font size, alignment and
    // position of the rich text that replaces it.
    gold.setVisible(false);
    // The rich text hangs beside the plain one under a fixed name; without this removal, filling a
    // cell twice would draw two of them on top of each other.
    if (engine::Node* old = cell.findDescendant("word_gold_rich")) old->removeFromParent();
    const int fontSize = static_cast<int>(gold.getFontSize());
    const std::string markup = goldMarkup(fontSize, offer->m_gold_value, offer->m_gold_give);
    if (engine::Ref<engine::RichText> rich = Utils::createRichText(gold.getContentSize(), markup)) {
        rich->setName("word_gold_rich");
        // It stands in the text's place, lined up as the text would be.
        rich->setHorizontalAlignment(lineAlignment(gold.getTextHorizontalAlignment()));
        rich->setAnchorPoint(gold.getAnchorPoint());
        rich->setPosition(gold.getPosition());
        if (engine::Node* parent = gold.getParent()) parent->addChild(rich);
    }

    auto& limit = widget<engine::Text>(&cell, "word_limit");
    limit.setString("");
    // When both limits are set, only the daily one is named. The text gives the limit itself, not
    // the number of purchases left.
    if (offer->m_limit_day_time != 0) {
        limit.setString(texts->getLocalization("limitdaytime.ShopLayer", "%d", offer->m_limit_day_time));
    } else if (offer->m_limit_all_time != 0) {
        limit.setString(texts->getLocalization("limitalltime.ShopLayer", "%d", offer->m_limit_all_time));
    }
    // Prices are stored in thousandths: 4990 becomes 4.99. The divisor has to be a floating-point
    // number, as an integer division would drop the decimals.
    widget<engine::Text>(&cell, "word_totalcost")
        .setString(texts->getLocalization("pricetag.ShopLayer", "%.2f", offer->m_price / 1000.0));
}
