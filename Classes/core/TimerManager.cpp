/*
 * Advances named timers once per frame, runs their callbacks when the whole second changes and
 * erases those that have ended. removeTimer and the background correction only set a timer's
 * values; the next update reports them and does the erasing. Callbacks may call back into the
 * manager during the walk, which is why notify works on names and clear spares the running timer.
 * The server clock is an offset kept fresh by a timer of its own, whose end sends a request and
 * which the answer starts again.
 */
#include "core/TimerManager.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/TimerKeys.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/SafeCast.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scheduler.h"

class TimerManager::Anchor : public engine::Object {};

namespace {

using Utils::wholeSeconds;

// A time within what a timer keeps; NaN counts as nothing.
double boundedTime(double time) {
    // std::clamp would pass NaN through, and a NaN time never compares as finished, so its timer
    // would never end.
    if (std::isnan(time)) return 0;
    return std::clamp(time, -Utils::kLongestTimerSeconds, Utils::kLongestTimerSeconds);
}

std::string addressText(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    return text;
}

}  // namespace

TimerManager::TimerManager() : m_backgroundTick(getTickCount()), m_anchor(engine::make<Anchor>()) {
    engine::Scheduler::current().scheduleUpdate(m_anchor, 0, [this](float dt) { update(dt); });
}

// The scheduler holds the anchor weakly, so the update ends with it.
TimerManager::~TimerManager() = default;

std::int64_t TimerManager::getTickCount() {
    return static_cast<std::int64_t>(std::floor(engine::clock::now()));
}

std::int64_t TimerManager::getSeverTime() const {
    // Unsigned, wrapping: the server's time may be any number, and a signed overflow is undefined.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(getTickCount()) +
                                     static_cast<std::uint64_t>(m_severOffset));
}

void TimerManager::setSeverTime(const std::uint64_t& server, const std::uint64_t& local) {
    // The subtraction wraps and the cast makes it signed: server 100 and local 130 give -30, which
    // getSeverTime adds back.
    m_severOffset = static_cast<std::int64_t>(server - local);
}

void TimerManager::startSetSeverTime() {
    MsgProto::MsgC2SReqTime request;
    request.set_m_local(static_cast<std::uint64_t>(getTickCount()));
    sendRequest(std::move(request));
}

void TimerManager::handleMsgS2CAckTime(const unsigned char* body, std::size_t length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckTime>(body, length);
    if (!answer) return;  // the offset keeps its last value
    // The server's time is taken to belong to the moment of the request: no allowance for the time in transit.
    const std::uint64_t local = answer->m_local() != 0 ? answer->m_local() : static_cast<std::uint64_t>(getTickCount());
    setSeverTime(answer->m_server(), local);

    // An answer can arrive while the timer still runs, for instance after resetStartSecond; the
    // timer is then set back to its full time and keeps its callback.
    if (DataStruct::TimerItem* resync = getTimerItem(TimerKeys::kServerTime)) {
        resync->m_time = kServerTimeResync;
        resync->m_lastSecond = wholeSeconds(kServerTimeResync) + 1;
        return;
    }
    DataStruct::TimerItem resync;
    resync.m_time = kServerTimeResync;
    resync.m_lastSecond = wholeSeconds(kServerTimeResync) + 1;
    resync.addCallBack(addressText(this), [this](const DataStruct::TimerItem& item) {
        // The callback also runs at each change of second, so the request waits for the end; the
        // timer is erased then, and the next answer creates a new one.
        if (item.m_time <= 0) startSetSeverTime();
    });
    addTimer(TimerKeys::kServerTime, resync);
}

void TimerManager::addTimer(const std::string& key, DataStruct::TimerItem& item) {
    item.m_time = boundedTime(item.m_time);
    item.m_total = boundedTime(item.m_total);
    const auto found = m_timers.find(key);
    if (found != m_timers.end()) {
        DataStruct::TimerItem& stored = found->second;
        stored.m_time = item.m_time;
        // One more than the real value makes the next update see a change: with 10 seconds left
        // this is 11, and the first short frame gives 10.
        stored.m_lastSecond = wholeSeconds(item.m_time) + 1;
        stored.m_curSecond = wholeSeconds(item.m_time);
        stored.m_total = item.m_total;
        return;
    }
    item.m_curSecond = wholeSeconds(item.m_time);
    m_timers.emplace(key, item);
}

// Erasing here could break the walk in update when a callback calls this, so the timer is only set
// to its end. A count-up of 30 gets the last second 31, so that the 30 of the next short frame
// counts as a change.
void TimerManager::removeTimer(const std::string& key) {
    DataStruct::TimerItem* item = getTimerItem(key);
    if (!item) return;
    if (item->m_isCountUp) {
        item->m_time = item->m_total;
        item->m_lastSecond = wholeSeconds(item->m_total) + 1;
    } else {
        item->m_time = 0;
        item->m_lastSecond = 1;
    }
}

void TimerManager::removeItemCallBack(const std::string& key, const std::string& name) {
    DataStruct::TimerItem* item = getTimerItem(key);
    if (!item) return;
    const auto found = item->m_callBackMap.find(name);
    if (found != item->m_callBackMap.end()) found->second = nullptr;
}

engine::Subscription TimerManager::watchTimer(const std::string& key, const std::string& name,
                                              const DataStruct::TimerItem::CallBack& fn) {
    DataStruct::TimerItem* item = getTimerItem(key);
    if (!item || !fn) return {};
    item->addCallBack(name, fn);
    // The weak pointer tells whether the manager still exists, so a subscription that outlives it
    // does nothing; one that outlives only its timer finds no item.
    return engine::Subscription([this, alive = std::weak_ptr<const bool>(m_alive), key, name] {
        if (alive.lock()) removeItemCallBack(key, name);
    });
}

bool TimerManager::isFindTimer(const std::string& key) const {
    return m_timers.contains(key);
}

DataStruct::TimerItem* TimerManager::getTimerItem(const std::string& key) {
    const auto found = m_timers.find(key);
    return found == m_timers.end() ? nullptr : &found->second;
}

void TimerManager::notify(DataStruct::TimerItem& item) {
    // By name, so that callbacks may attach others or detach themselves meanwhile; a copy of each function, so
    // that one may detach itself while it runs.
    std::vector<std::string> names;
    names.reserve(item.m_callBackMap.size());
    for (const auto& [name, fn] : item.m_callBackMap) names.push_back(name);
    for (const std::string& name : names) {
        const auto found = item.m_callBackMap.find(name);
        if (found == item.m_callBackMap.end() || !found->second) continue;
        const DataStruct::TimerItem::CallBack fn = found->second;
        fn(item);
        if (m_clearRequested) return;
    }
    std::erase_if(item.m_callBackMap, [](const auto& entry) { return !entry.second; });
}

void TimerManager::update(float dt) {
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        DataStruct::TimerItem& item = it->second;
        if (item.m_isCountUp) {
            item.m_time += dt;
            // The float cast rounds away small summing errors: 2.99999999 becomes 3 instead of
            // being floored to 2.
            item.m_curSecond = wholeSeconds(std::floor(static_cast<float>(item.m_time)));
        } else {
            item.m_time -= dt;
            // Rounded up, so that 0.4 seconds left still counts as 1 and 0 appears only when the
            // time is up.
            item.m_curSecond = wholeSeconds(std::ceil(item.m_time));
        }
        if (item.m_curSecond < 0) item.m_curSecond = 0;

        if (item.m_curSecond != item.m_lastSecond || item.m_time <= 0) {
            m_walking = &it->first;
            notify(item);
            m_walking = nullptr;
            if (std::exchange(m_clearRequested, false)) {
                it = m_timers.erase(it);
                continue;
            }
            item.m_lastSecond = item.m_curSecond;
        }

        // Judged after the callbacks, so that one which gives the timer new time, such as addTimer
        // on its own key, keeps it alive.
        const bool ended = item.m_time <= 0 || (item.m_isCountUp && item.m_time >= item.m_total);
        it = ended ? m_timers.erase(it) : std::next(it);
    }

    m_secondAccumulator += dt;
    if (m_secondAccumulator < 1.0F) return;
    // A long frame is caught up one second per frame.
    m_secondAccumulator -= 1.0F;
    // A 3.2-second frame from zero carries 2.2 over, so the next two frames call the listeners as
    // well.
    doCallBack(m_secondAccumulator, nullptr);
}

void TimerManager::updateStartSecondToBackground() {
    m_backgroundTick = getTickCount();
}

void TimerManager::resetStartSecond() {
    startSetSeverTime();
    const std::int64_t now = getTickCount();
    m_backgroundSeconds = now - m_backgroundTick;
    m_backgroundTick = now;
    const auto away = static_cast<double>(m_backgroundSeconds);
    const auto awayWhole = static_cast<int>(m_backgroundSeconds);
    for (auto& [key, item] : m_timers) {
        if (item.m_isCountUp) {
            item.m_time += away;
            item.m_curSecond += awayWhole;
        } else {
            item.m_time -= away;
            item.m_curSecond -= awayWhole;
        }
        // With 100 seconds left, 30 away give 70 and a last second of 71; 150 away give -50 and 1,
        // so the next update runs the callbacks with 0 and erases the timer.
        item.m_lastSecond = (item.m_time < 0 ? 0 : wholeSeconds(item.m_time)) + 1;
    }
}

void TimerManager::clear() {
    if (!m_walking) {
        m_timers.clear();
        return;
    }
    // From inside a callback: the timer whose callbacks run goes as soon as they stop; timers that the caller
    // creates after the clear stay.
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        // m_walking points to the key inside the spared entry, so it stays valid, as does the
        // iterator that update holds.
        it = it->first == *m_walking ? std::next(it) : m_timers.erase(it);
    }
    m_clearRequested = true;
}
