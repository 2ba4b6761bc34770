/*
 * Keeps one piece of state, the selected search row and a level from 0 up to that row's maximum,
 * and shows it in the number field, the slider and the frame around the chosen cell. The rows are
 * loaded before the panel is built, because the strip is filled from them. Choosing a cell goes
 * through UpdateSelectCell, which starts the level over; the slider, the two step buttons and the
 * field each change the level and then refresh the widgets that show it. A search leaves through
 * RoleProxy, and its answer returns as a layer message that ends in MoveToSomePosition.
 */
#include "world/screens/CVelmaraLayer.h"

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/CSearchItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "engine/base/Color.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/MapPopupRules.h"

namespace {

constexpr const char* kBigMapChannel = "BigMapLayer";
constexpr const char* kSearchCountKey = "Search_Count";
constexpr const char* kCellName = "tableViewItem";
constexpr int kCellTag = 1;
constexpr int kGuideType = 6300;
constexpr int kGuideKey = 6301;
constexpr float kStripWidth = 640;
constexpr float kPanelRise = 40;
constexpr float kChooseScale = 0.5f;
// Added to the cell's position to place the frame; the 60 is half of the 120 cell side.
constexpr engine::Vec2 kChooseOffset{60, 42};
constexpr float kMessageSeconds = 1.0f;
constexpr engine::Color kSearchesLeftColor{170, 222, 224, 255};

// Type and key must both match. InitPanel asks this to tie the guide to the search button,
// MoveToSomePosition to close the popup and move the guide on.
bool atGuideStep() {
    auto guide = NewGuideProxy::getInstance();
    return guide->getCurGuideStepType() == kGuideType && guide->getCurGuideStepKey() == kGuideKey;
}

}  // namespace

const std::string& CVelmaraLayer::getKey() {
    static const std::string key(Res::path_Velmara_Layer);
    return key;
}

CVelmaraLayer::CVelmaraLayer() : BaseLayer(getKey()) {}

// The table holds this layer as a plain delegate and data source, so both are cleared before this
// part of the object is gone; a table that lives longer then has nothing stale to call.
CVelmaraLayer::~CVelmaraLayer() {
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

// InitData has to run before InitPanel, which reads m_rows for the strip's cells and for the first
// row's maximum level.
bool CVelmaraLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    InitData();
    InitPanel();
    return true;
}

void CVelmaraLayer::InitData() {
    m_rows.clear();
    // The rows stay the property of the config table; m_rows only points at them. Its indexes are
    // positions in the sorted strip, not config ids, and they are what m_selectedIndex and the
    // table's cell indexes refer to.
    for (const Item* row : ItemManager::getInstance()->getSortedTableWithId(Item::IT_search)) {
        if (const auto* search = dynamic_cast<const CSearchItem*>(row)) m_rows.push_back(search);
    }
    m_level = 0;
    m_maxLevel = 0;
    m_selectedIndex = 0;
}

void CVelmaraLayer::InitPanel() {
    const std::pair<const char*, int> buttons[] = {
        {"Button_8", kSearchButtonTag}, {"Button_add", kAddButtonTag}, {"Button_minus", kMinusButtonTag}};
    for (const auto& [name, tag] : buttons) {
        engine::Widget& button = widget(name);
        button.setTag(tag);
        onClick(button, [this, tag] { OnLayerBtnClick(tag); });
    }
    // During the guide step the search button itself is handed over, so this must follow its setup
    // above.
    if (atGuideStep()) NewGuideProxy::getInstance()->checkGuide(kGuideKey, &widget("Button_8"));

    m_slider = &widget<engine::Slider>("Slider_2");
    m_slider->setMaxPercent(MapPopupRules::kSliderMaximum);
    m_slider->setPercent(0);
    m_slider->addEventListener(
        [this](engine::Slider*, engine::Slider::Event event) { OnSliderEventHandler(static_cast<int>(event)); });
    m_levelField = &widget<engine::TextField>("TextField_input");
    m_levelField->addEventListener(
        [this](engine::TextField*, engine::TextField::Event event) { OnLvlTextFieldHandler(static_cast<int>(event)); });
    UpdateCountTxt();
    UpdateSliderNum(false);

    engine::Widget& hidden = widget("Panel_8");
    hidden.setVisible(false);
    hidden.setTouchEnabled(false);
    engine::Widget& levels = widget("Panel_2");
    levels.setPosition(levels.getPosition() + engine::Vec2(0, kPanelRise));
    m_chooseFrame = &widget<engine::ImageView>("Image_choose");
    m_chooseFrame->setScale(kChooseScale);
    // tableCellAtIndex builds its cells from this panel, so it has to be set before reloadData
    // below.
    m_template = &widget("Panel_list_item");
    m_template->setVisible(false);

    engine::Widget& holder = widget("Panel_1");
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kStripWidth, kCellSide});
    table->setDirection(engine::TableView::Direction::horizontal);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    // m_tableView is a plain pointer and the local reference ends with this method; being a child
    // of the holder is what keeps the table alive.
    holder.addChild(table);
    m_tableView = table;
    m_tableView->reloadData();
    m_tableView->setTouchEnabled(true);
    m_selectedIndex = 0;
    // Comes after reloadData, because the frame is placed on the cell that the table already holds
    // for index 0.
    UpdateSelectCell();
    ResetSearchNum();
}

// Returns null when there are no rows: index 0 is then already outside the empty list. Callers
// treat null as nothing selected.
const CSearchItem* CVelmaraLayer::selectedRow() const {
    if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<int>(m_rows.size())) return nullptr;
    return m_rows[m_selectedIndex];
}

std::ptrdiff_t CVelmaraLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_rows.size());
}

engine::Size CVelmaraLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellSide, kCellSide};
}

engine::Ref<engine::TableViewCell> CVelmaraLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kCellTag);
    engine::Ref<engine::TableViewCell> cell = made.cell;
    engine::Widget* item = made.row;
    // Only a newly made cell needs this setup; a reused one still has it. Without swallowing, a
    // touch on the item also reaches the table, which needs it for scrolling and choosing.
    if (made.created && item) {
        item->setName(kCellName);
        item->setSwallowTouches(false);
    }
    if (!item || index < 0 || index >= static_cast<std::ptrdiff_t>(m_rows.size())) return cell;
    const CSearchItem* row = m_rows[index];
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, row->m_PicID);
    auto* icon = findWidget<engine::ImageView>(item, "Image_icon");
    if (!picture || !icon) return cell;
    icon->loadTexture(Utils::getImagePath(picture->m_Icon), engine::ImageSource::frame);
    // The size follows the picture just loaded, since a reused cell may have held one of another
    // size.
    icon->setContentSize(icon->getImageSize());
    // Set both ways, so that a cell reused for an open kind loses the grey of a closed one.
    icon->setGrey(row->m_Iscan == 0);
    return cell;
}

// An index outside the rows is refused silently, even with `tell`; the message is for existing
// rows whose m_Iscan is 0.
bool CVelmaraLayer::CanChoose(int index, bool tell) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return false;
    if (m_rows[index]->m_Iscan != 0) return true;
    if (tell) {
        UIManager::getInstance()->showAutoPopMsg(Localization::getInstance()->getLocalization("ToBeContinue.Common"),
                                                 kMessageSeconds);
    }
    return false;
}

void CVelmaraLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (!cell) return;
    const auto index = static_cast<int>(cell->getIdx());
    // A closed kind leaves the earlier selection and its level as they were.
    if (!CanChoose(index, true)) return;
    m_selectedIndex = index;
    UpdateSelectCell();
}

void CVelmaraLayer::scrollViewDidScroll(engine::ZoomScrollView* /*view*/) {
    UpdateSelectCell();
}

void CVelmaraLayer::scrollViewDidZoom(engine::ZoomScrollView* /*view*/) {}

void CVelmaraLayer::UpdateSelectCell() {
    const CSearchItem* row = selectedRow();
    // With no search rows nothing is selected and the selector stands at 0/0.
    m_level = 0;
    m_maxLevel = row ? row->m_Max_level : 0;
    UpdateCountTxt();
    UpdateSliderNum(true);
    if (!m_tableView || !m_chooseFrame) return;
    // A cell scrolled out of the strip may have no cell object or no parent; the frame is then
    // hidden rather than left over another kind.
    engine::TableViewCell* cell = m_tableView->cellAtIndex(m_selectedIndex);
    if (!cell || !cell->getParent()) {
        m_chooseFrame->setVisible(false);
        return;
    }
    m_chooseFrame->setVisible(true);
    // Cell and frame have different parents, so the position goes from the cell's parent to world
    // space and from there into the frame's parent.
    const engine::Vec2 world = cell->getParent()->convertToWorldSpace(cell->getPosition());
    engine::Node* space = m_chooseFrame->getParent();
    const engine::Vec2 local = space ? space->convertToNodeSpace(world) : world;
    m_chooseFrame->setPosition(local + kChooseOffset);
}

void CVelmaraLayer::UpdateCountTxt() {
    if (m_levelField) m_levelField->setString(std::to_string(m_level) + "/" + std::to_string(m_maxLevel));
}

void CVelmaraLayer::UpdateSliderNum(bool moveSlider) {
    if (moveSlider && m_slider) m_slider->setPercent(MapPopupRules::sliderPercentForLevel(m_level, m_maxLevel));
}

// The slider is not set again here, so the knob stays where the player dragged it; only the number
// follows.
void CVelmaraLayer::OnSliderEventHandler(int event) {
    if (event != static_cast<int>(engine::Slider::Event::percentChanged) || !m_slider) return;
    m_level = MapPopupRules::levelForSliderPercent(m_slider->getPercent(), m_maxLevel);
    UpdateCountTxt();
}

// Acts once input ends, not on every key. Field and slider are both rewritten from the resulting
// level, so the field returns to its usual form, such as 3/20.
void CVelmaraLayer::OnLvlTextFieldHandler(int event) {
    if (event != static_cast<int>(engine::TextField::Event::detachWithIme) || !m_levelField) return;
    m_level = MapPopupRules::typedLevel(m_levelField->getString(), m_maxLevel, m_level);
    UpdateCountTxt();
    UpdateSliderNum(true);
}

void CVelmaraLayer::OnLayerBtnClick(int tag) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    switch (tag) {
        case kSearchButtonTag:
            // With no search rows there is nothing to search for.
            if (const CSearchItem* row = selectedRow()) RoleProxy::getInstance()->SendMsgC2SReqSearch(row->m_Type);
            return;
        case kAddButtonTag:
            // Together with the check for minus this keeps the level within 0 and the maximum; at
            // 0/0 neither button does anything.
            if (m_level >= m_maxLevel) return;
            ++m_level;
            break;
        case kMinusButtonTag:
            if (m_level <= 0) return;
            --m_level;
            break;
        default: return;
    }
    UpdateCountTxt();
    UpdateSliderNum(true);
}

// Allowance less searches used: 10 allowed and 3 used show 7, while 10 used show 0 in red. A
// missing config row counts as an allowance of 0.
void CVelmaraLayer::ResetSearchNum() {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kSearchCountKey);
    const int allowed = row ? row->m_Value : 0;
    const int left = allowed - static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_searchCount);
    auto& text = widget<engine::Text>("Text_num");
    text.setString(std::to_string(left));
    text.setTextColor(left > 0 ? kSearchesLeftColor : engine::colors::kRed);
}

bool CVelmaraLayer::MoveToSomePosition(const engine::Rect& rect) {
    const engine::Vec2 origin = rect.origin;
    // Valid tiles run from 0 to kMapTiles - 1 on both axes. Only the origin is tested, not the
    // size.
    if (origin.x < 0 || origin.y < 0 || origin.x >= Utils::kMapTiles || origin.y >= Utils::kMapTiles) {
        UIManager::getInstance()->showAutoPopMsg(
            Localization::getInstance()->getLocalization("positionNotFound.common"), kMessageSeconds);
        return false;
    }
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = rect;
    action.id = 0;
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
    if (atGuideStep()) {
        // The target is stored before the guide moves on. Once the popup is removed, nothing below
        // reads a member of this layer.
        RoleProxy::getInstance()->m_guideSearchRect = rect;
        Utils::removePopupSelf(this);
        NewGuideProxy::getInstance()->startNextStep(kGuideKey);
    }
    return true;
}

void CVelmaraLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_search_count_reset) {
        ResetSearchNum();
        return;
    }
    if (layerMessage->type != LayerMessage::MT_search_answered) return;
    // The kind is read only because it is part of the answer's shape; just x and y are used, as a
    // rectangle of one tile.
    int kind = 0;
    float x = 0;
    float y = 0;
    // Another shape is no answer of the search.
    if (!Param::probe(layerMessage->param.get(), kind, x, y)) return;
    MoveToSomePosition(engine::Rect(x, y, 1, 1));
}
