// What a finish for gold (or a speed-up) is asked for: the kind of job whose timer it ends.
#pragma once

namespace DataStruct {

enum GoldClearType : int {
    GCT_new_build = 0,
    GCT_build_upgrade = 1,
    GCT_research = 2,
    GCT_training = 3,
    GCT_healing = 4,
    GCT_revival = 5,
    GCT_none = 6,
};

}  // namespace DataStruct
