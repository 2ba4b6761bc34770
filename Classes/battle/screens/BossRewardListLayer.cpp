/*
 * Lists the rewards of one boss group by rank band, with the group id taken from the popup's
 * parameter. Choosing a tab maps it to a reward type, fetches the matching rows from
 * BossRewardProxy and reloads the table. The table then calls updateTableItem for a row, which
 * writes the band and adds one cloned item per goods id through addGoods. The rows are held as
 * pointers, so they are read from the configuration, not copied.
 */
#include "battle/screens/BossRewardListLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "battle/screens/WorldBossRules.h"
#include "battle/state/BossRewardProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BossRewardItem.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/util/IconBuilder.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "core/widget/TabBar.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/ui/Text.h"
#include "player/state/BagProxy.h"
#include "player/state/EquipProxy.h"

namespace {

constexpr engine::Color kTopColour{255, 255, 126, 255};
constexpr engine::Color kColour{172, 247, 228, 255};
constexpr int kEquipmentGoods = 4;
constexpr float kPopSeconds = 2;
constexpr int kResourceUse = 1;
constexpr int kSpeedUpUse = 2;
// Indexed by tab, so the order must follow the panels passed to initTabBar, and the length must
// match the bound in rewardTypeOfTab.
constexpr int kRewardTypes[] = {1, 3, 2};

}  // namespace

const std::string& BossRewardListLayer::getKey() {
    static const std::string key(Res::path_BossDropLayer);
    return key;
}

// A tab outside 0 to 2 yields 0 instead of reading past the array.
int BossRewardListLayer::rewardTypeOfTab(int tab) {
    return tab >= 0 && tab < 3 ? kRewardTypes[tab] : 0;
}

BossRewardListLayer::BossRewardListLayer()
    : BossListPopup(getKey(), {kRowWidth, kRowHeight}, (640.0f - kRowWidth) / 2) {}

BossRewardListLayer::~BossRewardListLayer() = default;

bool BossRewardListLayer::init() {
    // The group must be known before initTabBar selects a tab, because updateTableView queries by
    // it.
    Param::read(getParam(), m_bossGroup);
    if (!BaseLayer::init()) return false;
    initTableHeight();
    initTableView();
    engine::Widget& itemTemplate = widget("panel_item1");
    // Stays hidden as a pattern; addGoods makes each clone visible itself.
    itemTemplate.setVisible(false);
    itemTemplate.setTouchEnabled(false);
    initTabBar({"panel_personal", "panel_guild", "panel_guildmember"}, "btn_tag", 3, 0);
    return true;
}

// For a tab that is not open, the message appears and the table keeps its previous rows, though
// m_tab already holds the tapped tab.
void BossRewardListLayer::onTabClick(int tab) {
    m_tab = tab;
    if (getTabBar() && getTabBar()->isNotOpen(tab)) {
        UIManager::getInstance()->showAutoPopMsg(BattleScreenKit::text("ToBeContinue.Common"), kPopSeconds);
        return;
    }
    updateTableView(tab);
}

// m_rows is replaced before the reload, since updateTableItem looks its row up there by index.
void BossRewardListLayer::updateTableView(int tab) {
    m_rows = BossRewardProxy::getInstance()->getBossRewardListByBossGroupId(m_bossGroup, rewardTypeOfTab(tab));
    reload(static_cast<int>(m_rows.size()));
}

void BossRewardListLayer::updateTableItem(engine::Widget& row, int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    const BossRewardItem& reward = *m_rows[static_cast<std::size_t>(index)];
    const bool top = WorldBossRules::isTopRow(index);
    auto& band = widget<engine::Text>(&row, "word_ranking");
    auto texts = Localization::getInstance();
    // A band from 1 to 1 fills the single-rank text with 1, while one from 4 to 10 fills the range
    // text with 4-10.
    band.setString(reward.m_rank_min == reward.m_rank_max
                       ? texts->getLocalization("bossRewardRank1.boss", "%d", reward.m_rank_min)
                       : texts->getLocalization("bossRewardRank2.boss", "%d-%d", reward.m_rank_min, reward.m_rank_max));
    band.setTextColor(top ? kTopColour : kColour);
    // Both sets of decoration are switched each time, so a row that was styled as a top row can be
    // filled as an ordinary one and the reverse.
    for (const char* name : {"bg1", "title1", "line1"}) widget(&row, name).setVisible(top);
    for (const char* name : {"title2", "line2"}) widget(&row, name).setVisible(!top);
    engine::Widget& drops = widget(&row, "panel_drops");
    drops.removeAllChildren();
    drops.setTouchEnabled(false);
    const engine::Widget& itemTemplate = widget("panel_item1");
    for (std::size_t i = 0; i < reward.m_item_id.size(); ++i) {
        // The id and count columns are paired by position; an id without a count shows 0.
        const int count = i < reward.m_item_count.size() ? reward.m_item_count[i] : 0;
        addGoods(drops, itemTemplate, reward.m_item_id[i], count, static_cast<int>(i));
    }
}

void BossRewardListLayer::addGoods(engine::Widget& drops, const engine::Widget& itemTemplate, int goodsId, int count,
                                   int slot) {
    auto items = ItemManager::getInstance();
    const auto* goods = items->getItem<GoodsItem>(Item::IT_item, goodsId);
    // Goods without a row are left out of the row.
    if (!goods) return;
    const engine::Size size = itemTemplate.getContentSize();
    engine::Ref<engine::Widget> item = itemTemplate.clone();
    // Items advance by their width less 3, so neighbours overlap slightly: at width 100 the
    // centres lie at 50, 147 and 244. The slot is the index in the id list, so skipped goods leave
    // a gap.
    item->setPosition({size.width / 2 + (size.width - 3) * static_cast<float>(slot), size.height / 2});
    item->setVisible(true);
    drops.addChild(item);
    engine::Widget& holder = widget(item, "panel_icon");
    holder.removeAllChildren();
    // Goods of the equipment type take quality and picture from the equipment row when it exists;
    // otherwise the goods row's level remains as the quality.
    int quality = goods->m_Level;
    std::string icon;
    if (goods->m_Type == kEquipmentGoods) {
        if (const auto* equipment = EquipProxy::getInstance()->getEquipPoById(goodsId)) {
            quality = equipment->m_Quality;
            if (const auto* picture = items->getItem<ResPathItem>(Item::IT_respath, equipment->m_PicID))
                icon = picture->m_Icon;
        }
    } else if (const auto* picture = items->getItem<ResPathItem>(Item::IT_respath, goods->m_Icon)) {
        icon = picture->m_Icon;
    }
    if (engine::Ref<engine::Node> node = Utils::createIcon(quality, icon, engine::ImageSource::frame, goodsId, false)) {
        const engine::Size panel = holder.getContentSize();
        const float width = node->getContentSize().width;
        if (width > 0) node->setScale(panel.width / width);
        node->setPosition({panel.width / 2, panel.height / 2});
        holder.addChild(node);
    }
    // Only resource goods with an amount and speed-up goods get a label on the icon: the first
    // amount shortened, or the effect value written as a time. For other uses it stays empty and
    // no number is added.
    std::string label;
    const int use = BagProxy::getInstance()->getItemUseType(goodsId);
    if (use == kResourceUse && !goods->m_ResNum.empty()) {
        // Clamped before the cast, as a negative amount would turn into a huge unsigned one.
        label = Utils::convertNum(static_cast<std::uint64_t>(std::max(0, goods->m_ResNum.front())));
    } else if (use == kSpeedUpUse) {
        label = Utils::getSecondFormt(goods->m_FunValue);
    }
    if (!label.empty()) {
        const engine::Size panel = holder.getContentSize();
        if (engine::Ref<engine::BitmapFontLabel> number = Utils::setIconNumString(label)) {
            // Two thirds up the holder: 60 in one that is 90 high.
            number->setPosition({panel.width / 2, panel.height - panel.height / 3});
            holder.addChild(number);
        }
    }
    widget<engine::Text>(item, "word_count")
        .setString(Utils::convertNum(static_cast<std::uint64_t>(std::max(0, count))));
}
