/*
 * Shows the damage ranking of one boss as a table popup. init() reads the boss id from the popup's
 * parameter, takes the rank types from the boss's config row and builds a tab for each, two at
 * most. A tab click asks RankProxy for that type's list, and a LayerMessage then makes the table
 * count and redraw its rows from the lists RankProxy holds. m_rankType ties the steps together: it
 * picks the list both when the rows are counted and when a row is filled.
 */
#include "battle/screens/WorldBossRankLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "battle/screens/WorldBossRules.h"
#include "battle/state/WorldBossProxy.h"
#include "config/TextFormat.h"
#include "config/rows/BossItem.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/Text.h"
#include "social/state/RankProxy.h"

namespace {

constexpr engine::Color kTopColour{255, 255, 126, 255};
constexpr engine::Color kColour{172, 247, 228, 255};

// Returns null for a rank type without a caption, and init() then leaves that panel's text as it
// is.
const char* tabTitle(int rankType) {
    switch (rankType) {
        case RankProxy::RT_boss_city_damage: return "ranking1.boss";
        case RankProxy::RT_boss_guild_damage: return "ranking2.boss";
        default: return nullptr;
    }
}

}  // namespace

const std::string& WorldBossRankLayer::getKey() {
    static const std::string key(Res::path_BossRankingLayer);
    return key;
}

// With 51 entries, the last being the player's own, 50 rows show. The test for an empty list keeps
// the count from becoming -1.
int WorldBossRankLayer::shownRows(int listSize, bool holdsOwnEntry) {
    return holdsOwnEntry && listSize > 0 ? listSize - 1 : listSize;
}

WorldBossRankLayer::WorldBossRankLayer() : BossListPopup(getKey(), {kTableWidth, kRowHeight}, 0) {}

WorldBossRankLayer::~WorldBossRankLayer() = default;

bool WorldBossRankLayer::init() {
    // Without a parameter or a config row m_rankTypes stays empty and m_rankType stays 0, which
    // matches neither list, so the table counts no rows.
    if (Param::read(getParam(), m_bossId)) {
        if (const BossItem* row = WorldBossProxy::getInstance()->getBossItemByBossId(m_bossId))
            m_rankTypes = row->m_RankType;
    }
    if (!m_rankTypes.empty()) m_rankType = m_rankTypes.front();
    if (!BaseLayer::init()) return false;
    setEventName(RankProxy::kWorldBossRankLayer);
    initTableHeight();
    initTableView();
    widget<engine::Text>("word_title_2");
    const std::vector<std::string> panels{"panel_1", "panel_2"};
    // Two panels are named here, so a boss with three rank types gets tabs for the first two.
    const int shown = std::min(static_cast<int>(m_rankTypes.size()), static_cast<int>(panels.size()));
    for (int i = 0; i < shown; ++i) {
        if (const char* title = tabTitle(m_rankTypes[static_cast<std::size_t>(i)]))
            widget<engine::Text>(&widget(panels[static_cast<std::size_t>(i)]), "text_goods")
                .setString(BattleScreenKit::text(title));
    }
    // A boss without rank types shows no tab and asks for nothing.
    initTabBar(panels, "btn_goods", shown, 0);
    return true;
}

void WorldBossRankLayer::onTabClick(int tab) {
    // The tab number is an index into m_rankTypes. One out of range returns before anything
    // changes, so the shown list and its type stay in step.
    if (tab < 0 || tab >= static_cast<int>(m_rankTypes.size())) return;
    m_tab = tab;
    // Set before the request goes out, because the redraw that follows the answer chooses its list
    // by this type.
    m_rankType = m_rankTypes[static_cast<std::size_t>(tab)];
    RankProxy::getInstance()->getRankInfo(m_rankType, m_bossId, 0);
}

void WorldBossRankLayer::handleEvent(BaseMessage& message) {
    // The rank proxy's answers come without a parameter; every message of the channel redraws.
    if (!message.as<LayerMessage>()) return;
    updateTableCount();
}

void WorldBossRankLayer::updateTableCount() {
    auto rank = RankProxy::getInstance();
    // Stays 0 for a rank type other than the two below, and the table is then reloaded without
    // rows.
    int rows = 0;
    if (m_rankType == RankProxy::RT_boss_city_damage) {
        auto& list = rank->bossPlayerDamageList;
        // A non-null result means that the list carries the player's own entry, which is then left
        // out of the count.
        rows = shownRows(static_cast<int>(list.size()), rank->getMyRankVo(list) != nullptr);
    } else if (m_rankType == RankProxy::RT_boss_guild_damage) {
        auto& list = rank->bossGuildDamageList;
        rows = shownRows(static_cast<int>(list.size()), rank->getMyGuildRankVo(list) != nullptr);
    }
    if (m_rankType == RankProxy::RT_boss_city_damage || m_rankType == RankProxy::RT_boss_guild_damage)
        widget<engine::Text>("word_title_2").setString(BattleScreenKit::text("hurt.rank"));
    reload(rows);
}

void WorldBossRankLayer::updateTableItem(engine::Widget& row, int index) {
    // True for rows 0 to 2. Both icons and both backgrounds are set on every call, so a row filled
    // again for another index keeps nothing of its former look.
    const bool top = WorldBossRules::isTopRow(index);
    widget(&row, "icon_ranking1").setVisible(top);
    widget(&row, "bg1").setVisible(top);
    widget(&row, "icon_ranking2").setVisible(!top);
    widget(&row, "bg2").setVisible(!top);
    auto& place = widget<engine::Text>(&row, "word_ranking");
    auto& name = widget<engine::Text>(&row, "word_playername");
    auto& score = widget<engine::Text>(&row, "word_1");
    place.setTextColor(top ? kTopColour : kColour);
    auto rank = RankProxy::getInstance();
    const auto at = static_cast<std::size_t>(index);
    // The index is checked against the list as it is now, since the rows were counted earlier and
    // the list may have changed in between.
    if (m_rankType == RankProxy::RT_boss_city_damage && at < rank->bossPlayerDamageList.size()) {
        const auto& entry = rank->bossPlayerDamageList[at];
        // The place is the rank the entry carries, not the row index plus one.
        place.setString(formatText("%d", entry.rank));
        // The boss ranking is the one list that writes the guild's tag after the name, as its rules give it.
        name.setString(entry.guildShortName.empty() ? entry.name
                                                    : entry.name + formatText("(%s)", entry.guildShortName));
        score.setString(formatText("%llu", entry.score));
    } else if (m_rankType == RankProxy::RT_boss_guild_damage && at < rank->bossGuildDamageList.size()) {
        const auto& entry = rank->bossGuildDamageList[at];
        place.setString(formatText("%d", entry.rank));
        name.setString(entry.name);
        score.setString(formatText("%llu", entry.score));
    }
}
