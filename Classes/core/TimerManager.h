// Every countdown the player sees and every periodic chore of the client runs as a named timer here. A feature
// hands over a TimerItem with the seconds left (or elapsed) under a key (TimerKeys); screens attach callbacks and
// redraw when the whole second changes; the manager advances every timer each frame and drops those that have run
// out. It also keeps the server's clock (the local tick plus an offset learned from the server), corrects every
// timer for the time spent in the background, and calls its once-per-second listeners (the CallBackProxy base,
// with the fraction of a second carried over and a null data pointer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/CallBackProxy.h"
#include "core/TimerItem.h"
#include "engine/base/Object.h"
#include "engine/base/Subscription.h"

class TimerManager : public Singleton<TimerManager>, public CallBackProxy<float> {
public:
    // The client asks the server for its time this often, in seconds of foreground time.
    static constexpr double kServerTimeResync = 900.0;

    TimerManager();
    ~TimerManager() override;

    // The whole seconds of the monotonic clock.
    static std::int64_t getTickCount();
    // The server's clock: the tick plus the offset of the last time answer (0 before the first).
    std::int64_t getSeverTime() const;
    void setSeverTime(const std::uint64_t& server, const std::uint64_t& local);
    std::int64_t getSeverOffset() const { return m_severOffset; }
    // Asks the server for its time; the answer comes to handleMsgS2CAckTime.
    void startSetSeverTime();
    void handleMsgS2CAckTime(const unsigned char* body, std::size_t length);

    // A new key stores a copy of the item (and sets the caller's m_curSecond to the whole seconds of its m_time).
    // A key in use takes the item's time and total only: its direction, tag and callbacks stay.
    void addTimer(const std::string& key, DataStruct::TimerItem& item);
    // Finishes the timer: the next update runs its callbacks once more, with the finished state, and erases it.
    void removeTimer(const std::string& key);
    // Detaches one callback; safe from inside a callback of the same timer.
    void removeItemCallBack(const std::string& key, const std::string& name);
    // Attaches a callback to a running timer until the Subscription ends. Nothing when the key is not running.
    [[nodiscard]] engine::Subscription watchTimer(const std::string& key, const std::string& name,
                                                  const DataStruct::TimerItem::CallBack& fn);
    bool isFindTimer(const std::string& key) const;
    // The stored item, to read or change at once; never to keep: it goes when the timer ends.
    DataStruct::TimerItem* getTimerItem(const std::string& key);
    std::size_t timerCount() const { return m_timers.size(); }

    // The per-frame step; scheduled on the engine's scheduler at priority 0 while the manager lives.
    void update(float dt);

    // The application goes to the background.
    void updateStartSecondToBackground();
    // It comes back: asks for the server's time and moves every timer by the time away. The callbacks run in the
    // next update, which also erases what has run out.
    void resetStartSecond();
    std::int64_t getBackgroundSeconds() const { return m_backgroundSeconds; }

    // Drops every timer without calling a callback (reset and logout); safe from inside a timer's callback, after
    // which none of that timer's other callbacks run.
    void clear();

private:
    class Anchor;

    void notify(DataStruct::TimerItem& item);

    // Ordered, so that a timer created from inside a callback leaves the running walk intact.
    std::map<std::string, DataStruct::TimerItem, std::less<>> m_timers;
    std::int64_t m_backgroundTick = 0;
    std::int64_t m_backgroundSeconds = 0;
    float m_secondAccumulator = 0;
    std::int64_t m_severOffset = 0;
    // The key of the timer whose callbacks run, and whether one of them cleared the manager.
    const std::string* m_walking = nullptr;
    bool m_clearRequested = false;
    // The scheduler holds its targets as engine objects.
    engine::Ref<engine::Object> m_anchor;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    LoginResetEntry m_loginReset{LoginResetStep::timers, [this] { clear(); }};
};
