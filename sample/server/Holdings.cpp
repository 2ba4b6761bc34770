#include "server/Holdings.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/tables/magic.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <Protocol/tables/vip.pb.h>

#include <utility>

#include "server/SampleTables.h"

namespace sample::Holdings {

namespace {

using Table = std::map<MsgProto::EAttrTypeDef, Holding>;

// A table row's grant: its value is a rate when the value type says so, else an amount.
void grant(Table& table, std::uint32_t attribute, std::uint32_t valueType, std::uint64_t value) {
    constexpr std::uint32_t kPercentValue = 1;
    if (!MsgProto::EAttrTypeDef_IsValid(static_cast<int>(attribute))) return;
    Holding& holding = table[static_cast<MsgProto::EAttrTypeDef>(attribute)];
    (valueType == kPercentValue ? holding.percent : holding.fixed) += value;
}

// The privileges of a VIP level. Its march queue, march size and rally size are left out: the local server marches
// by the snapshot's limits alone (WorldMarches.cpp), which the client's march screens read too, so that the sheet
// shows the limits that hold.
void addVip(Table& table, const TableProto::vip& row) {
    constexpr std::uint32_t kPercent = 1;
    const std::pair<MsgProto::EAttrTypeDef, std::pair<std::uint32_t, std::uint32_t>> privileges[] = {
        {MsgProto::product_speed_all, {kPercent, row.m_production_speed()}},
        {MsgProto::army_monster_speed, {kPercent, row.m_monster_marching_speed()}},
        {MsgProto::e_move_speed, {kPercent, row.m_marching_speed()}},
        {MsgProto::e_attack, {kPercent, row.m_attack()}},
        {MsgProto::e_def, {kPercent, row.m_defense()}},
        {MsgProto::e_hp, {kPercent, row.m_hp()}},
        {MsgProto::soldier_hurt_max, {kPercent, row.m_wounded_soldier()}},
        {MsgProto::soldier_treat_speed, {kPercent, row.m_treatment_speed()}},
        {MsgProto::soldier_train_num, {kPercent, row.m_train_count()}},
        {MsgProto::e_weight_max, {kPercent, row.m_troops_weights()}},
    };
    for (const auto& [attribute, value] : privileges) grant(table, attribute, value.first, value.second);
}

}  // namespace

Table of(const SampleTables& tables, const MsgProto::MsgS2CAckRoleInfo& player) {
    Table table;
    for (const auto& node : player.m_nodelist().m_buffnode()) {
        Holding& holding = table[node.m_etype()];
        holding.fixed += node.m_val();
        if (node.m_is_add()) holding.percent += node.m_per();
    }
    const auto& city = player.m_city();
    for (const std::uint32_t id : city.m_tech().m_ids()) {
        for (const auto& row : tables.technologies().m_datas()) {
            if (row.m_magicid() == id) grant(table, row.m_propertytype(), row.m_valuetype(), row.m_propertyvalue());
        }
    }
    for (const auto& held : city.m_talent().m_talents()) {
        for (const auto& row : tables.talents().m_datas()) {
            if (row.m_talentid() == held.m_tid())
                grant(table, row.m_propertytype(), row.m_valuetype(), row.m_propertyvalue());
        }
    }
    for (const auto& row : tables.vips().m_datas()) {
        if (row.m_id() == city.m_vip()) addVip(table, row);
    }
    return table;
}

}  // namespace sample::Holdings
