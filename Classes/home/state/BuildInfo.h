// One building of the player's home base: the build-table row of its current level, its construction state and
// countdown, and the function record of its kind (production, soldiers, wall), which it owns. A copy gets copies
// of the function records.
#pragma once

#include <cstdint>
#include <memory>

#include "base/BaseData.h"
#include "home/state/HomeRecords.h"

namespace DataStruct {

struct BuildInfo : BaseData {
    // The building type is at once the slot tag on the home-base screen, the key of the player's buildings and the
    // m_BuildType of the build rows of that slot.
    using BuildType = int;

    // The types that rules name.
    static constexpr BuildType kMainBase = 100;
    static constexpr BuildType kWall = 101;
    static constexpr BuildType kFirstTraining = 102;
    static constexpr BuildType kLastTraining = 105;
    static constexpr BuildType kSoldierCapacity = 106;
    static constexpr BuildType kHospital = 111;
    static constexpr BuildType kScience = 112;
    static constexpr BuildType kMilitaryTent = 116;
    static constexpr BuildType kFood = 117;
    static constexpr BuildType kIron = 118;
    static constexpr BuildType kCrystal = 119;
    static constexpr BuildType kGrave = 126;
    static constexpr BuildType kBank = 502;

    enum State : int { S_unfilled = -1, S_lock = 0, S_new = 1, S_update = 2, S_operate = 3 };

    BuildInfo() = default;
    BuildInfo(const BuildInfo& other);
    BuildInfo& operator=(const BuildInfo& other);
    BuildInfo(BuildInfo&&) noexcept = default;
    BuildInfo& operator=(BuildInfo&&) noexcept = default;
    ~BuildInfo() override = default;

    // The 24 resource producers: 117 to 119 and the further ones of each resource, 201-207, 301-307, 401-407.
    static bool isProducer(BuildType type);
    // 0 food, 1 iron, 2 crystal for a producer; -1 for any other type.
    static int producerResource(BuildType type);

    // The build-table row of the current level.
    std::uint32_t m_buildId = 0;
    BuildType m_type = 0;
    int m_state = S_unfilled;
    int m_level = 0;
    // The running construction or upgrade; 0 when none runs.
    std::uint32_t m_leftSecond = 0;
    std::uint32_t m_sumSecond = 0;
    // Producers only.
    std::unique_ptr<BuildFunRes> m_funRes;
    // Hospital and grave only.
    std::unique_ptr<BuildFunSoldierRelive> m_relive;
    // The wall only.
    std::unique_ptr<BuildWallDef> m_wallDef;
};

}  // namespace DataStruct
