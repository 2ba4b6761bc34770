// The application's own version, as the platform reports it; the installed-version look-up falls back on it when
// no hot update has written one.
#pragma once

#include <string>

#include "base/Singleton.h"

class ConfigAdapter : public Singleton<ConfigAdapter> {
public:
    // Empty when the platform reports none (or no platform host is plugged in).
    std::string getVersion();
};
