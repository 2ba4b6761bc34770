/*
 * Shows the goods and equipment slots in a table of recycled cells and leads a chosen goods item
 * through the steps of using it. The table is filled from m_shownGoods, a snapshot of the bag, or
 * directly from EquipProxy. A touch or a bag message changes the slot indices first and then
 * reloads the table, which draws from those indices. Using goods passes the level check, a
 * possible buff warning and then a confirmation or the batch popup, with m_useGoods carrying the
 * choice between the steps. The new-content marks live in the proxies, and the layer only clears,
 * redraws and announces them.
 */
#include "player/screens/BagLayer.h"

#include <algorithm>
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Alerts.h"
#include "core/util/IconBuilder.h"
#include "core/util/Popups.h"
#include "core/widget/TabBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/state/CityBuffProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/screens/ItemScreens.h"
#include "player/state/BagProxy.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kChannel = "BagLayer";
// The five slots of a row, numbered from 1.
constexpr const char* kSlotName = "panel_item%d";
// The row, the description and the selection frame are found again by this tag and these names
// when a recycled cell is refilled, so the values set on the clones and the ones looked up must
// stay the same.
constexpr const char* kDesName = "desItem";
constexpr const char* kSelectedName = "selectedBg";
constexpr int kRowTag = 1;
// The table starts this far above the bottom panel.
constexpr float kTableGap = 30;
// Where the row template sits in its cell, and the description under a row (or in the last cell).
constexpr float kRowX = 20;
constexpr float kDesY = 105;
// The last cell has no row of slots, so its description sits one row height lower: 105 - 115 =
// -10.
constexpr float kLastDesY = -10;
// The m_Useable value of goods that are used singly after a confirmation. With 0 the use button is
// hidden, and other values lead to the batch popup.
constexpr int kUseOneByOne = 1;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// The result can be null for an id without a config row, so callers test it before reading a name,
// icon or level.
const GoodsItem* goodsRow(int id) {
    return ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, id);
}

// Centres the icon and scales it by width alone, so a 100 wide icon in an 80 wide panel gets the
// scale 0.8. An icon without a width keeps its own scale, which avoids a division by zero.
void placeIcon(engine::Widget& panel, engine::Ref<engine::Node> icon) {
    const engine::Size size = panel.getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
    panel.addChild(icon);
}

}  // namespace

const std::string& BagLayer::getKey() {
    static const std::string key = "csd/PackageLayer.csb";
    return key;
}

BagLayer::BagLayer() : BaseLayer(getKey()) {}

// The tab bar exists only after init got as far as building it, so a layer that failed earlier
// marks nothing as read.
BagLayer::~BagLayer() {
    // Leaving the bag counts as having seen the shown tab.
    if (m_tabBar) onTabEnableClick(m_tabIndex);
    // The table holds plain pointers to this layer and, as a child node, can outlive this part of
    // the object. Both are cleared so that it can't call into a half-destroyed layer.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

// The order of the steps matters: the height and cell count are needed by the table, and the table
// by the tab setup. The goods to be marked are looked up last, because onTabClick clears the mark
// and m_shownGoods is empty until a list has been loaded.
bool BagLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    if (const Param* chain = getParam()) {
        int tab = 0;
        int goods = 0;
        // The pair of tab and goods id is tried before the single tab, so that a caller who names
        // a goods item doesn't lose it to the shorter form.
        if (chain->tryGetParam(tab, goods)) {
            m_tabIndex = tab;
            m_openGoodsId = goods;
        } else if (chain->tryGetParam(tab)) {
            m_tabIndex = tab;
        }
    }
    // An unknown tab number falls back to the goods tab, since the rest of the code treats
    // whatever is not the goods tab as equipment.
    if (m_tabIndex != kGoodsTab && m_tabIndex != kEquipTab) m_tabIndex = kGoodsTab;
    initTableHeight();
    initTableView();
    initTabBar();
    if (m_openGoodsId != 0) {
        // The slots show only the entries held, so the mark is the goods' place among those.
        const auto found =
            std::find_if(m_shownGoods.begin(), m_shownGoods.end(),
                         [this](const DataStruct::PairData& entry) { return entry.m_first == m_openGoodsId; });
        // With entries for the goods 7, 9 and 12, opening on 12 marks slot 2. Goods that are not
        // in the list leave -1, which marks no slot.
        m_markIndex = found == m_shownGoods.end() ? -1 : static_cast<int>(found - m_shownGoods.begin());
        if (m_tableView) m_tableView->reloadData();
    }
    return true;
}

// The table fills the space from the top of the list panel down to the gap above the bottom panel,
// but is never lower than one row. The cell count covers that height with rows and adds the
// description cell: a height of 800 gives 800 / 115 rounded up to 7, plus 1, so 8 cells.
void BagLayer::initTableHeight() {
    engine::Widget& list = widget("panel_list");
    engine::Widget& bottom = widget("panel_bottom");
    const engine::Node* parent = list.getParent();
    const float top = parent ? parent->convertToWorldSpace(list.getPosition()).y : list.getPosition().y;
    m_tableHeight = std::max(kRowHeight, top - (bottom.getPosition().y + bottom.getContentSize().height) - kTableGap);
    m_cellCount = static_cast<int>(std::ceil(m_tableHeight / kRowHeight)) + 1;
}

// The three widgets from the layout serve only as patterns: they are hidden here and cloned into
// the cells. Their pointers are borrowed from the layout and must stay valid as long as cells can
// be created.
void BagLayer::initTableView() {
    m_rowTemplate = &widget("panel_item");
    m_selectTemplate = &widget("img_selected");
    m_desTemplate = &widget("page_footing");
    m_rowTemplate->setVisible(false);
    m_selectTemplate->setVisible(false);
    m_desTemplate->setVisible(false);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kCellWidth, m_tableHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    engine::Widget& bottom = widget("panel_bottom");
    table->setPosition({0, bottom.getPosition().y + bottom.getContentSize().height + kTableGap});
    table->setDelegate(this);
    addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);
}

void BagLayer::initTabBar() {
    m_tabBar = std::make_unique<TabBar>();
    // Buttons and masks are listed in the order of kGoodsTab and kEquipTab. The listeners are
    // added before the starting tab is chosen, so that a callback from that choice is not lost.
    m_tabBar->init({&widget<engine::Button>("btn_goods"), &widget<engine::Button>("btn_resources")},
                   {&widget(&widget("panel_goods"), "panel_mask"), &widget(&widget("panel_resources"), "panel_mask")});
    m_tabBar->addClickEventListener([this](int tab) { onTabClick(tab); });
    m_tabBar->addEnabledClickEventListener([this](int tab) { onTabEnableClick(tab); });
    refreshStars();
    m_tabBar->setButtonEnabledByIndex(m_tabIndex);
}

void BagLayer::refreshStars() {
    widget(&widget("btn_goods"), "img_star").setVisible(BagProxy::getInstance()->m_hasNewGoods);
    widget(&widget("btn_resources"), "img_star").setVisible(EquipProxy::getInstance()->m_hasNewEquip);
}

// The three indices are slot and row positions in the tab being left, so they are cleared before
// the new list is drawn. m_tabIndex must be set first too, because the reload reads it to decide
// what a slot shows.
void BagLayer::onTabClick(int tab) {
    m_tabIndex = tab;
    m_desRow = m_desIndex = m_markIndex = -1;
    updateTableView(tab);
}

// Marks a tab's new content as seen: the local flag goes first, then the server is told, then the
// stars are redrawn and other screens hear of it. The destructor uses it as well, for the tab that
// is showing when the bag closes.
void BagLayer::onTabEnableClick(int tab) {
    if (tab == kGoodsTab) {
        BagProxy::getInstance()->m_hasNewGoods = false;
        RoleProxy::getInstance()->sendMarkReadStateMsg(kNewGoodsTag, {}, true);
    } else {
        EquipProxy::getInstance()->m_hasNewEquip = false;
        RoleProxy::getInstance()->sendMarkReadStateMsg(kNewEquipTag, {}, true);
    }
    refreshStars();
    Utils::broadcastLayerMessage(LayerMessage::MT_bag_remind_changed);
}

// Goods are copied into m_shownGoods, while equipment is only counted here and read from its proxy
// when a slot is drawn. The old scroll position is not restored, unlike in reloadKeepingOffset.
void BagLayer::updateTableView(int tab) {
    int count = 0;
    if (tab == kGoodsTab) {
        m_shownGoods = BagProxy::getInstance()->getGoodsList();
        count = static_cast<int>(m_shownGoods.size());
    } else {
        count = EquipProxy::getInstance()->getRoleEquipCount();
    }
    // Rounds up to whole rows: 11 entries give (11 + 4) / 5 = 3 rows. With 8 cells from the table
    // height, 40 entries make 8 rows and raise the cell count to 9.
    const int rows = (count + kSlotsPerRow - 1) / kSlotsPerRow;
    // One cell more than the rows, for the description under the last one; it never shrinks while open.
    if (rows >= m_cellCount) m_cellCount = rows + 1;
    if (m_tableView) m_tableView->reloadData();
}

std::ptrdiff_t BagLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_cellCount;
}

// The description belongs to the cell after the touched row, so that cell grows by the
// description's height. The last cell holds no slots and has no height at all until the
// description opens in it.
engine::Size BagLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t index) {
    const float desHeight = m_desTemplate ? m_desTemplate->getContentSize().height : 0;
    const bool last = index == m_cellCount - 1;
    if (index == m_desRow) return {kCellWidth, last ? desHeight : kRowHeight + desHeight};
    return {kCellWidth, last ? 0 : kRowHeight};
}

// A cell is built once with its row, five selection frames and a hidden description, and is then
// reused for other rows. Whatever depends on the index must therefore be set in the two update
// calls at the end, which run for new and recycled cells alike.
engine::Ref<engine::TableViewCell> BagLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> row = m_rowTemplate->clone();
        row->setAnchorPoint({0, 0});
        row->setPosition({kRowX, 0});
        row->setTag(kRowTag);
        // The pattern was hidden in initTableView and a clone takes over that state, so the row
        // has to be shown explicitly.
        row->setVisible(true);
        for (int slot = 1; slot <= kSlotsPerRow; ++slot) {
            auto* panel = findWidget<engine::Widget>(row, formatText(kSlotName, slot));
            if (!panel) continue;
            engine::Ref<engine::Widget> selected = m_selectTemplate->clone();
            selected->setName(kSelectedName);
            const engine::Size size = panel->getContentSize();
            selected->setPosition({size.width / 2, size.height / 2});
            panel->addChild(selected);
        }
        cell->addChild(row);
        engine::Ref<engine::Widget> des = m_desTemplate->clone();
        des->setName(kDesName);
        des->setAnchorPoint({0, 0});
        des->setPosition({0, kDesY});
        des->setVisible(false);
        des->setTouchEnabled(false);
        cell->addChild(des);
    }
    const int rowIndex = static_cast<int>(index);
    if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(kRowTag))) updateTableItem(row, rowIndex);
    if (auto* des = dynamic_cast<engine::Widget*>(cell->getChildByName(kDesName))) updateDesItem(des, rowIndex);
    return cell;
}

// Left empty because the slots have click listeners of their own, which know the slot and not just
// the cell.
void BagLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void BagLayer::updateTableItem(engine::Widget* row, int rowIndex) {
    const bool lastCell = rowIndex == m_cellCount - 1;
    for (int slot = 1; slot <= kSlotsPerRow; ++slot) {
        auto* panel = findWidget<engine::Widget>(row, formatText(kSlotName, slot));
        if (!panel) continue;
        // Slots are numbered through the whole table from 0: the third slot of row 2 is 2 * 5 + 3
        // - 1 = 12. The same number indexes m_shownGoods or the equipment list.
        const int index = rowIndex * kSlotsPerRow + slot - 1;
        panel->setVisible(!lastCell);
        panel->setTag(index);
        panel->setTouchEnabled(true);
        // The slot lets touches pass on, so that a drag starting on it can still scroll the table.
        panel->setSwallowTouches(false);
        // Set again on each refill because it captures the slot's current index and row. A touch
        // that ended a scroll is dropped, and so is one that ended outside the visible area, where
        // slots of partly hidden rows still lie.
        panel->addClickEventListener([this, index, rowIndex](engine::Widget* sender) {
            if (!sender || sender->isScrollingParentDragged() || !m_tableView) return;
            const engine::Vec2 local = m_tableView->convertToNodeSpace(sender->getTouchEndPosition());
            const engine::Size view = m_tableView->getViewSize();
            if (local.x < 0 || local.y < 0 || local.x > view.width || local.y > view.height) return;
            itemClickHandler(index, rowIndex);
        });
        // Everything a previous use of the cell may have shown is removed before the early exits
        // below, so an empty slot or a missing config row leaves a blank slot and not an old icon
        // or count.
        auto& iconPanel = widget(panel, "panel_icon");
        iconPanel.removeAllChildren();
        iconPanel.setVisible(false);
        widget(panel, "word_count").setVisible(false);
        widget(panel, "img_wordback").setVisible(false);
        widget(panel, "img_used").setVisible(false);
        // m_desIndex is -1 when nothing is open and so matches no slot. The mark is the second
        // reason for a frame: it shows the goods the bag was opened for until a slot is touched.
        widget(panel, kSelectedName).setVisible(index == m_desIndex || (m_markIndex >= 0 && index == m_markIndex));
        if (lastCell) continue;
        if (m_tabIndex == kGoodsTab) {
            if (index >= static_cast<int>(m_shownGoods.size()) || m_shownGoods[index].m_second <= 0) continue;
            const GoodsItem* goods = goodsRow(m_shownGoods[index].m_first);
            if (!goods) continue;
            ItemScreens::fillGoodsIcon(iconPanel, *goods);
            iconPanel.setVisible(true);
            widget(panel, "img_wordback").setVisible(true);
            auto& count = widget<engine::Text>(panel, "word_count");
            count.setString(std::to_string(m_shownGoods[index].m_second));
            count.setVisible(true);
        } else {
            auto equips = EquipProxy::getInstance();
            if (index >= equips->getRoleEquipCount()) continue;
            const DataStruct::Equip* piece = equips->getEquipVoByIndex(index);
            if (!piece) continue;
            widget(panel, "img_used").setVisible(piece->m_state == DataStruct::Equip::ES_worn);
            const auto* base = ItemManager::getInstance()->getItem<EquipBaseItem>(Item::IT_equipbase,
                                                                                  static_cast<int>(piece->m_baseId));
            if (!base) continue;
            const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, base->m_PicID);
            if (!path) continue;
            placeIcon(iconPanel, Utils::createEquipIcon(base->m_Quality, ItemScreens::equipPictureName(path->m_Icon)));
            iconPanel.setVisible(true);
        }
    }
}

// Fills the description in the one cell at m_desRow and hides it in the others, which may have
// shown it before they were recycled.
void BagLayer::updateDesItem(engine::Widget* des, int rowIndex) {
    // Above the row of its cell, that is under the touched row; alone in the last cell.
    des->setPosition({0, rowIndex == m_cellCount - 1 ? kLastDesY : kDesY});
    des->setVisible(rowIndex == m_desRow);
    if (rowIndex != m_desRow) return;
    auto& use = widget(des, "btn_use");
    onClick(use, [this] { useBtnClickHandler(); });
    auto& arrow = widget(des, "arrow");
    // Puts the arrow under the touched slot's column: slot 12 is in column 12 % 5 = 2, so x is 2 *
    // 125 + 45 = 295. A cleared index of -1 is raised to 0, as its remainder would be negative.
    arrow.setPositionX(static_cast<float>(std::max(0, m_desIndex) % kSlotsPerRow) * kSlotStep + kArrowStart);
    auto& title = widget<engine::Text>(des, "word_title");
    auto& explain = widget<engine::Text>(des, "word_explain");
    // An empty slot can be touched too, and a goods item can run out while it is open. In both
    // cases the texts stay empty and the use button is hidden.
    const bool held =
        m_desIndex >= 0 && m_desIndex < static_cast<int>(m_shownGoods.size()) && m_shownGoods[m_desIndex].m_second >= 1;
    const GoodsItem* goods = held ? goodsRow(m_shownGoods[m_desIndex].m_first) : nullptr;
    title.setString(goods ? text(goods->m_Name) : std::string());
    explain.setString(goods ? text(goods->m_Des) : std::string());
    use.setVisible(goods && goods->m_Useable != 0);
}

// On the equipment tab the touched piece is stored in EquipProxy before the selection popup opens,
// and an empty slot stores 0 and opens nothing. On the goods tab a touch opens the description,
// moves it, or closes it if the same slot is touched again.
void BagLayer::itemClickHandler(int index, int row) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    m_selectedGoodsId = -1;
    if (m_tabIndex == kEquipTab) {
        auto equips = EquipProxy::getInstance();
        const DataStruct::Equip* piece =
            index < equips->getRoleEquipCount() ? equips->getEquipVoByIndex(index) : nullptr;
        if (!piece) {
            equips->m_curEquipId = 0;
            return;
        }
        equips->m_curEquipId = piece->m_equipId;
        const auto* base =
            ItemManager::getInstance()->getItem<EquipBaseItem>(Item::IT_equipbase, static_cast<int>(piece->m_baseId));
        Utils::createPopup("csd/PackageLayer_3.csb", text("selectEquip.layerTitle"),
                           Param::createParam(base ? base->m_Part : 0), false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        return;
    }
    m_markIndex = -1;
    if (index < static_cast<int>(m_shownGoods.size())) m_selectedGoodsId = m_shownGoods[index].m_first;
    const float desHeight = m_desTemplate ? m_desTemplate->getContentSize().height : 0;
    const bool closing = index == m_desIndex;
    const bool opening = m_desRow < 0 && !closing;
    float growth = 0;
    float extra = 0;
    if (closing) {
        m_desRow = m_desIndex = -1;
        growth = -desHeight;
    } else {
        // Only opening adds height. When the description moves to another slot, one closes as the
        // other opens, so the content keeps its size.
        growth = opening ? desHeight : 0;
        const float h = opening ? desHeight : 0;
        // The description must not open below the table's lower edge: the content moves up by what would be hidden.
        if (engine::TableViewCell* cell = m_tableView ? m_tableView->cellAtIndex(row) : nullptr) {
            const engine::Node* parent = cell->getParent();
            const float rowY = parent ? parent->convertToWorldSpace(cell->getPosition()).y : cell->getPosition().y;
            const engine::Node* tableParent = m_tableView->getParent();
            const float tableY = tableParent ? tableParent->convertToWorldSpace(m_tableView->getPosition()).y
                                             : m_tableView->getPosition().y;
            // With the table's lower edge at 200, the row at 250 and a description of 150, the
            // description would reach down to 100, so the content moves up by 100. If it fits, the
            // result is 0.
            extra = std::max(0.0f, tableY - (rowY - h));
        }
        // The description is drawn in the next cell, above that cell's own row, which puts it
        // directly under the touched row.
        m_desRow = row + 1;
        m_desIndex = index;
    }
    if (m_tableView) {
        const engine::Vec2 old = m_tableView->getContentOffset();
        m_tableView->reloadData();
        // The offset is measured from the bottom, so added height must be subtracted to keep the
        // upper rows in place. From -300, opening a description of 150 with 100 hidden gives -300
        // - 150 + 100 = -350. The limit of 0 prevents a gap under the content when closing.
        m_tableView->setContentOffset({old.x, std::min(0.0f, old.y - growth + extra)});
    }
    auto bag = BagProxy::getInstance();
    if (bag->m_hasNewGoods) {
        bag->m_hasNewGoods = false;
        RoleProxy::getInstance()->sendMarkReadStateMsg(kNewGoodsTag, {}, true);
        refreshStars();
        Utils::broadcastLayerMessage(LayerMessage::MT_bag_remind_changed);
    }
}

// Copies the chosen entry into m_useGoods, because the list can be reloaded while a question is
// open and the index may then mean other goods.
void BagLayer::useBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_desIndex < 0 || m_desIndex >= static_cast<int>(m_shownGoods.size())) return;
    m_useGoods = m_shownGoods[m_desIndex];
    const GoodsItem* goods = goodsRow(m_useGoods.m_first);
    if (!goods) return;
    // The required castle level follows from the first resource type of the goods, or from 0 if
    // there is none. A result of 0 or less means no limit; with 10 needed, a castle of level 9
    // gets the error popup and the use ends here.
    const int needed = ItemScreens::neededLevel(goods->m_ResType.empty() ? 0 : goods->m_ResType.front());
    if (needed > 0 && static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_level) < needed) {
        ErrorManager::getInstance()->showErrorPopup(
            Localization::getInstance()->getLocalization("useLevelLimit.res", "%d", needed));
        return;
    }
    m_selectedGoodsId = goods->m_id;
    if (!CityBuffProxy::getInstance()->hasItemBuff(goods->m_id)) {
        useDecision();
        return;
    }
    const std::string name = text(goods->m_Name);
    // The dialog's callbacks can run after the bag is gone, so they hold a weak reference and do
    // nothing to a layer that no longer exists.
    engine::WeakRef<BagLayer> weak(this);
    // The warning stays open on confirming: the next question takes its place, or it goes when the batch popup
    // opens.
    m_buffAlertOpen = true;
    const auto close = [weak] {
        if (BagLayer* self = weak.get()) self->m_buffAlertOpen = false;
        Utils::removePopup(false);
    };
    Utils::createAlertDialog(
        text("useBuffTips.cityBuff"),
        Localization::getInstance()->getLocalization("useBuff.cityBuff", "%s%s", name, name),
        DataStruct::AlertData::AT_cancel_confirm,
        [weak] {
            if (BagLayer* self = weak.get()) self->useDecision();
        },
        close, false, true, close, false, false, false);
}

// Reached directly or by confirming the buff warning. Goods for single use get a question, others
// the batch popup.
void BagLayer::useDecision() {
    const GoodsItem* goods = goodsRow(m_useGoods.m_first);
    if (!goods) return;
    if (goods->m_Useable != kUseOneByOne) {
        openBatchPopup();
        return;
    }
    const std::string title = text("gooduseconfirm.bag");
    const std::string content =
        Localization::getInstance()->getLocalization("useGoodsTips.bag", "%s", text(goods->m_Name));
    engine::WeakRef<BagLayer> weak(this);
    const auto confirm = [weak] {
        if (BagLayer* self = weak.get()) self->confirmClickHandler();
    };
    // An open warning is turned into this question in place, so the player never has two dialogs
    // stacked. The flag is cleared because the dialog is no longer the warning.
    if (m_buffAlertOpen) {
        m_buffAlertOpen = false;
        Utils::updateAlertDialog(title, content, DataStruct::AlertData::AT_confirm, confirm, nullptr, false, true,
                                 nullptr, true, false);
    } else {
        Utils::createAlertDialog(title, content, DataStruct::AlertData::AT_confirm, confirm, nullptr, false, true,
                                 nullptr, true, false, false);
    }
}

void BagLayer::openBatchPopup() {
    // The warning is removed before the batch popup is created, since removePopup is not told
    // which popup to take away.
    if (m_buffAlertOpen) {
        m_buffAlertOpen = false;
        Utils::removePopup(false);
    }
    const GoodsItem* goods = goodsRow(m_useGoods.m_first);
    if (!goods) return;
    DataStruct::BatchUsePopupData data;
    data.m_goodsId = goods->m_id;
    data.m_quality = goods->m_Level;
    data.m_iconId = goods->m_Icon;
    Utils::createPopup(BatchUseItemPopup::getKey(), std::string(), Param::createParam(data), true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void BagLayer::confirmClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    BagProxy::getInstance()->useItem(m_useGoods.m_first, 1, 0, 0);
}

// Only clears the indices; the caller has to reload the table for the change to be seen.
void BagLayer::removeDesItem() {
    m_desRow = m_desIndex = m_markIndex = -1;
}

// Redraws without losing the scroll position, limited to what the new content allows. If closing a
// description leaves 8 rows, the content is 920 high; in a view of 800 the lowest offset is -120,
// so an old offset of -300 becomes -120.
void BagLayer::reloadKeepingOffset() {
    if (!m_tableView) return;
    const engine::Vec2 old = m_tableView->getContentOffset();
    m_tableView->reloadData();
    const float content =
        std::floor(m_tableView->getContainer() ? m_tableView->getContainer()->getContentSize().height : 0.0f);
    const float view = std::floor(m_tableView->getViewSize().height);
    float offset = std::floor(old.y);
    if (content <= view || offset > 0) {
        offset = 0;
    } else {
        offset = std::max(offset, -(content - view));
    }
    m_tableView->setContentOffset({old.x, offset});
}

void BagLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_red_point_changed: {
            auto role = RoleProxy::getInstance();
            BagProxy::getInstance()->m_hasNewGoods = role->getUnreadCnt(kNewGoodsTag) > 0;
            EquipProxy::getInstance()->m_hasNewEquip = role->getUnreadCnt(kNewEquipTag) > 0;
            // What the shown tab holds is being seen.
            if (m_tabIndex == kGoodsTab) {
                BagProxy::getInstance()->m_hasNewGoods = false;
            } else {
                EquipProxy::getInstance()->m_hasNewEquip = false;
            }
            refreshStars();
            Utils::broadcastLayerMessage(LayerMessage::MT_bag_remind_changed);
            break;
        }
        case LayerMessage::MT_equip_changed: {
            // The other values of m_wearChange don't reload the table.
            const int change = EquipProxy::getInstance()->m_wearChange;
            if (change == 1 || change == 2) updateTableView(m_tabIndex);
            break;
        }
        case LayerMessage::MT_equip_list_refresh: updateTableView(m_tabIndex); break;
        case LayerMessage::MT_goods_changed:
            // When the last of the selected goods is used up, the description closes before the
            // list is fetched again, as its index would then point at a different item.
            if (!BagProxy::getInstance()->hasGoods(m_selectedGoodsId)) removeDesItem();
            if (m_tabIndex == kGoodsTab) m_shownGoods = BagProxy::getInstance()->getGoodsList();
            {
                const int rows = (static_cast<int>(m_shownGoods.size()) + kSlotsPerRow - 1) / kSlotsPerRow;
                // The same growth rule as in updateTableView, repeated here because that method
                // would lose the scroll position.
                if (m_tabIndex == kGoodsTab && rows >= m_cellCount) m_cellCount = rows + 1;
            }
            reloadKeepingOffset();
            break;
        case LayerMessage::MT_city_transferred: Utils::broadcastLayerMessage(LayerMessage::MT_world_from_bag); break;
        default: break;
    }
}
