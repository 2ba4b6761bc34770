// The checks the screen makes before it asks the server to build, upgrade, repair, move or remove a guild
// building, their refusals, and the buttons that run them.
#include <array>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "core/SoundManager.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using GuildBuildingRules::Resource;

// Entries stand in the same order as the costs that costsOf builds, with the score last. A
// resource added to kResourceCount without a name here would leave a null pointer at the end,
// which text() cannot turn into a string view.
constexpr std::array<const char*, GuildBuildingRules::kResourceCount> kResourceNames{
    "GuildEther.GuildBuildingLayer", "GuildParticle.GuildBuildingLayer", "GuildPsi.GuildBuildingLayer",
    "guildscore.GuildBuildingLayer"};

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void clickSound() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// The score comes in separately because a banner's price is worked out from the number placed,
// while the other costs stay as the row gives them.
GuildBuildingRules::Costs costsOf(const GuildBuildItem& row, int score) {
    return {row.m_Food, row.m_Iron, row.m_Crystal, score};
}

}  // namespace

std::string GuildBuildingLayer::lackingNames(const std::vector<Resource>& lacks) const {
    std::array<std::string, GuildBuildingRules::kResourceCount> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = text(kResourceNames[i]);
    return GuildBuildingRules::joinNames(lacks, names);
}

// The title is a localization key, but the content must already be translated. Both handlers are
// empty, so the dialog only informs and nothing further runs from it.
void GuildBuildingLayer::refuse(const char* title, const std::string& content) {
    Utils::createAlertDialog(text(title), content, DataStruct::AlertData::AT_confirm, {}, {}, false, true, {}, true,
                             false, false);
}

// The checks run in a fixed order: resources, then the required building, then the guild level.
// The first one that fails shows its dialog and ends the check, so the player sees one reason at a
// time. An unknown table id returns false without a dialog.
bool GuildBuildingLayer::checkIfCanBuild(int tableId) {
    const GuildBuildItem* built = row(tableId);
    if (!built) return false;
    // Show type 2 marks the banner row, whose own score is only the base that currentBannerPrice
    // starts from.
    const int score = built->m_Show_Type == 2 ? currentBannerPrice() : built->m_Alliancescore;
    const auto lacks = GuildBuildingRules::lacking(costsOf(*built, score), holdings());
    auto texts = Localization::getInstance();
    if (!lacks.empty()) {
        refuse("buildfailtitle.GuildBuildingLayer",
               texts->getLocalization("buildfail.GuildBuildingLayer", "%s", lackingNames(lacks)));
        return false;
    }
    if (!conditionMet(*built, true)) {
        // The required building may have no row among those loaded; the message then goes out with
        // an empty name instead of reading through null.
        const GuildBuildItem* condition = row(built->m_ConditionId);
        refuse("buildfailtitle.GuildBuildingLayer",
               texts->getLocalization("needconditionbuilded.GuildBuildingLayer", "%s",
                                      condition ? texts->getLocalization(condition->m_Name) : std::string()));
        return false;
    }
    // Reaching the level is enough: with m_ConditionLv at 3, a guild at level 3 passes and one at
    // level 2 is refused.
    if (static_cast<std::int64_t>(guild().m_baseInfo.m_lv) < built->m_ConditionLv) {
        refuse("buildfailtitle.GuildBuildingLayer",
               texts->getLocalization("needconditionguildlv.GuildBuildingLayer", "%d", built->m_ConditionLv));
        return false;
    }
    return true;
}

// The price is that of the next level's row, not of the row passed in. At the last level there is
// no next row, and the answer is a silent false.
bool GuildBuildingLayer::checkIfCanUpgrade(int tableId) {
    const GuildBuildItem* current = row(tableId);
    if (!current) return false;
    const GuildBuildItem* next = GuildBuildingRules::nextLevelRow(m_rows, *current);
    if (!next) return false;
    const auto lacks = GuildBuildingRules::lacking(costsOf(*next, next->m_Alliancescore), holdings());
    if (lacks.empty()) return true;
    refuse("upgradefailtitle.GuildBuildingLayer",
           Localization::getInstance()->getLocalization("upgradefail.GuildBuildingLayer", "%s", lackingNames(lacks)));
    return false;
}

bool GuildBuildingLayer::checkIfCanRepair(int tableId) {
    const GuildBuildItem* repaired = row(tableId);
    if (!repaired) return false;
    // Repair starts from the row's full building costs and passes the percentage along.
    // initialValue gives 0 if the table lacks that setting.
    const auto lacks = GuildBuildingRules::lackingForRepair(costsOf(*repaired, repaired->m_Alliancescore), holdings(),
                                                            initialValue("Repair_Recovery_Resources_Per"));
    if (lacks.empty()) return true;
    refuse("repairfailtitle.GuildBuildingLayer",
           Localization::getInstance()->getLocalization("repairfail.GuildBuildingLayer", "%s", lackingNames(lacks)));
    return false;
}

// Moving is paid from the player's own gold, not from the guild's holdings, and costs the same for
// every building, so the table id plays no part. Having exactly the price is enough.
bool GuildBuildingLayer::checkIfCanMove(int /*tableId*/) {
    const std::int64_t gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    if (gold >= initialValue("Alliancebuild_Move_Gold")) return true;
    refuse("movefailtitle.GuildBuildingLayer", text("movefail.GuildBuildingLayer"));
    return false;
}

void GuildBuildingLayer::onPlaceClick(engine::Widget& sender) {
    clickSound();
    const int tableId = sender.getTag();
    if (checkIfCanBuild(tableId)) jumpToBigMap(tableId, J_new);
}

// The banner tab's build button ends here. refreshFlags has put the banner row's id in its tag, so
// the same check as for base buildings applies, with the banner price.
void GuildBuildingLayer::onConstructClick(engine::Widget& sender) {
    clickSound();
    const int tableId = sender.getTag();
    if (checkIfCanBuild(tableId)) jumpToBigMap(tableId, J_new);
}

void GuildBuildingLayer::onRePlaceBuildClick(engine::Widget& sender) {
    clickSound();
    const int tableId = sender.getTag();
    if (checkIfCanMove(tableId)) jumpToBigMap(tableId, J_move);
}

// The tag holds the table id of the level that stands now, and that id is also what goes to the
// server; the next level is looked up only for the check.
void GuildBuildingLayer::onUpgradeClick(engine::Widget& sender) {
    clickSound();
    const int tableId = sender.getTag();
    if (checkIfCanUpgrade(tableId)) GuildProxy::getInstance()->GuildBuildLvUp(tableId);
}

void GuildBuildingLayer::onRepairClick(engine::Widget& sender) {
    clickSound();
    const int tableId = sender.getTag();
    const DataStruct::GuildBuild* entry = entryOfTableId(tableId);
    // The entry is looked up at the click because the building may have gone since the button was
    // drawn. A base building is taken to be the first placed record of its entry.
    if (!entry || entry->m_worldinfos.empty()) return;
    const int placedId = static_cast<int>(entry->m_worldinfos.front().m_pid);
    if (checkIfCanRepair(tableId)) GuildProxy::getInstance()->GuildBuildRepair(tableId, placedId);
}

void GuildBuildingLayer::onRepairFlagClick(engine::Widget& sender) {
    clickSound();
    // Here the tag is a position in the list of placed banners, set by fillFlagCell, and not a
    // table id as in the handlers above. The list may have become shorter since then, hence the
    // range check.
    const int index = sender.getTag();
    const DataStruct::GuildBuild* banners = bannerEntry();
    if (!banners || index < 0 || index >= static_cast<int>(banners->m_worldinfos.size())) return;
    const int tableId = static_cast<int>(banners->m_gbid);
    const int placedId = static_cast<int>(banners->m_worldinfos[static_cast<std::size_t>(index)].m_pid);
    if (checkIfCanRepair(tableId)) GuildProxy::getInstance()->GuildBuildRepair(tableId, placedId);
}

void GuildBuildingLayer::onRemoveClick(engine::Widget& sender) {
    clickSound();
    const int index = sender.getTag();
    const DataStruct::GuildBuild* banners = bannerEntry();
    if (!banners || index < 0 || index >= static_cast<int>(banners->m_worldinfos.size())) return;
    // The banner is settled before the question is asked. The callback carries only its placed id,
    // so a list that shifts while the dialog is open cannot redirect the removal to another
    // banner, and the callback does not need this screen to be alive.
    const DataStruct::GuildBuildWorldInfo copy = banners->m_worldinfos[static_cast<std::size_t>(index)];
    Utils::createAlertDialog(
        "", text("confirmremoveflg.GuildBuildingLayer"), DataStruct::AlertData::AT_confirm,
        [placedId = static_cast<int>(copy.m_pid)] { GuildProxy::getInstance()->GuildBuildDel(placedId); }, {}, false,
        true, {}, true, false, false);
}
