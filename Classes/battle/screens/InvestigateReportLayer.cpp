/*
 * Fills list rows from the scout reports held by IntelligenceProxy and turns a tap into a detail
 * popup plus a read message. The class has no fields of its own: the row count, the row content
 * and the selection flags are read from or written to that shared map at call time. updateItem
 * stores the report id as the row's tag, and onClick depends on that tag to find the report again.
 */
#include "battle/screens/InvestigateReportLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/Localization.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Text.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

// Returns the proxy's own map and not a copy, so the selection methods below change state that
// other users of the proxy see too.
auto& reports() {
    return IntelligenceProxy::getInstance()->m_scoutReports;
}

// Which of the three backgrounds a row shows.
void showBackground(BaseLayer& page, engine::Widget& row, const char* shown) {
    // Each call sets all three, so a background left visible by an earlier fill is switched off.
    // The string_view makes this a comparison of text; two plain char pointers would compare
    // addresses.
    for (const char* name : {"success_bg", "fail_bg", "scouted_bg"})
        page.widget(&row, name).setVisible(std::string_view(name) == shown);
}

}  // namespace

const std::string& InvestigateReportLayer::getKey() {
    static const std::string key(Res::path_ScoutReportLayer);
    return key;
}

InvestigateReportLayer::InvestigateReportLayer() : ReportListPage(getKey(), {DataStruct::BRT_scout, true, true}) {}

std::size_t InvestigateReportLayer::entryCount() const {
    return reports().size();
}

// An inactive entry, where the player was the one scouted, is finished by the early return; an
// active one goes on to the target, its position and the outcome.
void InvestigateReportLayer::updateItem(engine::Widget& row, std::size_t place) {
    using namespace ReportScreenKit;
    // The place is a position in the list, not a report id; the id comes from the entry and is
    // what taps work with.
    const DataStruct::InvestageReportBriefInfo& entry = entryAt(reports(), place);
    row.setVisible(true);
    row.setTag(entry.m_id);
    row.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
    updateMarks(row, entry.m_id, entry.m_read, entry.m_selected);

    const std::string name = ReportRules::nameWithTag(entry.m_roleName, entry.m_guildShortName);
    auto& result = widget<engine::Text>(&row, "word_result");
    auto& who = widget<engine::Text>(&row, "word_name");
    auto& summary = widget<engine::Text>(&row, "word_simplereport");
    auto& where = widget<engine::Text>(&row, "word_pos");
    widget<engine::Text>(&row, "word_time").setString(Utils::getDate(static_cast<long>(entry.m_time), true));
    if (!entry.m_active) {
        result.setString(text("investigatedState.InvestigateReportLayer"));
        result.setTextColor(ReportRules::kScouted);
        who.setString(textWith("beeninvestigated.InvestigateReportLayer", name));
        // Both texts are blanked because this branch has nothing to put there and the row may
        // still show those of another report.
        summary.setString(std::string());
        where.setString(std::string());
        showBackground(*this, row, "scouted_bg");
        return;
    }
    who.setString(textWith(
        "investigate.InvestigateReportLayer",
        ReportRules::nameWithTag(
            ReportRules::placeName(entry.m_roleName, static_cast<int>(entry.m_pos.x), static_cast<int>(entry.m_pos.y)),
            entry.m_guildShortName)));
    where.setString(position(entry.m_pos.x, entry.m_pos.y));
    if (entry.m_succeeded) {
        result.setString(text("succed.InvestigateReportLayer"));
        result.setTextColor(ReportRules::kRowWin);
        // The localized pattern receives defenders, resources and helpers in this order, so its
        // placeholders have to follow it.
        summary.setString(Localization::getInstance()->getLocalization(
            "reportfomat.InvestigateReportLayer", "%s",
            Utils::convertNum(static_cast<std::uint64_t>(entry.m_defendingSoldiers)),
            Utils::convertNum(static_cast<std::uint64_t>(entry.m_resources)),
            Utils::convertNum(static_cast<std::uint64_t>(entry.m_helpingSoldiers))));
        showBackground(*this, row, "success_bg");
    } else {
        result.setString(text("failed.InvestigateReportLayer"));
        result.setTextColor(ReportRules::kRowLoss);
        // scoutFailureText yields a localization key, which text then turns into the shown words.
        summary.setString(text(ReportRules::scoutFailureText(entry.m_failureType)));
        showBackground(*this, row, "fail_bg");
    }
}

void InvestigateReportLayer::onClick(engine::Widget& row) {
    const unsigned self = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    ReportScreenKit::push(std::string(Res::path_ScoutReportDetailLayer), "layerTitle.InvestigateReportDetail",
                          Param::createParam(row.getTag(), self));
    markItemReadById(row.getTag());
}

// The message takes a list of ids, hence the braces around the single one. This method does not
// touch m_read itself.
void InvestigateReportLayer::markItemReadById(int id) {
    RoleProxy::getInstance()->sendMarkReadStateMsg(DataStruct::RPT_scout_report, {id}, false);
}

// A lookup with find leaves the map alone for an unknown id, where indexing would insert a blank
// report and raise entryCount.
void InvestigateReportLayer::setSelected(int id, bool selected) {
    if (const auto it = reports().find(id); it != reports().end()) it->second.m_selected = selected;
}

// Covers the whole map, including reports that have no row on screen; it redraws nothing.
void InvestigateReportLayer::selectAll(bool selected) {
    for (auto& [id, entry] : reports()) entry.m_selected = selected;
}

// Stops at the first selected report and gives false for an empty map.
bool InvestigateReportLayer::anySelected() const {
    for (const auto& [id, entry] : reports())
        if (entry.m_selected) return true;
    return false;
}
