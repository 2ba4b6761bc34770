/*
 * Shows the player's equipment as a scrolling grid and hands the touched piece on to the screen of
 * its body part. The table asks this layer for its rows; each row is filled from EquipProxy by a
 * running index that the slot also keeps as its tag, so a click finds its piece again. The chosen
 * piece is passed on through the proxy's m_curEquipId. Messages about worn or refreshed equipment
 * only reload the table, which reads the proxy anew.
 */
#include "player/screens/EquipBagLayer.h"

#include <cmath>

#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/PictureItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "net/connection/ErrorManager.h"
#include "player/state/EquipProxy.h"

namespace {

constexpr const char* kChannel = "EquipBagLayer";
constexpr const char* kSelectKey = "csd/PackageLayer_3.csb";
constexpr int kRowTag = 1;
// Tells the picture apart from the slot's other children, so a refilled row finds the one it
// already has.
constexpr int kImageTag = 1;
constexpr int kTableTag = 0;
// Room kept between the list's back and the table, and between the button bar and the table.
constexpr float kHeightMargin = 50;
constexpr float kTableLeft = 20;
constexpr float kTableGap = 30;
constexpr float kTableWidth = 600;
constexpr int kStateZ = 1;

}  // namespace

const std::string& EquipBagLayer::getKey() {
    static const std::string key = "csd/PackageLayer_2.csb";
    return key;
}

EquipBagLayer::EquipBagLayer() : BaseLayer(getKey()) {}

EquipBagLayer::~EquipBagLayer() {
    // The table holds plain pointers to this layer as delegate and data source; they are cleared
    // so that it cannot call into a layer being destroyed.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

bool EquipBagLayer::init() {
    if (!BaseLayer::init()) return false;
    // Named channel only: the equipment updates are sent to it.
    setEventName(kChannel);
    // The order matters: the height gives the least number of rows, updateData raises it to fit
    // the pieces, and creating the table needs both, since it loads its rows at once.
    initTableHeight();
    updateData();
    initTableView();
    updateTableView();
    initTabBar();
    return true;
}

void EquipBagLayer::initTableHeight() {
    engine::Widget& back = widget("img_listback");
    engine::Widget& bar = widget("panel_btn_1");
    const engine::Node* parent = back.getParent();
    const float top = parent ? parent->convertToWorldSpace(back.getPosition()).y : back.getPosition().y;
    // The space from the list's back down to the bar's position plus half its height.
    const float height = top - (bar.getPosition().y + bar.getContentSize().height / 2);
    back.setContentSize({back.getContentSize().width, height});
    m_visibleHeight = height - kHeightMargin;
    // Rounded up so that a partly visible row is filled too. A visible height of 800 gives 800 /
    // 110 = 7.3, hence 8 rows.
    m_visibleRows = static_cast<int>(std::ceil(m_visibleHeight / kRowHeight));
    m_rowCount = m_visibleRows;
}

void EquipBagLayer::updateData() {
    const int pieces = EquipProxy::getInstance()->getRoleEquipCount();
    // Rounds the pieces up to whole rows: 50 pieces give (50 + 5) / 6 = 9. The larger value wins,
    // so a small bag still fills the visible area with empty slots.
    m_rowCount = std::max(m_rowCount, (pieces + kSlotsPerRow - 1) / kSlotsPerRow);
}

void EquipBagLayer::initTableView() {
    // Must be set before reloadData below, because tableCellAtIndex dereferences it. The template
    // itself stays hidden and only serves to build the rows.
    m_template = &widget("panel_package");
    m_template->setVisible(false);
    engine::Widget& bar = widget("panel_btn_1");
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kTableWidth, m_visibleHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setAnchorPoint({0, 0});
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setPosition({kTableLeft, bar.getPosition().y + bar.getContentSize().height / 2 + kTableGap});
    table->setTag(kTableTag);
    table->setDelegate(this);
    addChild(table);
    m_tableView = table;
    m_tableView->reloadData();
    setSwallowsTouches(true);
}

void EquipBagLayer::updateTableView() {
    // Keeps the scroll position, so putting a piece on or off does not throw the player back to
    // the top.
    if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
}

void EquipBagLayer::initTabBar() {
    m_tabBar = std::make_unique<TabBar>();
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    struct Tab {
        const char* panel;
        const char* button;
    };
    // The order has to match the Tab enum, because onTabClick gets the position in this list as
    // its index.
    for (const Tab& tab :
         {Tab{"panel_all", "btn_all"}, Tab{"panel_equipment", "btn_equipment"}, Tab{"panel_goods", "btn_goods"}}) {
        engine::Widget& panel = widget(tab.panel);
        buttons.push_back(&widget<engine::Button>(&panel, tab.button));
        masks.push_back(&widget(&panel, "panel_mask"));
    }
    m_tabBar->init(buttons, masks);
    m_tabBar->setNotOpen({T_goods});
    m_tabBar->addClickEventListener([this](int index) { onTabClick(index); });
    m_tabBar->setButtonEnabledByIndex(T_all, false);
    onClick("btn_analysis", [this] { onBreakBtnClick(); });
}

void EquipBagLayer::onTabClick(int index) {
    if (index == T_goods) {
        ErrorManager::getInstance()->showErrorPopup("materialNotOpen.equip");
        return;
    }
    // Both open tabs show the whole bag.
    updateTableView();
}

void EquipBagLayer::onBreakBtnClick() {
    ErrorManager::getInstance()->showErrorPopup("notOpen.equip");
}

void EquipBagLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_equip_changed) {
        const int change = EquipProxy::getInstance()->m_wearChange;
        // Other kinds of change leave the worn marks as they are, so the table is not reloaded for
        // them.
        if (change == EquipProxy::WC_put_on || change == EquipProxy::WC_taken_off) updateTableView();
    } else if (layerMessage->type == LayerMessage::MT_equip_list_refresh) {
        updateTableView();
    }
}

std::ptrdiff_t EquipBagLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size EquipBagLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kRowHeight};
}

engine::Ref<engine::TableViewCell> EquipBagLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kRowTag, {0, 1}, {0, kRowHeight});
    // Named by its row, so that a slot can be told from the same slot of another row.
    made.cell->setName("row_" + std::to_string(index));
    if (made.row) updateTableItem(made.row, index);
    return made.cell;
}

// Fills one row, which may be new or may have shown other pieces before. Everything that depends
// on the piece is therefore reset or set again for each slot.
void EquipBagLayer::updateTableItem(engine::Widget* row, std::ptrdiff_t rowIndex) {
    auto equips = EquipProxy::getInstance();
    for (int i = 0; i < kSlotsPerRow; ++i) {
        auto& slot = widget<engine::Button>(row, formatText("btn_package_%d", i));
        // The place in the whole bag: slot 3 of row 2 is 2 * 6 + 3 = 15. The tag is renewed at
        // each fill, as itemClickHandler looks the piece up by it.
        const int index = static_cast<int>(rowIndex) * kSlotsPerRow + i;
        slot.setTag(index);
        engine::Widget& state = widget(&slot, "word_state");
        state.setVisible(false);
        // Lifts the worn mark above the picture, which is added to the slot later and would
        // otherwise cover it.
        state.setLocalZOrder(kStateZ);
        auto* image = dynamic_cast<engine::ImageView*>(slot.getChildByTag(kImageTag));
        // Done once per slot; with the picture already there, the click listener is not registered
        // again.
        if (!image) {
            engine::Ref<engine::ImageView> made = engine::ImageView::create();
            made->setTag(kImageTag);
            slot.addChild(made);
            image = made;
            // Lets the table receive touches that start on a slot, so the list can be dragged from
            // there.
            slot.setSwallowTouches(false);
            slot.addClickEventListener([this](engine::Widget* sender) { itemClickHandler(sender); });
        }
        // Takes away the icon of the piece shown before.
        image->removeAllChildren();
        const DataStruct::Equip* piece = equips->getEquipVoByIndex(index);
        const EquipBaseItem* base = piece ? equips->getEquipPoById(static_cast<int>(piece->m_baseId)) : nullptr;
        const PictureItem* picture = base ? Utils::getPicItem(base->m_PicID) : nullptr;
        // A picture is only looked up through a base row, so passing this check also means that
        // base is not null. Slots without a piece stay visible but empty.
        if (!piece || !picture) {
            image->setVisible(false);
            continue;
        }
        state.setVisible(piece->m_state == DataStruct::Equip::ES_worn);
        const engine::Size size = slot.getContentSize();
        image->setVisible(true);
        image->setContentSize(size);
        image->setPosition({size.width / 2, size.height / 2});
        engine::Ref<engine::Node> icon =
            Utils::createEquipIcon(base->m_Quality, picture->m_Icon, engine::ImageSource::frame, 0, true, false);
        icon->setPosition({size.width / 2, size.height / 2});
        // Fits the icon to the slot by width alone: an icon 120 wide in a slot of 90 gets 0.75.
        // The check avoids dividing by zero.
        if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
        image->addChild(icon);
    }
}

void EquipBagLayer::itemClickHandler(engine::Widget* slot) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // A touch that dragged the list is a scroll, not a choice. The click sound has been played by
    // then in either case.
    if (!slot || !m_tableView || m_tableView->isTouchMoved()) return;
    // A touch let go outside the table (the slot half hidden under its edge) does not count.
    const engine::Rect box = m_tableView->getBoundingBox();
    const engine::Node* parent = m_tableView->getParent();
    // The bounding box counts in the space of the table's parent, so the touch point is converted
    // to it before the test.
    const engine::Vec2 end =
        parent ? parent->convertToNodeSpace(slot->getTouchEndPosition()) : slot->getTouchEndPosition();
    if (!box.containsPoint(end)) return;
    auto equips = EquipProxy::getInstance();
    const DataStruct::Equip* piece = equips->getEquipVoByIndex(slot->getTag());
    const EquipBaseItem* base = piece ? equips->getEquipPoById(static_cast<int>(piece->m_baseId)) : nullptr;
    if (!piece || !base) {
        // Touching an empty slot clears the earlier choice.
        equips->m_curEquipId = 0;
        return;
    }
    // Set before the popup is created, so the choice is already in place when that screen is
    // built.
    equips->m_curEquipId = piece->m_equipId;
    Utils::createPopup(kSelectKey, Localization::getInstance()->getLocalization("selectEquip.layerTitle"),
                       Param::createParam(base->m_Part), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
