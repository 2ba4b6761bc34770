/*
 * Shows the ships as a horizontal strip of pages, the selected one enlarged, and an action button
 * that either spends pieces to build that ship or goes on to the army selection. The mode is read
 * once from MotherShipProxy during init and decides what the button says, when it is enabled and
 * what it does. The selected index is shared by the strip, the large picture and the button, so a
 * change of it has to refresh all three. Ownership is asked from the proxy at each refresh, and a
 * change message triggers the refresh of strip and button.
 */
#include "world/screens/MotherShipLayer.h"

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/MotherShipItem.h"
#include "config/rows/ResPathItem.h"
#include "core/SoundManager.h"
#include "core/data/PairData.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "engine/base/Color.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/state/BagProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/MapPopupRules.h"
#include "world/state/MotherShipProxy.h"

namespace {

constexpr const char* kChannel = "MotherShipLayer";
constexpr const char* kArmyAttackKey = "csd/ArmyAttackLayer.csb";
// A march's own opener asks the army selection to close with it by this single value.
constexpr int kJoinTeamFight = 11;
constexpr float kCellWidthCut = 38;
constexpr float kCellHeightGain = 20;
constexpr engine::Vec2 kStripPosition{20, 0};
constexpr int kGuideType = 6400;
constexpr int kGuideButtonKey = 6401;
constexpr int kGuideSlotKey = 6402;
constexpr int kGuideSlotKeyAlt = 6403;
// The ship rises this far into its place, which the layout gives after the screen's height.
constexpr float kShipRise = 96;
constexpr float kShipFadeSeconds = 0.2f;
constexpr float kShipMoveSeconds = 0.4f;
constexpr float kButtonFadeSeconds = 0.3f;
constexpr float kRingSeconds = 0.1f;
constexpr float kRing1Delay = 0.3f;
constexpr float kRing2Delay = 0.2f;
constexpr engine::Color kEnoughColor{92, 214, 138, 255};

// Both the step's type and its key must match, so a step of another type that happens to use the
// same key is ignored.
bool guideAt(int key) {
    auto guide = NewGuideProxy::getInstance();
    return guide->getCurGuideStepType() == kGuideType && guide->getCurGuideStepKey() == key;
}

// Callers test the result for null and then leave the picture's holder empty.
const ResPathItem* pictureOf(const MotherShipItem& ship) {
    return ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, ship.m_PicID);
}

// An item that is not in the bag counts as 0 pieces.
int piecesHeld(int itemId) {
    const DataStruct::PairData* goods = BagProxy::getInstance()->getGoodsById(itemId);
    return goods ? goods->m_second : 0;
}

// Clears the holder first, so that filling the same slot again does not stack pictures.
void putCentred(engine::Widget& holder, const std::string& picture) {
    holder.removeAllChildren();
    engine::Ref<engine::ImageView> image = Utils::createImageView(picture, engine::ImageSource::frame);
    const engine::Size size = holder.getContentSize();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition({size.width / 2, size.height / 2});
    holder.addChild(image);
}

}  // namespace

const std::string& MotherShipLayer::getKey() {
    static const std::string key(Res::path_MotherShipLayer);
    return key;
}

MotherShipLayer::MotherShipLayer() : BaseLayer(getKey()) {}

// Resets the flag that init took the mode from, so a later opening composes only if the flag has
// been set again. The table is cut off from this object as well, since it could otherwise call
// back into a destroyed layer if it lives longer.
MotherShipLayer::~MotherShipLayer() {
    MotherShipProxy::getInstance()->m_fromHomeBase = false;
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

// The order matters: the mode is needed by initUI for the button's label, the ship and page counts
// by the table's first load, and the name text and button found in initUI by the two updates that
// follow.
bool MotherShipLayer::init() {
    if (!BaseLayer::init()) return false;
    m_composeMode = MotherShipProxy::getInstance()->m_fromHomeBase;
    initUI();
    setEventName(kChannel, Broadcasts::yes);
    m_ships = MotherShipProxy::getInstance()->getMotherShipList();
    m_shipCount = static_cast<int>(m_ships.size());
    m_pageCount = MapPopupRules::shipPageCount(m_shipCount);
    initTableView();
    updateShipImage();
    updateBtn();
    showEffect();
    return true;
}

void MotherShipLayer::initUI() {
    onClick("leftRollBtn", [this] { leftRollBtnClick(); });
    onClick("rightRollBtn", [this] { rightRollBtnClick(); });
    onClick("leftPageBtn", [this] { leftPageBtnClick(); });
    onClick("rightPageBtn", [this] { rightPageBtnClick(); });
    m_nameText = &widget<engine::Text>("nameTxt");
    m_actionBtn = &widget<engine::Button>("cBtn");
    onClick(*m_actionBtn, [this] { cBtnClick(); });
    widget<engine::Text>(m_actionBtn, "Text_1")
        .setString(Localization::getInstance()->getLocalization(m_composeMode ? "compose.montherShip" : "march.march"));
}

// The template must be set before the reload at the end, because the callbacks for cell size and
// cell content read it. The template itself stays hidden and only serves as the model for the
// pages.
void MotherShipLayer::initTableView() {
    if (m_tableView) return;
    m_template = &widget("panel_item");
    m_template->setVisible(false);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kStripWidth, kStripHeight});
    table->setDirection(engine::TableView::Direction::horizontal);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    table->setPosition(kStripPosition);
    widget("listLayout").addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);
    m_tableView->reloadData();
}

// A cell is a page of ten slots, not a ship. Without ships there is still one page, whose slots
// all stay locked and empty.
std::ptrdiff_t MotherShipLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_pageCount;
}

// Each cell is reported 38 narrower and 20 taller than the template page, so the pages' spacing
// follows from these two constants and not from the layout alone.
engine::Size MotherShipLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    const engine::Size size = m_template ? m_template->getContentSize() : engine::Size();
    return {size.width - kCellWidthCut, size.height + kCellHeightGain};
}

engine::Ref<engine::TableViewCell> MotherShipLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kPageTag);
    if (made.row) updateTableItem(made.row, static_cast<int>(index));
    return made.cell;
}

// Taps are taken by the button in each slot, since a touched cell would only tell the page.
void MotherShipLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

bool MotherShipLayer::ownsShip(const MotherShipItem& ship) const {
    return MotherShipProxy::getInstance()->getMontherShipById(ship.m_id) != nullptr;
}

// Fills a page's ten slots from the ship list. Slot b of page p shows ship p * 10 + b, so the
// fourth slot of the second page (p = 1, b = 3, widget "item4") shows ship 13. A page can be
// filled again after a reload, so each slot is reset before anything is shown in it.
void MotherShipLayer::updateTableItem(engine::Widget* page, int pageIndex) {
    page->setTouchEnabled(false);
    auto guide = NewGuideProxy::getInstance();
    for (int b = 0; b < MapPopupRules::kShipsPerPage; ++b) {
        const int index = pageIndex * MapPopupRules::kShipsPerPage + b;
        engine::Widget& slot = widget(page, "item" + std::to_string(b + 1));
        slot.setSwallowTouches(false);
        auto& button = widget<engine::Button>(&slot, "btn");
        // The tag carries the ship's index to itemClickHandler. Slots past the last ship get one
        // too, which is why the handler checks the range.
        button.setTag(index);
        onClick(button, [this, &button] { itemClickHandler(&button); });
        auto& count = widget<engine::Text>(&slot, "countTxt");
        engine::Widget& lock = widget(&slot, "lock");
        engine::Widget& holder = widget(&slot, "shipLayout");
        engine::Widget& selectedBg = widget(&slot, "selectedBg");
        engine::Widget& selectedTopBg = widget(&slot, "selectedTopBg");
        engine::Widget& unselectedBg = widget(&slot, "unselectedBg");
        // This is the look of an empty slot: locked, with no picture, count or background. Slots
        // past the last ship keep it.
        count.setVisible(false);
        lock.setVisible(true);
        holder.setVisible(false);
        holder.removeAllChildren();
        selectedBg.setVisible(false);
        selectedTopBg.setVisible(false);
        unselectedBg.setVisible(false);
        if (index >= m_shipCount) continue;

        const MotherShipItem& ship = *m_ships[index];
        if (const ResPathItem* picture = pictureOf(ship)) putCentred(holder, picture->m_Icon);
        // A piece id of 0 marks a ship that is not built from pieces; it counts as unlocked
        // without an ownership record.
        if (ship.m_Piece_id == 0 || ownsShip(ship)) {
            lock.setVisible(false);
        } else {
            const int held = piecesHeld(ship.m_Piece_id);
            count.setString(std::to_string(held) + "/" + std::to_string(ship.m_Piece_count));
            // Holding 3 of 10 pieces shows "3/10" in red; from 10 on the text turns green, the
            // same limit that cBtnClick applies.
            count.setTextColor(held < ship.m_Piece_count ? engine::colors::kRed : kEnoughColor);
            count.setVisible(true);
        }
        holder.setVisible(true);
        const bool selected = index == m_selectedIndex;
        unselectedBg.setVisible(!selected);
        selectedBg.setVisible(selected);
        selectedTopBg.setVisible(selected);
        const bool slotStep = guideAt(kGuideSlotKey) || guideAt(kGuideSlotKeyAlt);
        // The guide's data names the slot by its ship index as text, so only the matching button
        // is handed to the guide.
        if (slotStep && guide->getCurGuideData() == std::to_string(index)) {
            guide->checkGuide(guide->getCurGuideStepKey(), &button);
        }
    }
}

// With no ships every index fails the range test, so callers must expect null.
const MotherShipItem* MotherShipLayer::selectedShip() const {
    if (m_selectedIndex < 0 || m_selectedIndex >= m_shipCount) return nullptr;
    return m_ships[m_selectedIndex];
}

// The holder is emptied before the lookup, so a ship without a picture row shows nothing instead
// of the ship selected before. The large view uses the row's m_Image, while the strip uses m_Icon.
void MotherShipLayer::updateShipImage() {
    engine::Widget& holder = widget("bigShipLayout");
    holder.removeAllChildren();
    auto& description = widget<engine::Text>("prop1Txt");
    const MotherShipItem* ship = selectedShip();
    // Without aircraft rows no ship shows.
    if (!ship) {
        m_nameText->setString("");
        description.setString("");
        return;
    }
    if (const ResPathItem* picture = pictureOf(*ship)) putCentred(holder, picture->m_Image);
    auto texts = Localization::getInstance();
    m_nameText->setString(texts->getLocalization(ship->m_Name));
    description.setString(texts->getLocalization(ship->m_Des));
}

// Has to run after each change of the selection or of ownership. In compose mode the button is
// enabled even with too few pieces; cBtnClick then reports the shortage.
void MotherShipLayer::updateBtn() {
    const MotherShipItem* ship = selectedShip();
    const bool enabled =
        ship && MapPopupRules::shipActionEnabled(m_composeMode, ship->m_Piece_id != 0, ownsShip(*ship));
    m_actionBtn->setEnabled(enabled);
    if (guideAt(kGuideButtonKey)) NewGuideProxy::getInstance()->checkGuide(kGuideButtonKey, m_actionBtn);
}

// Plays the opening: the ship fades in while rising to its place, the page buttons fade in, and
// the rings grow one after the other. Ring 2 starts at 0.2 s and is done at 0.3 s, just when ring
// 1 starts.
void MotherShipLayer::showEffect() {
    engine::Widget& ring1 = widget("quan1");
    engine::Widget& ring2 = widget("quan2");
    ring1.setScale(0);
    ring2.setScale(0);
    engine::Widget& ship = widget("bigShipLayout");
    // The layout's position is read before the ship is lowered, as it is the goal of the move.
    // Running this again during the move would take a halfway position for the goal.
    const engine::Vec2 home = ship.getPosition();
    ship.setPosition({home.x, home.y - kShipRise});
    ship.setOpacity(0);
    ship.runAction(engine::FadeIn::create(kShipFadeSeconds));
    ship.runAction(engine::Ease::create(engine::EaseCurve::CircleOut, engine::MoveTo::create(kShipMoveSeconds, home)));
    for (const char* name : {"leftPageBtn", "rightPageBtn", "leftPageBtnBg", "rightPageBtnBg"}) {
        engine::Widget& fading = widget(name);
        fading.setOpacity(0);
        fading.runAction(engine::FadeIn::create(kButtonFadeSeconds));
    }
    ring1.runAction(
        engine::Sequence::create({engine::DelayTime::create(kRing1Delay), engine::ScaleTo::create(kRingSeconds, 1)}));
    ring2.runAction(
        engine::Sequence::create({engine::DelayTime::create(kRing2Delay), engine::ScaleTo::create(kRingSeconds, 1)}));
}

void MotherShipLayer::leftRollBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

void MotherShipLayer::rightRollBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

void MotherShipLayer::leftPageBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    moveSelection(-1);
}

void MotherShipLayer::rightPageBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    moveSelection(1);
}

// The step counts ships, not pages, and the selection stops at either end instead of wrapping
// round.
void MotherShipLayer::moveSelection(int step) {
    // Without ships the page buttons do nothing.
    if (m_shipCount == 0) return;
    m_selectedIndex = MapPopupRules::stepShipSelection(m_selectedIndex, step, m_shipCount);
    m_tableView->reloadData(engine::TableView::Reload::keepOffset);
    updateShipImage();
    updateBtn();
}

// The offset is read before the reload and put back after it, so the strip does not jump when a
// ship is tapped. A positive x, with the strip pulled past its left end, becomes 0, and
// clampOffset then applies the table's own limits.
void MotherShipLayer::reloadKeepingOffset() {
    engine::Vec2 offset = m_tableView->getContentOffset();
    offset.x = std::min(offset.x, 0.0f);
    m_tableView->reloadData(engine::TableView::Reload::keepOffset);
    m_tableView->setContentOffset(m_tableView->clampOffset(offset));
}

// Selects the tapped ship. A touch that moved the strip is a scroll and is dropped before the
// click sound.
void MotherShipLayer::itemClickHandler(engine::Widget* button) {
    if (!button || m_tableView->isTouchMoved()) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The touch's end is compared with the strip's visible rectangle in world space, edges
    // included, because a slot can reach beyond the part of the strip that is on view.
    const engine::Vec2 end = button->getTouchEndPosition();
    const engine::Vec2 corner = m_tableView->convertToWorldSpace({0, 0});
    const engine::Size size = m_tableView->getViewSize();
    const bool inStrip =
        end.x >= corner.x && end.x <= corner.x + size.width && end.y >= corner.y && end.y <= corner.y + size.height;
    const int index = button->getTag();
    if (!inStrip || index < 0 || index >= m_shipCount) return;
    auto guide = NewGuideProxy::getInstance();
    // The guide moves on before the reload, because the reload fills the slots again and
    // updateTableItem would otherwise hand the finished step's button to the guide once more.
    if (guideAt(kGuideSlotKey) && guide->getCurGuideData() == std::to_string(index))
        guide->startNextStep(kGuideSlotKey);
    m_selectedIndex = index;
    reloadKeepingOffset();
    updateShipImage();
    updateBtn();
}

// In march mode the click goes on to the army selection. In compose mode it spends exactly the
// required number of pieces in one call and changes nothing on screen itself; the strip and button
// follow when MT_mothership_changed arrives.
void MotherShipLayer::cBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const MotherShipItem* ship = selectedShip();
    if (!ship) return;
    if (!m_composeMode) {
        gotoAttackLayer();
        return;
    }
    if (piecesHeld(ship->m_Piece_id) >= ship->m_Piece_count) {
        BagProxy::getInstance()->useItem(ship->m_Piece_id, ship->m_Piece_count, 0, 0);
    } else {
        ErrorManager::getInstance()->showErrorPopup("pieceCountless.montherShip");
    }
}

// Opens the army selection with the values this layer was opened with. The chosen ship is not
// among them: it travels through the proxy's m_chosenShipId, which is therefore set before the
// popup is created.
void MotherShipLayer::gotoAttackLayer() {
    const MotherShipItem* ship = selectedShip();
    Param* chain = getParam();
    if (m_composeMode || !chain || !ship) return;
    MotherShipProxy::getInstance()->m_chosenShipId = ship->m_id;
    engine::Ref<Param> passed;
    bool flag = false;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    float x = 0;
    float y = 0;
    // Three shapes are passed on: a flag with four ints, a single int, and an int with two floats.
    // Each is rebuilt as a new Param, and with any other shape no popup opens. A caller with a new
    // shape needs a branch here.
    if (chain->tryGetParam(flag, a, b, c, d)) {
        passed = Param::createParam(flag, a, b, c, d);
    } else if (chain->tryGetParam(a)) {
        passed = Param::createParam(a);
    } else if (chain->tryGetParam(a, x, y)) {
        passed = Param::createParam(a, x, y);
    } else {
        return;
    }
    Utils::createPopup(kArmyAttackKey, Localization::getInstance()->getLocalization("Army.layerTitle"), passed.get(),
                       false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene,
                       LayerPush::kDefaultZOrder, false, false);
}

void MotherShipLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    // The list from init stays as it is; only ownership and piece counts are read anew. The
    // selection is unchanged, so the large picture needs no refresh.
    if (layerMessage->type == LayerMessage::MT_mothership_changed) {
        m_tableView->reloadData(engine::TableView::Reload::keepOffset);
        updateBtn();
        if (guideAt(kGuideButtonKey)) NewGuideProxy::getInstance()->startNextStep(kGuideButtonKey);
        return;
    }
    if (layerMessage->type != LayerMessage::MT_army_popup_close) return;
    int value = 0;
    // The value is compared only if the probe could read one; opened with another value, the layer
    // stays when the army popup closes.
    if (Param::probe(getParam(), value) && value == kJoinTeamFight) Utils::removePopupSelf(this);
}
