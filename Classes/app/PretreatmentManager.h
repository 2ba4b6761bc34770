// A set-up and reset routine beside the launch: loading the blur programs, and clearing the managers and proxies
// in a fixed order. The game's own reset after a logout is the login state's; nothing calls this one.
#pragma once

#include "base/Singleton.h"

class PretreatmentManager : public Singleton<PretreatmentManager> {
public:
    // Loads the blur programs of the shader manager.
    void registerManager();
    // Clears the event bus, reloads the tables, then clears the marches, timers, effects, the player, the UI
    // manager, the guild, the dungeons, mail, reports, buffs and chat.
    void clear();
};
