// The training screen's counts: the rules of the count controls, and what a count costs in resources, time and
// gold.
#include <algorithm>
#include <cmath>

#include "core/util/GoldEstimate.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildTrainingLayer.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

// Turns a requested count into what the player sees and pays. The slider and the edit box each
// translate their input to a number and hand it to updateSliderNum, which clamps it and derives
// the condition rows, the time, the gold and the state of the train button from that one count. A
// newly selected soldier needs m_maxCount set and fillConditionRows run first, because
// updateSliderNum skips the rows that take no part. The results stay in m_count, m_seconds and
// m_gold.
const engine::Color kEnoughColor{45, 240, 70, 255};
const engine::Color kShortColor{255, 75, 35, 255};

struct Resource {
    const char* icon;
    Build::BuildType producer;
};
// Row i of the conditions always shows resource i.
constexpr Resource kResources[BuildTrainingLayer::kResourceRows] = {
    {"normal/icon_food.png", Build::kFood},
    {"normal/icon_iron.png", Build::kIron},
    {"normal/icon_crystal.png", Build::kCrystal},
};

int costOf(const SoldierItem& soldier, int row) {
    switch (row) {
        case BuildTrainingLayer::RR_food: return soldier.m_Food;
        case BuildTrainingLayer::RR_iron: return soldier.m_Iron;
        default: return soldier.m_Crystal;
    }
}

std::uint64_t stockOf(int row) {
    const auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle;
    switch (row) {
        case BuildTrainingLayer::RR_food: return city.m_food;
        case BuildTrainingLayer::RR_iron: return city.m_iron;
        default: return city.m_crystal;
    }
}

// A negative cost would become a huge unsigned number, so it counts as free.
unsigned perSoldier(int cost) {
    return cost > 0 ? static_cast<unsigned>(cost) : 0u;
}

}  // namespace

// The lower bound is applied first, so the maximum wins: with a maximum of 50, 0 gives 1 and 80
// gives 50; with a maximum of 0 the result is 0.
unsigned BuildTrainingLayer::clampCount(unsigned requested, unsigned maximum) {
    return std::min(std::max(requested, 1u), maximum);
}

unsigned BuildTrainingLayer::countFromText(const std::string& text, unsigned maximum) {
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return maximum;
    // A long run of digits is more than any maximum.
    std::uint64_t value = 0;
    // Capping at each digit keeps the value from overflowing, and once at the maximum it stays
    // there: "120" with a maximum of 50 goes 1, 12, 50.
    for (char c : text) value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), maximum);
    return static_cast<unsigned>(value);
}

// Rounds down on a scale of 0 to 1000, so 20 of 50 gives 400. The check avoids a division by zero.
int BuildTrainingLayer::percentOf(unsigned count, unsigned maximum) {
    if (maximum == 0) return 0;
    return static_cast<int>(static_cast<std::uint64_t>(count) * kSliderMax / maximum);
}

unsigned BuildTrainingLayer::countAtPercent(int percent, unsigned maximum) {
    if (percent <= 0) return 0;
    // The product is taken in 64 bits, since 1000 times a large maximum passes 32 bits. Position
    // 333 with a maximum of 50 gives 16.
    return static_cast<unsigned>(static_cast<std::uint64_t>(std::min(percent, kSliderMax)) * maximum / kSliderMax);
}

// A resource that isn't enabled still gets its row when this soldier costs some of it.
bool BuildTrainingLayer::takesPart(int row, const SoldierItem& soldier) const {
    // The rows follow RoleProxy::ResourceType: 0 food, 1 iron, 2 crystal.
    return RoleProxy::getInstance()->isResourceEnabled(row) || costOf(soldier, row) > 0;
}

std::uint32_t BuildTrainingLayer::affordableCount(const SoldierItem& soldier) const {
    return RoleProxy::getInstance()->caculateMaxCntToConsume(perSoldier(soldier.m_Food), perSoldier(soldier.m_Iron),
                                                             perSoldier(soldier.m_Crystal));
}

void BuildTrainingLayer::fillConditionRows(const SoldierItem& soldier) {
    engine::Widget& conditions = widget(m_trainPanel, "panel_cond");
    for (int row = 0; row < kResourceRows; ++row) {
        engine::Widget& panel = widget(&conditions, "panel_cond_" + std::to_string(row));
        engine::Widget& place = widget(&panel, "panel_icon");
        place.removeAllChildren();
        engine::Ref<engine::ImageView> icon = Utils::createImageView(kResources[row].icon);
        icon->setPosition({place.getContentSize().width / 2, place.getContentSize().height / 2});
        place.addChild(icon);
        const bool part = takesPart(row, soldier);
        widget(&panel, "img_none").setVisible(!part);
        if (!part) {
            // Cleared here because updateSliderNum leaves these rows untouched.
            widget<engine::Text>(&panel, "txt_curNum").setString("");
            widget<engine::Text>(&panel, "txt_needNum").setString("");
            widget(&panel, "img_finished").setVisible(false);
            widget(&panel, "img_unfinished").setVisible(false);
        }
    }
}

void BuildTrainingLayer::updateSliderNum(unsigned requested, bool moveSlider) {
    const SoldierItem* soldier = selectedSoldier();
    if (!soldier) return;
    const unsigned count = clampCount(requested, m_maxCount);
    std::uint64_t gold = 0;
    bool enough = true;
    engine::Widget& conditions = widget(m_trainPanel, "panel_cond");
    auto castle = CastleProxy::getInstance();
    // Each resource fills its own row, whichever of the others take part.
    for (int row = 0; row < kResourceRows; ++row) {
        if (!takesPart(row, *soldier)) continue;
        engine::Widget& panel = widget(&conditions, "panel_cond_" + std::to_string(row));
        const std::uint64_t need = static_cast<std::uint64_t>(perSoldier(costOf(*soldier, row))) * count;
        const std::uint64_t have = stockOf(row);
        const bool suffices = have >= need;
        enough = enough && suffices;
        auto& current = widget<engine::Text>(&panel, "txt_curNum");
        current.setString(Utils::convertNum(need));
        current.setTextColor(suffices ? kEnoughColor : kShortColor);
        widget<engine::Text>(&panel, "txt_needNum").setString("/" + Utils::convertNum(have));
        widget(&panel, "img_finished").setVisible(suffices);
        widget(&panel, "img_unfinished").setVisible(!suffices);
        // Gold is estimated on the whole need, not on what the stock lacks: at 40 per soldier and
        // 25 soldiers the estimate is for 1000, whatever the player has.
        gold += castle->estimateResGoldCost(static_cast<std::int64_t>(std::min<std::uint64_t>(need, INT64_MAX)),
                                            kResources[row].producer);
    }
    // One short resource is enough to disable the queue button; the gold button isn't touched
    // here.
    widget<engine::Button>(m_trainPanel, "btn_train").setEnabled(enough);
    const std::uint64_t base = static_cast<std::uint64_t>(perSoldier(soldier->m_BuildSpeed)) * count;
    unsigned seconds = static_cast<unsigned>(std::min<std::uint64_t>(base, UINT32_MAX));
    castle->speedUpTrainSecond(seconds);
    // The time is priced after the call to speedUpTrainSecond, from the same seconds that are
    // shown, so the two belong together.
    gold += Utils::estimateGoldByTime(seconds);
    m_seconds = seconds;
    m_gold = static_cast<std::uint32_t>(std::min<std::uint64_t>(gold, UINT32_MAX));
    setCountText(count);
    // The formatter gets an int, so larger values are capped rather than turned negative.
    m_timeText->setString(Utils::getTimeFormt(static_cast<int>(std::min<unsigned>(seconds, INT32_MAX))));
    m_priceText->setString(std::to_string(m_gold));
    m_priceText->setTextColor(RoleProxy::getInstance()->m_roleInfo.m_gold < m_gold ? engine::colors::kRed
                                                                                   : engine::colors::kWhite);
    m_count = count;
    // A drag passes false, so rounding doesn't move the handle under the player's finger.
    if (moveSlider) m_slider->setPercent(percentOf(count, m_maxCount));
}

void BuildTrainingLayer::setCountText(unsigned count) {
    if (!m_edit) return;
    const std::string shown = std::to_string(count);
    // Compares the text rather than the number, so a typed "007" is rewritten as "7".
    if (m_edit->getText() != shown) m_edit->setText(shown);
}

void BuildTrainingLayer::sliderEventHandler(engine::Slider* slider, int event) {
    if (!slider || event != static_cast<int>(engine::Slider::Event::percentChanged)) return;
    // Position 0 asks for 0, which updateSliderNum raises to 1 unless the maximum is 0.
    updateSliderNum(countAtPercent(slider->getPercent(), m_maxCount), false);
}

void BuildTrainingLayer::editBoxEditingDidEnd(engine::EditBox* box) {
    if (!box) return;
    updateSliderNum(countFromText(box->getText(), m_maxCount), true);
}

// The count is taken in editBoxEditingDidEnd, so nothing is left to do here.
void BuildTrainingLayer::editBoxReturn(engine::EditBox* /*box*/) {}
