/*
 * Copies one VIP level and hands out its privileges by kind. The fields keep the raw table
 * numbers; getVipFunValue picks the field for a kind and scales it on request, so code that reads
 * a field directly must do the scaling itself.
 */
#include "config/rows/VipItem.h"

#include "Protocol/tables/vip.pb.h"

namespace {
// The F suffix matters: it keeps the product a float, which is one of the types FunValue can hold.
constexpr float kFractionPerUnit = 0.0001F;
}

VipItem::VipItem(const TableProto::vip& record)
    : m_point(static_cast<int>(record.m_point())),
      m_buildtime_free(static_cast<int>(record.m_buildtime_free())),
      m_production_speed(static_cast<int>(record.m_production_speed())),
      m_monster_marching_speed(static_cast<int>(record.m_monster_marching_speed())),
      m_marching_speed(static_cast<int>(record.m_marching_speed())),
      m_attack(static_cast<int>(record.m_attack())),
      m_defense(static_cast<int>(record.m_defense())),
      m_hp(static_cast<int>(record.m_hp())),
      m_marching_queue(static_cast<int>(record.m_marching_queue())),
      m_wounded_soldier(static_cast<int>(record.m_wounded_soldier())),
      m_treatment_speed(static_cast<int>(record.m_treatment_speed())),
      m_train_count(static_cast<int>(record.m_train_count())),
      m_troops_weights(static_cast<int>(record.m_troops_weights())),
      m_aggregation_uplimit(static_cast<int>(record.m_aggregation_uplimit())),
      m_solider_uplimit(static_cast<int>(record.m_solider_uplimit())) {
    m_id = static_cast<int>(record.m_id());
}

// The caller must check which alternative it got, since std::get with the wrong type throws.
VipItem::FunValue VipItem::getVipFunValue(const DataStruct::VipFunType& type) const {
    using namespace DataStruct;
    int field = 0;
    switch (type) {
        case VFT_build_free_time: field = m_buildtime_free; break;
        case VFT_production_speed: field = m_production_speed; break;
        case VFT_monster_march_speed: field = m_monster_marching_speed; break;
        case VFT_march_speed: field = m_marching_speed; break;
        case VFT_attack: field = m_attack; break;
        case VFT_defense: field = m_defense; break;
        case VFT_hp: field = m_hp; break;
        case VFT_march_queue: field = m_marching_queue; break;
        case VFT_wounded_soldier: field = m_wounded_soldier; break;
        case VFT_treatment_speed: field = m_treatment_speed; break;
        case VFT_train_count: field = m_train_count; break;
        case VFT_troops_weights: field = m_troops_weights; break;
        case VFT_aggregation_uplimit: field = m_aggregation_uplimit; break;
        case VFT_soldier_uplimit: field = m_solider_uplimit; break;
        // Leaves at once, so an unknown kind never reaches the scaling below.
        default: return {};
    }
    // Has to come before the conversions, or a privilege that is not granted would be returned as
    // a number 0 and not as empty.
    if (field == 0) return {};
    // These two stay whole numbers: a march queue field of 2 comes back as the int 2.
    if (type == VFT_build_free_time || type == VFT_march_queue) return field;
    // A field of 500 comes back as the float 0.05, that is 5 percent.
    return static_cast<float>(field) * kFractionPerUnit;
}
