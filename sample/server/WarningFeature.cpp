// Warnings of hostile marches on the player's city: an attack and a scouting run by the enemy next door are
// announced together (player update of new intelligence) and each is withdrawn when it arrives, where it files its
// report: the attack a battle that the city's defence wins, the scouting run a report that the city was scouted.
// The attack's detail (409 -> 410) names its armies, their soldiers, attribute bonuses and talent skills.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/Reports.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Intelligence = MsgProto::Intelligence;

// The hostile armies behind the warnings, where they set out from and how long they take.
constexpr std::uint32_t kAttackArmyId = 90001;
constexpr std::uint32_t kScoutArmyId = 90002;
constexpr std::uint32_t kFromX = 607, kFromY = 597;
constexpr std::uint32_t kAttackSeconds = 240;
constexpr std::uint32_t kScoutSeconds = 150;
// The ally who sends an army along with the attack.
constexpr std::uint32_t kAllyRoleId = 200103;

Intelligence warning(std::uint32_t armyId, Intelligence::EType type, std::uint32_t now, std::uint32_t seconds) {
    const Commander& enemy = *Commanders::find(Commanders::kEnemyRoleId);
    Intelligence one;
    auto& commander = *one.mutable_m_commander();
    commander.set_m_roleid(enemy.roleId);
    commander.set_m_armyid(armyId);
    commander.set_m_rname(enemy.name);
    commander.set_m_rlv(enemy.level);
    commander.set_m_avatar(enemy.avatar);
    commander.set_m_guild_short_name(enemy.guildShortName);
    one.mutable_m_pos()->set_m_x(kFromX);
    one.mutable_m_pos()->set_m_y(kFromY);
    auto& timer = *one.mutable_m_timer();
    timer.set_m_srctime(now);
    timer.set_m_dsttime(now + seconds);
    timer.set_m_sumsecond(seconds);
    timer.set_m_leftsecond(seconds);
    one.set_m_type(type);
    return one;
}

// The armies of the announced attack: the enemy's and an ally's.
std::vector<MsgProto::ArmyInvestReport> attackingArmies() {
    return {Reports::scoutedArmy(*Commanders::find(Commanders::kEnemyRoleId), {{1001, 400}, {2001, 250}}),
            Reports::scoutedArmy(*Commanders::find(kAllyRoleId), {{3001, 180}})};
}

// Where the announced marches set out from: the enemy's city.
MsgProto::WorldView setOutFrom() {
    constexpr std::uint32_t kCitySize = 2;
    MsgProto::WorldView from;
    from.mutable_m_pos_from()->set_m_x(kFromX);
    from.mutable_m_pos_from()->set_m_y(kFromY);
    from.mutable_m_pos_to()->set_m_x(kFromX + kCitySize - 1);
    from.mutable_m_pos_to()->set_m_y(kFromY + kCitySize - 1);
    return from;
}

class WarningFeature {
public:
    explicit WarningFeature(SampleServer& server) : m_server(server) {}

    // An attack's detail; nothing for an army that no warning names.
    void detail(const MsgProto::MsgC2SReqIntelligenceDetail& request) {
        const auto& warnings = m_server.state().world->warnings;
        const bool known = std::any_of(warnings.begin(), warnings.end(), [&request](const Intelligence& one) {
            return one.m_commander().m_armyid() == request.m_armyid();
        });
        if (!known) return;
        MsgProto::MsgS2CAckIntelligenceDetail answer;
        auto& detail = *answer.mutable_m_detail();
        detail.set_m_armyid(request.m_armyid());
        for (const auto& army : attackingArmies()) *detail.add_m_armyinfo() = army;
        constexpr std::pair<std::uint32_t, std::uint32_t> kAttributes[] = {{1, 1234}, {2, 850}, {3, 500}};
        for (const auto& [id, value] : kAttributes) {
            auto& attribute = *detail.add_m_attribute();
            attribute.set_m_attrid(id);
            attribute.set_m_attrval(value);
        }
        for (const std::uint32_t skill : {1u, 2u}) detail.add_m_talent_skill(skill);
        m_server.send(answer);
    }

    // A warning whose march has arrived is withdrawn, and what the march came to is filed.
    void tick() {
        auto& warnings = m_server.state().world->warnings;
        const auto now = m_server.clock().unixNow();
        for (auto it = warnings.begin(); it != warnings.end();) {
            if (it->m_timer().m_dsttime() > now) {
                ++it;
                continue;
            }
            PlayerUpdate updates;
            updates.addNumber(Update::E_Movetome_enermy_Del, it->m_commander().m_armyid());
            updates.send(m_server);
            const Intelligence arrived = *it;
            it = warnings.erase(it);
            arrive(arrived);
        }
    }

private:
    void arrive(const Intelligence& march) {
        if (march.m_type() == Intelligence::ET_Fight) {
            Reports::fileDefence(m_server, attackingArmies(), setOutFrom());
        } else if (march.m_type() == Intelligence::ET_Scout) {
            Reports::fileScouted(m_server, march.m_commander().m_roleid(), setOutFrom());
        }
    }

    SampleServer& m_server;
};

}  // namespace

void installWarnings(SampleServer& server) {
    auto feature = std::make_shared<WarningFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqIntelligenceDetail>(
        [feature](const MsgProto::MsgC2SReqIntelligenceDetail& request) { feature->detail(request); });
    server.onTick([feature] { feature->tick(); });
}

namespace Warnings {

bool start(SampleServer& server) {
    const auto held = server.lock();
    const auto now = static_cast<std::uint32_t>(server.clock().unixNow());
    auto& warnings = server.state().world->warnings;
    std::erase_if(warnings, [](const Intelligence& one) {
        const auto id = one.m_commander().m_armyid();
        return id == kAttackArmyId || id == kScoutArmyId;
    });
    MsgProto::IntelligenceVec news;
    *news.add_m_intelligence_vec() = warning(kAttackArmyId, Intelligence::ET_Fight, now, kAttackSeconds);
    *news.add_m_intelligence_vec() = warning(kScoutArmyId, Intelligence::ET_Scout, now, kScoutSeconds);
    warnings.insert(warnings.end(), news.m_intelligence_vec().begin(), news.m_intelligence_vec().end());
    PlayerUpdate updates;
    updates.add(Update::E_Event_Movetome_enermy, news);
    return server.send(updates.message());
}

}  // namespace Warnings

}  // namespace sample
