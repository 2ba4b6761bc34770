/*
 * Copies protocol messages into player records field by field, without checks or a return value.
 * Single values and the attribute list of a piece are overwritten, but builders, researched rows,
 * purchases and card chests are added to what the record already holds. The login answer is read
 * in two parts, role and city, which are spread over the player record and the castle inside it.
 */
#include "player/state/PlayerConverters.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "core/util/MapMath.h"

namespace Utils {
namespace {

// Both corners go through tileOnMap before the rectangle is built, so city and dungeon areas are
// converted alike.
engine::Rect rectOf(const MsgProto::WorldView& view) {
    return getRect(engine::Vec2(tileOnMap(view.m_pos_from().m_x()), tileOnMap(view.m_pos_from().m_y())),
                   engine::Vec2(tileOnMap(view.m_pos_to().m_x()), tileOnMap(view.m_pos_to().m_y())));
}

}  // namespace

void initializeTimeInfo(DataStruct::TimeInfo* info, const MsgProto::TimeInfo& time) {
    info->leftsecond = time.m_leftsecond();
    info->dsttime = time.m_dsttime();
    info->srctime = time.m_srctime();
    info->sumsecond = time.m_sumsecond();
}

void initializeMonthlyCard(DataStruct::MonthlyCard* card, const MsgProto::MonthlyCard& src) {
    card->m_cardScore = src.m_card_score();
    card->m_isActive = src.m_is_active();
    card->m_cardId = src.m_card_id();
    initializeTimeInfo(&card->m_time, src.m_time());
    for (const auto& chest : src.m_state()) {
        DataStruct::MonthlyCardScore score;
        score.m_id = chest.m_id();
        score.m_state = chest.m_state();
        card->m_scores.emplace(static_cast<int>(chest.m_id()), score);
    }
}

void initEquipData(DataStruct::Equip* equip, const MsgProto::Equip& src) {
    equip->m_equipId = src.m_equipid();
    equip->m_baseId = src.m_equipbaseid();
    equip->m_state = src.m_equip_state();
    // Replaces the earlier attribute rows, so a record can be filled again without collecting old
    // ones.
    equip->m_attrs.assign(src.m_equipattrs().begin(), src.m_equipattrs().end());
}

void initializeRoleTalentSkillInfo(DataStruct::RoleTalentSkill* skill, const MsgProto::RoleTalentSkill& src) {
    skill->m_skillId = src.m_sid();
    // Only two of the time fields are copied below, so the reset keeps the others from surviving
    // from an earlier fill. The same holds for the buff's life.
    skill->m_cd = {};
    skill->m_cd.leftsecond = src.m_cd().m_leftsecond();
    skill->m_cd.sumsecond = src.m_cd().m_sumsecond();
    skill->m_buffLive = {};
    skill->m_buffLive.leftsecond = src.m_buff_live().m_leftsecond();
    skill->m_buffLive.sumsecond = src.m_buff_live().m_sumsecond();
}

// Expects a fresh record: filling one twice would list its builders and researched rows twice, and
// purchases already held would keep their old counts.
void initializeRoleInfo(DataStruct::RoleInfo* info, const MsgProto::MsgS2CAckRoleInfo& answer) {
    const auto& role = answer.m_role();
    const auto& city = answer.m_city();
    info->m_roleId = role.m_uid();
    info->m_name = role.m_strname();
    info->m_photoId = role.m_photoid();
    info->m_sex = role.m_sex();
    info->m_level = role.m_level();
    info->m_exp = role.m_exp_level();
    info->m_power = role.m_attackpower();
    // The city's gold, not the role's.
    info->m_gold = city.m_gold();
    info->m_killCount = city.m_sum_kill_soldier();
    info->m_avatar = city.m_avatar();
    info->m_isBindAccount = city.m_isbind_account();
    info->m_guildRewardMail = city.m_guild_rewardmail();
    info->m_guideDungeonRect = rectOf(city.m_newer_dungeonpos());

    auto& castle = info->m_castle;
    castle.m_cityId = city.m_ucityid();
    castle.m_roleId = city.m_uroleid();
    castle.m_tableId = city.m_utableid();
    castle.m_name = city.m_strname();
    castle.m_food = city.m_food();
    castle.m_iron = city.m_iron();
    castle.m_crystal = city.m_crystal();
    castle.m_vipLevel = city.m_vip();
    castle.m_vipExp = city.m_exp_vip();
    castle.m_searchCount = city.m_search_cnt();
    castle.m_rect = rectOf(city.m_pos());

    // The message order is kept because the position tells the builders apart: 0 is the free one,
    // 1 the hired one.
    for (const auto& worker : city.m_worker()) {
        DataStruct::BuildProcess builder;
        builder.m_state = worker.m_state();
        builder.m_buildId = worker.m_bid();
        // The message says locked and the record says unlocked, hence the negation; an absent
        // field therefore reads as unlocked.
        builder.m_isUnlock = !worker.m_islock();
        builder.m_isFree = worker.m_isfree();
        builder.m_leftSecond = worker.m_timer().m_leftsecond();
        builder.m_sumSecond = worker.m_timer().m_sumsecond();
        castle.m_workers.push_back(builder);
    }

    // With no research in the message these fields read as 0, and a m_techId of 0 stands for none.
    const auto& research = city.m_tech().m_lvup();
    castle.m_technology.m_state = research.m_state();
    castle.m_technology.m_techId = research.m_tid();
    castle.m_technology.m_leftSecond = research.m_timer().m_leftsecond();
    castle.m_technology.m_sumSecond = research.m_timer().m_sumsecond();
    for (const auto id : city.m_tech().m_ids()) castle.m_technology.m_techIds.push_back(static_cast<int>(id));

    for (const auto& bought : city.m_recharge().m_recharge_vec()) {
        DataStruct::RechargeInfo record;
        record.m_productId = bought.m_productid();
        record.m_dayCount = bought.m_day_cnt();
        record.m_lastTime = bought.m_last_time();
        record.m_totalCount = bought.m_total_cnt();
        // If a product id comes twice, the first entry wins, since emplace does not overwrite.
        info->m_recharges.emplace(record.m_productId, record);
    }
}

}  // namespace Utils
