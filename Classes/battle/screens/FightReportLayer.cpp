/*
 * Fills the rows of the battle report list and answers the selection calls of ReportListPage. The
 * page holds no records itself: each method works on the collection in IntelligenceProxy, so read
 * and selected marks sit with the records and not with the widgets. A row is tied to its report by
 * the id in its tag, which a tap uses to open the detail and send the read mark.
 */
#include "battle/screens/FightReportLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Text.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

// Returns a reference, so the changes made through it below reach the proxy's own records.
auto& reports() {
    return IntelligenceProxy::getInstance()->m_battleReports;
}

}  // namespace

const std::string& FightReportLayer::getKey() {
    static const std::string key(Res::path_PvpReportLayer);
    return key;
}

FightReportLayer::FightReportLayer() : ReportListPage(getKey(), {DataStruct::BRT_battle, true, true}) {}

std::size_t FightReportLayer::entryCount() const {
    return reports().size();
}

// The place only finds the entry; from then on the row is known by the report id in its tag. All
// texts and marks are written afresh, while an outcome without a look leaves the result widgets as
// they were.
void FightReportLayer::updateItem(engine::Widget& row, std::size_t place) {
    using namespace ReportScreenKit;
    const DataStruct::FightReportBriefInfo& entry = entryAt(reports(), place);
    row.setVisible(true);
    row.setTag(entry.m_id);
    row.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
    if (const auto look = ReportRules::rowResult(entry.m_result)) {
        auto& result = widget<engine::Text>(&row, "word_battle_result");
        result.setString(text(look->text));
        result.setTextColor(look->colour);
        widget<engine::Text>(&row, "text_get").setString(text(look->resourceCaption));
        widget(&row, "success_bg").setVisible(look->success);
        widget(&row, "fail_bg").setVisible(!look->success);
    }
    widget<engine::Text>(&row, "word_pos").setString(position(entry.m_pos.x, entry.m_pos.y));
    widget<engine::Text>(&row, "word_kill_number").setString(number(entry.m_kills));
    widget<engine::Text>(&row, "word_alive_number").setString(number(entry.m_losses));
    widget<engine::Text>(&row, "word_get_number").setString(number(entry.m_resources));
    widget<engine::Text>(&row, "word_time").setString(Utils::getDate(entry.m_time, true));
    updateMarks(row, entry.m_id, entry.m_read, entry.m_selected);
}

void FightReportLayer::onClick(engine::Widget& row) {
    ReportScreenKit::click();
    // The player's own role id goes along as the second parameter, by which the detail screen
    // recognises an own report and may offer sharing.
    const unsigned self = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    ReportScreenKit::push(std::string(Res::path_PvpReportDetailLayer), "layerTitle.FightReportInfo",
                          Param::createParam(row.getTag(), self));
    markItemReadById(row.getTag());
}

// Sends a list of one id and does not touch the local m_read flag.
void FightReportLayer::markItemReadById(int id) {
    RoleProxy::getInstance()->sendMarkReadStateMsg(DataStruct::RPT_battle_report, {id}, false);
}

void FightReportLayer::setSelected(int id, bool selected) {
    // An id that is no longer in the collection is ignored; find() avoids creating an empty record
    // for it.
    if (const auto it = reports().find(id); it != reports().end()) it->second.m_selected = selected;
}

// Marks the records themselves, so reports without a row on screen are included. Rows already
// drawn are not repainted here.
void FightReportLayer::selectAll(bool selected) {
    for (auto& [id, entry] : reports()) entry.m_selected = selected;
}

bool FightReportLayer::anySelected() const {
    for (const auto& [id, entry] : reports())
        if (entry.m_selected) return true;
    return false;
}
