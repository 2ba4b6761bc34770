// What the platform reports of the network: a bad-network flag, each report read once by the connection watch,
// and the network type. The platform sets both through the native callbacks, on the UI thread.
#pragma once

#include "base/Singleton.h"

class NetworkStateAdapter : public Singleton<NetworkStateAdapter> {
public:
    void setBadState(bool bad) { m_isBad = bad; }
    // The flag, cleared by the reading: each report of a bad network is taken once.
    bool getBadState();
    void setNetworkType(int type) { m_networkType = type; }
    int getNetworkType() const { return m_networkType; }

    // ---- Native callbacks ----
    // Any non-zero value is a bad network.
    static void nativeOnSetBadNetwork(int bad);
    static void nativeOnSetNetworkType(int type);

private:
    bool m_isBad = false;
    int m_networkType = 0;
};
