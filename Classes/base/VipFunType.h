// The VIP privileges. Each reads one column of a VIP level's row, and the VIP description row of the same number
// holds its texts.
#pragma once

namespace DataStruct {

enum VipFunType : int {
    VFT_build_free_time = 1,  // seconds within which a timer is finished for free
    VFT_production_speed = 2,
    VFT_monster_march_speed = 3,
    VFT_march_speed = 4,
    VFT_attack = 5,
    VFT_defense = 6,
    VFT_hp = 7,
    VFT_march_queue = 8,  // number of marches at once
    VFT_wounded_soldier = 9,
    VFT_treatment_speed = 10,
    VFT_train_count = 11,
    VFT_troops_weights = 12,
    VFT_aggregation_uplimit = 13,
    VFT_soldier_uplimit = 14,
};

}  // namespace DataStruct
