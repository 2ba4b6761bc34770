/*
 * Draws a technology node from the row the role has researched, or from the kind's lowest row when
 * there is none, and sorts out taps on it. No state is kept here: widgets are found by name on
 * each call. showRunningTime hands its caller the time text, the caller keeps that text up to
 * date, and speedsUp later reads its visibility to decide where a tap leads.
 */
#include "progress/screens/TechNode.h"

#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/PictureItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/BaseLayer.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/ResearchPopupBase.h"
#include "progress/screens/ResearchRules.h"

namespace {

constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kIconName = "iconNode";
constexpr float kNodeIconScale = 0.8f;
constexpr float kLockScale = 0.7f;
constexpr engine::Color kNameColour{221, 169, 105, 255};
constexpr engine::Color kLevelColour{0, 255, 0, 255};
constexpr engine::Color kLockedColour{128, 128, 128, 255};
constexpr engine::Color kTimeColour{255, 0, 0, 255};
constexpr float kTapSlop = 4;

}  // namespace

std::string TechNode::name(int kind) {
    return "panel_tech_" + std::to_string(kind);
}

void TechNode::draw(BaseLayer& screen, engine::Widget& node, const TechnologyItem& firstRow, bool full) {
    auto store = ItemManager::getInstance();
    auto role = RoleProxy::getInstance();
    auto* localization = Localization::getInstance().get();
    const int kind = firstRow.m_MagicType;
    // Null means that nothing of this kind is researched yet. Name and icon then come from
    // firstRow, and the branch after the early return below decides the grey and locked look.
    const TechnologyItem* current = ResearchRules::row(role->getTechnologyId(kind));
    const TechnologyItem& shown = current ? *current : firstRow;
    const int maxLevel = store->getTechnologyHighestLevel(kind);

    auto& lock = screen.widget(&node, "img_lock");
    if (full) {
        screen.widget(&lock, "img_locklock").setScale(kLockScale);
        auto& selected = screen.widget(&node, "img_selected");
        selected.stopAllActions();
        selected.setVisible(false);
    }
    auto& name = screen.widget<engine::Text>(&node, "word_research_name");
    name.setString(localization->getLocalization(shown.m_MagicName));
    auto& level = screen.widget<engine::Text>(&node, "word_lv");

    const PictureItem* picture = Utils::getPicItem(shown.m_IconID);
    const std::string iconName = picture ? picture->m_Icon : std::string();
    auto& placeholder = screen.widget<engine::ImageView>(&node, "anime_research_icon");
    ClippedNode* icon = nullptr;
    if (full) {
        // A redraw of the same node would otherwise stack a second masked icon on the first, so
        // the old one is found by its name and removed.
        if (engine::Node* old = node.getChildByName(kIconName)) old->removeFromParent();
        engine::Ref<ClippedNode> masked = ClippedNode::createWithFile(iconName, kIconMask);
        if (masked) {
            // The placeholder is hidden in full mode but still serves as the anchor for the
            // sprite's position.
            masked->setPosition(placeholder.getPosition());
            masked->setScale(kNodeIconScale);
            masked->setName(kIconName);
            node.addChild(masked, -1);
            icon = masked.get();
        }
        placeholder.setVisible(false);
    } else {
        placeholder.loadTexture(iconName, engine::ImageSource::frame);
        // Plain mode reuses the same image widget, so grey is set both ways and a kind researched
        // since the last draw gets its colours back.
        placeholder.setGrey(!current);
    }

    // A researched kind is finished here: at level 3 of 10 it reads "3/10" in the level colour,
    // and at 10 of 10 the level takes the name's colour.
    if (current) {
        lock.setVisible(false);
        level.setString(std::to_string(current->m_MagicLevel) + "/" + std::to_string(maxLevel));
        name.setTextColor(kNameColour);
        level.setTextColor(current->m_MagicLevel >= maxLevel ? kNameColour : kLevelColour);
        return;
    }
    level.setString("0/" + std::to_string(maxLevel));
    if (auto* map = BaseLayer::findWidget<engine::ImageView>(&node, "img_research_map")) map->setGrey(true);
    if (full) {
        if (auto* badge = BaseLayer::findWidget<engine::ImageView>(&node, "img_level")) badge->setGrey(true);
    }
    // The icon is null in plain mode, and also in full mode when the masked sprite could not be
    // created.
    if (icon) icon->setState(ClippedNode::S_grey);
    // One failed requirement is enough to lock the node: the science level below the row's library
    // level, or either condition technology not open. A condition id of 0 means no condition.
    bool locked = ResearchRules::scienceLevel() < firstRow.m_LibraryLevel;
    for (const int condition : {firstRow.m_ConditionId1, firstRow.m_ConditionId2}) {
        if (condition != 0 && !role->isTechnologyOpen(condition)) locked = true;
    }
    if (full) lock.setVisible(locked);
    // Grey labels stand for the grey drawing of a locked node.
    level.setTextColor(locked ? kLockedColour : kLevelColour);
    name.setTextColor(locked ? kLockedColour : kNameColour);
}

engine::Text* TechNode::showRunningTime(engine::Widget& page, int category) {
    const TechnologyItem* running = ResearchRules::runningRow();
    // Callers may rely on this: a non-null result implies that a running row exists, which
    // fillNodes uses when it dereferences runningRow.
    if (!running || running->m_MagicOwner != category) return nullptr;
    auto* node = BaseLayer::findWidget<engine::Widget>(&page, name(running->m_MagicType));
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(ResearchRules::timerName(*running));
    auto* time = node && timer ? BaseLayer::findWidget<engine::Text>(node, "word_research_time") : nullptr;
    if (!time) return nullptr;
    time->setVisible(true);
    time->setTextColor(kTimeColour);
    time->setString(Utils::getTimeFormt(static_cast<int>(timer->m_time)));
    return time;
}

bool TechNode::isTap(const engine::Widget& node) {
    const engine::Vec2 start = node.getTouchBeganPosition();
    const engine::Vec2 end = node.getTouchEndPosition();
    // From (100, 200) to (104, 197) is a tap, as 4 is still within the slop; ending at (105, 200)
    // is not.
    return std::fabs(end.x - start.x) <= kTapSlop && std::fabs(end.y - start.y) <= kTapSlop;
}

bool TechNode::speedsUp(int kind, const engine::Text* timeText) {
    const TechnologyItem* running = ResearchRules::runningRow();
    // The watcher of the tree hides the text once the timer reaches 0, so from then on a tap falls
    // through to the node's own popup.
    if (!running || running->m_MagicType != kind || !timeText || !timeText->isVisible()) return false;
    ResearchPopupBase::openSpeedUp();
    return true;
}
