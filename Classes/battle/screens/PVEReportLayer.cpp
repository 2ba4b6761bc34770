/*
 * Builds list rows from the PVE reports held by IntelligenceProxy, choosing the look from the
 * fight's result and challenge type and laying out reward icons from config tables. updateItem
 * clears the parts it adds children to and then refills them, so it can run again on a row already
 * used. It tags the row and the row's button with the same report id, which lets onClick accept
 * either widget. Sweeps are kept from the detail popup twice: their button is hidden and disabled,
 * and onClick returns early for them.
 */
#include "battle/screens/PVEReportLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/ResPathItem.h"
#include "core/util/IconBuilder.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kMonsterScale = 0.8333333f;
// This value and the next two are compared with m_challengeType, while kLost is compared with
// m_result. kFirstKill and kLost are both 2 but never meet in one comparison.
constexpr int kSweep = 3;
constexpr int kFirstKill = 2;
constexpr int kChallenge = 1;
constexpr int kLost = 2;

auto& reports() {
    return IntelligenceProxy::getInstance()->m_pveReports;
}

// A picture id without a row gives an empty name, not a failure, so rewardIcon still goes on to
// create the icon.
std::string iconName(int pictureId) {
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
    return picture ? picture->m_Icon : std::string();
}

// The icon of one reward with its name key; none when its row is missing.
engine::Ref<engine::Node> rewardIcon(const ReportRules::PveReward& reward, std::string& name) {
    auto items = ItemManager::getInstance();
    // The flag picks the table in which the id is looked up; the same number could exist among
    // both equipment and goods. The name is written only once the row is found, so a null result
    // leaves it as the caller passed it.
    if (reward.equipment) {
        const auto* equip = items->getItem<EquipBaseItem>(Item::IT_equipbase, reward.id);
        if (!equip) return nullptr;
        name = equip->m_Name;
        return Utils::createIcon(equip->m_Quality, iconName(equip->m_PicID), engine::ImageSource::frame, reward.id);
    }
    const auto* goods = items->getItem<GoodsItem>(Item::IT_item, reward.id);
    if (!goods) return nullptr;
    name = goods->m_Name;
    // The m_Icon of a goods row is a picture id that still has to go through iconName, unlike the
    // m_Icon of a ResPathItem, which is the name itself. Goods pass their level where equipment
    // passes its quality.
    return Utils::createIcon(goods->m_Level, iconName(goods->m_Icon), engine::ImageSource::frame, reward.id);
}

}  // namespace

const std::string& PVEReportLayer::getKey() {
    static const std::string key(Res::path_PveReportLayer);
    return key;
}

PVEReportLayer::PVEReportLayer() : ReportListPage(getKey(), {DataStruct::BRT_pve, true, false}) {}

std::size_t PVEReportLayer::entryCount() const {
    return reports().size();
}

void PVEReportLayer::updateItem(engine::Widget& row, std::size_t place) {
    using namespace ReportScreenKit;
    const DataStruct::FightReportBriefInfo& entry = entryAt(reports(), place);
    row.setVisible(true);
    row.setTag(entry.m_id);
    row.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
    engine::Widget& goods = widget(&row, "panel_goods");
    // Reward slots are added anew on each fill, so without this they would pile up on those of the
    // previous report.
    goods.removeAllChildren();

    auto& state = widget<engine::Text>(&row, "word_state");
    // Takes the three backgrounds together, so that each outcome states which one is on and which
    // two are off.
    const auto backgrounds = [&](bool success, bool fail, bool first) {
        widget(&row, "success_bg").setVisible(success);
        widget(&row, "fail_bg").setVisible(fail);
        widget(&row, "first_kill_bg").setVisible(first);
    };
    // The result is tested before the challenge type, so a lost first kill reads as a loss. The
    // reward slots are still built further down, but inside a panel that is hidden here.
    if (entry.m_result == kLost) {
        state.setString(text("lose.PVEReportLayer"));
        state.setTextColor(ReportRules::kRowLoss);
        goods.setVisible(false);
        widget(&row, "lose_text").setVisible(true);
        backgrounds(false, true, false);
    } else {
        goods.setVisible(true);
        widget(&row, "lose_text").setVisible(false);
        switch (entry.m_pve.m_challengeType) {
            case kChallenge:
                state.setString(text("challengeWin.PVEReportLayer"));
                state.setTextColor(ReportRules::kRowWin);
                backgrounds(true, false, false);
                break;
            case kFirstKill:
                state.setString(text("firstWin.PVEReportLayer"));
                state.setTextColor(ReportRules::kFirstKill);
                backgrounds(false, false, true);
                break;
            // A sweep shares the colour and background of an ordinary win; only its label differs.
            case kSweep:
                state.setString(text("sweepWin.PVEReportLayer"));
                state.setTextColor(ReportRules::kRowWin);
                backgrounds(true, false, false);
                break;
            default: break;
        }
    }

    widget<engine::Text>(&row, "word_time").setString(Utils::getDate(entry.m_time, true));
    engine::Widget& icon = widget(&row, "panel_icon");
    icon.removeAllChildren();
    putMasked(icon, monsterPath(entry.m_pve.m_monsterId), kMonsterScale);
    // The report stores only the monster's id; name and level come from the config row.
    if (const auto* monster =
            ItemManager::getInstance()->getItem<MonsterItem>(Item::IT_monster, entry.m_pve.m_monsterId)) {
        widget<engine::Text>(&row, "word_monster_name").setString(text(monster->m_Name));
        widget<engine::Text>(&row, "word_lv").setString(number(monster->m_Level));
    }
    widget<engine::Text>(&row, "word_exp").setString(formatText("+%d", entry.m_pve.m_exp));
    widget<engine::Text>(&row, "word_strength").setString(ReportRules::lossText(entry.m_powerLost));
    widget<engine::Text>(&row, "word_coordinate").setString(position(entry.m_pos.x, entry.m_pos.y));
    widget<engine::Text>(&row, "word_injured").setString(ReportRules::lossText(entry.m_losses));

    const auto rewards = ReportRules::pveRewards(entry.m_pve.m_rewardItems, entry.m_pve.m_rewardEquips);
    const engine::Size area = goods.getContentSize();
    engine::Widget& rewardTemplate = widget("panel_item_prop");
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        engine::Ref<engine::Widget> slot = rewardTemplate.clone();
        slot->setVisible(true);
        // Dividing by one more than the count leaves the same gap at both edges as between slot
        // centres. With a width of 400 and 3 rewards the step is 100 and the centres lie at 100,
        // 200 and 300; a single reward lands in the middle at 200.
        slot->setPosition(
            {area.width / static_cast<float>(rewards.size() + 1) * static_cast<float>(k + 1), area.height * 0.5f});
        goods.addChild(slot);
        std::string name;
        engine::Ref<engine::Node> made = rewardIcon(rewards[k], name);
        // Written before the icon is checked, so a reward without a config row still shows its
        // count and keeps its place in the spacing.
        widget<engine::Text>(slot.get(), "word_number").setString(number(rewards[k].count));
        if (!made) continue;
        engine::Widget& holder = widget(slot.get(), "panel_icon");
        const engine::Size holderSize = holder.getContentSize();
        const float width = made->getContentSize().width;
        made->setAnchorPoint({0.5f, 0.5f});
        made->setPosition({holderSize.width / 2, holderSize.height / 2});
        // Scales the icon to the holder's width: an icon 120 wide in a holder 60 wide gets 0.5.
        // The check avoids a division by zero for an icon that reports no width.
        if (width > 0) made->setScale(holderSize.width / width);
        made->setCascadeOpacityEnabled(true);
        holder.addChild(made);
        widget<engine::Text>(slot.get(), "word_prop_name").setString(text(name));
    }

    auto& button = widget<engine::Button>(&row, "btn_recruit");
    button.setTag(entry.m_id);
    const bool sweep = entry.m_pve.m_challengeType == kSweep;
    // Both flags are written on each fill, so a row that held a sweep before gets its button back
    // for another fight.
    button.setEnabled(!sweep);
    button.setVisible(!sweep);
    // The qualifier is needed because the onClick declared in this class hides the base overload
    // taking a button and a handler. The button's tag equals the row's, so it can stand in for the
    // row.
    if (!sweep) BaseLayer::onClick(button, [this, target = &button] { onClick(*target); });
}

void PVEReportLayer::onClick(engine::Widget& row) {
    const int id = row.getTag();
    // Looks the report up again by id, since a tap on the row itself can reach this for a sweep
    // even though the button is hidden. An id no longer in the map passes the check and goes on to
    // the popup.
    if (const auto it = reports().find(id); it != reports().end() && it->second.m_pve.m_challengeType == kSweep) return;
    ReportScreenKit::click();
    // The report kind travels with the id, because an id alone does not say which map it belongs
    // to.
    ReportScreenKit::push(std::string(Res::path_PvpReportArmyDetailLayer), "layerTitle.WarDetailLayer",
                          Param::createParam(DataStruct::BRT_pve, id));
}
