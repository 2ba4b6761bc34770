/*
 * Builds a tabbed table popup for subclasses. A subclass's init calls initTableHeight, then
 * initTableView, which uses that height, then initTabBar, whose listener leads to onTabClick. From
 * there the subclass calls reload, and the table asks back for the row count, size and cells, each
 * cell being filled by updateTableItem.
 */
#include "battle/screens/BossListPopup.h"

#include "core/util/TemplateCell.h"
#include "core/widget/TabBar.h"
#include "engine/ui/Button.h"

namespace {
constexpr int kRowTag = 1;
}

BossListPopup::BossListPopup(const std::string& key, engine::Size rowSize, float tableX)
    : BaseLayer(key), m_rowSize(rowSize), m_tableX(tableX) {}

// Defined here because the header only forward-declares TabBar, and the unique_ptr needs the full
// type to delete it.
BossListPopup::~BossListPopup() {
    if (m_tabBar) m_tabBar->clear();
}

void BossListPopup::initTableHeight() {
    engine::Widget& list = widget(kListPanel);
    engine::Widget& bottom = widget(kBottomPanel);
    const engine::Vec2 top =
        list.getParent() ? list.getParent()->convertToWorldSpace(list.getPosition()) : list.getPosition();
    // The list's position goes through world space because its parent may not be this layer. With
    // a local top of 900 and a bottom bar at 0 that is 100 high, the table gets 800.
    const engine::Vec2 local = convertToNodeSpace(top);
    m_tableHeight = local.y - (bottom.getPosition().y + bottom.getContentSize().height);
    if (m_tableHeight < 0) m_tableHeight = 0;
}

void BossListPopup::initTableView() {
    m_rowTemplate = &widget("panel_item");
    m_rowTemplate->setVisible(false);
    engine::Widget& list = widget(kListPanel);
    list.setTouchEnabled(false);
    list.setVisible(false);
    engine::Widget& bottom = widget(kBottomPanel);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {m_rowSize.width, m_tableHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    table->setPosition({m_tableX, bottom.getPosition().y + bottom.getContentSize().height});
    addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);
}

void BossListPopup::initTabBar(const std::vector<std::string>& panels, const char* buttonName, int shown,
                               int selected) {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    // The shown tabs are a prefix of the panels, so a tab index equals its panel index.
    for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
        engine::Widget& panel = widget(panels[static_cast<std::size_t>(i)]);
        panel.setVisible(i < shown);
        if (i >= shown) continue;
        buttons.push_back(&widget<engine::Button>(&panel, buttonName));
        masks.push_back(&widget(&panel, "panel_mask"));
    }
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    // The bar is stored and the listener set before a tab is selected, since a subclass's
    // onTabClick may call getTabBar.
    m_tabBar->addClickEventListener([this](int tab) { onTabClick(tab); });
    m_tabBar->setButtonEnabledByIndex(selected);
}

void BossListPopup::reload(int rows) {
    // The count must change before reloadData, because the table reads it through
    // numberOfCellsInTableView.
    m_rowCount = rows;
    if (m_tableView) m_tableView->reloadData();
}

std::ptrdiff_t BossListPopup::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size BossListPopup::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_rowSize;
}

engine::Ref<engine::TableViewCell> BossListPopup::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_rowTemplate, kRowTag);
    if (made.row) {
        made.row->setTouchEnabled(false);
        updateTableItem(*made.row, static_cast<int>(index));
    }
    return made.cell;
}

void BossListPopup::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}
