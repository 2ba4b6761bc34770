// Talents and talent skills. Learning (901) raises each listed talent by one level when it is the next level of its
// type, a point is left and a condition of the level is held (one level exactly): each level is told
// (kind 16), then the points left and used (17, 18); the first id that fails stops the list with error 36 (no
// point) or 37 (not the next level, or a condition missing). A ready skill of an owned talent starts its cooldown
// (902, kind 19). A reset (903) takes the reset item, else the reset's gold, and gives every point back (kinds 20,
// 17 and 18), or answers error 81.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <Protocol/tables/talentskill.pb.h>

#include <cstdint>
#include <memory>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Error = MsgProto::MsgS2CNotifyError;

constexpr std::uint32_t kSkillProperty = 150;
constexpr const char* kResetItemKey = "Reset_TalentItem";
constexpr const char* kResetGoldKey = "Reset_TalentGold";

class Talents {
public:
    explicit Talents(SampleServer& server) : m_server(server) {}

    void learn(const MsgProto::MsgC2SReqUpdateTalent& request) {
        auto& talent = *city().mutable_m_talent();
        PlayerUpdate updates;
        bool learned = false;
        for (const std::uint32_t id : request.m_tid()) {
            const auto* row = talentRow(id);
            if (!row || !isNextLevel(*row) || !conditionsHeld(*row)) {
                refuse(Error::E_Talent_Pre, learned, updates);
                return;
            }
            if (talent.m_point() == 0) {
                refuse(Error::E_Talent_Point, learned, updates);
                return;
            }
            MsgProto::TalentInfo& held = entryOfType(row->m_talenttype());
            held.set_m_tid(id);
            held.set_m_state(MsgProto::TalentInfo::e_work);
            talent.set_m_point(talent.m_point() - 1);
            talent.set_m_point_used(talent.m_point_used() + 1);
            updates.add(Update::E_talent, held);
            noteTalent(m_server, id, updates);
            learned = true;
        }
        if (learned) tellPoints(updates);
        updates.send(m_server);
    }

    void useSkill(const MsgProto::MsgC2SReqUseTalentSkill& request) {
        const auto* row = skillRow(request.m_sid());
        MsgProto::RoleTalentSkill* skill = skillRecord(request.m_sid());
        const std::uint32_t now = static_cast<std::uint32_t>(m_server.clock().unixNow());
        if (!row || !skill || !ownsSkill(request.m_sid())) {
            ErrorNotice::send(m_server, Error::E_Talent_Pre);
            return;
        }
        // The skill is ready once its last cooldown has run out.
        if (skill->has_m_cd() && skill->m_cd().m_dsttime() > now) return;
        auto& cd = *skill->mutable_m_cd();
        cd.set_m_srctime(now);
        cd.set_m_dsttime(now + row->m_cd());
        cd.set_m_sumsecond(row->m_cd());
        cd.set_m_leftsecond(row->m_cd());
        skill->set_m_usedskill(true);
        PlayerUpdate updates;
        updates.add(Update::E_talentskill, *skill);
        updates.send(m_server);
    }

    void reset() {
        auto& player = *m_server.state().player;
        auto& c = *player.mutable_m_city();
        PlayerUpdate updates;
        const std::uint32_t item = m_server.tables().initialValue(kResetItemKey, 0);
        const std::uint32_t gold = m_server.tables().initialValue(kResetGoldKey, 0);
        if (!(item != 0 && takeGoods(c, item, 1, updates))) {
            auto& role = *player.mutable_m_role();
            if (role.m_gold() < gold) {
                ErrorNotice::send(m_server, Error::E_Talent_Reset_Gold_Less);
                return;
            }
            role.set_m_gold(role.m_gold() - gold);
            c.set_m_gold(role.m_gold());
            updates.addNumber(Update::E_Gold, role.m_gold());
        }
        auto& talent = *c.mutable_m_talent();
        talent.clear_m_talents();
        talent.set_m_point(talent.m_point() + talent.m_point_used());
        talent.set_m_point_used(0);
        updates.add(Update::E_talentAll, talent);
        tellPoints(updates);
        updates.send(m_server);
    }

private:
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }

    const TableProto::talent* talentRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().talents().m_datas()) {
            if (row.m_talentid() == id) return &row;
        }
        return nullptr;
    }
    const TableProto::talentskill* skillRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().talentSkills().m_datas()) {
            if (row.m_id() == id) return &row;
        }
        return nullptr;
    }
    // The level of the type the player holds, 0 for none.
    std::uint32_t heldLevel(std::uint32_t type) {
        for (const auto& held : city().m_talent().m_talents()) {
            const auto* row = talentRow(held.m_tid());
            if (row && row->m_talenttype() == type) return row->m_talentlevel();
        }
        return 0;
    }
    bool isNextLevel(const TableProto::talent& row) { return row.m_talentlevel() == heldLevel(row.m_talenttype()) + 1; }
    bool holds(std::uint32_t id) {
        for (const auto& held : city().m_talent().m_talents()) {
            if (held.m_tid() == id) return true;
        }
        return false;
    }
    // The conditions of the level learned (the sample's stand on first levels); either of two is enough.
    bool conditionsHeld(const TableProto::talent& row) {
        const std::uint32_t one = row.m_conditionid1();
        const std::uint32_t two = row.m_conditionid2();
        if (one == 0 && two == 0) return true;
        return (one != 0 && holds(one)) || (two != 0 && holds(two));
    }
    MsgProto::TalentInfo& entryOfType(std::uint32_t type) {
        auto& talent = *city().mutable_m_talent();
        for (auto& held : *talent.mutable_m_talents()) {
            const auto* row = talentRow(held.m_tid());
            if (row && row->m_talenttype() == type) return held;
        }
        return *talent.add_m_talents();
    }
    bool ownsSkill(std::uint32_t skillId) {
        for (const auto& held : city().m_talent().m_talents()) {
            const auto* row = talentRow(held.m_tid());
            if (row && row->m_propertytype() == kSkillProperty && row->m_propertyvalue() == skillId) return true;
        }
        return false;
    }
    MsgProto::RoleTalentSkill* skillRecord(std::uint32_t skillId) {
        auto& skills = *city().mutable_m_skill();
        for (auto& skill : *skills.mutable_m_skill()) {
            if (skill.m_sid() == skillId) return &skill;
        }
        if (!skillRow(skillId)) return nullptr;
        auto& added = *skills.add_m_skill();
        added.set_m_sid(skillId);
        skills.add_m_skillid(skillId);
        return &added;
    }

    void tellPoints(PlayerUpdate& updates) {
        const auto& talent = city().m_talent();
        updates.addNumber(Update::E_talentpoint, talent.m_point());
        updates.addNumber(Update::E_talentpoint_use, talent.m_point_used());
    }
    // The levels learned before the refused one stay learned and are told first.
    void refuse(Error::ErrorType code, bool learned, PlayerUpdate& updates) {
        if (learned) {
            tellPoints(updates);
            updates.send(m_server);
        }
        ErrorNotice::send(m_server, code);
    }

    SampleServer& m_server;
};

}  // namespace

void installTalents(SampleServer& server) {
    auto talents = std::make_shared<Talents>(server);
    server.onRequest<MsgProto::MsgC2SReqUpdateTalent>(
        [talents](const MsgProto::MsgC2SReqUpdateTalent& request) { talents->learn(request); });
    server.onRequest<MsgProto::MsgC2SReqUseTalentSkill>(
        [talents](const MsgProto::MsgC2SReqUseTalentSkill& request) { talents->useSkill(request); });
    server.onRequest<MsgProto::MsgC2SReqRefreshTalentPoint>(
        [talents](const MsgProto::MsgC2SReqRefreshTalentPoint&) { talents->reset(); });
}

}  // namespace sample
