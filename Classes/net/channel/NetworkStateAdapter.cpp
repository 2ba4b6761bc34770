/*
 * Passes the platform's reports to the singleton, which hands out the bad-network flag once and
 * resets it.
 */
#include "net/channel/NetworkStateAdapter.h"

#include <utility>

bool NetworkStateAdapter::getBadState() {
    return std::exchange(m_isBad, false);
}

void NetworkStateAdapter::nativeOnSetBadNetwork(int bad) {
    getInstance()->setBadState(bad != 0);
}

void NetworkStateAdapter::nativeOnSetNetworkType(int type) {
    getInstance()->setNetworkType(type);
}
