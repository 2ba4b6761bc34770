// The training screen's selection: class, subclass and level, the lock rule, and the soldier shown in the display.
#include <algorithm>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/TrainItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/SkeletonAnimation.h"
#include "core/widget/CircleScrollCtl.h"
#include "engine/base/Color.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildTrainingLayer.h"
#include "home/screens/SoldierDetailInfoLayer.h"
#include "home/state/CastleProxy.h"

namespace {

// Narrows the choice from class to subclass to level, each step picking a default for the next and
// ending in switchSubsoldierClassLv, which fills the train panel or shows why the level is locked.
// A click can also enter at the subclass or the level. The steps share m_soldiers, the copied
// levels of the current subclass, which m_soldierIndex and the wheel's cells both follow, so the
// list has to be filled before either is used. Locks are decided in switchSubsoldierClass and kept
// as m_maxUnlockedId. The display turns over on its own, when the class index changes.
constexpr float kShowMessageSeconds = 1.0f;
constexpr std::uint8_t kLockedOpacity = 127;
constexpr std::uint8_t kOpaque = 255;
constexpr int kTileIconTag = 1;
constexpr int kTileCount = 2;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kGrowSeconds = 0.3f;
// The soldier skeletons are drawn for a display 600 high, and stand 1.4 times taller.
constexpr float kSkeletonScalePerHeight = 1.4f / 600.0f;
constexpr const char* kSoldierSkeletonName = "soldierSpineAni";
constexpr const char* kAppearSkeleton = "JuesechuxianUI";
const engine::Color kGreyTile{128, 128, 128, 255};

// The train row that unlocks this training level in a building of this type; null when none does.
const TrainItem* unlockingRow(int buildType, int trainLevel) {
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_train)) {
        const auto* train = static_cast<const TrainItem*>(row);
        if (train->m_build_type == buildType && train->m_unlock_soldier_lv == trainLevel) return train;
    }
    return nullptr;
}

}  // namespace

// The index is -1 before a choice and may lie past the end of a new, shorter list, so both ends
// are checked. The pointer leads into m_soldiers and must not be kept across a change of subclass.
const SoldierItem* BuildTrainingLayer::selectedSoldier() const {
    if (m_soldierIndex < 0 || m_soldierIndex >= static_cast<int>(m_soldiers.size())) return nullptr;
    return &m_soldiers[static_cast<std::size_t>(m_soldierIndex)];
}

int BuildTrainingLayer::getSelectedSoldierId() const {
    const SoldierItem* soldier = selectedSoldier();
    return soldier ? soldier->m_id : 0;
}

// Relies on ids rising with the training level within a subclass. A maximum of 0 means that none
// is unlocked.
bool BuildTrainingLayer::isUnlocked(const SoldierItem& soldier) const {
    return m_maxUnlockedId > 0 && soldier.m_id <= m_maxUnlockedId;
}

void BuildTrainingLayer::switchSoldierClass(SoldierItem::SoldierClass soldierClass) {
    if (soldierClass == m_curClass) return;
    const auto at = std::find(m_classes.begin(), m_classes.end(), soldierClass);
    // A class that isn't in the building's list gives -1, which hides both page buttons. With
    // three classes, index 0 shows only the right one, 1 shows both and 2 only the left.
    m_classIndex = at == m_classes.end() ? -1 : static_cast<int>(at - m_classes.begin());
    engine::Widget& bottom = widget("panel_bottom");
    widget(&bottom, "btn_switchpages_left").setVisible(m_classIndex > 0);
    widget(&bottom, "btn_switchpages_right")
        .setVisible(m_classIndex >= 0 && m_classIndex + 1 < static_cast<int>(m_classes.size()));
    engine::Widget& subclasses = widget(&widget("panel_top"), "panel_subClass");
    widget<engine::Text>(&subclasses, "txt_soldierName").setString(SoldierItem::getClassName(soldierClass));
    const auto kinds = SoldierItem::getClassifiedByClass(soldierClass);
    for (int k = 0; k < kTileCount; ++k) {
        engine::Widget& tile = widget(&subclasses, "panel_touch_subclass" + std::to_string(k));
        if (k >= static_cast<int>(kinds.size())) {
            tile.setVisible(false);
            continue;
        }
        // The tag carries the subclass: clickSoldierSubclassHandler reads it to switch, and
        // switchSubsoldierClassLv to find the selected tile.
        tile.setTag(kinds[static_cast<std::size_t>(k)]);
        if (engine::Node* old = tile.getChildByTag(kTileIconTag)) old->removeFromParent();
        engine::Ref<engine::ImageView> icon =
            Utils::createImageView(SoldierItem::getIconPath(kinds[static_cast<std::size_t>(k)]));
        icon->setTag(kTileIconTag);
        icon->setPosition({tile.getContentSize().width / 2, tile.getContentSize().height / 2});
        if (k == 1) icon->setColor(kGreyTile);
        tile.addChild(icon);
        tile.setVisible(true);
    }
    if (kinds.empty()) return;
    m_curClass = soldierClass;
    switchSubsoldierClass(kinds.front(), false);
}

// Reloads levels and cells only for a new subclass. With force and the same subclass it keeps them
// and works out the locks and the choice again; without force such a call ends early.
void BuildTrainingLayer::switchSubsoldierClass(SoldierItem::SoldierSubclass subclass, bool force) {
    if (subclass != m_curSubclass) {
        m_curSubclass = subclass;
        m_soldiers.clear();
        for (const SoldierItem* row : CastleProxy::getInstance()->getAllLevelSoldierBy(subclass))
            m_soldiers.push_back(*row);
        // Comes after the list is filled, because the swap reads its first soldier.
        switchSoldierAni(true);
        if (m_carousel) {
            for (std::size_t i = 0; i < m_soldiers.size(); ++i) {
                engine::Node* cell = m_carousel->getCellItem(static_cast<int>(i));
                // A cell's tag is its level, so cells that already fit are kept. Going from levels
                // 1, 2, 3 to 1, 4, 5 keeps the first cell; at the second, the cells for 2 and 3
                // are dropped before 4 and then 5 are added.
                if (cell && cell->getTag() == m_soldiers[i].m_Level) continue;
                engine::Ref<engine::Widget> fresh = m_cellTemplate ? m_cellTemplate->clone() : nullptr;
                if (!fresh) continue;
                fresh->setTag(m_soldiers[i].m_Level);
                if (auto* place = fresh->findDescendant("panel_lvIcon")) {
                    engine::Ref<engine::ImageView> level = Utils::createImageView(
                        Utils::getImagePath("img_levels_" + std::to_string(m_soldiers[i].m_Level)));
                    level->setPosition({place->getContentSize().width / 2, place->getContentSize().height / 2});
                    place->addChild(level);
                }
                // The wheel keeps its cells in the order they are added: rebuild the tail behind this one.
                while (m_carousel->getCellCount() > i) m_carousel->removeCircleCell(static_cast<int>(i));
                m_carousel->addOneCircleCell(fresh.get());
            }
            while (m_carousel->getCellCount() > m_soldiers.size())
                m_carousel->removeCircleCell(static_cast<int>(m_carousel->getCellCount() - 1));
        }
    } else if (!force) {
        return;
    }
    m_maxUnlockedId = 0;
    int chosen = 0;
    const TrainItem* train = trainRow();
    for (std::size_t i = 0; i < m_soldiers.size(); ++i) {
        engine::Node* cell = m_carousel ? m_carousel->getCellItem(static_cast<int>(i)) : nullptr;
        const SoldierItem& soldier = m_soldiers[i];
        // Without a train row each level counts as locked, yet no lock icon is shown.
        const bool unlocked = train && isLevelUnlocked(train->m_unlock_soldier_lv, soldier.m_train_lv);
        if (cell) {
            cell->setCascadeOpacityEnabled(true);
            cell->setOpacity(unlocked ? kOpaque : kLockedOpacity);
            if (engine::Node* lock = cell->findDescendant("img_lock")) lock->setVisible(train && !unlocked);
        }
        if (unlocked) {
            m_maxUnlockedId = std::max(m_maxUnlockedId, soldier.m_id);
            // Ends at the last unlocked level: training levels 1, 3 and 6 with an unlock level of
            // 4 give index 1. With none unlocked it stays 0, and the first level is shown as
            // locked.
            chosen = static_cast<int>(i);
        }
    }
    // Forced, since the same index may now mean another soldier or another lock state.
    switchSubsoldierClassLv(chosen, true);
}

void BuildTrainingLayer::clickSoldierLvHandler(CircleScrollCtl* carousel) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (carousel) switchSubsoldierClassLv(carousel->getCurrentIndex(), false);
}

// An index outside the list changes nothing. The same index is ignored unless forced, so a
// repeated click on the wheel doesn't reset the count the player has set.
void BuildTrainingLayer::switchSubsoldierClassLv(int index, bool force) {
    if (index < 0 || index >= static_cast<int>(m_soldiers.size())) return;
    if (index == m_soldierIndex && !force) return;
    m_soldierIndex = index;
    if (m_carousel) m_carousel->setCircleCellIdx(index, true);
    const SoldierItem& soldier = m_soldiers[static_cast<std::size_t>(index)];
    engine::Widget& subclasses = widget(&widget("panel_top"), "panel_subClass");
    for (int k = 0; k < kTileCount; ++k) {
        engine::Widget& tile = widget(&subclasses, "panel_touch_subclass" + std::to_string(k));
        auto& label = widget<engine::Text>(&subclasses, "txt_class_name" + std::to_string(k));
        if (tile.getTag() != m_curSubclass) {
            label.setString("");
            continue;
        }
        engine::Widget& selected = widget(&subclasses, "img_selected");
        selected.setPosition(tile.getPosition());
        label.setString(Localization::getInstance()->getLocalization(soldier.m_SoldierName));
        label.enableOutline(label.getTextColor(), 1);
    }
    const bool unlocked = isUnlocked(soldier);
    m_trainPanel->setVisible(unlocked);
    m_hint->setVisible(!unlocked);
    if (unlocked) {
        fillConditionRows(soldier);
        // Raised to 0 before the cast, as a negative number would become a huge maximum.
        m_maxCount = static_cast<unsigned>(std::max(0, CastleProxy::getInstance()->countMaxTrainCnt()));
        // Starts at what both the maximum and the stock allow. With a maximum of at least 1, a
        // player who can afford none still sees 1, because the count is clamped up, and the
        // missing resources take the short colour.
        updateSliderNum(std::min<std::uint32_t>(m_maxCount, affordableCount(soldier)), true);
    } else {
        showLockHint(soldier);
    }
    updateSoldierCntTip();
    if (auto* detail = dynamic_cast<SoldierDetailInfoLayer*>(m_detail.get())) detail->updateSoldierInfo(soldier.m_id);
}

void BuildTrainingLayer::showLockHint(const SoldierItem& soldier) {
    m_hint->setString("");
    const TrainItem* unlocking = unlockingRow(m_buildType, soldier.m_train_lv);
    if (!unlocking) return;
    // The train row's id serves as the id of the building row, whose level is the one named in the
    // hint.
    const auto* row = ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, unlocking->m_id);
    if (!row) return;
    m_hint->setString(Localization::getInstance()->getLocalization("LockSoldier.TrainSoldier", "sd", std::string(),
                                                                   row->m_BuildLevel));
}

void BuildTrainingLayer::clickSoldierSubclassHandler(engine::Widget* sender) {
    if (!sender) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // A click can choose these kinds alone; another tag is answered with a message for one second.
    switch (sender->getTag()) {
        case SoldierItem::SS_1:
        case SoldierItem::SS_4:
        case SoldierItem::SS_5:
        case SoldierItem::SS_7:
            switchSubsoldierClass(static_cast<SoldierItem::SoldierSubclass>(sender->getTag()), false);
            break;
        default:
            UIManager::getInstance()->showAutoPopMsg(
                Localization::getInstance()->getLocalization("ToBeContinue.Common"), kShowMessageSeconds);
            break;
    }
}

void BuildTrainingLayer::switchSoldierAni(bool animated) {
    // The display's tag holds the class index it shows, so a change of subclass within a class
    // plays nothing.
    if (!m_display || m_display->getTag() == m_classIndex) return;
    m_display->stopAllActions();
    const engine::Size size = m_display->getContentSize();
    // Runs at zero width when animated, so the exchange isn't seen. It reads m_soldiers when it
    // runs, not when it is made, and so shows the list current by then.
    const auto swap = [this, size] {
        const SoldierItem* first = m_soldiers.empty() ? nullptr : &m_soldiers.front();
        const int shownClass = first ? static_cast<int>(first->getClass()) : 0;
        if (!m_soldierSkeleton || m_soldierSkeleton->getTag() != shownClass) {
            if (m_soldierSkeleton) m_soldierSkeleton->removeFromParent();
            m_soldierSkeleton = nullptr;
            const auto* picture =
                first ? ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, first->m_PicID) : nullptr;
            if (picture) {
                if (auto skeleton = Utils::createSkeletonAnimation(picture->m_Image)) {
                    skeleton->setName(kSoldierSkeletonName);
                    skeleton->setTag(shownClass);
                    skeleton->setPosition({size.width / 2, 0});
                    // A display 600 high gives a scale of 1.4, one of 300 gives 0.7.
                    skeleton->setScale(size.height * kSkeletonScalePerHeight);
                    skeleton->setAnimation(0, "idle", true);
                    m_display->addChild(skeleton, 0);
                    m_soldierSkeleton = skeleton;
                }
            }
        }
        // Made once and replayed at each swap; its z-order of 1 puts it in front of the soldier.
        if (!m_appearSkeleton) {
            if (auto appear = Utils::createSkeletonAnimation(kAppearSkeleton)) {
                appear->setName(kAppearSkeleton);
                appear->setPosition({size.width / 2, 0});
                m_display->addChild(appear, 1);
                m_appearSkeleton = appear;
            }
        }
        if (auto* appear = dynamic_cast<engine::SkeletonAnimation*>(m_appearSkeleton.get()))
            appear->setAnimation(0, "idle", false);
    };
    // Set before the motion starts, so a second call for the same class during the turn is
    // ignored.
    m_display->setTag(m_classIndex);
    if (!animated) {
        swap();
        return;
    }
    m_display->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kShrinkSeconds, 0, 1),
        engine::CallFunc::create(swap),
        engine::ScaleTo::create(kGrowSeconds, 1, 1),
    }));
}
