// The sections of the scout detail: each a title over rows copied from a hidden template, stacked under the title
// in the report's order, the folding titles tagged with their section's full height, and the sections that the
// spy type keeps.
#include <algorithm>
#include <cstdint>

#include "battle/screens/InvestigateReportDetail.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/SoldierItem.h"
#include "config/rows/TalentSkillItem.h"
#include "core/util/FigureText.h"
#include "core/util/SectionRows.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "world/screens/WorldPopupHeads.h"

namespace {

// Cells are looked up by a number from 1 to kPerRow, such as "soldier_item_2", so a larger value
// needs row templates with as many numbered cells.
constexpr int kPerRow = 2;
constexpr float kSoldierScale = 0.45f;
constexpr float kReinforcementHeadScale = 0.6666667f;
constexpr float kBuildScale = 0.75f;
constexpr float kSkillScale = 0.6666667f;
constexpr const char* kSkillMask = "items/item_skill_mask.png";

using ReportScreenKit::text;

// The id comes from the report and may have no configuration row, so each caller tests the result
// for null before using it.
template <typename Row>
const Row* row(Item::ItemType type, int id) {
    return ItemManager::getInstance()->getItem<Row>(type, id);
}

}  // namespace

// Searches m_sections, not the list, so a section that is set aside is still found and can be
// filled. An unknown name gives null, and the filling methods dereference the result directly, so
// the names they pass must be in kSections.
engine::Widget* InvestigateReportDetail::section(const std::string& name) const {
    for (const auto& held : m_sections)
        if (held->getName() == name) return held.get();
    return nullptr;
}

// The sections that an earlier answer set aside go back on the list at their places, so that this answer decides
// afresh which stay.
void InvestigateReportDetail::restoreSections() {
    auto& list = widget<engine::ListView>("panel_list");
    std::size_t place = 0;
    // Walking in layout order makes the running place the right index: every section before the
    // current one is already back on the list. If "defence_hp" (place 1) and "skill" (place 6)
    // were set aside, the first goes in at 1, and by then the second finds six sections ahead of
    // it.
    for (const auto& held : m_sections) {
        if (list.getIndex(held.get()) < 0) list.insertCustomItem(held.get(), place);
        ++place;
    }
}

// Run at the start of each filling, because the same holder is used again for every answer and the
// earlier answer's rows would otherwise remain among the new ones.
engine::Widget& InvestigateReportDetail::clearSection(engine::Widget& holder, const char* titleName) {
    Utils::clearSectionRows(holder, kFirstRowTag);
    return widget(&holder, titleName);
}

// The tag counter and the height sum belong to the caller, who starts them at kFirstRowTag and 0
// and passes the same two for every row of a section. Rows from different templates therefore
// share one run of tags.
engine::Widget& InvestigateReportDetail::addRow(engine::Widget& holder, engine::Widget& rowTemplate, int& nextTag,
                                                float& rowsHeight) {
    return Utils::addSectionRow(holder, rowTemplate, nextTag, rowsHeight);
}

// The rows, made in the report's order, are placed from the bottom up: the last at 0, each earlier one above the
// one after it, and the title over them all.
void InvestigateReportDetail::closeSection(engine::Widget& holder, engine::Widget* title, float rowsHeight,
                                           bool foldable) {
    // A missing title counts as height 0, so the section is then just its rows.
    const float titleHeight = title ? title->getContentSize().height : 0;
    const float total = titleHeight + rowsHeight;
    // The scan stops at the first unused tag, one past the last row. Without rows it stays at
    // kFirstRowTag, the placing loop does not run, and the section is as high as its title.
    int last = kFirstRowTag;
    while (holder.getChildByTag(last)) ++last;
    float y = 0;
    // With a title of 50 and three rows of 40, tag 1000002 is placed at 0, 1000001 at 40 and
    // 1000000 at 80; the section becomes 170 high and the title is set at 170. Each row's own
    // height is used, so rows of different heights stack without gaps.
    for (int tag = last - 1; tag >= kFirstRowTag; --tag) {
        engine::Node* made = holder.getChildByTag(tag);
        made->setPosition({0, y});
        y += made->getContentSize().height;
    }
    holder.setContentSize({holder.getContentSize().width, total});
    if (!title) return;
    title->setPosition({0, total});
    if (!foldable) return;
    // onBlockClick restores this height when the section is unfolded, so it has to be written
    // again whenever the rows change. The tag is a whole number, so a fraction of the height is
    // dropped.
    title->setTag(static_cast<int>(total));
    title->setTouchEnabled(true);
    title->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
}

// Fills two sections: the rows of "resources", and the single text of "defence_hp", which has no
// rows to clear or stack.
void InvestigateReportDetail::fillResources(const DataStruct::InvestigateDetailReport& report) {
    engine::Widget& holder = *section("resources");
    engine::Widget& title = clearSection(holder, "title_resources");
    engine::Widget& rowTemplate = widget(&holder, "resource_item");
    rowTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    for (const DataStruct::InvestigateResource& resource : report.m_resources) {
        engine::Widget& line = addRow(holder, rowTemplate, nextTag, rowsHeight);
        // A type without a name in the look table gets an empty caption, but its row, icon and
        // amounts are still shown.
        const ReportRules::ResourceLook look = ReportRules::scoutResourceLook(resource.m_type);
        widget<engine::Text>(&line, "text_resources_name")
            .setString(look.name.empty() ? std::string() : text(look.name));
        widget<engine::ImageView>(&line, "item_icon").loadTexture(look.icon, engine::ImageSource::frame);
        widget<engine::Text>(&line, "word_have").setString(formatText("%d", resource.m_gettable));
        widget<engine::Text>(&line, "word_not_charge").setString(formatText("%d", resource.m_notGettable));
    }
    // Not foldable: the title gets neither a height tag nor a touch listener.
    closeSection(holder, &title, rowsHeight, false);
    widget<engine::Text>(section("defence_hp"), "texe_not_charge")
        .setString(formatText("%d/%d", report.m_defenceNow, report.m_defenceTotal));
}

// Shared by the troops and the reinforcements, which hide all cells of a new row first; the cells
// that get a soldier are shown again here.
void InvestigateReportDetail::fillSoldierCell(engine::Widget& cell, const DataStruct::SoldierInfo& soldier) {
    cell.setVisible(true);
    // The count is set before the lookup, so a soldier without a configuration row still shows its
    // number, though this method sets no picture or name for it.
    widget<engine::Text>(&cell, "text_num").setString(formatText("%d", soldier.m_count));
    const auto* kind = row<SoldierItem>(Item::IT_soldier, static_cast<int>(soldier.m_soldierId));
    if (!kind) return;
    ReportScreenKit::putMasked(widget(&cell, "panel_icon"), WorldPopupHeads::soldierHeadPath(kind->m_id),
                               kSoldierScale);
    widget<engine::Text>(&cell, "text_name").setString(text(kind->m_SoldierName));
}

void InvestigateReportDetail::fillTroops(const DataStruct::InvestigateDetailReport& report) {
    engine::Widget& holder = *section("troops");
    engine::Widget& title = clearSection(holder, "title_troops");
    engine::Widget& rowTemplate = widget(&holder, "soldier_item");
    rowTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    // The sum is kept in 64 bits, so adding up many large counts does not wrap at the 32-bit
    // limit.
    std::uint64_t soldiers = 0;
    const auto& army = report.m_targetArmy.m_soldiers;
    // Each pass makes one row of two soldiers. Five soldiers give rows starting at 0, 2 and 4, and
    // the second cell of the last row stays hidden.
    for (std::size_t first = 0; first < army.size(); first += kPerRow) {
        engine::Widget& line = addRow(holder, rowTemplate, nextTag, rowsHeight);
        for (int column = 1; column <= kPerRow; ++column) {
            engine::Widget& cell = widget(&line, formatText("soldier_item_%d", column));
            // The tag is the soldier's index in the army: in the row that starts at 2, the cells
            // get 2 and 3.
            cell.setTag(static_cast<int>(first) + column - 1);
            cell.setVisible(false);
        }
        // Both bounds are needed: the first ends a half-filled last row, the second keeps to this
        // row's cells.
        for (std::size_t i = first; i < army.size() && i < first + kPerRow; ++i) {
            soldiers += army[i].m_count;
            fillSoldierCell(widget(&line, formatText("soldier_item_%d", static_cast<int>(i - first) + 1)), army[i]);
        }
    }
    widget<engine::Text>(&title, "word_number").setString(formatText("%llu", soldiers));
    closeSection(holder, &title, rowsHeight, true);
}

// Each army gives one player row followed by its soldier rows, all in one run of tags. Armies of
// three soldiers and of one give player, line, line, player, line, tagged 1000000 to 1000004, so
// closeSection stacks them and onBlockClick folds them as one section.
void InvestigateReportDetail::fillReinforcement(const DataStruct::InvestigateDetailReport& report) {
    engine::Widget& holder = *section("reinforcement");
    engine::Widget& title = clearSection(holder, "title_reinforcement");
    engine::Widget& playerTemplate = widget(&holder, "player_item");
    engine::Widget& soldierTemplate = widget(&holder, "soldier_item");
    playerTemplate.setVisible(false);
    soldierTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    std::uint64_t soldiers = 0;
    for (const DataStruct::InvestigateArmy& army : report.m_otherArmies) {
        engine::Widget& player = addRow(holder, playerTemplate, nextTag, rowsHeight);
        engine::Widget& head = widget(&player, "panel_icon");
        // The picture also becomes a button that opens this player's page, by the role id that
        // putHead keeps in its tag.
        putHead(head, static_cast<int>(army.m_avatar), static_cast<int>(army.m_roleId), kReinforcementHeadScale);
        widget<engine::Text>(&player, "player_name").setString(army.m_roleName);
        widget<engine::Text>(&player, "player_lv").setString(Utils::levelText(static_cast<int>(army.m_roleLevel)));
        for (std::size_t first = 0; first < army.m_soldiers.size(); first += kPerRow) {
            engine::Widget& line = addRow(holder, soldierTemplate, nextTag, rowsHeight);
            for (int column = 1; column <= kPerRow; ++column)
                widget(&line, formatText("soldier_item_%d", column)).setVisible(false);
            for (std::size_t i = first; i < army.m_soldiers.size() && i < first + kPerRow; ++i) {
                const DataStruct::SoldierInfo& soldier = army.m_soldiers[i];
                // Summed over all armies, since the title shows one number for the whole section.
                soldiers += soldier.m_count;
                engine::Widget& cell = widget(&line, formatText("soldier_item_%d", static_cast<int>(i - first) + 1));
                // The cell is renamed after the role and soldier ids, for example "77_1203", so it
                // must be looked up by its numbered name first. Only this row's cell changes, and
                // the next answer makes new rows.
                cell.setName(formatText("%d_%d", army.m_roleId, soldier.m_soldierId));
                fillSoldierCell(cell, soldier);
            }
        }
    }
    widget<engine::Text>(&title, "word_number").setString(formatText("%llu", soldiers));
    closeSection(holder, &title, rowsHeight, true);
}

void InvestigateReportDetail::fillTowers(const DataStruct::InvestigateDetailReport& report) {
    engine::Widget& holder = *section("tower");
    engine::Widget& title = clearSection(holder, "title_tower");
    engine::Widget& rowTemplate = widget(&holder, "tower_item");
    rowTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    // Copied into a vector because the loop needs an index to choose the row and the cell.
    const std::vector<DataStruct::PairData> buildings(report.m_buildings.begin(), report.m_buildings.end());
    engine::Widget* line = nullptr;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        // Every even index starts a new row, and index 0 is even, so line is set before its first
        // use. Three buildings give rows at 0 and 2; building 2 goes into cell 1 of the second
        // row, and cell 2 stays hidden.
        if (i % kPerRow == 0) {
            line = &addRow(holder, rowTemplate, nextTag, rowsHeight);
            for (int column = 1; column <= kPerRow; ++column) {
                engine::Widget& cell = widget(line, formatText("tower_item_%d", column));
                cell.setTag(static_cast<int>(i) + column - 1);
                cell.setVisible(false);
            }
        }
        engine::Widget& cell = widget(line, formatText("tower_item_%d", static_cast<int>(i % kPerRow) + 1));
        cell.setVisible(true);
        const auto* build = row<BuildItem>(Item::IT_build, buildings[i].m_first);
        // A building without a configuration row keeps its visible cell, with no picture, name or
        // level set here, and still counts in the title's number.
        if (!build) continue;
        ReportScreenKit::putMasked(widget(&cell, "panel_icon"), ReportScreenKit::picturePath(build->m_PicID),
                                   kBuildScale);
        widget<engine::Text>(&cell, "text_name").setString(text(build->m_BuildName));
        widget<engine::Text>(&cell, "text_lv").setString(Utils::levelText(static_cast<int>(buildings[i].m_second)));
    }
    widget<engine::Text>(&title, "word_number").setString(formatText("%d", buildings.size()));
    closeSection(holder, &title, rowsHeight, true);
}

// One attribute to a row, with no number in the title, unlike the other folding sections.
void InvestigateReportDetail::fillAttributes(const DataStruct::InvestigateDetailReport& report) {
    engine::Widget& holder = *section("troops_attributes");
    engine::Widget& title = clearSection(holder, "title_attributes");
    engine::Widget& rowTemplate = widget(&holder, "troops_attributes_item");
    rowTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    for (const DataStruct::PairData& attribute : report.m_techAttributes) {
        engine::Widget& line = addRow(holder, rowTemplate, nextTag, rowsHeight);
        auto& name = widget<engine::Text>(&line, "troops_attribute_name");
        auto& value = widget<engine::Text>(&line, "troops_attribute_value");
        const auto* property = row<PropertyItem>(Item::IT_property, attribute.m_first);
        // Both texts are written in either case: for an unknown property they are emptied, so that
        // no value stands without its name.
        name.setString(property ? text(property->m_Name) : std::string());
        value.setString(property ? ReportRules::attributeText(attribute.m_second) : std::string());
    }
    closeSection(holder, &title, rowsHeight, true);
}

void InvestigateReportDetail::fillSkills(const DataStruct::InvestigateDetailReport& report) {
    engine::Widget& holder = *section("skill");
    engine::Widget& title = clearSection(holder, "title_skill");
    engine::Widget& rowTemplate = widget(&holder, "item_skill");
    rowTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    // As with the buildings, the copy gives access by index for the two-column layout.
    const std::vector<std::uint32_t> skills(report.m_talentSkills.begin(), report.m_talentSkills.end());
    engine::Widget* line = nullptr;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        // Cells are hidden when their row is made and shown one by one as skills reach them, so an
        // odd number of skills leaves the last cell hidden.
        if (i % kPerRow == 0) {
            line = &addRow(holder, rowTemplate, nextTag, rowsHeight);
            for (int column = 1; column <= kPerRow; ++column) {
                engine::Widget& cell = widget(line, formatText("skill_item_%d", column));
                cell.setTag(static_cast<int>(i) + column - 1);
                cell.setVisible(false);
            }
        }
        engine::Widget& cell = widget(line, formatText("skill_item_%d", static_cast<int>(i % kPerRow) + 1));
        cell.setVisible(true);
        const auto* skill = row<TalentSkillItem>(Item::IT_talentskill, static_cast<int>(skills[i]));
        // Skipping here leaves the cell shown without setting its picture or name; the title's
        // number still includes the skill.
        if (!skill) continue;
        ReportScreenKit::putMasked(widget(&cell, "panel_icon"), ReportScreenKit::picturePath(skill->m_Icon),
                                   kSkillScale, kSkillMask);
        widget<engine::Text>(&cell, "text_name").setString(text(skill->m_Talent_Name));
    }
    widget<engine::Text>(&title, "word_number").setString(formatText("%d", skills.size()));
    closeSection(holder, &title, rowsHeight, true);
}

// Works on sections that are already filled: it reads their heights and takes the unwanted ones
// off the list. The names in the plan must be in kSections, since the result of section is used
// without a null test.
void InvestigateReportDetail::applySpyType(int spyType) {
    const ReportRules::SectionPlan plan = ReportRules::sectionsOfSpyType(spyType);
    for (const std::string& name : plan.margins) {
        engine::Widget* held = section(name);
        // The fourth margin is set to the section's height, the same value that onBlockClick gives
        // it after a fold.
        held->setLayoutMargin({0, 0, 0, held->getContentSize().height});
    }
    auto& list = widget<engine::ListView>("panel_list");
    for (const std::string& name : plan.removed) {
        // Set aside, not destroyed: m_sections keeps it for the next answer.
        const std::ptrdiff_t index = list.getIndex(section(name));
        // The index is looked up anew for each name, because a removal shifts the sections behind
        // it: once place 1 is gone, the section from place 2 is at 1. A negative index means the
        // section is already off the list.
        if (index >= 0) list.removeItem(static_cast<std::size_t>(index));
    }
    // A mine's columns read as a mine's; any other report has the layout's captions, whatever an earlier answer
    // on this screen was.
    engine::Widget* resources = section("resources");
    // Both captions are written for every spy type, so a mine's wording does not remain when the
    // next answer is about something else.
    widget<engine::Text>(resources, "text_have")
        .setString(text(plan.mineCaptions ? "minehave.scout" : "have.InvestigateReportDetail"));
    widget<engine::Text>(resources, "text_not_charge")
        .setString(text(plan.mineCaptions ? "minenotcharge.scout" : "notcharge.InvestigateReportDetail"));
}
