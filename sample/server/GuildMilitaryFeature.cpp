// The guild's battles on the local server: the list of those in progress (1019 -> 1020), one of each kind round
// the player's city, and the finished ones (1017 -> 1018), ten to a page, newest first. The battles in progress
// count down from the moment the list was first asked for, so that a list asked for again runs on.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <string>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Report = MsgProto::GuildFightingReport;

constexpr const char* kEnemyGuildName = "Red Axis";
constexpr const char* kEnemyGuildTag = "RAX";
constexpr std::uint32_t kEnemyGuildId = 3002;
// Where the enemy's city and the North Turret (row 1 of the turret table) stand, and the guild's fortress.
constexpr std::uint32_t kEnemyX = 607;
constexpr std::uint32_t kEnemyY = 597;
constexpr std::uint32_t kNorthTurret = 1;
constexpr std::uint32_t kTurretX = 590;
constexpr std::uint32_t kTurretY = 590;
constexpr std::uint32_t kFortressRow = 20001;
constexpr std::uint32_t kFortressX = 588;
constexpr std::uint32_t kFortressY = 606;

// The rally's fighters beyond the guild's members on the map, who joined it from farther out.
struct Fighter {
    std::uint32_t roleId;
    const char* name;
    std::uint32_t avatar;
    std::uint32_t x;
    std::uint32_t y;
};
constexpr Fighter kRallyGuests[] = {
    {10011, "Sera Quill", 1, 640, 560},
    {10012, "Bram Tolv", 5, 655, 575},
    {10013, "Nia Corr", 2, 570, 640},
};

MsgProto::GuildFightingMember fighter(std::uint32_t roleId, const std::string& name, std::uint32_t avatar,
                                      std::uint32_t x, std::uint32_t y) {
    MsgProto::GuildFightingMember one;
    one.set_m_rid(roleId);
    one.set_m_name(name);
    one.set_m_avatar(avatar);
    one.mutable_m_pos()->set_m_x(x);
    one.mutable_m_pos()->set_m_y(y);
    return one;
}

MsgProto::GuildFightingMember commander(std::uint32_t roleId, std::uint32_t x, std::uint32_t y) {
    const Commander* found = Commanders::find(roleId);
    return fighter(roleId, found ? found->name : "", found ? found->avatar : 0, x, y);
}

MsgProto::GuildFightingMember player(const MsgProto::MsgS2CAckRoleInfo& snapshot) {
    const auto& at = snapshot.m_city().m_pos().m_pos_from();
    return fighter(snapshot.m_role().m_uid(), snapshot.m_role().m_strname(), snapshot.m_city().m_avatar(), at.m_x(),
                   at.m_y());
}

const GuildMemberRecord* memberRecord(const GuildModel& guild, std::uint32_t roleId) {
    const auto found = std::find_if(guild.members.begin(), guild.members.end(),
                                    [roleId](const auto& one) { return one.roleId == roleId; });
    return found == guild.members.end() ? nullptr : &*found;
}

class BattleList {
public:
    BattleList(const GuildModel& guild, const MsgProto::MsgS2CAckRoleInfo& snapshot, std::uint64_t since)
        : m_guild(guild), m_player(snapshot), m_since(since) {}

    MsgProto::MsgS2CAckGuildFightingReport answer() {
        MsgProto::MsgS2CAckGuildFightingReport list;
        const std::uint32_t city = m_player.m_city().m_ucityid();
        const auto enemy = commander(Commanders::kEnemyRoleId, kEnemyX, kEnemyY);

        // The player's own attack on the enemy's city.
        auto& attack = add(list, GuildMilitary::kAttackId, Report::rt_att, GuildMilitary::kAttackSeconds, city);
        *attack.add_m_friends() = player(m_player);
        *attack.add_m_enermy() = enemy;
        enemySide(attack);

        // The enemy attacks the member's city next to the player's.
        auto& member = add(list, GuildMilitary::kMemberDefenceId, Report::rt_def, GuildMilitary::kDefenceSeconds,
                           SampleWorld::kMemberCityId);
        const GuildMemberRecord* lyra = memberRecord(m_guild, Commanders::kMemberRoleId);
        *member.add_m_friends() = commander(Commanders::kMemberRoleId, lyra ? lyra->x : 594, lyra ? lyra->y : 603);
        *member.add_m_enermy() = enemy;
        enemySide(member);

        // ... the North Turret, which nobody of the guild holds ...
        auto& turret = add(list, GuildMilitary::kTurretDefenceId, Report::rt_def, GuildMilitary::kTurretSeconds, 0);
        turret.set_m_towerid(kNorthTurret);
        turret.mutable_m_pos_to()->set_m_x(kTurretX);
        turret.mutable_m_pos_to()->set_m_y(kTurretY);
        *turret.add_m_enermy() = enemy;
        enemySide(turret);

        // ... and the guild's fortress, with no defender in it.
        auto& fortress =
            add(list, GuildMilitary::kBuildingDefenceId, Report::rt_def, GuildMilitary::kBuildingSeconds, 0);
        fortress.set_m_guild_buildid(kFortressRow);
        fortress.mutable_m_pos_to()->set_m_x(kFortressX);
        fortress.mutable_m_pos_to()->set_m_y(kFortressY);
        *fortress.add_m_enermy() = enemy;
        enemySide(fortress);

        // The member's rally against the enemy's city, still gathering its seven armies.
        auto& rally = add(list, GuildMilitary::kRallyReportId, Report::rt_att_group, GuildMilitary::kRallySeconds,
                          SampleWorld::kMemberCityId);
        rally.set_m_state(Report::gs_group);
        rally.set_m_teamfightid(SampleGuild::kMemberRallyId);
        // The room of the same fight (GuildRallyFeature.cpp) counts its gathering down to the same end.
        if (const auto fight = m_guild.rallies.fights.find(SampleGuild::kMemberRallyId);
            fight != m_guild.rallies.fights.end() && fight->second.has_m_time()) {
            const auto& time = fight->second.m_time();
            rally.mutable_m_timer()->set_m_srctime(time.m_srctime());
            rally.mutable_m_timer()->set_m_dsttime(time.m_dsttime());
            rally.mutable_m_timer()->set_m_sumsecond(time.m_sumsecond());
        }
        rally.mutable_m_pos_to()->set_m_x(kEnemyX);
        rally.mutable_m_pos_to()->set_m_y(kEnemyY);
        for (const auto& record : m_guild.members) {
            if (record.roleId == m_player.m_role().m_uid()) continue;
            *rally.add_m_friends() = commander(record.roleId, record.x, record.y);
        }
        for (const auto& guest : kRallyGuests) {
            if (rally.m_friends_size() >= static_cast<int>(GuildMilitary::kRallyFighters)) break;
            *rally.add_m_friends() = fighter(guest.roleId, guest.name, guest.avatar, guest.x, guest.y);
        }
        *rally.add_m_enermy() = enemy;
        enemySide(rally);

        // The enemy's rally on the player's own city, on its way.
        auto& siege =
            add(list, GuildMilitary::kSiegeReportId, Report::rt_def_group, GuildMilitary::kSiegeSeconds, city);
        siege.set_m_state(Report::gs_move);
        const auto& home = m_player.m_city().m_pos().m_pos_from();
        siege.mutable_m_pos_to()->set_m_x(home.m_x());
        siege.mutable_m_pos_to()->set_m_y(home.m_y());
        *siege.add_m_friends() = player(m_player);
        *siege.add_m_enermy() = enemy;
        *siege.add_m_enermy() = commander(Commanders::kLoneRoleId, 612, 606);
        enemySide(siege);
        return list;
    }

private:
    Report& add(MsgProto::MsgS2CAckGuildFightingReport& list, std::uint32_t id, Report::RType kind,
                std::uint32_t seconds, std::uint32_t friendCity) {
        Report& one = *list.add_m_infos();
        one.set_m_tid(id);
        one.set_m_etype(kind);
        one.set_m_gid_friend(m_guild.id);
        one.set_m_name_friend(m_guild.name);
        one.set_m_friend_guild_short_name(m_guild.shortName);
        one.set_m_cid_friend(friendCity);
        const auto end = static_cast<std::uint32_t>(m_since + seconds);
        one.mutable_m_timer()->set_m_srctime(static_cast<std::uint32_t>(m_since));
        one.mutable_m_timer()->set_m_dsttime(end);
        one.mutable_m_timer()->set_m_sumsecond(seconds);
        return one;
    }
    static void enemySide(Report& one) {
        one.set_m_gid_enermy(kEnemyGuildId);
        one.set_m_name_enermy(kEnemyGuildName);
        one.set_m_enermy_guild_short_name(kEnemyGuildTag);
        one.set_m_cid_enermy(SampleWorld::kEnemyCityId);
    }

    const GuildModel& m_guild;
    const MsgProto::MsgS2CAckRoleInfo& m_player;
    std::uint64_t m_since;
};

}  // namespace

namespace GuildMilitary {

MsgProto::GuildHistoryReport finishedBattle(std::uint32_t id, std::uint64_t now) {
    MsgProto::GuildHistoryReport one;
    one.set_m_id(id);
    // The guild attacks on even ids and defends on odd ones; every battle lies an hour before the next.
    const bool attacking = id % 2 == 0;
    const auto own = commander(Commanders::kMemberRoleId, 594, 603);
    const auto enemy = commander(Commanders::kEnemyRoleId, kEnemyX, kEnemyY);
    *one.mutable_m_att() = attacking ? own : enemy;
    *one.mutable_m_def() = attacking ? enemy : own;
    one.set_m_gid_att(attacking ? SampleGuild::kId : kEnemyGuildId);
    one.set_m_gname_att(attacking ? SampleGuild::kName : kEnemyGuildName);
    one.set_m_gid_def(attacking ? kEnemyGuildId : SampleGuild::kId);
    one.set_m_gname_def(attacking ? kEnemyGuildName : SampleGuild::kName);
    one.set_m_win_att(id % 3);
    one.set_m_win_def(id % 4);
    const std::uint64_t ago = static_cast<std::uint64_t>(kHistorySize - id + 1) * kHistoryStep;
    one.set_m_timer(static_cast<std::uint32_t>(now > ago ? now - ago : 0));
    return one;
}

MsgProto::MsgS2CAckHistoryReport historyPage(std::uint32_t begin, std::uint64_t now) {
    MsgProto::MsgS2CAckHistoryReport page;
    // Ids run from 1 (the oldest) to kHistorySize (the newest); a page starts below `begin`, or at the newest.
    std::uint32_t id = begin == 0 || begin > kHistorySize ? kHistorySize : begin - 1;
    for (std::uint32_t n = 0; n < kHistoryPage && id >= 1; ++n, --id) *page.add_m_infos() = finishedBattle(id, now);
    page.set_m_id_last(kOldestHistoryId);
    return page;
}

}  // namespace GuildMilitary

void installGuildMilitary(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqGuildFightingReport>([&server](const auto&) {
        auto& guild = *server.state().guild;
        if (!guild.exists) {
            server.send(MsgProto::MsgS2CAckGuildFightingReport());
            return;
        }
        if (guild.battlesSince == 0) guild.battlesSince = server.clock().unixNow();
        server.send(BattleList(guild, *server.state().player, guild.battlesSince).answer());
    });
    server.onRequest<MsgProto::MsgC2SReqGuildHistoryReport>([&server](const auto& request) {
        if (!server.state().guild->exists) {
            server.send(MsgProto::MsgS2CAckHistoryReport());
            return;
        }
        server.send(GuildMilitary::historyPage(request.m_id_begin(), server.clock().unixNow()));
    });
}

}  // namespace sample
