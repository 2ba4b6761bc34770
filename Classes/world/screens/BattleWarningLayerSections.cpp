// The three sections of the attack detail: the armies with their soldiers, the attribute bonuses and the talent
// skills, each a title over rows made from hidden templates, and the folding of a section by its title.
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/SoldierItem.h"
#include "config/rows/TalentSkillItem.h"
#include "core/SoundManager.h"
#include "core/util/FigureText.h"
#include "core/util/SectionRows.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "world/screens/BattleWarningLayer.h"
#include "world/screens/WorldPopupHeads.h"

namespace {

// Cells in one soldier or skill row; each row template must hold this many, with names numbered
// from 1.
constexpr int kPerRow = 2;
constexpr float kArmyHeadScale = 0.8333333f;
constexpr float kSoldierHeadScale = 0.45f;
constexpr float kSkillIconScale = 0.6666667f;
constexpr const char* kSkillMask = "items/item_skill_mask.png";

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

template <typename Row>
const Row* row(Item::ItemType type, int id) {
    return ItemManager::getInstance()->getItem<Row>(type, id);
}

}  // namespace

// Probes tags upwards from kFirstRowTag until one is missing, so it relies on the rows having
// consecutive tags: a gap would end the count early. Rows hidden by folding are still children and
// are counted. An unknown section gives 0.
int BattleWarningLayer::rowCount(const std::string& section) const {
    const engine::Widget* holder = findWidget(section);
    if (!holder) return 0;
    int count = 0;
    while (holder->getChildByTag(kFirstRowTag + count)) ++count;
    return count;
}

// The first step of each fill: rows left by an earlier refresh go before new ones take the same
// tags, and the title is handed back for closeSection.
engine::Widget& BattleWarningLayer::clearSection(engine::Widget& section, const char* titleName) {
    Utils::clearSectionRows(section, kFirstRowTag);
    return widget(&section, titleName);
}

// nextTag and rowsHeight are running values that the caller starts at kFirstRowTag and 0 and
// passes through all its rows; the final rowsHeight then goes to closeSection.
engine::Widget& BattleWarningLayer::addRow(engine::Widget& section, engine::Widget& rowTemplate, int& nextTag,
                                           float& rowsHeight) {
    return Utils::addSectionRow(section, rowTemplate, nextTag, rowsHeight);
}

// The rows were stacked downwards from the title in the order made; now that the height is known they are placed
// under the title at the section's top.
void BattleWarningLayer::closeSection(engine::Widget& section, engine::Widget& title, float rowsHeight) {
    const float titleHeight = title.getContentSize().height;
    // y grows upwards from the section's bottom. With a title 40 high and three rows of 30, the
    // height is 130, the title stands at 90 and the rows at 60, 30 and 0.
    const float height = titleHeight + rowsHeight;
    section.setContentSize({section.getContentSize().width, height});
    title.setAnchorPoint({0, 0});
    title.setPosition({0, height - titleHeight});
    float top = height - titleHeight;
    for (int tag = kFirstRowTag; auto* made = section.getChildByTag(tag); ++tag) {
        top -= made->getContentSize().height;
        made->setPosition({0, top});
    }
    engine::Margin margin = section.getLayoutMargin();
    // The bottom margin is kept equal to the section's height; onBlockClick does the same, so the
    // two must be changed together.
    margin.bottom = height;
    section.setLayoutMargin(margin);
    // The title's tag keeps the full height, rounded to a whole number, because folding overwrites
    // the section's own size. onBlockClick reads it back to unfold, so the tag must not be used
    // for anything else.
    title.setTag(static_cast<int>(std::lround(height)));
    title.setTouchEnabled(true);
    title.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
}

void BattleWarningLayer::refresh(const DataStruct::BattleWarning& detail) {
    m_hasDetail = true;
    fillReinforcement(detail);
    fillAttributes(detail);
    fillSkills(detail);
    // The list is laid out once, after all three sections have their final heights.
    widget<engine::ListView>("panel_list").refreshView();
}

// Each army gives one player row followed by its soldier rows, two kinds to a row: an army with
// three kinds makes one player row and two soldier rows.
void BattleWarningLayer::fillReinforcement(const DataStruct::BattleWarning& detail) {
    engine::Widget& section = widget("reinforcement");
    engine::Widget& title = clearSection(section, "title_reinforcement");
    engine::Widget& playerTemplate = widget(&section, "player_item");
    engine::Widget& soldierTemplate = widget(&section, "soldier_item");
    // The templates stay in the section as the source of the rows, so they are hidden themselves.
    playerTemplate.setVisible(false);
    soldierTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    std::uint64_t soldiers = 0;
    for (const DataStruct::InvestigateArmy& army : detail.m_armies) {
        engine::Widget& player = addRow(section, playerTemplate, nextTag, rowsHeight);
        putHead(widget(&player, "panel_icon"), army.m_avatar, army.m_roleId, kArmyHeadScale);
        widget<engine::Text>(&player, "player_name").setString(army.m_roleName);
        widget<engine::Text>(&player, "player_lv").setString(Utils::levelText(static_cast<int>(army.m_roleLevel)));
        for (std::size_t first = 0; first < army.m_soldiers.size(); first += kPerRow) {
            engine::Widget& line = addRow(section, soldierTemplate, nextTag, rowsHeight);
            // Both cells are hidden first, so that an odd last soldier leaves the second cell of
            // its row empty. This has to come before the renaming below, since it finds the cells
            // by their template names.
            for (int column = 1; column <= kPerRow; ++column)
                widget(&line, formatText("soldier_item_%d", column)).setVisible(false);
            for (std::size_t i = first; i < army.m_soldiers.size() && i < first + kPerRow; ++i) {
                const DataStruct::SoldierInfo& soldier = army.m_soldiers[i];
                // Added before the table lookup, so that soldiers without a table row still count
                // in the title's total.
                soldiers += soldier.m_count;
                // The column follows from the place within the row: with first = 2, soldier 3 goes
                // to soldier_item_2.
                engine::Widget& cell = widget(&line, formatText("soldier_item_%d", static_cast<int>(i - first) + 1));
                // The cell gets a name made of role and soldier id, such as 17_3, and is then
                // looked up by it. From here on its template name no longer finds it in this row.
                cell.setName(formatText("%d_%d", army.m_roleId, soldier.m_soldierId));
                engine::Widget& found = widget(&line, cell.getName());
                found.setVisible(true);
                const auto* kind = row<SoldierItem>(Item::IT_soldier, static_cast<int>(soldier.m_soldierId));
                if (!kind) continue;
                engine::Widget& icon = widget(&found, "panel_icon");
                WorldPopupHeads::putMasked(icon, WorldPopupHeads::soldierHeadPath(kind->m_id),
                                           WorldPopupHeads::kHeadMask, kSoldierHeadScale);
                widget<engine::Text>(&found, "text_name").setString(text(kind->m_SoldierName));
                widget<engine::Text>(&found, "text_num").setString(formatText("%d", soldier.m_count));
            }
        }
    }
    widget<engine::Text>(&title, "word_number").setString(formatText("%d", soldiers));
    closeSection(section, title, rowsHeight);
}

// One row per attribute: m_first is the id in the property table and m_second the value, which
// attributeText formats. This title shows no total, unlike the other two.
void BattleWarningLayer::fillAttributes(const DataStruct::BattleWarning& detail) {
    engine::Widget& section = widget("troops_attributes");
    engine::Widget& title = clearSection(section, "title_attributes");
    engine::Widget& attributeTemplate = widget(&section, "troops_attributes_item");
    attributeTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    for (const DataStruct::PairData& attribute : detail.m_attributes) {
        engine::Widget& line = addRow(section, attributeTemplate, nextTag, rowsHeight);
        const auto* property = row<PropertyItem>(Item::IT_property, attribute.m_first);
        if (!property) continue;
        widget<engine::Text>(&line, "troops_attribute_name").setString(text(property->m_Name));
        widget<engine::Text>(&line, "troops_attribute_value").setString(attributeText(attribute.m_second));
    }
    closeSection(section, title, rowsHeight);
}

void BattleWarningLayer::fillSkills(const DataStruct::BattleWarning& detail) {
    engine::Widget& section = widget("skill");
    engine::Widget& title = clearSection(section, "title_skill");
    engine::Widget& skillTemplate = widget(&section, "item_skill");
    skillTemplate.setVisible(false);
    int nextTag = kFirstRowTag;
    float rowsHeight = 0;
    engine::Widget* line = nullptr;
    for (std::size_t i = 0; i < detail.m_talentSkills.size(); ++i) {
        // A new row starts at every even index: skills 0 and 1 share the first row and skill 2
        // opens the second. Index 0 always makes one, so line is set before it is used below.
        if (i % kPerRow == 0) {
            line = &addRow(section, skillTemplate, nextTag, rowsHeight);
            for (int column = 1; column <= kPerRow; ++column)
                widget(line, formatText("skill_item_%d", column)).setVisible(false);
        }
        engine::Widget& cell = widget(line, formatText("skill_item_%d", static_cast<int>(i % kPerRow) + 1));
        // The tag keeps the skill's index in m_talentSkills, not its id.
        cell.setTag(static_cast<int>(i));
        cell.setVisible(true);
        const auto* skill = row<TalentSkillItem>(Item::IT_talentskill, detail.m_talentSkills[i]);
        if (!skill) continue;
        // The skill's m_Icon is an id in the resource path table, not a path. Without a row there,
        // the icon is left as it is and the name is still set.
        if (const auto* picture = row<ResPathItem>(Item::IT_respath, skill->m_Icon))
            WorldPopupHeads::putMasked(widget(&cell, "panel_icon"), WorldPopupHeads::imagePath(picture->m_Icon),
                                       kSkillMask, kSkillIconScale);
        widget<engine::Text>(&cell, "text_name").setString(text(skill->m_Talent_Name));
    }
    // The number of skills received, including those that the table lacks.
    widget<engine::Text>(&title, "word_number").setString(formatText("%d", detail.m_talentSkills.size()));
    closeSection(section, title, rowsHeight);
}

// Toggles between the title alone and the full section. The rows keep their positions, as these
// are measured from the bottom and fit again once the full height is back; only the title has to
// move.
void BattleWarningLayer::onBlockClick(engine::Widget* title) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!title) return;
    // The title's direct parent is taken as the section, so the layout must not put another widget
    // between them.
    auto* section = dynamic_cast<engine::Widget*>(title->getParent());
    if (!section) return;
    const float titleHeight = title->getContentSize().height;
    // No flag is stored: a section about as high as its title counts as folded. One without rows
    // always does, and a click then leaves its height practically as it was.
    const bool folded = std::abs(section->getContentSize().height - titleHeight) <= kFoldedSlack;
    // folded is the state before the click, so it is also the new visibility of the rows.
    for (int tag = kFirstRowTag; auto* made = section->getChildByTag(tag); ++tag) made->setVisible(folded);
    // With a title of 40 and a full height of 130, the first click gives 40 and puts the title at
    // 0; the next reads 130 from the tag and puts it back at 90.
    const float height = folded ? static_cast<float>(title->getTag()) : titleHeight;
    section->setContentSize({section->getContentSize().width, height});
    engine::Margin margin = section->getLayoutMargin();
    margin.bottom = height;
    section->setLayoutMargin(margin);
    title->setPosition({0, height - titleHeight});
    widget<engine::ListView>("panel_list").refreshView();
}
