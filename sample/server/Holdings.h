// What the player holds of each attribute, summed over every source the local server knows: the grants of the
// login snapshot's buff list (the wall, the hospital's room, the march limits), the learned technologies, the
// learned talents and the privileges of the VIP level. The attribute sheet (PlayerFeature.cpp) reads its figures
// from here, so that a research, a talent or a VIP level shows on it as soon as it is held.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>

namespace MsgProto {
class MsgS2CAckRoleInfo;
}

namespace sample {

class SampleTables;

struct Holding {
    // An amount added to the base.
    std::uint64_t fixed = 0;
    // A rate, in hundredths of a percent.
    std::uint64_t percent = 0;

    // The fixed amount raised by the rate.
    std::uint64_t raised() const { return fixed * (10000 + percent) / 10000; }
};

namespace Holdings {

std::map<MsgProto::EAttrTypeDef, Holding> of(const SampleTables& tables, const MsgProto::MsgS2CAckRoleInfo& player);

}  // namespace Holdings

}  // namespace sample
