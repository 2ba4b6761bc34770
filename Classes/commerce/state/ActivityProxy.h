// The turret-ammunition counter of the events: the last count the server reported, and one listener that hears
// each new count.
#pragma once

#include <functional>
#include <utility>

#include "base/Singleton.h"

class ActivityProxy : public Singleton<ActivityProxy> {
public:
    using Listener = std::function<void(int)>;

    ~ActivityProxy() override = default;

    void handleMsgS2CNotifyTurret(const unsigned char* body, unsigned short length);
    // Replaces any earlier listener.
    void setListener(Listener listener) { m_listener = std::move(listener); }
    void clear() { m_listener = nullptr; }
    int getAmmunition() const { return m_ammunition; }

private:
    Listener m_listener;
    int m_ammunition = 0;
};
