/*
 * Lists the player's pieces of equipment for one slot of the body, compares the chosen piece with
 * the worn one and sends the requests to wear, take off or decompose. The screen holds ids and not
 * pointers; each use looks the piece up in the equipment store again, so a piece that has gone
 * reads as null. A choice is kept as a list index, as an id and as the piece's own m_isSelected
 * flag in the store, and these must change together. A click changes only the choice and sends a
 * request; the worn state and the list follow when handleEvent hears that the store has changed.
 * Details, buttons and table are then redrawn from it.
 */
#include "player/screens/SelectEquipLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/EquipAttrItem.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/EquipStrengthItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/Alerts.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using DataStruct::Equip;

constexpr const char* kChannel = "SelectEquipLayer";
constexpr const char* kDoubleTouchKey = "equip_double_touch";
constexpr int kRowTag = 1;
constexpr int kSelectedTag = 1;
constexpr int kTableTag = 0;
constexpr int kTableZ = -2;
constexpr float kTableGap = 20;
constexpr int kWearTag = 1;
constexpr int kTakeOffTag = 2;
// Attribute values and their strengthening are in hundredths of a percent.
constexpr float kPercentScale = 100.0f;
const engine::Color kLevelShort{255, 80, 80, 255};
const engine::Color kLevelMet{255, 255, 176, 255};

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// Null when there is no piece or no table row for it. A base that is not null therefore also
// proves the piece, and callers rely on this when they test only the base.
const EquipBaseItem* baseOf(const Equip* piece) {
    return piece ? EquipProxy::getInstance()->getEquipPoById(static_cast<int>(piece->m_baseId)) : nullptr;
}

// The icon of a piece scaled to the panel's width and centred in it.
void fillIcon(engine::Widget& panel, const EquipBaseItem& base, bool showFrame) {
    // The old icon goes first, as the panel is filled again on each redraw and icons would pile
    // up. A missing picture row leaves the panel empty.
    panel.removeAllChildren();
    const PictureItem* picture = Utils::getPicItem(base.m_PicID);
    if (!picture) return;
    engine::Ref<engine::Node> icon =
        Utils::createEquipIcon(base.m_Quality, picture->m_Icon, engine::ImageSource::frame, 0, showFrame, false);
    const engine::Size size = panel.getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    // A panel 80 wide and an icon 100 wide give a scale of 0.8. An icon without width keeps its
    // scale, which avoids dividing by zero.
    if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
    panel.addChild(icon);
}

}  // namespace

const std::string& SelectEquipLayer::getKey() {
    static const std::string key = "csd/PackageLayer_3.csb";
    return key;
}

SelectEquipLayer::SelectEquipLayer() : BaseLayer(getKey()) {}

// The table was given this layer as plain data source and delegate, so both are cleared before the
// layer goes, in case the table lives longer. The selection is kept in the shared store and must
// be cleared too, or the next screen to use it would find the old choice.
SelectEquipLayer::~SelectEquipLayer() {
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    auto equips = EquipProxy::getInstance();
    equips->resetEquipSelected();
    equips->m_curEquipId = 0;
}

// The order of the steps matters. The ids must be fetched before a piece can be chosen, the height
// gives the row count that updateData then raises, and initBtn finds the selection mark that the
// table's slots clone as soon as initTableView loads them.
bool SelectEquipLayer::init() {
    m_doubleTouch = false;
    if (!BaseLayer::init()) return false;
    // Off the broadcast list: the equipment updates come on this channel only, and a broadcast one would come twice.
    setEventName(kChannel);
    if (const Param* chain = getParam()) chain->getParam(m_part);
    fetchEquips();
    initTableHeight();
    updateSelectEquipVo();
    updateData();
    initBtn();
    updateEuqipInfo();
    initTableView();
    updateTableView();
    return true;
}

// The list index of an id is also the index of its slot in the table, so after a new fetch the
// slots have to be drawn again.
void SelectEquipLayer::fetchEquips() {
    m_equipIds.clear();
    for (const Equip* piece : EquipProxy::getInstance()->getEquipVoVectByPart(m_part))
        m_equipIds.push_back(piece->m_equipId);
}

// The id 0 means no piece and is not looked up.
Equip* SelectEquipLayer::pieceOf(std::uint64_t equipId) {
    return equipId ? EquipProxy::getInstance()->getEquipVoById(equipId) : nullptr;
}

// The table has more slots than pieces, so an index past the end is normal here and gives null,
// which callers treat as an empty slot.
Equip* SelectEquipLayer::pieceAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_equipIds.size())) return nullptr;
    return pieceOf(m_equipIds[static_cast<std::size_t>(index)]);
}

// Measures the room between the text panel and the bottom panel and rounds up the rows that fill
// it: room for 3.2 rows gives 4, so empty slots cover the view even when there are few pieces.
void SelectEquipLayer::initTableHeight() {
    engine::Widget& top = widget("panel_txt");
    engine::Widget& bottom = widget("Panel_bottom");
    const engine::Node* parent = top.getParent();
    const float y = parent ? parent->convertToWorldSpace(top.getPosition()).y : top.getPosition().y;
    m_visibleHeight = y - bottom.getPosition().y;
    m_rowCount = static_cast<int>(std::ceil(m_visibleHeight / kRowHeight));
}

void SelectEquipLayer::updateData() {
    const int pieces = static_cast<int>(m_equipIds.size());
    // Rounds up to whole rows: with 5 slots in a row, 11 pieces need (11 + 4) / 5 = 3. The count
    // from the view is the lower limit, and as the old value takes part in the maximum, the count
    // never shrinks while the screen is open.
    m_rowCount = std::max(m_rowCount, (pieces + kSlotsPerRow - 1) / kSlotsPerRow);
}

void SelectEquipLayer::initTableView() {
    // The row in the layout is only the pattern that the cells are made from, so it is hidden
    // itself.
    m_template = &widget("panel_package");
    m_template->setVisible(false);
    engine::Widget& bar = widget("panel_btn_2");
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kCellWidth, m_visibleHeight});
    table->setDirection(engine::TableView::Direction::vertical);
    // The cells are narrower than the view: they are centred under the bar's middle.
    table->setAnchorPoint({0, 0});
    // For a bar 640 wide and cells 600 wide the table starts at x 20. Its lower edge lies
    // kTableGap above the top of the bar.
    table->setPosition({(bar.getContentSize().width - kCellWidth) / 2, bar.getContentSize().height + kTableGap});
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setTag(kTableTag);
    table->setDelegate(this);
    bar.addChild(table, kTableZ);
    m_tableView = table;
    m_tableView->reloadData();
    bar.setTouchEnabled(true);
    setSwallowsTouches(true);
}

// Draws the cells again without moving the scroll position, so a tap far down the list does not
// jump back to the top.
void SelectEquipLayer::updateTableView() {
    if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
}

void SelectEquipLayer::initBtn() {
    m_selectedTemplate = &widget("img_selected");
    m_selectedTemplate->setVisible(false);
    engine::Widget& bar = widget("panel_btn_2");
    auto& wear = widget<engine::Button>(&bar, "btn_attire_in");
    wear.setTag(kWearTag);
    onClick(wear, [this] { onLoadEquipClickHandler(); });
    auto& takeOff = widget<engine::Button>(&bar, "btn_unfix");
    takeOff.setTag(kTakeOffTag);
    onClick(takeOff, [this] { unLoadEquipClickHandler(); });
    onClick(widget<engine::Button>(&bar, "btn_decompose"), [this] { decomposeBtnClickHandler(); });
}

// Wear and take off exclude each other, and a worn piece cannot be decomposed.
void SelectEquipLayer::showButtons(bool worn) {
    engine::Widget& bar = widget("panel_btn_2");
    widget(&bar, "btn_attire_in").setVisible(!worn);
    widget(&bar, "btn_unfix").setVisible(worn);
    widget(&bar, "btn_decompose").setEnabled(!worn);
}

// Gives -1 for an id that is not in this slot's list, which updateSelectEquipVo uses to reject a
// foreign piece.
int SelectEquipLayer::getSelectedEquipIndex(std::uint64_t equipId) const {
    const auto found = std::ranges::find(m_equipIds, equipId);
    return found == m_equipIds.end() ? -1 : static_cast<int>(found - m_equipIds.begin());
}

// Settles which piece is chosen and which one it is compared with. The store's m_curEquipId wins
// if it is in the list, otherwise the first piece is taken, otherwise nothing. A chosen piece that
// is worn leaves m_pickedEquip at 0, so it is shown without a comparison; any other is set beside
// the worn piece, if there is one.
void SelectEquipLayer::updateSelectEquipVo() {
    auto equips = EquipProxy::getInstance();
    m_wornEquip = m_pickedEquip = 0;
    // The old flag is cleared before a new one is set, so that two slots are not marked, and the
    // same piece can be chosen again without losing its mark.
    if (Equip* old = pieceOf(m_selectedId)) old->m_isSelected = false;
    Equip* current = pieceOf(equips->m_curEquipId);
    // A piece of another part, or one gone, is no choice here.
    if (current && getSelectedEquipIndex(current->m_equipId) < 0) current = nullptr;
    if (current) {
        m_selectedId = current->m_equipId;
        current->m_isSelected = true;
        m_selectedIndex = getSelectedEquipIndex(m_selectedId);
        if (current->m_state == Equip::ES_worn) {
            m_wornEquip = current->m_equipId;
            showButtons(true);
            return;
        }
        m_pickedEquip = current->m_equipId;
        const EquipBaseItem* base = baseOf(current);
        // The worn piece is looked for by the part in the chosen piece's table row; without a row
        // there is nothing to compare with.
        const Equip* worn = base ? equips->getOnLoadEquipVoVectByPart(base->m_Part) : nullptr;
        m_wornEquip = worn ? worn->m_equipId : 0;
    } else if (Equip* first = pieceAt(0)) {
        m_pickedEquip = first->m_equipId;
        first->m_isSelected = true;
        m_selectedIndex = 0;
        m_selectedId = first->m_equipId;
        // The first piece may be the worn one: it shows alone, with the button to take it off.
        if (first->m_state == Equip::ES_worn) {
            m_pickedEquip = 0;
            m_wornEquip = first->m_equipId;
            showButtons(true);
            return;
        }
        const Equip* worn = equips->getOnLoadEquipVoVectByPart(m_part);
        m_wornEquip = worn ? worn->m_equipId : 0;
    } else {
        // The list is empty: no index, no id, and both detail ids stay at 0, so no details are
        // shown.
        m_selectedIndex = -1;
        m_selectedId = 0;
    }
    showButtons(false);
}

// Chooses between two layouts: side by side when both a worn and a picked piece exist, or one
// panel for whichever of them is there. With neither, all panels stay hidden.
void SelectEquipLayer::updateEuqipInfo() {
    engine::Widget& details = widget("panel_detailed");
    engine::Widget& worn = widget(&details, "panel_detailed_1");
    engine::Widget& picked = widget(&details, "panel_detailed_2");
    engine::Widget& alone = widget(&details, "panel_detailed_3");
    engine::Widget& compare = widget(&details, "detailLaout1");
    engine::Widget& single = widget(&details, "detailLaout2");
    // All panels are hidden first, because setEquipInfo only ever shows the one it fills.
    for (engine::Widget* panel : {&worn, &picked, &alone, &compare, &single}) panel->setVisible(false);
    const Equip* wornPiece = pieceOf(m_wornEquip);
    const Equip* pickedPiece = pieceOf(m_pickedEquip);
    if (!wornPiece) {
        setEquipInfo(pickedPiece, alone);
        single.setVisible(pickedPiece != nullptr);
    } else if (pickedPiece) {
        setEquipInfo(wornPiece, worn);
        setEquipInfo(pickedPiece, picked);
        compare.setVisible(true);
    } else {
        setEquipInfo(wornPiece, alone);
        single.setVisible(true);
    }
}

// A piece can have fewer attributes than the panel has lines, and the lines would otherwise keep
// the text of the piece shown before.
void SelectEquipLayer::clearPropTxt(engine::Widget& panel) {
    for (int line = 1; line <= kShownAttributes; ++line) {
        engine::Widget& entry = widget(&panel, formatText("panel_entry_%d", line));
        widget<engine::Text>(&entry, "word_entry_name").setString("");
        widget<engine::Text>(&entry, "word_entry_number").setString("");
    }
}

// Fills one detail panel. Without a piece or its table row it returns before showing the panel, so
// null may be passed.
void SelectEquipLayer::setEquipInfo(const Equip* piece, engine::Widget& panel) {
    const EquipBaseItem* base = baseOf(piece);
    if (!base) return;
    panel.setVisible(true);
    widget<engine::Text>(&panel, "word_goods_name").setString(text(base->m_Name));
    fillIcon(widget(&panel, "panel_icon"), *base, false);
    widget<engine::Text>(&panel, "word_goods_lv").setString(std::to_string(base->m_Level));
    const int level = RoleProxy::getInstance()->m_roleInfo.m_level;
    auto& useLevel = widget<engine::Text>(&panel, "word_lv");
    useLevel.setString(text("useEquipLv.equip") + ": " + std::to_string(base->m_UseLevel));
    // A level equal to the required one is enough: with a required level of 30, 29 gets
    // kLevelShort and 30 gets kLevelMet, the same limit that onLoadEquipClickHandler applies.
    useLevel.setTextColor(level < base->m_UseLevel ? kLevelShort : kLevelMet);
    clearPropTxt(panel);

    // A worn piece gains its slot's strengthening.
    const int slotLevel = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_equipPos.m_level);
    // Stays null for a piece that is not worn, for slot level 0 and when the store has no row for
    // the level; the bonuses in brackets are then left out.
    const EquipStrengthItem* strength = piece->m_state == Equip::ES_worn && slotLevel > 0
                                            ? EquipProxy::getInstance()->getEquipStrengthPoBylevel(slotLevel)
                                            : nullptr;
    std::string score = std::to_string(base->m_AttackPower);
    if (strength) score += formatText("(+%d)", strength->m_AttackPower);
    widget<engine::Text>(&panel, "word_score").setString(score);

    const auto store = ItemManager::getInstance();
    const int lines = std::min(kShownAttributes, static_cast<int>(piece->m_attrs.size()));
    // Lines count from 1 like the widget names, attributes from 0, hence the line - 1 below. An
    // attribute without a table row leaves its line blank, and the following ones keep their
    // places.
    for (int line = 1; line <= lines; ++line) {
        const auto* attribute = store->getItem<EquipAttrItem>(
            Item::IT_equipattr, static_cast<int>(piece->m_attrs[static_cast<std::size_t>(line - 1)]));
        if (!attribute) continue;
        engine::Widget& entry = widget(&panel, formatText("panel_entry_%d", line));
        widget<engine::Text>(&entry, "word_entry_name").setString(text(attribute->m_Name));
        // A value of 1250 is shown as "+12.50%"; a strengthening of 300 adds "(+3.00%)". The same
        // strengthening value is added to each line.
        std::string shown = formatText("+%.2f%%", static_cast<double>(attribute->m_ProValue / kPercentScale));
        if (strength) shown += formatText("(+%.2f%%)", static_cast<double>(strength->m_Value / kPercentScale));
        widget<engine::Text>(&entry, "word_entry_number").setString(shown);
    }
}

void SelectEquipLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    auto equips = EquipProxy::getInstance();
    switch (layerMessage->type) {
        case LayerMessage::MT_equip_changed:
            // A piece may have been won or changed: the list is fetched again, by id.
            fetchEquips();
            if (m_selectedIndex >= static_cast<int>(m_equipIds.size()))
                m_selectedIndex = static_cast<int>(m_equipIds.size()) - 1;
            updateData();
            // Once a piece has been put on, the screen's work is done and it closes. The return
            // must follow at once, as the layer may no longer exist after its removal.
            if (equips->m_wearChange == EquipProxy::WC_put_on) {
                Utils::removePopupSelf(this);
                return;
            }
            // The choice is made anew while m_curEquipId still names the piece; only then is the
            // id cleared, so the order of these calls must stay.
            if (equips->m_wearChange == EquipProxy::WC_taken_off) {
                updateSelectEquipVo();
                updateEuqipInfo();
                equips->m_curEquipId = 0;
            }
            updateTableView();
            return;
        case LayerMessage::MT_equip_list_refresh:
            fetchEquips();
            // The empty list is handled apart, because the clamp below would get an upper limit of
            // -1, under its lower one, which std::clamp does not allow.
            if (m_equipIds.empty()) {
                m_selectedIndex = -1;
                equips->m_curEquipId = 0;
            } else {
                // Keeps the choice near its old place: if index 4 of 5 pieces was chosen and one
                // has gone, index 3 is taken. An index of -1 becomes 0. The id is written to the
                // store because updateSelectEquipVo starts from there.
                m_selectedIndex = std::clamp(m_selectedIndex, 0, static_cast<int>(m_equipIds.size()) - 1);
                equips->m_curEquipId = m_equipIds[static_cast<std::size_t>(m_selectedIndex)];
            }
            updateSelectEquipVo();
            updateEuqipInfo();
            updateTableView();
            // With no pieces left the screen closes, and it does so last, after the calls that
            // still need the layer.
            if (m_equipIds.empty()) Utils::removePopupSelf(this);
            return;
        case LayerMessage::MT_equip_info_refresh: updateEuqipInfo(); return;
        default: return;
    }
}

std::ptrdiff_t SelectEquipLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size SelectEquipLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellWidth, kRowHeight};
}

engine::Ref<engine::TableViewCell> SelectEquipLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kRowTag, {0, 1}, {0, kRowHeight});
    // Named by its row, so that a slot can be told from the same slot of another row.
    made.cell->setName("row_" + std::to_string(index));
    if (made.row) updateTableItem(made.row, index);
    return made.cell;
}

// Writes the state of each slot in full, empty ones included, so a row that showed other pieces
// before keeps nothing of them.
void SelectEquipLayer::updateTableItem(engine::Widget* row, std::ptrdiff_t rowIndex) {
    for (int i = 0; i < kSlotsPerRow; ++i) {
        auto& slot = widget<engine::Button>(row, formatText("btn_package_%d", i));
        // Slot 3 of row 2 has index 2 * 5 + 3 = 13 if a row has 5 slots. The tag carries this
        // index to itemClickHandler, so it is set again on each redraw.
        const int index = static_cast<int>(rowIndex) * kSlotsPerRow + i;
        slot.setTag(index);
        engine::Widget& used = widget(&slot, "img_used");
        used.setVisible(false);
        auto* selected = dynamic_cast<engine::Widget*>(slot.getChildByName("selectedImg"));
        // The selection mark also tells that a slot has been set up. The click listener is added
        // in this branch only, so redrawing the same slot does not add a second one.
        if (!selected) {
            engine::Ref<engine::Widget> made = m_selectedTemplate->clone();
            made->setName("selectedImg");
            made->setTag(kSelectedTag);
            made->setTouchEnabled(false);
            const engine::Size size = slot.getContentSize();
            made->setPosition({size.width / 2, size.height / 2});
            slot.addChild(made);
            selected = made;
            // The touch is let through to the table beneath, so that a drag which starts on a slot
            // can still scroll the list.
            slot.setSwallowTouches(false);
            slot.addClickEventListener([this](engine::Widget* sender) { itemClickHandler(sender); });
        }
        selected->setVisible(false);
        engine::Widget& iconPanel = widget(&slot, "panel_icon");
        const Equip* piece = pieceAt(index);
        const EquipBaseItem* base = baseOf(piece);
        // Covers both an index past the last piece and a piece without a table row; the slot then
        // stays empty.
        if (!base) {
            iconPanel.setVisible(false);
            continue;
        }
        used.setVisible(piece->m_state == Equip::ES_worn);
        iconPanel.setVisible(true);
        fillIcon(iconPanel, *base, true);
        selected->setVisible(piece->m_isSelected);
    }
}

// A touch that scrolled the table is not a click, and empty slots do not react. The first tap
// takes effect at once and opens a window of kDoubleTouchSeconds; a second tap within it counts as
// a double one, which wears or takes off the piece.
void SelectEquipLayer::itemClickHandler(engine::Widget* slot) {
    if (!slot || (m_tableView && m_tableView->isTouchMoved())) return;
    const int index = slot->getTag();
    Equip* piece = pieceAt(index);
    if (!piece) return;
    m_selectedIndex = index;
    m_touchedTag = index;
    if (m_doubleTouch) {
        m_doubleTouch = false;
        // The timer of the first tap is stopped, or it could end the window of a later tap too
        // early.
        unschedule(kDoubleTouchKey);
        itemDoubleClickHandler();
    } else {
        m_doubleTouch = true;
        itemSingleClickHandler();
        scheduleOnce([this](float elapsed) { funCallback(elapsed); }, kDoubleTouchSeconds, kDoubleTouchKey);
    }
    // Clearing comes before setting: on a second tap on the same slot both lines concern the same
    // piece, which must end up marked.
    if (Equip* old = pieceOf(m_selectedId)) old->m_isSelected = false;
    // The double touch may have sent a request, but the store changes only with the server's update.
    if (Equip* now = pieceAt(index)) {
        now->m_isSelected = true;
        m_selectedId = now->m_equipId;
    }
    updateTableView();
}

// The window has passed without a second tap, so the next tap counts as a first one again.
void SelectEquipLayer::funCallback(float /*elapsed*/) {
    m_doubleTouch = false;
}

void SelectEquipLayer::itemSingleClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const Equip* piece = pieceAt(m_selectedIndex);
    if (!piece) return;
    // Only one of the two ids is replaced. Tapping the worn piece after another one thus keeps the
    // comparison on screen, and just the buttons change.
    const bool worn = piece->m_state == Equip::ES_worn;
    (worn ? m_wornEquip : m_pickedEquip) = piece->m_equipId;
    showButtons(worn);
    updateEuqipInfo();
}

void SelectEquipLayer::itemDoubleClickHandler() {
    // The single click must come first: it stores the tapped piece as worn or picked, and the two
    // handlers below read those ids and not the index.
    itemSingleClickHandler();
    m_selectedIndex = m_touchedTag;
    const Equip* piece = pieceAt(m_selectedIndex);
    if (!piece) return;
    if (piece->m_state == Equip::ES_worn) {
        unLoadEquipClickHandler();
    } else {
        onLoadEquipClickHandler();
    }
}

// Checks the level here and shows an error instead of asking the server. Otherwise it sends the id
// of the piece and the slot; nothing changes on screen until MT_equip_changed arrives with
// WC_put_on, which closes it.
void SelectEquipLayer::onLoadEquipClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const Equip* piece = pieceOf(m_pickedEquip);
    const EquipBaseItem* base = baseOf(piece);
    if (!base) return;
    if (static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_level) < base->m_UseLevel) {
        ErrorManager::getInstance()->showErrorPopup(
            Localization::getInstance()->getLocalization("equipOnLoadRoleLvLimit.equip", "%d", base->m_UseLevel));
        return;
    }
    MsgProto::MsgC2SReqEquipWear request;
    request.set_m_equipid(piece->m_equipId);
    request.set_m_equip_pos(static_cast<MsgProto::EEquipPos>(m_part));
    sendRequest(std::move(request));
}

// The request names only the slot, as at most one piece is expected there. Without a worn piece
// nothing is sent.
void SelectEquipLayer::unLoadEquipClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!pieceOf(m_wornEquip)) return;
    MsgProto::MsgC2SReqEquipTakeOff request;
    request.set_m_equip_pos(static_cast<MsgProto::EEquipPos>(m_part));
    sendRequest(std::move(request));
}

// Asks before it decomposes the chosen piece. The test for a worn piece stands here as well as in
// the disabled button, so the rule does not depend on the button's state alone.
void SelectEquipLayer::decomposeBtnClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const Equip* piece = pieceOf(m_selectedId);
    const EquipBaseItem* base = baseOf(piece);
    if (!base || piece->m_state == Equip::ES_worn) return;
    auto texts = Localization::getInstance();
    const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, base->m_Resolve_Item1);
    // The text takes the name of the piece, the count and the name of the goods gained; without a
    // goods row that last name is empty. The temporary strings behind c_str() live until the whole
    // call has ended.
    const std::string content = texts->getLocalization("decomposeTips.equip", "%s%d%s", text(base->m_Name).c_str(),
                                                       base->m_Count_Min1, goods ? text(goods->m_Name).c_str() : "");
    // The alert may outlive this screen: it keeps the id it asks about.
    const std::uint64_t equipId = m_selectedId;
    Utils::createAlertDialog(
        text("decompose.equips"), content, DataStruct::AlertData::AT_confirm,
        [equipId] { confirmDecomposeClickHandler(equipId); }, nullptr, false, true, nullptr, true, false, false);
}

// Needs only the id and uses nothing of the layer, so it can run after the screen has closed. If
// the screen is still open, it follows the result through its messages.
void SelectEquipLayer::confirmDecomposeClickHandler(std::uint64_t equipId) {
    EquipProxy::getInstance()->breakEquip(equipId);
}
