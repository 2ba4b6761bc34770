#include "net/channel/ConfigAdapter.h"

#include "engine/base/Log.h"
#include "net/channel/PlatformHost.h"

std::string ConfigAdapter::getVersion() {
    if (PlatformHost* host = PlatformHost::current()) return host->getVersion();
    engine::logInfo("no platform host for getVersion");
    return {};
}
