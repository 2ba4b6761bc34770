/*
 * Shows the kinds of city buff as a vertical table whose cells are built from a hidden template
 * row. init() takes the rows from CityBuffProxy, measures the free height and only then creates
 * the table, which calls back into this class for the count, the size and the content of its
 * cells. A city-buff message reloads the table, and the reload passes through tableCellAtIndex()
 * to updateTableItem(), which reads the player's buff from the proxy again. m_rows and m_buffs
 * share one index, the table's cell index.
 */
#include "home/screens/CityBuffLayer.h"

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "core/widget/TableViewProcessComponent.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "home/state/CityBuffProxy.h"

namespace {

constexpr const char* kChannel = "CityBuffLayer";
constexpr const char* kProcessName = "tpc";
// The table stops this far short of the list panel's height.
constexpr float kTableMargin = 20;
// The width of the design, across which the table is centred.
constexpr float kDesignWidth = 640;

}  // namespace

const std::string& CityBuffLayer::getKey() {
    static const std::string key = "csd/CityBuffLayer.csb";
    return key;
}

CityBuffLayer::CityBuffLayer() : BaseLayer(getKey()) {}

CityBuffLayer::~CityBuffLayer() {
    // The table may ask its data source while it goes: it is told that there is none.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

bool CityBuffLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    auto buffs = CityBuffProxy::getInstance();
    buffs->simulationItemBuffList();
    m_rows = buffs->getBuffList();
    m_rowCount = static_cast<int>(m_rows.size());
    // One slot per row, sized once: updateTableItem() hands out the address of a slot, which a
    // later resize could move.
    m_buffs.resize(m_rows.size());
    initTableHeight();
    initTableView();
    return true;
}

// The list panel's position is taken as its top edge, and the list fills the space down to the
// bottom panel. A top at 900 over a bottom panel at 0 with height 100 gives a list of 800 and a
// table of 780. initTableView() reads that table height, so this runs first.
void CityBuffLayer::initTableHeight() {
    engine::Widget& list = widget(kListPanel);
    engine::Widget& bottom = widget(kBottomPanel);
    const engine::Node* parent = list.getParent();
    const float top = parent ? parent->convertToWorldSpace(list.getPosition()).y : list.getPosition().y;
    const float bottomTop = bottom.getPosition().y + bottom.getContentSize().height;
    const float height = top - bottomTop;
    list.setContentSize({list.getContentSize().width, height});
    m_tableHeight = height - kTableMargin;
}

void CityBuffLayer::initTableView() {
    engine::Widget& item = widget("panel_item");
    m_template = &item;
    item.setVisible(false);
    m_cellSize = item.getContentSize();
    widget(kListPanel).setTouchEnabled(false);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {m_cellSize.width, m_tableHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    addChild(table);
    engine::Widget& bottom = widget(kBottomPanel);
    // At a cell width of 620 the left edge is (640 - 620) / 2 = 10.
    table->setPosition(
        {(kDesignWidth - m_cellSize.width) * 0.5f, bottom.getPosition().y + bottom.getContentSize().height});
    table->setDelegate(this);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    m_tableView = table;
    m_tableView->reloadData();
    setSwallowsTouches(true);
}

void CityBuffLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_city_buff_changed) return;
    // Only the cells are refreshed; the list of kinds stays as init() read it.
    if (m_tableView) m_tableView->reloadData();
}

std::ptrdiff_t CityBuffLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size CityBuffLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_cellSize;
}

engine::Ref<engine::TableViewCell> CityBuffLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kRowTag);
    // A reused row already holds its countdown component, so one is added only to a new row;
    // updateTableItem() finds it again by this name.
    if (made.created && made.row) made.row->addChild(TableViewProcessComponent::create(), 0, kProcessName);
    if (made.row) updateTableItem(made.row, index);
    return made.cell;
}

void CityBuffLayer::updateTableItem(engine::Widget* row, std::ptrdiff_t index) {
    if (!row || index < 0 || index >= m_rowCount) return;
    const CityBuffItem* buff = m_rows[index];
    row->setTouchEnabled(false);
    auto texts = Localization::getInstance();
    widget<engine::Text>(row, "word_name").setString(texts->getLocalization(buff->m_name));
    widget<engine::Text>(row, "word_explain").setString(texts->getLocalization(buff->m_des));

    auto& iconPanel = widget(row, "panel_icon");
    iconPanel.setTouchEnabled(false);
    // A reused row still carries the icon of the kind it showed before.
    iconPanel.removeAllChildren();
    const auto goods = CityBuffProxy::getInstance()->getGoodsListByFunType(buff->m_funtype);
    if (!goods.empty()) {
        // Taking the front entry as the cheapest relies on the order in which the proxy returns
        // the goods.
        const GoodsItem* cheapest = goods.front();
        const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, cheapest->m_Icon);
        if (path) {
            engine::Ref<engine::Node> icon =
                Utils::createIcon(cheapest->m_Level, path->m_Icon, engine::ImageSource::frame, cheapest->m_id, false);
            const engine::Size panelSize = iconPanel.getContentSize();
            icon->setPosition({panelSize.width / 2, panelSize.height / 2});
            // Fitted by width: a panel 120 wide and an icon 80 wide give a scale of 1.5. An icon
            // without width keeps its scale, which avoids dividing by zero.
            if (const float width = icon->getContentSize().width; width > 0) icon->setScale(panelSize.width / width);
            iconPanel.addChild(icon);
        }
    }

    auto* process = dynamic_cast<TableViewProcessComponent*>(row->getChildByName(kProcessName));
    if (!process) return;
    process->initUI(&widget<engine::LoadingBar>(row, "bar_time"), &widget(row, "frame_time"),
                    &widget<engine::Text>(row, "word_time"));
    auto& copy = m_buffs[index];
    if (const auto* record = CityBuffProxy::getInstance()->getItemBuffVoByFunType(buff->m_funtype)) {
        copy = *record;
    } else {
        copy.reset();
    }
    // A kind without a record passes null, in place of the slot a reused row was given for another
    // kind.
    process->setData(copy ? &*copy : nullptr);
}

void CityBuffLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // No cell counts as -1, so the range check below covers that case as well.
    const std::ptrdiff_t index = cell ? cell->getIdx() : -1;
    if (index < 0 || index >= m_rowCount) return;
    Utils::createPopup("csd/UseBuffLayer.csb", Localization::getInstance()->getLocalization("useItem.layerTitle"),
                       Param::createParam(m_rows[index]), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
