/*
 * Shows one mine's gathering detail from two sources: the mine record copied in init(), which
 * gives the name, level, tile and icon, and the detail ResProxy holds, which gives speeds, amounts
 * and soldiers. init() asks for the detail, and the MT_mine_detail message then makes
 * handleEvent() reload the list, rewrite the texts and line them up again. From that point
 * update() recounts the gathered amount on each frame. Most steps do nothing without a mine
 * record, so the popup then opens with blank texts and no list. initUI() has to run before
 * initTableView(), which uses the panels it looks up.
 */
#include "world/screens/CollectingInfoLayer.h"

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/SoldierItem.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/TemplateCell.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "world/screens/WorldPopupHeads.h"
#include "world/screens/WorldPopupRules.h"
#include "world/state/BigMapProxy.h"
#include "world/state/ResProxy.h"

namespace {

constexpr const char* kChannel = "CollectingInfoLayer";
// The panel that holds the mine's texts, apart from the soldier template's own "nameTxt".
constexpr const char* kInfoPanel = "panel_mine";
// Row key in the initial-values table; that row's m_Value is the base speed shown for a gold mine.
constexpr const char* kGoldSpeedKey = "gold_collectspeed";
// The main base's first level, whose first function value is the base gathering speed of the other mines.
constexpr int kBaseSpeedBuildRow = 10001;
constexpr int kRowTag = 1;
constexpr float kRowGap = 10;
constexpr float kTextGap = 8;
// Soldier heads are drawn for a panel this wide.
constexpr float kHeadWidth = 120;

}  // namespace

const std::string& CollectingInfoLayer::getKey() {
    static const std::string key = "csd/CollectingInfoLayer.csb";
    return key;
}

CollectingInfoLayer::CollectingInfoLayer() : BaseLayer(getKey()) {}

CollectingInfoLayer::~CollectingInfoLayer() {
    unscheduleUpdate();
}

// A missing parameter chain, or one without two integers, is not an error: init() still returns
// true, but no mine is copied and no detail is requested.
bool CollectingInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    if (const Param* chain = getParam()) {
        int x = 0;
        int y = 0;
        if (chain->getParam(x, y)) {
            // A copy: the world-map state replaces its records whenever a window or node answer arrives.
            const engine::Vec2 tile{static_cast<float>(x), static_cast<float>(y)};
            if (const auto* mine = BigMapProxy::getInstance()->getMapElement<DataStruct::ResourceInfo>(tile))
                m_mine = *mine;
            // The proxy keeps the answer; this layer only hears a message that it has come and
            // then reads getMineDetailInfo().
            ResProxy::getInstance()->requestMineInfo(x, y);
        }
    }
    // The channel is what lets handleEvent() receive the MT_mine_detail message.
    setEventName(kChannel, Broadcasts::yes);
    initUI();
    layoutTxt();
    initTableView();
    return true;
}

engine::Text& CollectingInfoLayer::info(std::string_view name) {
    return widget<engine::Text>(&widget(kInfoPanel), name);
}

void CollectingInfoLayer::initUI() {
    m_template = &widget("itemPanel");
    // The panel is only a pattern for the list's rows and is measured for their size, so it stays
    // hidden itself.
    m_template->setVisible(false);
    m_listLayout = &widget("listLayout");
    onClick("btn_exit", [this] { closeBtnClick(); });
    // The texts are emptied first, so that nothing from the layout file shows while the detail is
    // on its way or when there is no mine.
    for (const char* name : {"nameTxt", "mineCountTxt", "speedTxt", "addSpeedTxt", "collectedTxt"})
        info(name).setString(std::string());
    if (!m_mine) return;
    // The level and the name key are the resources row's, copied into the record by the world-map state.
    const std::string name =
        Utils::levelText(m_mine->m_level) + "  " + Localization::getInstance()->getLocalization(m_mine->m_name) +
        formatText(" (%d, %d)", static_cast<int>(m_mine->m_rect.origin.x), static_cast<int>(m_mine->m_rect.origin.y));
    info("nameTxt").setString(name);
    updateMineIcon(m_mine->m_resType);
}

// Resource types count from 1 and the picture rows from kFirstMineIcon, hence the minus one: type
// 1 reads row 3001 and type 4 reads 3004. A type outside 1 to 4, or a missing row, leaves the icon
// as the layout has it.
void CollectingInfoLayer::updateMineIcon(int resourceType) {
    if (resourceType < 1 || resourceType > kGoldMine) return;
    const auto* picture =
        ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, kFirstMineIcon + resourceType - 1);
    if (!picture) return;
    widget<engine::ImageView>(&widget(kInfoPanel), "mineIcon").loadTexture(picture->m_Icon, engine::ImageSource::frame);
}

// Other messages on the channel are ignored. The texts are written before layoutTxt(), because it
// places each one by the width of the one before it.
void CollectingInfoLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_mine_detail) return;
    initTableView();
    updateTxt();
    layoutTxt();
}

void CollectingInfoLayer::updateTxt() {
    // The speeds depend on the mine's kind; without a mine there is nothing to compare with.
    if (!m_mine) return;
    auto items = ItemManager::getInstance();
    int baseSpeed = 0;
    if (m_mine->m_resType == kGoldMine) {
        // A gold mine without its row goes on with a base of 0, so the whole speed then shows as
        // bonus.
        if (const auto* row = items->getItem<InitialItem>(Item::IT_initial, kGoldSpeedKey)) baseSpeed = row->m_Value;
    } else {
        const auto* row = items->getItem<BuildItem>(Item::IT_build, kBaseSpeedBuildRow);
        // For the other mines a missing row ends the method: no text is filled in and the
        // per-frame counting does not start.
        if (!row) return;
        baseSpeed = row->m_FunctionValue1;
    }
    const DataStruct::MineDetailInfo& detail = ResProxy::getInstance()->getMineDetailInfo();
    // The detail holds the total speed, and the bonus is what exceeds the base: a total of 1200
    // over a base of 1000 shows "1000/h" and "+200/h". The subtraction is done in 64 bits and
    // clamped afterwards, so it can't overflow an int.
    const int bonus = Utils::clampToInt(std::int64_t{Utils::toIntSaturated(detail.m_collectSpeed)} - baseSpeed);
    info("speedTxt").setString(formatText("%d/h", baseSpeed));
    auto& bonusText = info("addSpeedTxt");
    bonusText.setString(formatText("+%d/h", bonus));
    // A mine worked at exactly the base speed shows no "+0/h".
    bonusText.setVisible(bonus != 0);
    info("mineCountTxt").setString(formatText("%d", detail.m_nodeLeft));
    updateTimer();
    // Counting starts only here, once a detail has arrived; the destructor stops it.
    scheduleUpdate(0);
}

// Works out the gathered amount afresh from the army's timer instead of adding to a running total,
// so skipped or uneven frames cause no drift. With no timer for the army, the text shows the most
// it can collect.
void CollectingInfoLayer::updateTimer() {
    const DataStruct::MineDetailInfo& detail = ResProxy::getInstance()->getMineDetailInfo();
    int gathered = static_cast<int>(detail.m_canCollectMax);
    if (const DataStruct::TimerItem* timer =
            TimerManager::getInstance()->getTimerItem(TimerKeys::mine(detail.m_armyId))) {
        gathered = WorldPopupRules::gatheredAmount(WorldPopupRules::elapsedOf(timer->m_total, timer->m_curSecond),
                                                   detail.m_collectSpeed, detail.m_canCollectMax);
    }
    info("collectedTxt").setString(formatText("%d", gathered));
}

void CollectingInfoLayer::update(float /*dt*/) {
    updateTimer();
}

// Sets each widget just right of the one before it: a lead at x 100 that is 60 wide puts the next
// at 168, gap included. Must run again whenever one of these texts changes its width.
void CollectingInfoLayer::layoutTxt() {
    if (!m_mine) return;
    const auto follow = [this](const char* before, const char* after) {
        engine::Widget& lead = widget(&widget(kInfoPanel), before);
        engine::Widget& next = widget(&widget(kInfoPanel), after);
        next.setPositionX(lead.getPosition().x + lead.getContentSize().width + kTextGap);
    };
    // The order matters within a chain: the icon must be in place before the count is measured
    // from it, and the speed before its bonus.
    follow("totalTxt", "mineIcon");
    follow("mineIcon", "mineCountTxt");
    follow("speedTotalTxt", "speedTxt");
    follow("speedTxt", "addSpeedTxt");
    follow("collectedTotalTxt", "collectedTxt");
}

// Called once from init() and again for each detail that arrives; the table is built the first
// time and later calls only recount and reload.
void CollectingInfoLayer::initTableView() {
    if (!m_mine) return;
    const std::size_t pairs = ResProxy::getInstance()->getMineDetailInfo().m_soldiers.size();
    // Rounds up to whole rows: 5 soldier entries give 2 + 1 = 3 rows, 4 give 2 + 0 = 2. Adding the
    // remainder is right only while kColumns is 2, where it is at most 1; three columns would need
    // a real rounding up.
    m_rowCount = static_cast<int>(pairs / kColumns + pairs % kColumns);
    if (!m_tableView) {
        engine::Ref<engine::TableView> table = engine::TableView::create(this, m_listLayout->getContentSize());
        table->setDirection(engine::TableView::Direction::vertical);
        table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
        table->setDelegate(this);
        table->setPosition({0, 0});
        m_listLayout->addChild(table);
        // A plain pointer is enough, as the list layout holds the table as its child.
        m_tableView = table;
        setTouchMode(TouchMode::oneByOne);
    }
    // The row count has to be set before this, since the table asks numberOfCellsInTableView() for
    // it.
    m_tableView->reloadData();
}

std::ptrdiff_t CollectingInfoLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

engine::Size CollectingInfoLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    // Each cell is the template's height plus kRowGap, which leaves the space between rows.
    const engine::Size size = m_template->getContentSize();
    return {size.width, size.height + kRowGap};
}

engine::Ref<engine::TableViewCell> CollectingInfoLayer::tableCellAtIndex(engine::TableView* table,
                                                                         std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kRowTag);
    if (made.row) updateTableItem(*made.row, static_cast<int>(index));
    return made.cell;
}

void CollectingInfoLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

// Fills both places of a row from the soldier list. A row may have been filled before, so each
// place is hidden and its icon emptied first, and it is shown again only when an entry belongs
// there.
void CollectingInfoLayer::updateTableItem(engine::Widget& row, int index) {
    const auto& soldiers = ResProxy::getInstance()->getMineDetailInfo().m_soldiers;
    for (int column = 0; column < kColumns; ++column) {
        engine::Widget& cell = widget(&row, formatText("soldierItem%d", column + 1));
        cell.setVisible(false);
        cell.setTouchEnabled(true);
        // Touches that land on a soldier pass on, so the list beneath can still be dragged.
        cell.setSwallowTouches(false);
        auto& name = widget<engine::Text>(&cell, "nameTxt");
        auto& count = widget<engine::Text>(&cell, "countTxt");
        engine::Widget& icon = widget(&cell, "panel_icon");
        icon.removeAllChildren();
        // Entries run left to right, then down: row 1, column 1 is entry 1 * 2 + 1 = 3. With 3
        // entries that place is past the end and stays hidden.
        const std::size_t entry = static_cast<std::size_t>(index) * kColumns + static_cast<std::size_t>(column);
        if (entry >= soldiers.size()) continue;
        const DataStruct::SoldierInfo& soldier = soldiers[entry];
        count.setString(formatText("%d", soldier.m_count));
        const auto* kind =
            ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, static_cast<int>(soldier.m_soldierId));
        // An unknown soldier kind still shows its count and head, with an empty name.
        name.setString(kind ? Localization::getInstance()->getLocalization(kind->m_SoldierName) : std::string());
        // The head is scaled to the panel's real width: a panel 90 wide gives 90 / 120 = 0.75.
        WorldPopupHeads::putMasked(icon, WorldPopupHeads::soldierHeadPath(static_cast<int>(soldier.m_soldierId)),
                                   WorldPopupHeads::kHeadMask, icon.getContentSize().width / kHeadWidth);
        cell.setVisible(true);
    }
}

void CollectingInfoLayer::closeBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopupSelf(this);
}
