/*
 * Fills records owned by the caller from the server's world messages, taking each map footprint
 * through getViewRect. Converting a city, mine or planet also starts timers in TimerManager, under
 * names built from the element's id or tile, so converting the same element again reaches the same
 * timers. Own and foreign marches share copyMarch and then add what their own message gives. Some
 * lists are cleared before filling and others only appended to, so check the converter before
 * reusing a record.
 */
#include "world/state/WorldConverters.h"

#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/ResourceItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/util/MapMath.h"
#include "core/util/SafeCast.h"
#include "player/state/CastleInfo.h"
#include "player/state/PlayerConverters.h"
#include "player/state/PlayerRecords.h"
#include "world/state/CampaignArmy.h"
#include "world/state/WorldRecords.h"

namespace {

std::int64_t serverNow() {
    return TimerManager::getInstance()->getSeverTime();
}

// Seconds from now until a server time; 0 for a time already past.
std::uint32_t secondsUntil(std::int64_t end) {
    const std::int64_t now = serverNow();
    // Past this line end is greater than now, which the unsigned subtraction below relies on.
    if (end <= now) return 0;
    // Unsigned: the server may send any time, and the difference of two far apart overflows a signed one.
    const std::uint64_t left = static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(now);
    // A gap too large for 32 bits is held at the maximum; a plain cast would wrap it to an
    // arbitrary, perhaps tiny, countdown.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(left, std::numeric_limits<std::uint32_t>::max()));
}

// The countdown starts full, its total being what is left now rather than the length the state had
// at its beginning. A length of 0 is still handed to addTimer.
void startCountdown(const std::string& key, std::uint32_t secondsLeft) {
    DataStruct::TimerItem item;
    item.m_time = secondsLeft;
    item.m_total = secondsLeft;
    item.m_curSecond = static_cast<int>(secondsLeft);
    // The last second starts one above the current one, so the two differ from the outset: 30
    // seconds left gives 30 and 31.
    item.m_lastSecond = static_cast<int>(secondsLeft) + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

// Expects elapsed to be no more than total; the caller does that clamping.
void startCountUp(const std::string& key, std::uint32_t elapsed, std::uint32_t total) {
    DataStruct::TimerItem item;
    item.m_time = elapsed;
    item.m_total = total;
    item.m_isCountUp = true;
    item.m_curSecond = static_cast<int>(elapsed);
    item.m_lastSecond = static_cast<int>(elapsed) + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

void copySoldier(std::unordered_map<int, DataStruct::SoldierInfo>& soldiers, const MsgProto::RoleSoldier& soldier) {
    DataStruct::SoldierInfo info;
    info.m_soldierId = soldier.m_usoldierid();
    info.m_count = soldier.m_usoldiernum();
    // The first entry for a soldier id stays: a second one in the message is ignored, not added
    // up. Entries already in the map win in the same way, which is why the record has to be fresh.
    soldiers.try_emplace(static_cast<int>(info.m_soldierId), info);
}

// What own and foreign marches share.
void copyMarch(DataStruct::CampaignArmy* record, const MsgProto::WorldArmy& army) {
    record->m_armyId = army.m_uarmyid();
    record->m_roleId = army.m_uroleid();
    record->m_cityId = army.m_ucityid();
    record->m_state = army.m_estate();
    record->m_moveType = army.m_mt();
    record->m_owner = army.m_owner();
    record->m_moveSpeed = army.m_umovespeed();
    // The seconds left as sent; no timer is started for a march here, so the value does not age by
    // itself.
    record->m_leftSecond = army.m_time().m_leftsecond();
    record->m_viewFrom = Utils::getViewRect(army.m_view_from());
    record->m_viewTo = Utils::getViewRect(army.m_view_to());
    // As with soldiers, the first value for a resource key stays.
    for (const auto& pair : army.m_res()) record->m_res.try_emplace(static_cast<int>(pair.m_ukey()), pair.m_uvalue());
}

}  // namespace

namespace Utils {

engine::Rect getViewRect(const MsgProto::WorldView& view) {
    const auto& from = view.m_pos_from();
    const auto& to = view.m_pos_to();
    // Both end tiles count, hence the + 1: tiles 10 and 12 span 3, and a footprint that starts and
    // ends on one tile spans 1. The absolute value keeps the size at 1 or more whichever end comes
    // first.
    const auto span = [](std::uint32_t a, std::uint32_t b) { return std::fabs(tileOnMap(a) - tileOnMap(b)) + 1; };
    // The origin is m_pos_from as it comes; the two corners are not sorted, so the sender has to
    // put the first tile there.
    return engine::Rect(tileOnMap(from.m_x()), tileOnMap(from.m_y()), span(from.m_x(), to.m_x()),
                        span(from.m_y(), to.m_y()));
}

void initializeCastleInfo(DataStruct::CastleInfo* record, const MsgProto::WorldCity& city) {
    record->m_cityId = city.m_ucityid();
    record->m_roleId = city.m_uroleid();
    record->m_headIcon = city.m_headicon();
    record->m_tableId = city.m_utableid();
    record->m_level = city.m_slevel();
    record->m_reportId = city.m_reportid();
    record->m_scoutLeft = city.m_invest_time().m_leftsecond();
    record->m_scoutTime = city.m_invest_time().m_dsttime();
    record->m_guildId = city.m_gid();
    record->m_isFire = city.m_is_fire();
    record->m_isTeamFired = city.m_is_team_fired();
    record->m_owner = city.m_owner();
    record->m_rect = getViewRect(city.m_pos());
    record->m_name = city.m_strname();
    record->m_guildShortName = city.m_guild_short_name();
    record->m_scoutResult = city.m_invest_result();

    // The message carries the whole set of buffs, so the old ones go first; otherwise a buff that
    // is no longer sent would stay in a reused record.
    record->m_itemBuffs.clear();
    for (const auto& buff : city.m_item_special_buffs().m_datas()) {
        DataStruct::ItemBuffInfo info;
        info.funType = static_cast<int>(buff.m_fun_type());
        // The finish time is a point on the server clock, turned here into a duration: finishing
        // at 1000 when it is 940 gives 60. A finish time of 0 gives 0 without asking the clock.
        const std::uint32_t left =
            buff.m_finish_time() != 0 ? secondsUntil(static_cast<std::int64_t>(buff.m_finish_time())) : 0;
        info.time.leftsecond = left;
        // The total equals what is left, so progress is measured from this conversion and not from
        // the start of the buff.
        info.time.sumsecond = left;
        info.newPlayer = buff.m_new_player();
        // When a type comes twice the later buff replaces the earlier one, in step with the timer
        // below, which both share.
        record->m_itemBuffs.insert_or_assign(info.funType, info);
        // The key joins city and buff type, as in "17_3" for city 17 and type 3, so the buffs of
        // one city count down separately.
        startCountdown(
            TimerKeys::of(TK_city_buff, std::to_string(record->m_cityId) + "_" + std::to_string(info.funType)), left);
    }
}

void initializeResourceInfo(DataStruct::ResourceInfo* record, const MsgProto::WorldMine& mine) {
    record->m_mineId = mine.m_umineid();
    record->m_tableId = mine.m_utableid();
    record->m_hp = mine.m_hp();
    record->m_strOwner = mine.m_str_owner();
    record->m_guildShortName = mine.m_guild_short_name();
    record->m_isInvested = mine.m_is_invested();
    record->m_owner = mine.m_owner();
    record->m_etype = mine.m_etype();
    record->m_rect = getViewRect(mine.m_pos());
    record->m_guildId = mine.m_guildid();
    record->m_collectAllSpeed = mine.m_collect_all_speed();
    initializeTimeInfo(&record->m_superMineCd, mine.m_supermine_cd());
    initializeTimeInfo(&record->m_collectTime, mine.m_collect_time());

    // A mine whose row is missing keeps the level, name and kind it had.
    if (const auto* row = ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources,
                                                                            static_cast<int>(mine.m_utableid()))) {
        record->m_level = row->m_Level;
        record->m_name = row->m_Name;
        record->m_resType = row->m_ResType;
    }

    const auto& cd = mine.m_supermine_cd();
    // Uses the seconds left as sent, not an end time against the server clock. It runs for every
    // mine: one without a cooldown reads 0 and gets a countdown of length 0.
    startCountdown("super_mine_" + std::to_string(record->m_mineId), cd.m_leftsecond());
    const auto& collect = mine.m_collect_time();
    // Guards the unsigned subtraction: 3600 in all with 900 left gives 2700 elapsed, and more left
    // than the whole gives 0.
    const std::uint32_t elapsed =
        collect.m_sumsecond() > collect.m_leftsecond() ? collect.m_sumsecond() - collect.m_leftsecond() : 0;
    startCountUp("super_mine_collect_" + std::to_string(record->m_mineId), elapsed, collect.m_sumsecond());
}

void initiallizeTowerInfo(DataStruct::TowerInfo* record, const MsgProto::WorldTower& tower) {
    record->m_gid = tower.m_gid();
    record->m_tid = tower.m_tid();
    record->m_owner = tower.m_owner();
    record->m_rect = getViewRect(tower.m_pos());
    record->m_reportId = tower.m_reportid();
    record->m_scoutTime = tower.m_invest_time().m_dsttime();
    record->m_scoutLeft = tower.m_invest_time().m_leftsecond();
    record->m_isLive = tower.m_is_live();
    record->m_scoutResult = tower.m_invest_result();
}

void initiallizeBossInfo(DataStruct::BossInfo* record, const MsgProto::WorldBoss& boss) {
    record->m_gid = boss.m_gid();
    record->m_tid = boss.m_tid();
    record->m_hp = boss.m_hp();
    record->m_rect = getViewRect(boss.m_pos());
    record->m_isLive = boss.m_is_live();
}

void initiallizeNPCInfo(DataStruct::NPCInfo* record, const MsgProto::WorldNpc& npc) {
    record->m_npcId = npc.m_unpcid();
    record->m_tableId = npc.m_utableid();
    record->m_owner = npc.m_owner();
    record->m_rect = getViewRect(npc.m_pos());
}

void initiallizeKingCastleInfo(DataStruct::KingCastleInfo* record, const MsgProto::WorldKingBuild& king) {
    record->m_rect = getViewRect(king.m_pos());
}

void initializeWorldBuildInfo(DataStruct::WorldBuild& record, const MsgProto::WorldBuild& build) {
    // Has to come before the territory is worked out below, since GetBuildPowerRect is given this
    // rectangle.
    record.m_rect = getViewRect(build.m_pos());
    record.m_buildId = build.m_bid();
    record.m_tableId = build.m_tid();
    record.m_ownerId = build.m_owner_id();
    record.m_state = build.m_bstate();
    record.m_curValue = build.m_cur_bval();
    record.m_friendType = build.m_friend_type();
    initializeTimeInfo(&record.m_timeCd, build.m_time_cd());
    // Taken together with the cooldown above: 300 seconds left at a sync time of 1000 means 260
    // left at 1040.
    record.m_syncTime = serverNow();

    record.m_holderType = build.m_holder_type();
    record.m_hpSpeed = build.m_hp_speed();
    record.m_isActive = build.m_is_active();
    record.m_reportId = build.m_reportid();
    record.m_scoutLeft = build.m_invest_time().m_leftsecond();
    record.m_scoutTime = build.m_invest_time().m_dsttime();
    record.m_guildShortName = build.m_guild_short_name();
    record.m_scoutResult = build.m_invest_result();

    // Without its row a building has no territory.
    if (const auto* row = ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild,
                                                                              static_cast<int>(build.m_tid()))) {
        // A row with range 0 has no territory either, though the rectangle is still computed on
        // the next line. Readers must therefore test this flag, not the rectangle.
        record.m_hasPowerRange = row->m_Range != 0;
        GetBuildPowerRect(row, record.m_powerRect, record.m_rect);
    } else {
        // Only the flag is reset; m_powerRect keeps whatever it held.
        record.m_hasPowerRange = false;
    }

    // Appended without clearing, so the list has to be empty on entry or the ids pile up.
    for (const auto id : build.m_nearby_pids()) record.m_nearbyIds.push_back(static_cast<int>(id));
}

void initializePlanetInfo(DataStruct::PlanetInfo* record, const MsgProto::WorldPlanet& planet) {
    record->m_tableId = planet.m_tableid();
    record->m_hp = planet.m_hp();
    record->m_rect = getViewRect(planet.m_pos());
    initializeTimeInfo(&record->m_time, planet.m_time());
    // The timer is named after the planet's first tile, so m_rect must be filled before this.
    const int tileId = pointToId(static_cast<int>(record->m_rect.origin.x), static_cast<int>(record->m_rect.origin.y));
    // Counts to the end time on the server clock; a rest that is already over gives 0.
    startCountdown("planet_" + std::to_string(tileId), secondsUntil(record->m_time.dsttime));
}

void initializeCampaignArmy(DataStruct::CampaignArmy* record, const MsgProto::RoleArmy& army) {
    const auto& march = army.m_move();
    copyMarch(record, march);
    record->m_aircraftId = march.m_aircraft_id();
    record->m_teamFightId = army.m_teamfightid();
    // Set for the player's own marches only; the overload for foreign marches leaves the field
    // untouched.
    record->m_sumSecond = march.m_time().m_sumsecond();
    record->m_loadBase = army.m_load_base();
    record->m_resId = army.m_res_id();
    record->m_resNum = army.m_res_num();
    record->m_resSpeed = toIntSaturated(army.m_res_speed());
    record->m_moveLength = army.m_move_length();
    for (const auto& soldier : army.m_soldier()) copySoldier(record->m_soldiers, soldier);
}

void initializeCampaignArmy(DataStruct::CampaignArmy* record, const MsgProto::WorldArmy& army) {
    copyMarch(record, army);
    // The straight distance between the first tiles of both footprints, where an own march takes
    // the length the server sends: from (10, 10) to (13, 14) is 5. It reads the rectangles
    // copyMarch has just filled, so it cannot move above that call.
    record->m_moveLength = record->m_viewFrom.origin.distance(record->m_viewTo.origin);
    record->m_aircraftId = army.m_aircraft_id();
    for (const auto& soldier : army.m_soldier()) copySoldier(record->m_soldiers, soldier);
}

void initializeBookMarkInfo(DataStruct::BookMark* record, const MsgProto::Favorite& favorite) {
    record->m_pos = engine::Vec2(tileOnMap(favorite.m_pos().m_x()), tileOnMap(favorite.m_pos().m_y()));
    record->m_comment = favorite.m_comment();
    record->m_type = favorite.m_efavoritetype();
}

void initializeBattleWarningBrief(DataStruct::BattleWarningBrief* record, const MsgProto::Intelligence& brief) {
    const auto& commander = brief.m_commander();
    record->m_commander.m_roleId = commander.m_roleid();
    record->m_commander.m_armyId = commander.m_armyid();
    record->m_commander.m_name = commander.m_rname();
    record->m_commander.m_level = commander.m_rlv();
    record->m_commander.m_avatar = commander.m_avatar();
    record->m_commander.m_guildShortName = commander.m_guild_short_name();
    // Copied as sent, without the tileOnMap conversion that bookmarks and footprints go through.
    record->m_x = brief.m_pos().m_x();
    record->m_y = brief.m_pos().m_y();
    // A point in time, not a duration: subtract the server clock to get the seconds left.
    record->m_arriveTime = brief.m_timer().m_dsttime();
    record->m_type = brief.m_type();
}

// Armies, attributes and skills are all appended, so the record has to be fresh here too.
void initializeBattleWarning(DataStruct::BattleWarning* record, const MsgProto::IntelligenceDetail& detail) {
    record->m_armyId = detail.m_armyid();
    for (const auto& info : detail.m_armyinfo()) {
        DataStruct::InvestigateArmy army;
        army.m_roleName = info.m_rolename();
        army.m_roleLevel = info.m_rolelv();
        army.m_roleId = info.m_roleid();
        army.m_avatar = info.m_avatar();
        army.m_guildShortName = info.m_guild_short_name();
        for (const auto& soldier : info.m_soldiers()) {
            DataStruct::SoldierInfo one;
            one.m_soldierId = soldier.m_usoldierid();
            one.m_count = soldier.m_usoldiernum();
            // A plain list, unlike the map of a march: a soldier id that comes twice is kept
            // twice.
            army.m_soldiers.push_back(one);
        }
        record->m_armies.push_back(std::move(army));
    }
    for (const auto& attribute : detail.m_attribute()) {
        record->m_attributes.emplace_back(static_cast<int>(attribute.m_attrid()),
                                          static_cast<int>(attribute.m_attrval()));
    }
    for (const auto id : detail.m_talent_skill()) record->m_talentSkills.push_back(static_cast<int>(id));
}

}  // namespace Utils
