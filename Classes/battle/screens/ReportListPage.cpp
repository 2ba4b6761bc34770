#include "battle/screens/ReportListPage.h"

#include "battle/screens/ReportRules.h"
#include "battle/state/IntelligenceProxy.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/StringUtils.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"

ReportListPage::ReportListPage(std::string key, Traits traits)
    : BaseLayer(std::move(key)), m_traits(traits), m_kind(traits.kind) {}

ReportListPage::~ReportListPage() {
    IntelligenceProxy::getInstance()->releasePageCallBack(m_kind, this);
}

bool ReportListPage::init() {
    if (!BaseLayer::init()) return false;
    if (m_traits.manages) setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);
    m_template = &widget("item");
    m_template->setVisible(false);
    return true;
}

void ReportListPage::initEvent(engine::Size size, engine::Vec2 /*position*/) {
    engine::Ref<engine::TableView> table = engine::TableView::create(this, size);
    table->setDelegate(this);
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setPosition({0, 0});
    // The table lies on the root panel, below the hidden row template.
    engine::Node* root = getRootPanel();
    (root ? root : static_cast<engine::Node*>(this))->addChild(table);
    table->getContainer()->setCascadeOpacityEnabled(true);
    m_tableView = table;
    IntelligenceProxy::getInstance()->setPageCallBack(m_kind, this, [this] { refresh(); });
    m_firstReload = true;
    requestNewPage();
}

void ReportListPage::requestNewPage() {
    IntelligenceProxy::getInstance()->getReport(m_kind, 0);
}

void ReportListPage::requestNextPage() {
    auto store = IntelligenceProxy::getInstance();
    store->getReport(m_kind, store->getCurpageMinID(m_kind));
}

void ReportListPage::tableToTop(engine::TableView* /*table*/) {
    if (m_traits.pulls) requestNewPage();
}

void ReportListPage::tableToBottom(engine::TableView* /*table*/) {
    if (m_traits.pulls) requestNextPage();
}

void ReportListPage::reload() {
    if (!m_tableView) return;
    m_tableView->reloadData(m_firstReload ? engine::TableView::Reload::fromTop : engine::TableView::Reload::keepOffset);
}

void ReportListPage::refresh() {
    Utils::broadcastLayerMessage(entryCount() > 0 ? LayerMessage::MT_report_list_filled
                                                  : LayerMessage::MT_report_list_empty);
    reload();
    m_firstReload = false;
}

std::ptrdiff_t ReportListPage::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(entryCount());
}

engine::Size ReportListPage::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_template->getContentSize();
}

engine::Ref<engine::TableViewCell> ReportListPage::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> row = m_template->clone();
        row->setName(kRowName);
        row->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = m_template->getContentSize();
        row->setPosition({size.width / 2, size.height / 2});
        row->setVisible(true);
        // Touches go on to the table, so that a drag that starts on a row still scrolls.
        row->setTouchEnabled(true);
        row->setSwallowTouches(false);
        cell->addChild(row);
        cell->setCascadeOpacityEnabled(true);
    }
    auto* row = dynamic_cast<engine::Widget*>(cell->getChildByName(kRowName));
    if (!row) return cell;
    if (const auto place = ReportRules::entryOfRow(entryCount(), index)) updateItem(*row, *place);
    return cell;
}

void ReportListPage::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void ReportListPage::onTouch(engine::Widget* row, engine::TouchEventType type) {
    if (!row) return;
    switch (type) {
        case engine::TouchEventType::began:
            row->setScale(kPressedScale);
            m_pressed = true;
            break;
        case engine::TouchEventType::moved:
            if (m_pressed && !ReportRules::stillATap(row->getTouchBeganPosition(), row->getTouchMovePosition()))
                m_pressed = false;
            break;
        case engine::TouchEventType::ended:
            row->setScale(1);
            if (m_pressed) {
                m_pressed = false;
                onClick(*row);
            }
            break;
        case engine::TouchEventType::cancelled:
            m_pressed = false;
            row->setScale(1);
            break;
    }
}

void ReportListPage::onClick(engine::Widget& /*row*/) {}

void ReportListPage::setSelected(int /*id*/, bool /*selected*/) {}

void ReportListPage::selectAll(bool /*selected*/) {}

bool ReportListPage::anySelected() const {
    return false;
}

void ReportListPage::updateMarks(engine::Widget& row, int id, bool read, bool selected) {
    const bool manage = IntelligenceProxy::getInstance()->m_manageMode;
    widget(&row, "img_star").setVisible(!read);
    auto& box = widget<engine::CheckBox>(&row, "box_choice");
    box.setTag(id);
    box.setSelected(selected);
    box.setVisible(manage);
    box.addEventListener([this](engine::CheckBox* sender, engine::CheckBox::Event event) {
        onSelect(sender, event == engine::CheckBox::Event::selected);
    });
    widget(&row, "img_detail").setVisible(!manage);
}

void ReportListPage::onSelect(engine::CheckBox* box, bool selected) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (box) setSelected(box->getTag(), selected);
    tellSelection();
}

void ReportListPage::tellSelection() const {
    Utils::broadcastLayerMessage(anySelected() ? LayerMessage::MT_list_selection_made
                                               : LayerMessage::MT_list_selection_empty);
}

void ReportListPage::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || !m_traits.manages) return;
    auto store = IntelligenceProxy::getInstance();
    switch (layerMessage->type) {
        case LayerMessage::MT_red_point_tag_answered:
        case LayerMessage::MT_report_deleted: Utils::broadcastLayerMessage(LayerMessage::MT_list_edit_off); break;
        case LayerMessage::MT_list_edit_on:
            selectAll(false);
            store->m_manageMode = true;
            reload();
            // Nothing is selected now: the hub's captions say so, whatever an earlier visit left.
            tellSelection();
            break;
        case LayerMessage::MT_list_edit_off:
            store->m_manageMode = false;
            reload();
            break;
        case LayerMessage::MT_list_select_all: {
            bool all = false;
            if (!Param::read(layerMessage->param.get(), all)) return;
            selectAll(all);
            reload();
            tellSelection();
            break;
        }
        default: break;
    }
}
