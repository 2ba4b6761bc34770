// The soldier rows of the army selection and the four ways of setting a count: slider, number field, held plus
// or minus button and "add all".
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/SoldierItem.h"
#include "core/SoundManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/StringUtils.h"
#include "core/widget/ClippedNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "world/screens/ArmyAttackLayer.h"

namespace {

constexpr int kAttrSoldierSpeed = 6;
constexpr const char* kHeadMask = "frame/frame_train_cover.png";
constexpr float kHeadScale = 0.8166667f;
// The configured attack power is in thousandths of the shown power: a row value of 1500 counts as
// 1.5 per soldier.
constexpr float kPowerScale = 1000.0f;
// Rows are ordered by level first, then by soldier type.
constexpr int kLevelWeight = 1000;

// The values do double duty: they are the buttons' tags, and onTouch takes the tag as the signed
// step added to the count. Changing them changes how many soldiers one press adds or removes.
enum StepTag : int { ST_plus = 1, ST_minus = -1 };

const SoldierItem* soldierRow(int id) {
    return ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, id);
}

template <typename T>
T* child(engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<T*>(parent->findDescendant(name)) : nullptr;
}

// The digits of a field as a count, capped (a long run of digits is simply more than anyone has).
int countOf(const std::string& digits, int cap) {
    // The text must hold digits only, which onTextFieldIME checks first. With a cap of 50, "123"
    // goes 1, 12, 123 and returns 50. Leaving as soon as the cap is reached also keeps a very long
    // number from overflowing. An empty text gives 0.
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= cap) return cap;
    }
    return static_cast<int>(value);
}

}  // namespace

int ArmyAttackLayer::idleOf(int soldierId) const {
    const auto* idle = RoleProxy::getInstance()->getIdleSoldierInfo(soldierId);
    return idle ? static_cast<int>(idle->m_count) : 0;
}

int ArmyAttackLayer::chosenOf(int soldierId) const {
    const auto found = m_selection.find(soldierId);
    return found == m_selection.end() ? 0 : found->second;
}

// The stored index holds only as long as the list keeps the order in which setListViewItem built
// it. Inserting, removing or sorting rows later would need m_listIndex rebuilt.
engine::Widget* ArmyAttackLayer::rowOf(int soldierId) const {
    const auto found = m_listIndex.find(soldierId);
    if (found == m_listIndex.end() || !m_list) return nullptr;
    return m_list->getItem(static_cast<std::size_t>(found->second));
}

void ArmyAttackLayer::setListViewItem() {
    m_list = &widget<engine::ListView>("panel_list");
    // The base stretches every list to the screen's height; this one lives in the dialog and takes its holder's.
    if (auto* holder = dynamic_cast<engine::Widget*>(m_list->getParent()))
        m_list->setContentSize(holder->getContentSize());
    // The layout's first row becomes the template for the others. It has to be taken before
    // removeAllItems, because afterwards there is no row left to copy.
    if (engine::Widget* model = m_list->getItem(0)) m_list->setItemModel(model);
    m_list->removeAllItems();
    struct Kind {
        int id;
        const SoldierItem* row;
    };
    std::vector<Kind> kinds;
    for (const auto& [id, soldier] : RoleProxy::getInstance()->m_roleInfo.m_castle.m_soldiers) {
        if (soldier.m_count == 0) continue;
        if (const SoldierItem* row = soldierRow(id)) kinds.push_back({id, row});
    }
    // Strongest first; equal weights by id, so that the order never depends on the map's.
    std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) {
        // Level 3 with type 2 weighs 3002 and level 2 with type 4 weighs 2004, so the higher level
        // comes first. This works as long as type numbers stay below 1000.
        const int wa = a.row->m_Level * kLevelWeight + a.row->m_SoldierType;
        const int wb = b.row->m_Level * kLevelWeight + b.row->m_SoldierType;
        return wa != wb ? wa > wb : a.id < b.id;
    });
    if (!m_list->getItemModel()) return;
    auto texts = Localization::getInstance();
    for (const Kind& kind : kinds) {
        m_list->pushBackDefaultItem();
        engine::Widget* row = m_list->getItem(m_list->getItemCount() - 1);
        row->setVisible(true);
        // The row, its slider and its number field all carry the soldier id as tag. The handlers
        // get only the widget and read the kind from it, so the three tags must stay the same.
        row->setTag(kind.id);
        m_listIndex[kind.id] = static_cast<int>(m_list->getItemCount() - 1);
        widget<engine::Text>(row, "word_skill_name").setString(texts->getLocalization(kind.row->m_SoldierName));
        auto& icon = widget(row, "panel_icon");
        icon.removeAllChildren();
        if (auto clipped = ClippedNode::createWithFile(imageOf(kind.row->getHeadIcon()), kHeadMask)) {
            const engine::Size size = icon.getContentSize();
            clipped->setPosition({size.width * 0.5f, size.height * 0.5f});
            clipped->setScale(kHeadScale);
            icon.addChild(clipped.get());
        }
        icon.setTouchEnabled(false);
        widget<engine::ImageView>(row, "img_levels")
            .loadTexture(imageOf("img_levels_" + std::to_string(kind.row->m_Level)), engine::ImageSource::frame);
        auto& slider = widget<engine::Slider>(row, "slider_troops_select");
        slider.setTag(kind.id);
        slider.setMaxPercent(kSliderMax);
        slider.setPercent(0);
        slider.addEventListener([this](engine::Slider* sender, engine::Slider::Event event) {
            if (event == engine::Slider::Event::percentChanged) onSlider(sender);
        });
        auto& field = widget<engine::TextField>(row, "word_troopsamount");
        field.setString("0");
        field.setTag(kind.id);
        field.addEventListener([this](engine::TextField* sender, engine::TextField::Event) { onTextFieldIME(sender); });
        for (const auto& [name, tag] : {std::pair{"btn_plus", ST_plus}, std::pair{"btn_sub", ST_minus}}) {
            auto& button = widget<engine::Button>(row, name);
            button.setTag(tag);
            // The row is captured as a plain pointer because the plus and minus buttons carry the
            // step in their tag and cannot name the soldier kind themselves. It is valid only
            // while the list holds the row.
            button.addTouchEventListener([this, row](engine::Widget* sender, engine::TouchEventType type) {
                onTouch(sender, row, static_cast<int>(type));
            });
        }
    }
}

// Adds one kind to the running power, load and speed without clearing them. Callers set all three
// to 0 first, or the earlier selection would be counted twice.
void ArmyAttackLayer::accumulate(int soldierId, int count) {
    const SoldierItem* row = soldierRow(soldierId);
    if (!row || count <= 0) return;
    // For an attack power of 1500 and 200 soldiers this adds 1500 / 1000 * 200 = 300.
    m_power += static_cast<float>(row->m_AttackPower) / kPowerScale * static_cast<float>(count);
    m_load += row->m_SoldierLoad * count;
    const float speed = BuffProxy::getInstance()->getBuffFixedAttribute(static_cast<float>(row->m_SoldierSpeed),
                                                                        kAttrSoldierSpeed, false, false);
    // The march goes at the pace of its slowest kind, after buffs: speeds of 90, 60 and 75 give
    // 60. A speed of 0 means that no kind has been counted yet, so the first one is taken as it
    // is.
    if (m_speed <= 0 || speed < m_speed) m_speed = speed;
}

void ArmyAttackLayer::showRowCount(int soldierId, int count) {
    engine::Widget* row = rowOf(soldierId);
    if (!row) return;
    if (auto* slider = child<engine::Slider>(row, "slider_troops_select"))
        slider->setPercent(percentOf(count, idleOf(soldierId)));
    if (auto* field = child<engine::TextField>(row, "word_troopsamount")) field->setString(std::to_string(count));
}

// The slider, the number field and the plus and minus buttons all end here, so the limit is
// applied in one place. The sum is taken from m_selection itself, not from m_total. Example with a
// limit of 100 and 80 of kind A chosen: a first 50 of kind B is taken whole, giving 130; setting B
// to 60 afterwards cuts it to 100 - 80 = 20.
void ArmyAttackLayer::refreshSoilderCount(engine::Widget* /*sender*/, int soldierId, int count) {
    int total = 0;
    for (const auto& [id, chosen] : m_selection) total += chosen;
    count = std::max(0, count);
    const auto found = m_selection.find(soldierId);
    if (found == m_selection.end()) {
        // A new kind may take more than the room left: the chosen/limit text then turns red.
        if (count >= 1 && total < m_limit) {
            m_selection[soldierId] = count;
        } else {
            count = 0;
        }
    } else {
        // Taking out the kind's old count leaves the sum of the others, and what remains up to the
        // limit is this kind's room. The others alone may exceed the limit: with 150 of them
        // against 100 the room is 0, not -50, and the kind is dropped.
        total -= found->second;
        if (count > 0) count = std::min(count, std::max(0, m_limit - total));
        // A kind cut to nothing leaves the selection, so that an empty march is never sent.
        if (count == 0) {
            m_selection.erase(found);
        } else {
            found->second = count;
        }
    }
    // The totals are rebuilt from the whole selection because speed is a minimum: when the slowest
    // kind leaves, the next slowest cannot be found by subtracting.
    m_power = 0;
    m_load = 0;
    m_speed = 0;
    for (const auto& [id, chosen] : m_selection) accumulate(id, chosen);
    // In both branches above, total now leaves out this kind, so adding the accepted count gives
    // the full march.
    m_total = total + count;
    // Writes back the count that was accepted, so a slider or field that asked for more than
    // allowed returns to the real figure.
    showRowCount(soldierId, count);
    refreshLoadOrPowerText();
}

void ArmyAttackLayer::onSlider(engine::Slider* slider) {
    if (!slider) return;
    const int id = slider->getTag();
    // Rounding up means that any position above 0 picks at least one soldier: 30 idle at 1 percent
    // is 0.3 and becomes 1, while 250 at 33 percent is 82.5 and becomes 83.
    const int count = static_cast<int>(std::ceil(idleOf(id) * slider->getPercent() * 0.01));
    refreshSoilderCount(slider, id, count);
}

void ArmyAttackLayer::onTextFieldIME(engine::TextField* field) {
    if (!field) return;
    const int id = field->getTag();
    const std::string& text = field->getString();
    // Text with anything other than digits is replaced by the count still chosen, and the
    // selection stays as it was.
    if (!Utils::isAllDigit(text)) {
        field->setString(std::to_string(chosenOf(id)));
        return;
    }
    refreshSoilderCount(field, id, countOf(text, idleOf(id)));
}

void ArmyAttackLayer::onTouch(engine::Widget* button, engine::Widget* row, int type) {
    if (!button) return;
    switch (static_cast<engine::TouchEventType>(type)) {
        case engine::TouchEventType::began:
            // Touching down only records the press. The count changes on release, or in update
            // once the button has been held long enough.
            m_step = button->getTag();
            m_pressed = true;
            m_repeating = false;
            m_held = 0;
            m_pressedRow = row;
            break;
        case engine::TouchEventType::moved:
            // Once the finger has dragged too far the press is dropped for good: update stops
            // repeating and the release adds nothing.
            if (button->getTouchBeganPosition().distance(button->getTouchMovePosition()) >= kDragDistance)
                m_pressed = false;
            break;
        case engine::TouchEventType::ended:
        case engine::TouchEventType::cancelled:
            // A short press makes its single step here. A repeating press has already made its
            // steps in update, so letting go must not add another.
            if (m_pressed && !m_repeating && m_pressedRow) {
                SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
                addSoldierByCertainCnt(m_pressedRow, m_step);
            }
            m_pressed = false;
            m_repeating = false;
            m_pressedRow = nullptr;
            break;
    }
}

void ArmyAttackLayer::update(float dt) {
    if (!m_pressed || !m_pressedRow) return;
    m_held += dt;
    if (m_held > kRepeatDelay) m_repeating = true;
    // After the delay this makes one step per update call, so the pace follows the frame rate: at
    // 60 frames a second, about 60 soldiers for each further second held.
    if (m_repeating) addSoldierByCertainCnt(m_pressedRow, m_step);
}

void ArmyAttackLayer::addSoldierByCertainCnt(engine::Widget* row, int delta) {
    if (!row) return;
    const int id = row->getTag();
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its lower
    // bound to be no greater than the upper one.
    const int count = std::clamp(chosenOf(id) + delta, 0, std::max(0, idleOf(id)));
    refreshSoilderCount(child<engine::TextField>(row, "word_troopsamount"), id, count);
}

void ArmyAttackLayer::addAllSoldier() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    eventOnAddAllSoldier();
}

void ArmyAttackLayer::eventOnAddAllSoldier() {
    const int idleAll = CastleProxy::getInstance()->getIdleSoldierCount(0);
    // The button works as a toggle. With a limit of 500 and 300 and 400 idle soldiers in two rows,
    // the first press picks 300 and 200; the next finds 500 chosen, which meets the limit, and
    // clears everything.
    const bool clearAll = m_total == idleAll || m_total >= m_limit;
    m_total = 0;
    m_power = 0;
    m_load = 0;
    m_speed = 0;
    if (clearAll) m_selection.clear();
    if (m_list) {
        // The rows are filled from zero in list order, so the strongest kinds use up the limit
        // first and counts set by hand are replaced. Kinds that get no room leave the selection
        // and show 0.
        for (const auto& row : m_list->getItems()) {
            const int id = row->getTag();
            int count = 0;
            if (!clearAll && m_total < m_limit) count = std::min(idleOf(id), m_limit - m_total);
            if (count > 0) {
                m_selection[id] = count;
                accumulate(id, count);
                m_total += count;
            } else {
                m_selection.erase(id);
            }
            showRowCount(id, count);
        }
    }
    refreshLoadOrPowerText();
}
