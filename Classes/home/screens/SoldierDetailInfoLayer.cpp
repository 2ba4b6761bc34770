/*
 * Copies one soldier row out of the tables and draws its values and skills into a fixed layout.
 * init() draws once with no soldier, so zeros show until updateSoldierInfo() supplies one; both
 * use the same two update methods, which read m_soldier. The entrance and exit animations move the
 * panels relative to where they stand. The back button only runs the owner's callback, so closing
 * the panel, for instance through removeLayerWithAni(), is left to the owner.
 */
#include "home/screens/SoldierDetailInfoLayer.h"

#include <sstream>

#include "config/ItemManager.h"
#include "config/rows/SoldierSkillItem.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kOutlineWidth = 1.0f;
// The power value is stored in thousandths.
constexpr double kPowerScale = 1000.0;
constexpr int kFirstSkillZ = 0;

// Entrance and exit timings, in seconds, and how far the panels travel (a share of their size).
constexpr float kStatsSlide = 0.4f;
// Each value row starts this much after the one before, so the seventh starts 0.6 s after the
// first.
constexpr float kStatStep = 0.1f;
constexpr float kStatFade = 0.2f;
// Counted from the end of the caller's delay and equal to kStatsSlide, so the first skill starts
// as the values finish sliding in.
constexpr float kSkillStart = 0.4f;
constexpr float kSkillStep = 0.2f;
constexpr float kSkillFade = 0.5f;
// A panel 500 points wide starts 100 points away from its place.
constexpr float kEntranceShare = 0.2f;
constexpr float kExitSeconds = 0.2f;

std::string statName(int index) {
    return "panel_att" + std::to_string(index);
}

std::string skillName(int index) {
    return "panel_skill_" + std::to_string(index);
}

// An outline of the same colour thickens the letters instead of drawing a border around them.
void outlineInOwnColour(engine::Text& text) {
    text.enableOutline(text.getTextColor(), kOutlineWidth);
}

}  // namespace

const std::string& SoldierDetailInfoLayer::getKey() {
    static const std::string key = "csd/TraininginfoLayer.csb";
    return key;
}

std::string SoldierDetailInfoLayer::formatAttackPower(int thousandths) {
    // A text stream's default output: up to six significant digits, no trailing zeros.
    std::ostringstream out;
    // The division is done in double to keep the fraction: 2000 gives "2", and 1234567 gives
    // "1234.57" after rounding to six digits.
    out << static_cast<double>(thousandths) / kPowerScale;
    return out.str();
}

SoldierDetailInfoLayer::SoldierDetailInfoLayer() : BaseLayer(getKey()) {}

SoldierDetailInfoLayer::~SoldierDetailInfoLayer() = default;

bool SoldierDetailInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    // Any callback set earlier is dropped here, so the owner has to call setBackCallback() after
    // init().
    m_backCallback = nullptr;
    m_soldier.reset();
    setUI();
    return true;
}

void SoldierDetailInfoLayer::setUI() {
    engine::Widget& stats = widget("panel_stats");
    auto& back = widget<engine::Button>(&stats, "btn_back");
    back.addClickEventListener([this](engine::Widget* sender) { btnClickedHandler(sender); });
    outlineInOwnColour(widget<engine::Text>(&stats, "txt_btnName"));
    outlineInOwnColour(widget<engine::Text>(&stats, "txt_att"));
    updateSoldierDataInfo();
    updateSoldierSkillInfo();
}

void SoldierDetailInfoLayer::updateSoldierInfo(int soldierId) {
    // An id without a row leaves m_soldier empty, so asking for that id again does repeat the
    // lookup.
    if (m_soldier && m_soldier->m_id == soldierId) return;
    const auto* row = ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, soldierId);
    if (row) {
        m_soldier.emplace(*row);
    } else {
        // Clears the earlier soldier, whose values would otherwise stay on show under the wrong
        // id.
        m_soldier.reset();
    }
    updateSoldierDataInfo();
    updateSoldierSkillInfo();
}

void SoldierDetailInfoLayer::updateSoldierDataInfo() {
    engine::Widget& stats = widget("panel_stats");
    for (int i = 0; i < kStatCount; ++i) {
        std::string value = "0";
        if (m_soldier) {
            const SoldierItem& s = *m_soldier;
            // The case numbers are the numbers in the panel names, so changing their order moves
            // values to other panels.
            switch (i) {
                case 0: value = formatAttackPower(s.m_AttackPower); break;
                case 1: value = std::to_string(s.m_Attack); break;
                case 2: value = std::to_string(s.m_Def); break;
                case 3: value = std::to_string(s.m_Hp); break;
                case 4: value = std::to_string(s.m_SoldierSpeed); break;
                case 5: value = std::to_string(s.m_SoldierLoad); break;
                // Covers only index 6 as long as kStatCount is 7; a larger count would repeat this
                // value in the added panels.
                default: value = std::to_string(s.m_AttackLen); break;
            }
        }
        engine::Widget& panel = widget(&stats, statName(i));
        widget<engine::Text>(&panel, "txt_value").setString(value);
    }
}

void SoldierDetailInfoLayer::updateSoldierSkillInfo() {
    engine::Widget& skills = widget("panel_skill");
    for (int i = 0; i < kSkillCount; ++i) {
        engine::Widget& panel = widget(&skills, skillName(i));
        // Panels count from 0 but skill ids are asked for from 1, so panel_skill_0 takes
        // getSkillId(1).
        const SoldierSkillItem* skill = m_soldier ? ItemManager::getInstance()->getItem<SoldierSkillItem>(
                                                        Item::IT_soldierskill, m_soldier->getSkillId(i + 1))
                                                  : nullptr;
        if (!skill) {
            panel.setVisible(false);
            continue;
        }
        engine::Widget& icon = widget(&panel, "panel_icon");
        // Done before the image is looked up, so a skill without a picture shows an empty icon
        // rather than the previous soldier's.
        icon.removeAllChildren();
        if (auto image = Utils::createImageViewByPicId(skill->m_PicID, Utils::PIT_Icon))
            Utils::fillNode(image, &icon, kFirstSkillZ);
        auto& name = widget<engine::Text>(&panel, "word_name");
        name.setString(skill->m_Name);
        outlineInOwnColour(name);
        widget<engine::Text>(&panel, "word_des").setString(skill->m_Dec);
        // The panel may have been hidden for an earlier soldier who lacked this skill.
        panel.setVisible(true);
    }
}

void SoldierDetailInfoLayer::btnClickedHandler(engine::Widget* sender) {
    // The owner may take this panel away in the callback.
    engine::Ref<SoldierDetailInfoLayer> alive(this);
    // Done before the callback so that a second tap cannot run it again while the panel is
    // leaving.
    if (sender) sender->setTouchEnabled(false);
    if (m_backCallback) m_backCallback(this);
}

// Puts the panels in their starting state at once, transparent and shifted, and only then queues
// the actions that bring them back.
void SoldierDetailInfoLayer::showLayerWithAni(float delay) {
    engine::Widget& stats = widget("panel_stats");
    std::vector<engine::Widget*> rows;
    for (int i = 0; i < kStatCount; ++i) {
        engine::Widget& row = widget(&stats, statName(i));
        row.setCascadeOpacityEnabled(true);
        // The rows are made transparent themselves, besides their parent, so that they stay unseen
        // while the panel slides in and can then appear one by one.
        row.setOpacity(0);
        rows.push_back(&row);
    }
    stats.setCascadeOpacityEnabled(true);
    stats.setOpacity(0);
    const engine::Vec2 statsShift{stats.getContentSize().width * kEntranceShare, 0};
    // The slide below moves by the exact opposite, so the panel ends where the layout put it.
    stats.setPosition(stats.getPosition() + statsShift);
    std::vector<engine::Ref<engine::ActionInterval>> steps;
    steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::Spawn::create(
        {engine::FadeIn::create(kStatsSlide), engine::MoveBy::create(kStatsSlide, statsShift * -1.0f)}));
    // Starting the row fades from a callback makes their delays count from the end of the slide:
    // with a delay of 0.5, row 3 starts at 0.5 + 0.4 + 0.3 = 1.2 s.
    steps.push_back(engine::CallFunc::create([rows] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i]->runAction(engine::Sequence::create(
                {engine::DelayTime::create(static_cast<float>(i) * kStatStep), engine::FadeIn::create(kStatFade)}));
        }
    }));
    stats.runAction(engine::Sequence::create(std::move(steps)));

    engine::Widget& skills = widget("panel_skill");
    for (int i = 0; i < kSkillCount; ++i) {
        engine::Widget& panel = widget(&skills, skillName(i));
        panel.setCascadeOpacityEnabled(true);
        panel.setOpacity(0);
        // The negative height places the panel below its position, so it rises while it fades in.
        const engine::Vec2 shift{0, -panel.getContentSize().height * kEntranceShare};
        panel.setPosition(panel.getPosition() + shift);
        // With no delay the three skills start at 0.4, 0.6 and 0.8 s, and the last is in place at
        // 1.3 s.
        panel.runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay + kSkillStart + static_cast<float>(i) * kSkillStep),
             engine::Spawn::create(
                 {engine::FadeIn::create(kSkillFade), engine::MoveBy::create(kSkillFade, shift * -1.0f)})}));
    }
}

void SoldierDetailInfoLayer::removeLayerWithAni() {
    engine::Widget& stats = widget("panel_stats");
    // An entrance still running would go on moving the panel against the exit slide.
    stats.stopAllActions();
    stats.runAction(engine::MoveBy::create(kExitSeconds, {stats.getContentSize().width, 0}));
    engine::Widget& skills = widget("panel_skill");
    skills.stopAllActions();
    // The fade runs on the container, and cascading is what carries it to the skill panels inside.
    skills.setCascadeOpacityEnabled(true);
    // The removal follows the fade, which lasts as long as the slide of the values, so both are
    // over when the layer leaves its parent.
    skills.runAction(engine::Sequence::create(
        {engine::FadeOut::create(kExitSeconds), engine::CallFunc::create([this] { removeFromParent(); })}));
}
