/*
 * Turns the protobuf guild messages into the plain records that the guild state keeps. The larger
 * converters are put together from the smaller ones: initializeGuildInfo runs those for the
 * summary, members, join requests, buildings, mines and technology nodes, and initializeTeamFight
 * runs the member converter for each army. World positions pass through Utils::tileOnMap on the
 * way in, so the records hold map positions and not the server's raw coordinates. Only
 * makeGuildTechNode reads a config table, so the technology rows must be loaded before a guild is
 * converted.
 */
#include "guild/state/GuildConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/CAllianceTechItem.h"
#include "core/util/MapMath.h"

namespace {

// Both corners are brought onto the map before the rectangle is made, so its size is in map
// positions too. Mines and placed buildings share this.
engine::Rect tileArea(const MsgProto::WorldView& view) {
    using Utils::tileOnMap;
    return Utils::getRect(engine::Vec2(tileOnMap(view.m_pos_from().m_x()), tileOnMap(view.m_pos_from().m_y())),
                          engine::Vec2(tileOnMap(view.m_pos_to().m_x()), tileOnMap(view.m_pos_to().m_y())));
}

// A member's tile as a whole number, on the map like every other position the server sends.
std::uint32_t tileIndexOnMap(std::uint32_t coordinate) {
    // The cast drops any fraction and relies on tileOnMap giving no negative result.
    return static_cast<std::uint32_t>(Utils::tileOnMap(coordinate));
}

void copyTime(DataStruct::TimeInfo& time, const MsgProto::TimeInfo& src) {
    // The four values are copied as sent; leftsecond does not count down in the record.
    time.leftsecond = src.m_leftsecond();
    time.dsttime = src.m_dsttime();
    time.srctime = src.m_srctime();
    time.sumsecond = src.m_sumsecond();
}

}  // namespace

namespace Utils {

// `member` is not tested for null. The callers here pass either an entry just added to a list or
// the leader record inside the summary.
void initializeGuildMemInfo(DataStruct::GuildMember* member, const MsgProto::GuildMember& src) {
    member->m_rid = src.m_rid();
    member->m_cid = src.m_cid();
    member->m_avatar = src.m_avatar();
    member->m_name = src.m_name();
    member->m_power = src.m_power();
    member->m_attackVal = src.m_attack_val();
    member->m_contribut = src.m_contribut();
    member->m_lastlogout = src.m_lastlogout();
    member->m_isonline = src.m_isonline();
    member->m_posX = tileIndexOnMap(src.m_pos().m_x());
    member->m_posY = tileIndexOnMap(src.m_pos().m_y());
}

void initializeGuildMemReqJoin(DataStruct::GuildMemReqJoin* request, const MsgProto::GuildMemberReqJoin& src) {
    request->m_rid = src.m_rid();
    request->m_cid = src.m_cid();
    request->m_name = src.m_name();
    request->m_power = src.m_power();
    request->m_cityLv = src.m_city_lv();
    request->m_isonline = src.m_isonline();
}

void initializeGuildBaseInfo(DataStruct::GuildBaseInfo* info, const MsgProto::GuildBaseInfo& src) {
    info->m_gid = src.m_gid();
    info->m_name = src.m_name();
    info->m_shortName = src.m_short_name();
    info->m_lv = src.m_lv();
    info->m_exp = src.m_exp();
    info->m_myPower = src.m_my_power();
    info->m_food = src.m_food();
    info->m_iron = src.m_iron();
    info->m_crystal = src.m_crystal();
    info->m_gold = src.m_gold();
    info->m_power = src.m_power();
    info->m_score = src.m_score();
    info->m_curnum = src.m_curnum();
    info->m_maxnum = src.m_maxnum();
    // The leader is filled by the same converter as the member list but is a copy of its own: a
    // later change to that person's entry in m_members does not reach it.
    initializeGuildMemInfo(&info->m_leader, src.m_leader());
    info->m_desc = src.m_desc();
    info->m_declar = src.m_declar();
    info->m_avatar = src.m_avatar();
    info->m_lang = src.m_lang();
    info->m_bApproval = src.m_b_approval();
}

void initializeGuildSuperMineInfo(DataStruct::GuildSuperMineInfo& mine, const MsgProto::GuildSuperMineInfo& src) {
    mine.m_pid = src.m_pid();
    mine.m_gbid = src.m_gbid();
    mine.m_hp = src.m_hp();
    mine.m_holderNum = src.m_holder_num();
    mine.m_pos = tileArea(src.m_pos());
}

void initializeGuildBuildInfo(DataStruct::GuildBuild& build, const MsgProto::GuildBuild& src) {
    build.m_gbid = src.m_gbid();
    build.m_maxNum = src.m_max_num();
    // m_worldinfos is not emptied first: a message with two placed instances, converted twice into
    // one record, would leave four.
    for (const auto& placed : src.m_worldinfos()) {
        auto& info = build.m_worldinfos.emplace_back();
        info.m_pid = placed.m_pid();
        info.m_state = placed.m_state();
        // Of both timers only the end time is kept. An end time of 0 is also what a missing timer
        // gives.
        info.m_timerDsttime = placed.m_timer().m_dsttime();
        info.m_repairTimerDsttime = placed.m_repair_timer().m_dsttime();
        info.m_pos = tileArea(placed.m_pos());
        info.m_hp = placed.m_hp();
    }
}

void initializeGuildMiliMem(DataStruct::GuildMiliMem* fighter, const MsgProto::GuildFightingMember& src) {
    fighter->m_rid = src.m_rid();
    fighter->m_avatar = src.m_avatar();
    fighter->m_name = src.m_name();
    fighter->m_posX = tileIndexOnMap(src.m_pos().m_x());
    fighter->m_posY = tileIndexOnMap(src.m_pos().m_y());
}

void initializeGuildMiliNewInfo(DataStruct::GuildMilitaryNewInfo* battle, const MsgProto::GuildFightingReport& src) {
    battle->m_tid = src.m_tid();
    battle->m_etype = src.m_etype();
    battle->m_state = src.m_state();
    battle->m_gidFriend = src.m_gid_friend();
    battle->m_nameFriend = src.m_name_friend();
    battle->m_friendGuildShortName = src.m_friend_guild_short_name();
    battle->m_gidEnermy = src.m_gid_enermy();
    battle->m_nameEnermy = src.m_name_enermy();
    battle->m_enermyGuildShortName = src.m_enermy_guild_short_name();
    battle->m_timerDsttime = src.m_timer().m_dsttime();
    // Both fighter lists are emptied so that an entry can be filled again from a newer report: 3
    // friends followed by a report with 4 leave 4, not 7.
    battle->m_friends.clear();
    for (const auto& fighter : src.m_friends()) initializeGuildMiliMem(&battle->m_friends.emplace_back(), fighter);
    battle->m_enermy.clear();
    for (const auto& fighter : src.m_enermy()) initializeGuildMiliMem(&battle->m_enermy.emplace_back(), fighter);
    battle->m_teamfightid = src.m_teamfightid();
    battle->m_cidFriend = src.m_cid_friend();
    battle->m_towerid = src.m_towerid();
    // The target keeps the value tileOnMap gives, as these fields are floats, whereas the
    // fighters' own positions are stored as whole numbers.
    battle->m_posToX = tileOnMap(src.m_pos_to().m_x());
    battle->m_posToY = tileOnMap(src.m_pos_to().m_y());
    battle->m_guildBuildid = src.m_guild_buildid();
    battle->m_isGbuildHold = src.m_is_gbuild_hold();
    battle->m_pid = src.m_pid();
}

void initializeGuildMiliHistoryInfo(DataStruct::GuildMilitaryHistoryInfo* battle,
                                    const MsgProto::GuildHistoryReport& src) {
    battle->m_id = src.m_id();
    // A finished battle names one fighter a side, so both are filled in place, without the lists
    // that a battle in progress has.
    initializeGuildMiliMem(&battle->m_att, src.m_att());
    initializeGuildMiliMem(&battle->m_def, src.m_def());
    battle->m_gidAtt = src.m_gid_att();
    battle->m_gnameAtt = src.m_gname_att();
    // The two win values are copied separately; neither is worked out from the other.
    battle->m_winAtt = src.m_win_att();
    battle->m_gidDef = src.m_gid_def();
    battle->m_gnameDef = src.m_gname_def();
    battle->m_winDef = src.m_win_def();
    battle->m_timer = src.m_timer();
}

DataStruct::SGuildTechNode makeGuildTechNode(const MsgProto::GuildTechNode& src) {
    DataStruct::SGuildTechNode node;
    const auto* row = ItemManager::getInstance()->getItem<CAllianceTechItem>(Item::IT_alliancmagic,
                                                                             static_cast<int>(src.m_tableid()));
    // The type comes from the config row, and a node without a row is still returned. Such nodes
    // all share type 0, so in the map built by initializeGuildInfo only the first of them stays.
    node.m_type = row ? row->m_Type : 0;
    node.m_tableid = src.m_tableid();
    node.m_hp = src.m_hp();
    node.m_isLv0Lock = src.m_is_lv0_lock();
    return node;
}

void initializeGuildInfo(DataStruct::GuildInfo* info, const MsgProto::GuildDB& db) {
    initializeGuildBaseInfo(&info->m_baseInfo, db.m_info());
    info->m_members.clear();
    for (const auto& member : db.m_members()) initializeGuildMemInfo(&info->m_members.emplace_back(), member);
    info->m_memJoin.clear();
    for (const auto& request : db.m_mem_join()) initializeGuildMemReqJoin(&info->m_memJoin.emplace_back(), request);
    info->m_builds.clear();
    // The entry is new when it is filled, so its list of placed instances starts empty, as
    // initializeGuildBuildInfo needs.
    for (const auto& build : db.m_builds()) initializeGuildBuildInfo(info->m_builds.emplace_back(), build);
    info->m_supermine.clear();
    for (const auto& mine : db.m_supermine()) initializeGuildSuperMineInfo(info->m_supermine.emplace_back(), mine);
    // Held as an int, the form in which CAllianceTechProxy compares it with a row's m_Type.
    info->m_recommendTableid = static_cast<int>(db.m_tech().m_recommend_tableid());
    // This clear matters more than the others: the insertion below does not overwrite, so an old
    // node left here with table id 101 would shut out the same technology's new node 102.
    info->m_techNodes.clear();
    // The first node of a technology type wins.
    for (const auto& src : db.m_tech().m_nodes()) {
        const auto node = makeGuildTechNode(src);
        // try_emplace leaves an existing key alone: nodes of types 3, 5, 3 give two entries, and
        // the second 3 is dropped.
        info->m_techNodes.try_emplace(node.m_type, node);
    }
}

void initializeTeamFightMember(DataStruct::TeamFightMemberInfo* member, const MsgProto::TeamFightMember& src) {
    member->m_armyid = src.m_armyid();
    member->m_rid = src.m_rid();
    member->m_rname = src.m_rname();
    member->m_avatar = src.m_avatar();
    // The message's own figure, not added up from the soldier list below.
    member->m_sumNum = src.m_sum_num();
    member->m_isArrive = src.m_is_arrive();
    // Emptied first, so converting into a record already in use replaces its soldiers and does not
    // add to them.
    member->m_soldiers.clear();
    for (const auto& soldier : src.m_soldier()) {
        auto& info = member->m_soldiers.emplace_back();
        info.m_soldierId = soldier.m_usoldierid();
        info.m_count = soldier.m_usoldiernum();
    }
    member->m_power = src.m_power();
}

void initializeTeamFight(DataStruct::TeamFightInfo* fight, const MsgProto::TeamFight& src) {
    fight->m_fid = src.m_fid();
    fight->m_rid = src.m_rid();
    fight->m_cid = src.m_cid();
    // Copied as sent and not counted from m_members; nothing here ties it to the length of that
    // list.
    fight->m_curNum = src.m_cur_num();
    fight->m_maxNum = src.m_max_num();
    copyTime(fight->m_time, src.m_time());
    // Pointers into the old member list end here, even for an army that comes back in the new
    // message.
    fight->m_members.clear();
    for (const auto& member : src.m_member()) initializeTeamFightMember(&fight->m_members.emplace_back(), member);
    fight->m_state = src.m_state();
    // Both ends are converted axis by axis, so they can be compared with the other map positions
    // in the guild records.
    fight->m_posTo = engine::Vec2(tileOnMap(src.m_pos_to().m_x()), tileOnMap(src.m_pos_to().m_y()));
    fight->m_posFrom = engine::Vec2(tileOnMap(src.m_pos_from().m_x()), tileOnMap(src.m_pos_from().m_y()));
    fight->m_dstRoleName = src.m_dst_role_name();
    fight->m_dstGuildName = src.m_dst_guild_name();
    // The accessor's double n follows the field name in the message schema, so it can only change
    // together with it.
    fight->m_dstGuildShortName = src.m_dst_guild_short_nname();
    fight->m_dstRid = src.m_dst_rid();
    fight->m_dstCid = src.m_dst_cid();
    fight->m_dstClv = src.m_dst_clv();
}

}  // namespace Utils
