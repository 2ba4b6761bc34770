// The home base's small records: the function states that a building carries (production, wounded or dead
// soldiers, the wall), the kinds of change that castle listeners hear, and the attribute buffs with the two
// player-information answers that travel with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "core/data/PairData.h"

namespace DataStruct {

// The production of one resource building, as the server last synchronised it.
struct BuildFunRes : BaseData {
    enum State : int { S_idle = 0, S_pickup = 1, S_work = 2 };

    int buildType = 0;
    int state = S_idle;
    // The stock when the server sent the record; the production timer counts the seconds since.
    std::uint32_t hp = 0;
    std::uint32_t buildtimeLeftsecond = 0;
    // Production per hour.
    std::uint32_t bph = 0;
    // The stock just before the player state applied a newer record (for the collect animation).
    int stockBeforeUpdate = 0;
};

// The soldiers of the hospital (wounded) or of the grave (dead, awaiting revival).
struct BuildFunSoldierRelive : BaseData {
    enum State : int { S_idle = 0, S_work = 1 };

    int state = S_idle;
    // Waiting soldiers, soldier id to count; no pair with a count of 0.
    std::vector<PairData> soldierCollect;
    // Soldiers of the running job.
    std::vector<PairData> soldierBuild;
    std::uint32_t buildtimeLeftsecond = 0;
    std::uint32_t buildtimeSumsecond = 0;
};

// The wall's defence, its fire and its repair countdown.
struct BuildWallDef : BaseData {
    std::uint32_t defnum = 0;
    // Above 0 while the wall burns.
    std::uint32_t fireLeft = 0;
    std::uint64_t repairTimerLeftsecond = 0;
    std::uint64_t repairTimerSumsecond = 0;
};

// What a castle listener is told. The first three come with the building concerned; the last three with none, and
// their listeners must not read the building argument.
enum CastleCallBackType : int {
    CB_level_changed = 0,
    CB_function_changed = 1,
    CB_train_removed = 2,
    CB_soldiers_changed = 3,
    CB_resources_changed = 4,
    CB_goods_changed = 5,
};

// The buff of one attribute: an amount added to the base and a percentage in units of 1/10000.
struct BuffValue : BaseData {
    int m_fixed = 0;
    int m_percent = 0;
    // False makes the percentage lower the attribute.
    bool m_positive = true;
};

// One figure of another player's attribute sheet.
struct AttributeInfo : BaseData {
    // CityAllNumDef.NumDef.
    int m_type = 0;
    std::uint64_t m_value = 0;
    std::uint64_t m_percent = 0;
};

// A player's short profile.
struct BriefAttributeInfo : BaseData {
    std::uint32_t m_roleId = 0;
    std::uint32_t m_avatarId = 0;
    std::string m_name;
    std::uint32_t m_guildId = 0;
    std::string m_guildName;
    std::string m_guildShortName;
    std::uint32_t m_level = 0;
    std::uint32_t m_power = 0;
    std::uint64_t m_killCount = 0;
    std::vector<int> m_equipIds;
};

}  // namespace DataStruct
