/*
 * The layer keeps no copy of the mine's record: updateUI, update and updateTableItem each read it
 * afresh from SuperMineProxy. init binds the texts, builds the empty table and sends the request;
 * the mine's figures stay blank until MT_super_mine_info arrives and handleEvent calls updateUI.
 * That sets m_stock and m_rowCount, reloads the table and starts the per-frame update, which
 * lowers m_stock locally until it falls below zero. Each newly made row also gets a
 * SuperMineProcessComponent, which does the counting in the player's own row.
 */
#include "world/screens/SuperMineDetialsLayer.h"

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/ResourceItem.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/FigureText.h"
#include "core/util/SafeCast.h"
#include "core/util/TemplateCell.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "world/screens/SuperMineProcessComponent.h"
#include "world/screens/WorldPopupHeads.h"
#include "world/screens/WorldPopupRules.h"
#include "world/state/BigMapProxy.h"
#include "world/state/SuperMineProxy.h"

namespace {

constexpr const char* kChannel = "SuperMineDetialsLayer";
// The name under which tableCellAtIndex adds a row's counter and updateTableItem finds it again;
// both must use this constant.
constexpr const char* kCounterName = "smc";
constexpr int kRowTag = 1;
constexpr float kTableMargin = 30;
constexpr float kHeadScale = 0.6f;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

template <typename... Args>
std::string formatted(const char* key, const Args&... args) {
    return Localization::getInstance()->getLocalization(key, "%d", args...);
}

}  // namespace

const std::string& SuperMineDetialsLayer::getKey() {
    static const std::string key = "csd/SuperMineInfo.csb";
    return key;
}

SuperMineDetialsLayer::SuperMineDetialsLayer() : BaseLayer(getKey()) {}

SuperMineDetialsLayer::~SuperMineDetialsLayer() {
    unscheduleUpdate();
}

bool SuperMineDetialsLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    // Without a parameter chain both stay 0, and the screen asks for tile (0, 0).
    int x = 0;
    int y = 0;
    if (const Param* chain = getParam()) chain->getParam(x, y);
    m_tile = {static_cast<float>(x), static_cast<float>(y)};
    auto& title = widget<engine::Text>("word_title");
    // updateUI takes an empty title as the sign that no name was found here, so a placeholder left
    // in the text would block the later fill.
    title.setString(std::string());
    if (const auto* mine = BigMapProxy::getInstance()->getMapElement<DataStruct::ResourceInfo>(m_tile)) {
        if (const auto* row = ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources,
                                                                                static_cast<int>(mine->m_tableId)))
            title.setString(Localization::getInstance()->getLocalization(row->m_Name));
    }
    widget<engine::Text>("posTxt").setString(Utils::tileText(x, y));
    widget("arrow").setVisible(false);
    initUI();
    // Sent after initUI, because the answer leads to updateUI, which writes through the text
    // pointers that initUI sets.
    SuperMineProxy::getInstance()->requestMineDetail(m_tile);
    return true;
}

void SuperMineDetialsLayer::initUI() {
    // Under the mine's panel: the occupants' row has a speed text of the same name.
    engine::Widget& info = widget("panel_info");
    m_guildText = &widget<engine::Text>(&info, "guildNameTxt");
    m_stockText = &widget<engine::Text>(&info, "mineCountTxt");
    m_speedText = &widget<engine::Text>(&info, "mineSpeedTxt");
    m_countText = &widget<engine::Text>(&info, "mineRoleCountTxt");
    for (engine::Text* shown : {m_guildText, m_stockText, m_speedText, m_countText}) shown->setString(std::string());

    // The table runs from the occupants' caption down to the bottom bar.
    engine::Widget& roleLayout = widget("roleLayout");
    const engine::Node* parent = roleLayout.getParent();
    // The row area and the bottom bar may have different parents, so both heights are taken in
    // world coordinates before they are subtracted.
    const float top = parent ? parent->convertToWorldSpace(roleLayout.getPosition()).y : roleLayout.getPosition().y;
    float bottom = 0;
    if (const engine::Widget* bar = getBottomPanel()) {
        const engine::Node* barParent = bar->getParent();
        bottom = (barParent ? barParent->convertToWorldSpace(bar->getPosition()).y : bar->getPosition().y) +
                 bar->getContentSize().height;
    }
    // With the top at 900 and a bar at 0 that is 100 high, the table gets 900 - 100 - 30 = 770. A
    // layout too low for the margin gives a height of 0, not a negative one.
    m_tableHeight = static_cast<int>(top - bottom - kTableMargin);
    if (m_tableHeight < 0) m_tableHeight = 0;
    roleLayout.setContentSize({roleLayout.getContentSize().width, static_cast<float>(m_tableHeight)});
    // Comes last, since the table is created with the m_tableHeight worked out above.
    initTableView();
}

void SuperMineDetialsLayer::initTableView() {
    m_template = &widget("mineRoleItem");
    m_template->setVisible(false);
    // Built once only; a second call just takes the template again. m_tableView is a plain
    // pointer, so the table lives on as a child of roleLayout.
    if (!m_tableView) {
        engine::Ref<engine::TableView> table =
            engine::TableView::create(this, {kTableWidth, static_cast<float>(m_tableHeight)});
        table->setDirection(engine::TableView::Direction::vertical);
        table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
        table->setDelegate(this);
        table->setPosition({0, 0});
        widget("roleLayout").addChild(table);
        m_tableView = table;
    }
    setSwallowsTouches(true);
}

void SuperMineDetialsLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (layerMessage && layerMessage->type == LayerMessage::MT_super_mine_info) updateUI();
}

void SuperMineDetialsLayer::showStock() {
    m_stockText->setString(formatted("mineCount.superMine", WorldPopupRules::shownStock(m_stock)));
}

void SuperMineDetialsLayer::updateUI() {
    const DataStruct::SuperMineInfo& mine = SuperMineProxy::getInstance()->getSuperMineInfo();
    // A mine that the map did not know when the screen opened is named by the answer's table row.
    auto& title = widget<engine::Text>("word_title");
    if (title.getString().empty()) {
        if (const auto* row =
                ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(mine.m_tableId)))
            title.setString(Localization::getInstance()->getLocalization(row->m_Name));
    }
    // A guild id of 0 means that nobody holds the mine; otherwise short name and name are joined,
    // as in "(ABC)Name".
    if (mine.m_guildId != 0) {
        m_guildText->setString(formatText("(%s)%s", mine.m_guildShortName, mine.m_guildName));
    } else {
        m_guildText->setString(text("hasNotGuild.superMine"));
    }
    // The full capacity stands when the mine timer is missing; with a timer, its current second
    // and the total speed decide what is left.
    m_stock = static_cast<float>(mine.m_capacity);
    if (const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(SuperMineProxy::kMineTimer))
        m_stock = WorldPopupRules::superMineStock(mine.m_capacity, mine.m_totalSpeed, timer->m_curSecond);
    showStock();
    m_speedText->setString(formatted("mineSpeed.superMine", Utils::toIntSaturated(mine.m_totalSpeed)));
    m_countText->setString(formatText("%d", mine.m_armyCount));
    // Must be set before reloadData, which asks numberOfCellsInTableView for the count.
    m_rowCount = static_cast<int>(WorldPopupRules::superMineRows(mine.m_armyCount, mine.m_armies.size()));
    widget("arrow").setVisible(m_rowCount > 0);
    if (m_tableView) m_tableView->reloadData();
    // Counting starts only with an answer, and a new answer starts it again after update has
    // stopped it at zero.
    scheduleUpdate(0);
}

// The total speed is per hour: at 7200 an hour the stock falls by 2 a second, so a frame of 0.5 s
// takes off 1. m_stock keeps the fraction between frames.
void SuperMineDetialsLayer::update(float dt) {
    const DataStruct::SuperMineInfo& mine = SuperMineProxy::getInstance()->getSuperMineInfo();
    m_stock -= mine.m_totalSpeed / 3600 * dt;
    if (m_stock >= 0) {
        showStock();
        return;
    }
    // Used up: the occupants leave and the count-down ends.
    m_stock = 0;
    // Only the layer's own count is cleared; the armies stay in the proxy's record, and the reload
    // shows no rows because the table goes by this count.
    m_rowCount = 0;
    if (m_tableView) m_tableView->reloadData();
    showStock();
    m_countText->setString("0");
    unscheduleUpdate();
}

std::ptrdiff_t SuperMineDetialsLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_rowCount;
}

// The gap is part of the cell: a template 90 high makes cells of 100.
engine::Size SuperMineDetialsLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    const engine::Size size = m_template->getContentSize();
    return {size.width, size.height + kRowGap};
}

engine::Ref<engine::TableViewCell> SuperMineDetialsLayer::tableCellAtIndex(engine::TableView* table,
                                                                           std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_template, kRowTag);
    // A cell without a row is handed back as it is, with nothing to fill.
    if (!made.row) return made.cell;
    // The counter is added only when the row is new; a reused row still carries its own, and a
    // second one would be added at each reuse without this check.
    if (made.created) {
        engine::Ref<SuperMineProcessComponent> counter = SuperMineProcessComponent::create();
        counter->setName(kCounterName);
        made.row->addChild(counter);
    }
    updateTableItem(*made.row, static_cast<int>(index));
    return made.cell;
}

void SuperMineDetialsLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

void SuperMineDetialsLayer::updateTableItem(engine::Widget& row, int index) {
    row.setTouchEnabled(false);
    auto& name = widget<engine::Text>(&row, "nameTxt");
    auto& weight = widget<engine::Text>(&row, "weightTxt");
    auto& speed = widget<engine::Text>(&row, "mineSpeedTxt");
    auto& gathered = widget<engine::Text>(&row, "hasMineCountTxt");
    auto& count = widget<engine::Text>(&row, "countTxt");
    for (engine::Text* shown : {&name, &weight, &speed, &gathered, &count}) shown->setString(std::string());
    // A reused cell keeps neither the head nor the counting of the army it showed before.
    engine::Widget& icon = widget(&row, "panel_icon");
    icon.removeAllChildren();
    auto* counter = dynamic_cast<SuperMineProcessComponent*>(row.getChildByName(kCounterName));
    if (counter) {
        // Stopped before anything else, because the early returns below may leave the row without
        // new data, and a running counter would write over the blank text.
        counter->stop();
        counter->initUI(&gathered);
    }

    const DataStruct::SuperMineInfo& mine = SuperMineProxy::getInstance()->getSuperMineInfo();
    // The row count comes from superMineRows and not straight from the list, so an index past the
    // armies leaves a blank row.
    if (index < 0 || static_cast<std::size_t>(index) >= mine.m_armies.size()) return;
    const DataStruct::SuperMineArmyInfo& army = mine.m_armies[static_cast<std::size_t>(index)];
    WorldPopupHeads::putMasked(icon, WorldPopupHeads::playerHeadPath(army.m_avatar), WorldPopupHeads::kHeadMask,
                               kHeadScale);
    // The tag is that of the guild holding the mine; the army's record supplies only the player's
    // name.
    name.setString(formatText("(%s)%s", mine.m_guildShortName, army.m_roleName));
    count.setString(formatText("%d", army.m_soldierCount));
    weight.setString(formatText("%d", army.m_soldierWeight));
    // Other players' rows end here, with the speed and gathered texts blank and the counter
    // stopped.
    if (army.m_roleId != RoleProxy::getInstance()->m_roleInfo.m_roleId) return;
    // Without the army timer the gathered text stays blank and the counter stays stopped, but the
    // speed is still shown.
    if (const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(SuperMineProxy::kMyArmyTimer)) {
        gathered.setString(
            formatted("hasMineCount.superMine",
                      WorldPopupRules::superMineGathered(army.m_getCount, timer->m_curSecond, army.m_collectSpeed)));
        if (counter) counter->setData(army);
    }
    speed.setString(formatted("mineAddSpeed.superMine", Utils::toIntSaturated(army.m_collectSpeed)));
}
