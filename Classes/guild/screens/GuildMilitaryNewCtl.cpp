/*
 * Shows the guild's running battles in a table that reuses its cells. An update from the guild
 * proxy leads to updateCtl, which copies the battles into m_battles, reloads the table and sends
 * out their count. The table then asks back for row count, sizes and cells, and all three answers
 * come from that copy. A table cell finds its row controller in m_cells through its tag, which
 * holds the controller's id; filling, touching and recycling a row all go by this pairing.
 */
#include "guild/screens/GuildMilitaryNewCtl.h"

#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "guild/screens/GuildMilitaryRules.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Battle = DataStruct::GuildMilitaryNewInfo;

constexpr int kContainerTag = 0;

}  // namespace

engine::Ref<GuildMilitaryNewCtl> GuildMilitaryNewCtl::create(engine::Widget* layout, const GuildMilitaryLabel& label) {
    return createPage<GuildMilitaryNewCtl>(layout, label);
}

GuildMilitaryNewCtl::~GuildMilitaryNewCtl() {
    detachTable(m_tableView.get());
}

// The table must be built before the first updateCtl, which reloads it only if it is there.
bool GuildMilitaryNewCtl::init(engine::Widget* layout, const GuildMilitaryLabel& label) {
    if (!GuildMilitaryCtl::init(layout, label)) return false;
    buildPage();
    updateCtl();
    return true;
}

// Loads one row template, hidden and untouchable, into the shared container and reports its size.
// If the panel can't be loaded, `size` and the container stay as they were.
bool GuildMilitaryNewCtl::addTemplate(const char* key, const char* name, engine::Size& size) {
    engine::Ref<engine::Widget> cell = loadPanelRoot(key);
    if (!cell) return false;
    cell->setName(name);
    cell->setVisible(false);
    cell->setTouchEnabled(false);
    size = cell->getContentSize();
    m_container->addChild(cell);
    return true;
}

void GuildMilitaryNewCtl::buildPage() {
    m_container = engine::Panel::create();
    m_container->setTag(kContainerTag);
    addTemplate(kSingleCellKey, GuildMilitaryNewCell::kSingleCell, m_singleSize);
    addTemplate(kGroupCellKey, GuildMilitaryNewCell::kGroupCell, m_groupSize);
    engine::Widget* root = getRootLayout();
    engine::TableView* table = addTable(*this, *root);
    m_tableView = table;
}

// The list is copied before the reload because the reload makes the table read m_battles. The
// rebuild is total: rows are not matched to their earlier battles.
void GuildMilitaryNewCtl::updateCtl() {
    m_battles.clear();
    for (const auto& battle : GuildProxy::getInstance()->m_militaryNew) m_battles.push_back(*battle);
    if (engine::TableView* table = m_tableView.get()) table->reloadData();
    Utils::sendLayerMessage(kScreenChannel, LayerMessage::MT_guild_military_updated,
                            Param::createParam(static_cast<int>(m_battles.size())));
}

void GuildMilitaryNewCtl::updateGuildCallBack(DataStruct::GuildCallBackType type, void* /*data*/) {
    switch (type) {
        case DataStruct::gcb_fightreport_update:
        case DataStruct::gcb_fightreport_del:
        case DataStruct::gcb_military_new: updateCtl(); break;
        default: break;
    }
}

std::ptrdiff_t GuildMilitaryNewCtl::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_battles.size());
}

// Rows differ in size by the battle's kind, so the size is looked up per index; an index outside
// the list gets the single battle's size.
engine::Size GuildMilitaryNewCtl::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t index) {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_battles.size())) return m_singleSize;
    return GuildMilitaryRules::isGroupKind(m_battles[static_cast<std::size_t>(index)].m_etype) ? m_groupSize
                                                                                               : m_singleSize;
}

GuildMilitaryNewCell* GuildMilitaryNewCtl::cellById(int cellId) const {
    for (const auto& cell : m_cells) {
        if (cell->getCellId() == cellId) return cell;
    }
    return nullptr;
}

engine::Ref<engine::TableViewCell> GuildMilitaryNewCtl::tableCellAtIndex(engine::TableView* table,
                                                                         std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    GuildMilitaryNewCell* row = nullptr;
    if (cell) {
        // A reused cell brings its old controller along by tag, so m_cells grows only when a new
        // cell is made.
        row = cellById(cell->getTag());
        if (!row) return cell;
    } else {
        cell = engine::TableViewCell::create();
        // The clone carries both templates, so the same row can show a single battle now and a
        // team fight after reuse.
        engine::Ref<engine::Widget> layout = m_container->clone();
        cell->addChild(layout);
        engine::Ref<GuildMilitaryNewCell> made = GuildMilitaryNewCell::create(layout);
        if (!made) return cell;
        m_cells.push_back(made);
        cell->setTag(made->getCellId());
        row = made;
    }
    if (index >= 0 && index < static_cast<std::ptrdiff_t>(m_battles.size()))
        row->setData(m_battles[static_cast<std::size_t>(index)]);
    return cell;
}

void GuildMilitaryNewCtl::tableCellWillRecycle(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (GuildMilitaryNewCell* row = cell ? cellById(cell->getTag()) : nullptr) row->reset();
}

void GuildMilitaryNewCtl::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (!cell) return;
    const std::ptrdiff_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_battles.size())) return;
    // This refers into m_battles, which the next updateCtl clears, so neither it nor its address
    // may be kept beyond this call.
    const Battle& battle = m_battles[static_cast<std::size_t>(index)];
    const auto own = RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId;
    // The own city decides a group defence: if the defended city is 7 and the player's is 7, the
    // stationed armies are requested; if the player's is 9, city 7 is reinforced.
    const auto action = GuildMilitaryRules::touchAction(battle.m_etype, battle.m_cidFriend, own);
    if (action != GuildMilitaryRules::TA_none) SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    switch (action) {
        case GuildMilitaryRules::TA_room:
            if (GuildMilitaryNewCell* row = cellById(cell->getTag())) row->groupFightHandler();
            break;
        case GuildMilitaryRules::TA_assist: assistMem(&battle); break;
        case GuildMilitaryRules::TA_stationed: HelpProxy::getInstance()->requestHelpList(); break;
        case GuildMilitaryRules::TA_none: break;
    }
}
