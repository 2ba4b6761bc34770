// One VIP level: the points it needs and the privileges it grants.
#pragma once

#include <variant>

#include "base/VipFunType.h"
#include "config/Item.h"

namespace TableProto {
class vip;
}

class VipItem : public Item {
public:
    // A privilege's value: empty, a whole number (kinds 1 and 8) or a fraction (the others).
    using FunValue = std::variant<std::monostate, int, float>;

    explicit VipItem(const TableProto::vip& record);

    // Empty for a privilege this level does not grant (a field of 0) and for a kind outside 1 to 14.
    FunValue getVipFunValue(const DataStruct::VipFunType& type) const;

    // VIP points needed to reach this level.
    int m_point = 0;
    // The privileges, kinds 1 to 14 in order; all but the free time and the march queues are ten-thousandths.
    int m_buildtime_free = 0;
    int m_production_speed = 0;
    int m_monster_marching_speed = 0;
    int m_marching_speed = 0;
    int m_attack = 0;
    int m_defense = 0;
    int m_hp = 0;
    int m_marching_queue = 0;
    int m_wounded_soldier = 0;
    int m_treatment_speed = 0;
    int m_train_count = 0;
    int m_troops_weights = 0;
    int m_aggregation_uplimit = 0;
    int m_solider_uplimit = 0;
};
