/*
 * Fills the gathering reports page from the report list that IntelligenceProxy holds. entryCount
 * and updateItem both reach that list through one helper and keep no copy, so they work on the
 * proxy's current reports. A row is filled in two parts: figures from the report itself, then the
 * mine's level, names and icon, which need a match in the resource tables.
 */
#include "battle/screens/CollectionReportLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/ResourceItem.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Returned by reference, so each call sees the proxy's list as it stands then.
auto& reports() {
    return IntelligenceProxy::getInstance()->m_gatheringReports;
}

}  // namespace

const std::string& CollectionReportLayer::getKey() {
    static const std::string key(Res::path_CollectionReportLayer);
    return key;
}

CollectionReportLayer::CollectionReportLayer() : ReportListPage(getKey(), {DataStruct::BRT_gathering, false, false}) {}

std::size_t CollectionReportLayer::entryCount() const {
    return reports().size();
}

void CollectionReportLayer::updateItem(engine::Widget& row, std::size_t place) {
    using namespace ReportScreenKit;
    const DataStruct::CollectionReportInfo& entry = entryAt(reports(), place);
    row.setVisible(true);
    // The row carries the report's own id, which unlike its place does not shift when the list
    // changes.
    row.setTag(entry.m_id);
    widget<engine::Text>(&row, "word_pos").setString(position(entry.m_pos.x, entry.m_pos.y));
    widget<engine::Text>(&row, "word_resources_number").setString(number(entry.m_amount));
    widget<engine::Text>(&row, "word_time").setString(Utils::getDate(entry.m_time, true));
    // A mine the tables do not know keeps the row's last look but for the figures above.
    const auto* mine = ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, entry.m_resourcePoint);
    if (!mine) return;
    widget<engine::Text>(&row, "word_lv").setString(formatText("LV%d", mine->m_Level));
    const ReportRules::ResourceLook look = ReportRules::gatheringLook(mine->m_ResType, mine->m_Name);
    // An empty name skips the text lookup and blanks the label, so a reused row does not keep the
    // former mine's name.
    widget<engine::Text>(&row, "word_name").setString(look.name.empty() ? std::string() : text(look.name));
    widget<engine::Text>(&row, "word_resources_name")
        .setString(look.resourceName.empty() ? std::string() : text(look.resourceName));
    widget<engine::ImageView>(&row, "anime_resources_icon").loadTexture(look.icon, engine::ImageSource::frame);
}
