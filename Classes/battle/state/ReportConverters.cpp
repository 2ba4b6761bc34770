/*
 * Turns the server's report messages into the client's records, for the short list entries as well
 * as the full battle and scout reports. The public functions assign the plain fields and hand the
 * repeated parts to shared helpers: positions go through toPoint, the PVE part through
 * initializeFightReportPVE, scouted armies through initializeInvestigateArmy. Lists and maps are
 * only added to and never emptied here, so callers should pass a newly made record. Nothing is
 * kept between calls.
 */
#include "battle/state/ReportConverters.h"

#include <cstdlib>

#include "Protocol/MsgStruct.pb.h"
#include "battle/state/ReportRecords.h"
#include "core/util/MapMath.h"
#include "core/util/SafeCast.h"

namespace {

// x and y are held to the map separately, so a coordinate past the edge moves only its own axis.
engine::Vec2 toPoint(const MsgProto::WorldPos& pos) {
    return {Utils::tileOnMap(pos.m_x()), Utils::tileOnMap(pos.m_y())};
}

// The low 32 bits of a 64-bit server time, as the lists keep it.
int low32(std::uint64_t time) {
    // The unsigned step drops the high half before the sign comes in: 4294967301 becomes 5. A low
    // half of 2147483648 or more reads as a negative int.
    return static_cast<int>(static_cast<std::uint32_t>(time));
}

// Adds up one army's soldiers over all its types. The sum runs in 64 bits and is narrowed once at
// the end, so a huge army stops at the int limit instead of wrapping to a negative count.
int soldierSum(const MsgProto::ArmyInvestReport& army) {
    std::int64_t sum = 0;
    for (const auto& soldier : army.m_soldiers()) sum += soldier.m_usoldiernum();
    return Utils::clampToInt(sum);
}

// Fills one side from two separate messages: who it is comes from the title, the power and soldier
// counts from the overview. The caller must pass the title and overview of the same side, as
// nothing here can tell them apart.
void fillSide(DataStruct::FightInfo& side, const MsgProto::RoleFightTitle& title,
              const MsgProto::SoldierOverView& view) {
    side.m_name = title.m_strname();
    side.m_guildShortName = title.m_guild_short_name();
    side.m_level = static_cast<int>(title.m_level());
    side.m_pos = toPoint(title.m_pos());
    side.m_roleId = static_cast<int>(title.m_roleid());
    side.m_avatar = static_cast<int>(title.m_avatar());
    side.m_power = static_cast<int>(view.m_power_sum());
    side.m_powerLost = static_cast<int>(view.m_power_lose());
    side.m_kills = static_cast<int>(view.m_soldier_kill());
    side.m_dead = static_cast<int>(view.m_soldier_die());
    side.m_wounded = static_cast<int>(view.m_soldier_hurt());
    side.m_survivors = static_cast<int>(view.m_soldier_live());
}

// Appends one army per entry, in the server's order. As a template it takes any repeated field
// whose entries have these getters, so attackers and defenders share it.
template <typename Details>
void fillArmies(std::vector<DataStruct::SoldierFightInfo>& armies, const Details& details) {
    for (const auto& detail : details) {
        DataStruct::SoldierFightInfo army;
        army.m_name = detail.m_strname();
        army.m_guildShortName = detail.m_guild_short_name();
        for (const auto& soldier : detail.m_soldiers()) {
            DataStruct::SoldierFightDetailInfo one;
            one.m_survivors = static_cast<int>(soldier.m_live());
            one.m_dead = static_cast<int>(soldier.m_die());
            one.m_wounded = static_cast<int>(soldier.m_hurt());
            // The kills come as pairs, and only their values count here: values 5 and 7 give 12
            // kills, while the keys are dropped.
            std::uint32_t kills = 0;
            for (const auto& pair : soldier.m_kills()) kills += pair.m_uvalue();
            one.m_kills = static_cast<int>(kills);
            army.m_soldiers.try_emplace(static_cast<int>(soldier.m_soldierid()), one);
        }
        armies.push_back(std::move(army));
    }
}

}  // namespace

namespace Utils {

void initializeCollectionReport(DataStruct::CollectionReportInfo& info, const MsgProto::ResReport& report) {
    info.m_id = static_cast<int>(report.m_id());
    info.m_resourcePoint = static_cast<int>(report.m_tableid());
    info.m_amount = static_cast<int>(report.m_num());
    info.m_time = low32(report.m_timestamp());
    info.m_kind = DataStruct::BRT_gathering;
    info.m_pos = toPoint(report.m_pos());
}

// Serves both list entries and full reports. The reward maps are not cleared, and try_emplace
// leaves a present id alone, so a record filled before would keep its old counts.
void initializeFightReportPVE(DataStruct::FightReportPVEInfo& info, const MsgProto::FightReportPVE& pve, bool withExp) {
    info.m_monsterId = static_cast<int>(pve.m_monsterid());
    info.m_challengeType = pve.m_challenge_type();
    info.m_sweepTime = static_cast<int>(pve.m_sweep_time());
    info.m_killLevel = pve.m_kill_level();
    info.m_killScore = static_cast<int>(pve.m_kill_score());
    // Written as 0 rather than left alone, so a reused record shows no experience from an earlier
    // list entry.
    info.m_exp = withExp ? static_cast<int>(pve.m_exp()) : 0;
    for (const auto& pair : pve.m_reward_item()) {
        info.m_rewardItems.try_emplace(static_cast<int>(pair.m_ukey()), static_cast<int>(pair.m_uvalue()));
    }
    for (const auto& pair : pve.m_reward_equip()) {
        info.m_rewardEquips.try_emplace(static_cast<int>(pair.m_ukey()), static_cast<int>(pair.m_uvalue()));
    }
}

void initializeFightReportBrief(DataStruct::FightReportBriefInfo& info, const MsgProto::FightReportMini& report) {
    info.m_result = report.m_type();
    // Protobuf returns a default message for an unset PVE part, so the monster id can be read
    // without asking first whether the part is there.
    info.m_kind = report.m_pve().m_monsterid() != 0 ? DataStruct::BRT_pve : DataStruct::BRT_battle;
    info.m_id = static_cast<int>(report.m_id());
    info.m_losses = static_cast<int>(report.m_lose());
    info.m_kills = static_cast<int>(report.m_kill());
    info.m_resources = static_cast<int>(report.m_res_sum());
    info.m_time = low32(report.m_timestamp());
    initializeFightReportPVE(info.m_pve, report.m_pve(), true);
    info.m_pos = toPoint(report.m_pos());
    info.m_powerLost = static_cast<int>(report.m_power_lose());
    // The server marks what is unread, the record what is read, hence the negation; the scout
    // entry does the same.
    info.m_read = !report.m_is_unread();
    // The mark belongs to the list page, not the server, so a freshly converted entry starts
    // unmarked.
    info.m_selected = false;
}

void initializeInvestReportBrief(DataStruct::InvestageReportBriefInfo& info, const MsgProto::InvestReportMini& report) {
    info.m_id = static_cast<int>(report.m_id());
    info.m_succeeded = report.m_is_succed();
    info.m_cityId = static_cast<int>(report.m_cityid());
    info.m_roleName = report.m_rname();
    info.m_guildShortName = report.m_guild_short_name();
    info.m_pos = toPoint(report.m_view().m_pos_from());
    // Both sums must start from zero, because the loop below adds to them in place.
    info.m_firstArmySoldiers = 0;
    info.m_otherArmySoldiers = 0;
    for (int i = 0; i < report.m_armys_size(); ++i) {
        // The army at index 0 is counted alone and the rest together: armies of 120, 40 and 60
        // soldiers give 120 and 100.
        int& side = i == 0 ? info.m_firstArmySoldiers : info.m_otherArmySoldiers;
        // The sum is widened before the addition and clamped after each army, so a total that has
        // reached the int limit stays there.
        side = Utils::clampToInt(static_cast<std::int64_t>(side) + soldierSum(report.m_armys(i)));
    }
    std::uint32_t resources = 0;
    // What could be taken and what could not are added over all resources: 30 + 20 and 10 + 0 give
    // 60.
    for (const auto& res : report.m_res()) resources += res.m_res_get() + res.m_res_unget();
    info.m_resources = static_cast<int>(resources);
    info.m_kind = DataStruct::BRT_scout;
    // Unlike the gathering and battle entries, which keep the low 32 bits, a scout entry keeps its
    // time in 64 bits.
    info.m_time = static_cast<std::int64_t>(report.m_timer());
    info.m_active = report.m_is_active();
    info.m_read = !report.m_is_unread();
    info.m_selected = false;
    info.m_defendingSoldiers = static_cast<int>(report.m_soldier_def());
    info.m_helpingSoldiers = static_cast<int>(report.m_soldier_help());
    info.m_failureType = report.m_failed_type();
}

// Fills a full battle report, both sides by the same helpers. The order of the attacker and
// defender arguments is what keeps the sides apart.
void initializeFightReport(DataStruct::FightReportInfo& info, const MsgProto::FightReport& report) {
    info.m_result = report.m_result();
    info.m_fightType = report.m_type();
    info.m_pos = toPoint(report.m_pos_from());
    info.m_time = static_cast<int>(report.m_time());
    info.m_rounds = static_cast<int>(report.m_round());
    fillSide(info.m_attacker, report.m_attacker(), report.m_att_view());
    fillSide(info.m_defender, report.m_defer(), report.m_def_view());
    for (const auto& plunder : report.m_plunder()) {
        DataStruct::FightResource resource;
        resource.m_id = static_cast<int>(plunder.m_id());
        // The three plunder amounts stay in 64 bits, unlike the other counts of the report.
        resource.m_total = plunder.m_sum();
        resource.m_lost = plunder.m_lost();
        resource.m_gained = plunder.m_get();
        info.m_resources.push_back(resource);
    }
    initializeFightReportPVE(info.m_pve, report.m_pve(), false);
    fillArmies(info.m_attackerArmies, report.m_att_details());
    fillArmies(info.m_defenderArmies, report.m_def_details());
    info.m_towerId = static_cast<int>(report.m_towerid());
}

// Fills one army for the scout report, called once for the target and once for each further army.
// Soldiers are appended in the server's order, and a repeated soldier id stays a separate entry.
void initializeInvestigateArmy(DataStruct::InvestigateArmy& army, const MsgProto::ArmyInvestReport& report) {
    army.m_roleName = report.m_rolename();
    army.m_roleLevel = report.m_rolelv();
    army.m_roleId = report.m_roleid();
    army.m_avatar = report.m_avatar();
    army.m_guildShortName = report.m_guild_short_name();
    for (const auto& soldier : report.m_soldiers()) {
        DataStruct::SoldierInfo one;
        one.m_soldierId = soldier.m_usoldierid();
        one.m_count = soldier.m_usoldiernum();
        army.m_soldiers.push_back(one);
    }
}

void initializeInvestigateDetailReport(DataStruct::InvestigateDetailReport& info,
                                       const MsgProto::InvestigationReport& report) {
    info.m_succeeded = report.m_is_succed();
    info.m_cityId = static_cast<int>(report.m_cityid());
    info.m_defenceNow = static_cast<int>(report.m_dv_cur());
    info.m_defenceTotal = static_cast<int>(report.m_dv_sum());
    info.m_time = static_cast<int>(report.m_time());
    info.m_towers = static_cast<int>(report.m_towernum());
    info.m_defendingSoldiers = static_cast<int>(report.m_soldier_def());
    info.m_helpingSoldiers = static_cast<int>(report.m_soldier_help());
    info.m_active = report.m_is_active();
    info.m_roleName = report.m_rname();
    info.m_guildShortName = report.m_guild_short_name();
    info.m_avatar = static_cast<int>(report.m_avatar());
    info.m_roleId = static_cast<int>(report.m_roleid());
    info.m_failureType = report.m_failed_type();
    info.m_spyType = report.m_spy_type();
    const auto& from = report.m_view().m_pos_from();
    const auto& to = report.m_view().m_pos_to();
    // Counts tiles with both ends included: from 10 to 12 is 3, and a single tile is 1. The
    // coordinates are unsigned, so they are widened before subtracting; otherwise a smaller second
    // one would wrap to a huge number.
    const auto span = [](std::uint32_t a, std::uint32_t b) {
        return static_cast<float>(std::llabs(static_cast<long long>(a) - static_cast<long long>(b)) + 1);
    };
    info.m_area = engine::Rect(Utils::tileOnMap(from.m_x()), Utils::tileOnMap(from.m_y()), span(from.m_x(), to.m_x()),
                               span(from.m_y(), to.m_y()));
    // The target's army has a field of its own, filled even when the message leaves it out; the
    // other armies go to the list below.
    initializeInvestigateArmy(info.m_targetArmy, report.m_army_mine());
    for (const auto& res : report.m_res()) {
        DataStruct::InvestigateResource resource;
        resource.m_type = static_cast<int>(res.m_res_type());
        resource.m_gettable = static_cast<int>(res.m_res_get());
        resource.m_notGettable = static_cast<int>(res.m_res_unget());
        info.m_resources.push_back(resource);
    }
    for (const auto& other : report.m_army_other()) {
        DataStruct::InvestigateArmy army;
        initializeInvestigateArmy(army, other);
        info.m_otherArmies.push_back(std::move(army));
    }
    for (const auto& build : report.m_builds()) {
        // The order inside the pair matters, since PairData does not name its halves: the id
        // first, then the level.
        info.m_buildings.emplace_back(static_cast<int>(build.m_bid()), static_cast<int>(build.m_blv()));
    }
    for (const auto& attr : report.m_techattr()) {
        info.m_techAttributes.emplace_back(static_cast<int>(attr.m_attrid()), static_cast<int>(attr.m_attrval()));
    }
    for (const auto skill : report.m_talent_skill()) info.m_talentSkills.push_back(skill);
}

}  // namespace Utils
