/*
 * Keeps one builder row in step with the last record given to updateBuildProcess. That call copies
 * the record, subscribes to the countdown of the building under work and picks the slot animation;
 * from then on the timer drives updateTime, which redraws the time, the bar and the free mark. The
 * click handlers act on the copied record and on the visibility of that mark, so both must be
 * current when a click arrives. Subscriptions are filed under the component's address, which is
 * how the destructor finds them again.
 */
#include "home/screens/BuildProcessComponent.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/message/ShowBuild.h"
#include "core/popup/TipsManager.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/screens/GoldClearType.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"

namespace {

using DataStruct::BuildInfo;

constexpr const char* kClick = "UI_01";
// How long the tip of the hire time stays.
constexpr float kTipSeconds = 3;
// The side of the stage the slot animations are drawn on.
constexpr float kSlotAnimationSize = 128;

const BuildItem* rowOf(std::uint32_t id) {
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(id));
}

std::string hireTimerKey() {
    return TimerKeys::of(TK_hired_worker, 0);
}

// Negative times become 0 and fractions are dropped: -3 gives 0, 12.9 gives 12.
int clampSeconds(double seconds) {
    // One short of the largest int, so that the second after it is still one.
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(INT32_MAX - 1)));
}

}  // namespace

// A null row is tolerated here and in the other methods: part then returns null and each use tests
// for that. The speed-up button starts hidden and appears once updateBuildProcess finds a running
// timer.
BuildProcessComponent::BuildProcessComponent(engine::Widget* row) : m_row(row) {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(part("bar_proguess"))) bar->setPercent(0);
    if (auto* name = dynamic_cast<engine::Text*>(part("word_name"))) name->setString("");
    if (engine::Widget* back = part("img_barback")) back->setVisible(false);
    if (auto* speedup = m_row ? dynamic_cast<engine::Widget*>(m_row->getChildByName("btn_speedup")) : nullptr) {
        speedup->addClickEventListener([this](engine::Widget* sender) { speedupClick(sender); });
        speedup->setVisible(false);
    }
}

BuildProcessComponent::~BuildProcessComponent() {
    auto timers = TimerManager::getInstance();
    // The key is worked out from m_builder, so the record must still describe the job when the
    // callback is removed. The timer itself goes on without this row.
    if (m_builder.m_state == WS_working) {
        const std::string key = upgradeTimerKey();
        if (!key.empty()) timers->removeItemCallBack(key, owner());
    }
    if (!m_builder.m_isFree && m_builder.m_isUnlock) timers->removeItemCallBack(hireTimerKey(), owner());
}

// Searches the row at any depth. The result is null when the row, the name or the expected widget
// type is missing.
engine::Widget* BuildProcessComponent::part(const char* name) const {
    return m_row ? dynamic_cast<engine::Widget*>(m_row->findDescendant(name)) : nullptr;
}

// Serves as the subscriber name in the timer manager. Adding and removing a callback must use the
// same string, and the address stays the same because the component cannot be copied.
std::string BuildProcessComponent::owner() const {
    return Utils::getMemoryAddress(this);
}

// The key is built from the building type in the row, not from m_buildId itself.
std::string BuildProcessComponent::upgradeTimerKey() const {
    const BuildItem* row = rowOf(m_builder.m_buildId);
    return row ? TimerKeys::of(TK_build, row->m_BuildType) : std::string();
}

// The mark's visibility is the only record of whether a free finish is on offer; both click
// handlers decide by it.
bool BuildProcessComponent::isFreeMarkShown() const {
    const engine::Widget* mark = part("img_freebg");
    return mark && mark->isVisible();
}

void BuildProcessComponent::updateBuildProcess(const DataStruct::BuildProcess& builder) {
    m_builder = builder;
    // Cleared on each update because updateTime hides the mark only at 0 seconds. Without this, a
    // mark from the last job would stay on for a new, longer one.
    if (engine::Widget* mark = part("img_freebg")) mark->setVisible(false);
    auto* speedup = m_row ? dynamic_cast<engine::Widget*>(m_row->getChildByName("btn_speedup")) : nullptr;
    const auto showJob = [this, speedup](bool shown) {
        for (const char* name : {"word_time", "bar_proguess", "word_name", "img_barback"}) {
            if (engine::Widget* item = part(name)) item->setVisible(shown);
        }
        if (speedup) speedup->setVisible(shown);
    };
    auto timers = TimerManager::getInstance();
    // A state that is neither idle nor working leaves the job widgets as they are.
    if (m_builder.m_state == WS_idle) {
        showJob(false);
    } else if (m_builder.m_state == WS_working) {
        const BuildItem* row = rowOf(m_builder.m_buildId);
        if (auto* name = dynamic_cast<engine::Text*>(part("word_name")); name && row) {
            name->setString(Localization::getInstance()->getLocalization(row->m_BuildName));
        }
        // A working builder whose row or timer is not found is drawn like an idle one, as there is
        // no time to show.
        DataStruct::TimerItem* timer = row ? timers->getTimerItem(TimerKeys::of(TK_build, row->m_BuildType)) : nullptr;
        if (timer) {
            timer->addCallBack(owner(), [this](const DataStruct::TimerItem& item) { updateTime(item); });
            // Called once by hand, before the widgets are shown, so that the row does not wait for
            // the next tick with old figures in it.
            updateTime(*timer);
            showJob(true);
        } else {
            showJob(false);
        }
    }

    // Set when the open slot has been dealt with. In every other case, the free builder included,
    // the closed animation is asked for below.
    bool slotDone = false;
    if (!m_builder.m_isFree) {
        if (engine::Widget* hammer = part("anime_hammer_2")) hammer->setVisible(m_builder.m_isUnlock);
        if (m_builder.m_isUnlock) {
            const auto left = static_cast<double>(m_builder.m_leftSecond);
            // A countdown that already runs is corrected in place with the record's time rather
            // than added a second time.
            if (DataStruct::TimerItem* hire = timers->getTimerItem(hireTimerKey())) {
                hire->m_time = left;
                // One more than the value, so that it ticks at once.
                hire->m_lastSecond = clampSeconds(left) + 1;
            } else {
                DataStruct::TimerItem item;
                item.m_time = left;
                item.m_curSecond = clampSeconds(left);
                // With 90 seconds left the current second is 90 and the last one 91, so the first
                // comparison already sees a change.
                item.m_lastSecond = item.m_curSecond + 1;
                item.m_total = static_cast<double>(m_builder.m_sumSecond);
                item.m_isCountUp = false;
                timers->addTimer(hireTimerKey(), item);
            }
            // An open animation that is already playing is kept, so that repeated updates do not
            // restart its loop.
            if (!m_slotAnimation || m_slotAnimation->getTag() != SA_open) {
                if (m_slotAnimation) m_slotAnimation->removeFromParent();
                // Emptied before the new one is made, because CreateSpineByTy can return without
                // setting it and the member would keep the removed animation.
                m_slotAnimation = nullptr;
                CreateSpineByTy(SA_open);
            }
            slotDone = true;
        } else if (timers->getTimerItem(hireTimerKey())) {
            // The hire has ended, so its countdown goes too.
            timers->removeTimer(hireTimerKey());
        }
    }
    if (!slotDone && (!m_slotAnimation || m_slotAnimation->getTag() == SA_open)) {
        if (m_slotAnimation) m_slotAnimation->removeFromParent();
        m_slotAnimation = nullptr;
        CreateSpineByTy(SA_closed);
    }
    if (m_row) {
        m_row->setTouchEnabled(true);
        m_row->addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
    }
}

// The flag chooses the animation and is also stored as its tag, which updateBuildProcess reads to
// see what is on show. A row without the panel gets no animation.
void BuildProcessComponent::CreateSpineByTy(int flag) {
    engine::Node* panel = m_row ? m_row->getChildByName("Panel_progress_spine") : nullptr;
    if (!panel) return;
    // The animations are drawn for a larger stage; the slot is the panel's size.
    const engine::Size size = panel->getContentSize();
    // The shorter side decides, so that the stage fits both ways: a panel of 96 by 120 gives a
    // scale of 0.75.
    const float scale = std::min(size.width, size.height) / kSlotAnimationSize;
    auto animation = Utils::createSkeletonAnimation(flag == SA_open ? "Yikaiqicaowei" : "Weikaiqicaowei", {}, scale);
    if (!animation) return;
    animation->setAnimation(0, "idle", true);
    animation->setAnchorPoint({0.5f, 0.5f});
    animation->setPosition({size.width / 2, size.height / 2});
    animation->setTag(flag);
    panel->addChild(animation.get());
    m_slotAnimation = animation;
}

void BuildProcessComponent::updateTime(const DataStruct::TimerItem& timer) {
    const double whole = timer.m_curSecond;
    // A timer that counts up holds the seconds gone by: 50 of 200 leaves 150. One that counts down
    // holds the seconds left.
    const double remaining = timer.m_isCountUp ? timer.m_total - whole : whole;
    const int left = clampSeconds(remaining);
    if (auto* time = dynamic_cast<engine::Text*>(part("word_time"))) time->setString(Utils::getTimeFormt(left));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(part("bar_proguess"))) {
        // For a countdown the bar fills as time runs out: 50 seconds left of 200 is a share of
        // 0.25 and a bar at 75. A total of 0 is kept out of the division.
        const float share = timer.m_total > 0 ? static_cast<float>(whole / timer.m_total) : 0.0f;
        bar->setPercent((1 - share) * 100);
    }
    engine::Widget* mark = part("img_freebg");
    if (!mark) return;
    // With a free time of 300, the mark appears once 300 seconds or fewer are left and goes at 0.
    // While it is visible the free time is not asked for again.
    if (left == 0) {
        mark->setVisible(false);
    } else if (!mark->isVisible() && CastleProxy::getInstance()->getFreeTime() >= left) {
        mark->setVisible(true);
    }
}

void BuildProcessComponent::showBuilding(int buildType, bool openMenu) const {
    ShowBuild message;
    message.action = ShowBuild::A_scroll_to;
    message.duration = kShowBuildSeconds;
    message.buildType = buildType;
    message.guideTarget = 0;
    message.openMenu = openMenu;
    message.zoom = 1.0f;
    EventManager::getInstance()->dipatcherEvent("CastleBuild", message);
}

void BuildProcessComponent::onClick(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(kClick);
    // An idle hired slot answers with its hire state: the time left if it is unlocked, the payment
    // popup if not.
    if (m_builder.m_state == WS_idle && !m_builder.m_isFree) {
        if (m_builder.m_isUnlock) {
            double left = static_cast<double>(m_builder.m_leftSecond);
            // The record's time dates from the last update, so the running countdown is preferred
            // when there is one.
            if (const DataStruct::TimerItem* hire = TimerManager::getInstance()->getTimerItem(hireTimerKey())) {
                left = static_cast<double>(static_cast<long long>(hire->m_time));
            }
            const auto texts = Localization::getInstance();
            TipsManager::getInstance()->SetCustomStr(
                texts->getLocalization("titleTips.buyworker"),
                texts->getLocalization("LeftHireTime.buyworker", "1", Utils::getTimeFormt(clampSeconds(left))), sender,
                kTipSeconds);
        } else {
            Utils::createPopup(std::string(Res::path_PaymentPopup), "",
                               Param::createParam(static_cast<unsigned long long>(0)).get(), true, false, false,
                               LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                               false);
        }
        return;
    }
    // An idle free builder gets this far and does nothing beyond the click sound.
    if (m_builder.m_state != WS_working) return;
    const BuildItem* row = rowOf(m_builder.m_buildId);
    if (isFreeMarkShown()) SpeedUpProxy::getInstance()->useFreeSpeedUp(static_cast<int>(m_builder.m_buildId));
    // Read after the free finish was asked for, so that a free finish opens no ring menu.
    showBuilding(row ? row->m_BuildType : 0, !isFreeMarkShown());
}

void BuildProcessComponent::speedupClick(engine::Widget*) {
    if (m_builder.m_state != WS_working) return;
    SoundManager::getInstance()->playEffect(kClick);
    const BuildItem* row = rowOf(m_builder.m_buildId);
    const int type = row ? row->m_BuildType : 0;
    // Same course as a click on the row: a free finish is asked for and the speed-up popup is not
    // opened.
    if (isFreeMarkShown()) {
        SpeedUpProxy::getInstance()->useFreeSpeedUp(static_cast<int>(m_builder.m_buildId));
        showBuilding(type, !isFreeMarkShown());
        return;
    }
    const BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(type);
    // Without a record, or with one still at S_new, the job counts as a new building; a later
    // state makes it an upgrade.
    const auto clear =
        info && info->m_state > BuildInfo::S_new ? DataStruct::GCT_build_upgrade : DataStruct::GCT_new_build;
    // The last value is the key of the same countdown that this row listens to.
    auto chain = Param::createParam(type, DataStruct::IAT_build, clear, static_cast<int>(m_builder.m_buildId),
                                    TimerKeys::of(TK_build, type));
    Utils::createPopup(std::string(Res::path_UseSpeedUpLayer), "", chain.get(), true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
