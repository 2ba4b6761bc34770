/*
 * Follows a producer's work timer and offers the collect icon once enough stock has gathered.
 * updateProductInfo() registers the callback, output() decides on each call whether to show the
 * icon, and pickUpProduction() sends the request, unregisters and hides the icon. m_registered
 * ties them together: while it is set no second callback is added, and clearing it lets a later
 * refresh look the timer up again.
 */
#include "home/screens/BuildComponentResource.h"

#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/util/StringUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"

namespace {

using DataStruct::BuildInfo;

constexpr const char* kWorking = "working";
constexpr const char* kIdle = "idle";

}  // namespace

BuildComponentResource::~BuildComponentResource() {
    // The timer's callback captures this, so it has to go before the object does.
    removeProductTimer();
}

void BuildComponentResource::setupProductIcon() {
    if (!m_slot) return;
    m_productIcon = dynamic_cast<engine::Widget*>(m_slot->findDescendant("panel_icon"));
    // The screen finds the widget from the icon by this tag.
    if (!m_productIcon) return;
    m_productIcon->setTag(m_slot->getTag());
    // The starting point for placeProductIcon(), read before any shift is applied.
    m_productHome = m_productIcon->getPosition();
}

void BuildComponentResource::updateProductInfo() {
    const BuildInfo* info = getBuildInfo();
    if (!m_productIcon || !info) return;
    // Outside S_operate nothing may be collected, so the icon goes and the timer is no longer
    // followed.
    if (info->m_state != BuildInfo::S_operate) {
        removeProductTimer();
        m_productIcon->setVisible(false);
        return;
    }
    if (m_registered) return;
    const std::string timerKey = TimerKeys::work(info->m_type);
    DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(timerKey);
    // With a work timer, output() decides about the icon. Without one, a stock already waiting for
    // pickup is offered directly.
    if (timer) {
        timer->addCallBack(Utils::getMemoryAddress(this), [this](const DataStruct::TimerItem& item) { output(item); });
        m_registered = true;
        m_timerKey = timerKey;
        // Setting the animation again would restart it, so it is changed only when another one
        // plays.
        if (!isLvBarRunning() && getSubBuildAnimation() && currentSubAnimation() != kWorking) {
            getSubBuildAnimation()->setAnimation(0, kWorking, true);
        }
    } else if (info->m_funRes && info->m_funRes->state == DataStruct::BuildFunRes::S_pickup) {
        m_productIcon->setVisible(true);
    }
}

void BuildComponentResource::output(const DataStruct::TimerItem& timer) {
    // Once the icon is offered there is nothing left to decide, so further calls return before the
    // stock is calculated.
    if (!m_registered || !m_productIcon || m_productIcon->isVisible()) return;
    const BuildInfo* info = getBuildInfo();
    if (!info) return;
    if (timer.m_time >= timer.m_total) {
        // The storage is full: nothing more to follow until the next production update.
        removeProductTimer();
        m_productIcon->setVisible(true);
        if (!isLvBarRunning() && getSubBuildAnimation() && currentSubAnimation() != kIdle) {
            getSubBuildAnimation()->setAnimation(0, kIdle, true);
        }
        return;
    }
    int capacity = 0;
    float rate = 0;
    auto castle = CastleProxy::getInstance();
    castle->getMaxCpacityAndRate(static_cast<int>(info->m_buildId), capacity, rate);
    const int stock = castle->caculateCurCrop(static_cast<int>(info->m_buildId));
    if (static_cast<float>(stock) >= static_cast<float>(capacity) * kOfferShare) m_productIcon->setVisible(true);
}

void BuildComponentResource::pickUpProduction() {
    const BuildInfo* info = getBuildInfo();
    if (!m_productIcon || !info) return;
    // With less than one unit in stock, no request is sent and the icon stays.
    if (CastleProxy::getInstance()->caculateCurCrop(static_cast<int>(info->m_buildId)) < 1) return;
    BuildComponent::pickUpProduction();
    // The next refresh can then register on the timer of the new production.
    removeProductTimer();
    m_productIcon->setVisible(false);
}

void BuildComponentResource::removeProductTimer() {
    if (!m_registered) return;
    // The stored key is used, so removal works even when the building can no longer be looked up.
    TimerManager::getInstance()->removeItemCallBack(m_timerKey, Utils::getMemoryAddress(this));
    m_registered = false;
    m_timerKey.clear();
}
