// The player's profile: the attribute sheet (2003 -> 2004) of the player or of a few sample commanders, their
// short profiles (2005 -> 2006), and renaming (2201), which takes a rename item and answers with the new name as
// a player update (103). A name that the name rules refuse (NameRules.cpp), or one that a commander already
// carries, is refused with the server's error notices (104); nothing is taken then.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <Protocol/tables/vip.pb.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Error = MsgProto::MsgS2CNotifyError;
using Num = MsgProto::CityAllNumDef;

constexpr std::uint32_t kRenameGoods = 103050;

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// 0 when the name can be taken, else the error to answer with.
Error::ErrorType checkName(const std::string& name, std::size_t maxCharacters) {
    if (const auto refused = Names::refusal(name, maxCharacters)) return static_cast<Error::ErrorType>(refused);
    for (const Commander& entry : Commanders::kAll) {
        if (sameName(name, entry.name)) return Error::E_PlayerName_Exist;
    }
    return Error::E_None;
}

void addFigure(MsgProto::MsgS2CAckAttrInfo& answer, Num::NumDef kind, std::uint64_t value, std::uint64_t percent = 0) {
    auto& figure = *answer.add_m_atts();
    figure.set_m_type(kind);
    figure.set_m_val(value);
    figure.set_m_per(percent);
}

class Profiles {
public:
    explicit Profiles(SampleServer& server) : m_server(server) {}

    void attributes(const MsgProto::MsgC2SReqAttrInfo& request) {
        const auto& role = m_server.state().player->m_role();
        const auto& city = m_server.state().player->m_city();
        const bool own =
            request.m_type() == MsgProto::MsgC2SReqAttrInfo::at_myinfo || request.m_dst_rid() == role.m_uid();
        MsgProto::MsgS2CAckAttrInfo answer;
        if (own) {
            answer.set_m_rid(role.m_uid());
            answer.set_m_name(role.m_strname());
            answer.set_m_lv(role.m_level());
            answer.set_m_avatarid(city.m_avatar());
            // The power's parts add up to it: what the buildings stand for, and the troops the rest.
            const std::uint64_t building = buildingPower(city);
            addFigure(answer, Num::E_power_sum, city.m_power());
            addFigure(answer, Num::E_power_army, city.m_power() - std::min<std::uint64_t>(city.m_power(), building));
            addFigure(answer, Num::E_power_build, building);
            addFigure(answer, Num::E_fight_kill_num, city.m_sum_kill_soldier());
            addFigure(answer, Num::E_fight_winrate, 0, 0);
            addFigure(answer, Num::E_amry_march, SamplePlayer::kMarchesAtOnce);
            addFigure(answer, Num::E_buf_train_speed, 0, 500);
            addFigure(answer, Num::E_build_speed_per_build, 0, talentPercent(city, MsgProto::build_speedup_per));
            addFigure(answer, Num::E_army_per_weight, 0, vipLoadPercent(city.m_vip()));
            addFigure(answer, Num::E_def_val, city.m_def().m_defnum());
        } else {
            const Commander* other = Commanders::find(request.m_dst_rid());
            if (!other) return;
            answer.set_m_rid(other->roleId);
            answer.set_m_name(other->name);
            answer.set_m_lv(other->level);
            answer.set_m_avatarid(other->avatar);
            const auto guild = SampleGuilds::badgeOf(*m_server.state().guild, other->roleId);
            answer.set_m_guildid(guild.id);
            answer.set_m_guildname(guild.name);
            answer.set_m_guild_short_name(guild.shortName);
            // Five battles won for every three lost; the rate, in hundredths of a percent, is made of the two.
            const std::uint64_t won = other->kills / 40;
            const std::uint64_t lost = won * 3 / 5;
            addFigure(answer, Num::E_power_sum, other->power);
            addFigure(answer, Num::E_fight_win, won);
            addFigure(answer, Num::E_fight_lose, lost);
            addFigure(answer, Num::E_fight_winrate, 0, won + lost > 0 ? won * 10000 / (won + lost) : 0);
            addFigure(answer, Num::E_fight_kill_num, other->kills);
        }
        m_server.send(answer);
    }

    // The power of the city's buildings at the levels they stand at (a building being upgraded counts its
    // current level, a locked slot nothing).
    std::uint64_t buildingPower(const MsgProto::RoleCity& city) const {
        std::uint64_t power = 0;
        for (const auto& building : city.m_build()) {
            if (building.m_state() == MsgProto::RoleBuild::ebs_lock) continue;
            for (const auto& row : m_server.tables().builds().m_datas()) {
                if (row.m_buildid() == building.m_buildid()) power += row.m_buildpower();
            }
        }
        return power;
    }

    // What the held talents add to an attribute, in hundredths of a percent (their rows' percentage values).
    std::uint64_t talentPercent(const MsgProto::RoleCity& city, MsgProto::EAttrTypeDef attribute) const {
        constexpr std::uint32_t kPercentValue = 1;
        std::uint64_t percent = 0;
        for (const auto& held : city.m_talent().m_talents()) {
            for (const auto& row : m_server.tables().talents().m_datas()) {
                if (row.m_talentid() == held.m_tid() && row.m_propertytype() == static_cast<std::uint32_t>(attribute) &&
                    row.m_valuetype() == kPercentValue)
                    percent += row.m_propertyvalue();
            }
        }
        return percent;
    }

    // The extra load of the player's VIP level, in hundredths of a percent.
    std::uint64_t vipLoadPercent(std::uint32_t level) const {
        for (const auto& row : m_server.tables().vips().m_datas()) {
            if (row.m_id() == level) return row.m_troops_weights();
        }
        return 0;
    }

    void miniInfo(const MsgProto::MsgC2SReqRoleMiniInfo& request) {
        const auto& role = m_server.state().player->m_role();
        const auto& city = m_server.state().player->m_city();
        MsgProto::MsgS2CAckRoleMiniInfo answer;
        if (request.m_rid() == role.m_uid()) {
            answer.set_m_rid(role.m_uid());
            answer.set_m_avatarid(city.m_avatar());
            answer.set_m_lv(role.m_level());
            answer.set_m_name(role.m_strname());
            answer.set_m_power(city.m_power());
            answer.set_m_guildid(city.m_gid());
            answer.set_m_kill_soldiers(city.m_sum_kill_soldier());
        } else {
            const Commander* other = Commanders::find(request.m_rid());
            if (!other) return;
            answer.set_m_rid(other->roleId);
            answer.set_m_avatarid(other->avatar);
            answer.set_m_lv(other->level);
            answer.set_m_name(other->name);
            answer.set_m_power(other->power);
            const auto guild = SampleGuilds::badgeOf(*m_server.state().guild, other->roleId);
            answer.set_m_guildid(guild.id);
            answer.set_m_kill_soldiers(other->kills);
            answer.set_m_guildmininame(guild.shortName);
        }
        m_server.send(answer);
    }

    void rename(const MsgProto::MsgC2SReqUpdateName& request) {
        if (request.m_itemid() != kRenameGoods) return;
        auto* goods = heldEntry(kRenameGoods);
        if (!goods || goods->m_uvalue() == 0) return refuse(Error::E_Item_Use_Num);
        const std::string& name = request.m_name();
        auto& role = *m_server.state().player->mutable_m_role();
        const std::uint32_t maxCharacters =
            m_server.tables().initialValue(Names::kMaxCharactersKey, Names::kDefaultMaxCharacters);
        Error::ErrorType verdict = checkName(name, maxCharacters);
        if (verdict == Error::E_None && sameName(name, role.m_strname())) verdict = Error::E_PlayerName_Exist;
        if (verdict != Error::E_None) return refuse(verdict);
        // The name goes as text, which the shared update builder does not write.
        Update updates;
        goods->set_m_uvalue(goods->m_uvalue() - 1);
        updates.add_m_types(Update::E_Item);
        updates.add_m_values(goods->SerializeAsString());
        role.set_m_strname(name);
        updates.add_m_types(Update::E_update_name);
        updates.add_m_values(name);
        m_server.send(updates);
    }

private:
    MsgProto::SKeyValuePair* heldEntry(std::uint32_t id) {
        for (auto& pair : *m_server.state().player->mutable_m_city()->mutable_m_bag()->mutable_m_items()) {
            if (pair.m_ukey() == id) return &pair;
        }
        return nullptr;
    }

    void refuse(Error::ErrorType code) {
        Error notice;
        notice.set_m_etype(code);
        m_server.send(notice);
    }

    SampleServer& m_server;
};

}  // namespace

void installPlayer(SampleServer& server) {
    auto profiles = std::make_shared<Profiles>(server);
    server.onRequest<MsgProto::MsgC2SReqAttrInfo>(
        [profiles](const MsgProto::MsgC2SReqAttrInfo& request) { profiles->attributes(request); });
    server.onRequest<MsgProto::MsgC2SReqRoleMiniInfo>(
        [profiles](const MsgProto::MsgC2SReqRoleMiniInfo& request) { profiles->miniInfo(request); });
    server.onRequest<MsgProto::MsgC2SReqUpdateName>(
        [profiles](const MsgProto::MsgC2SReqUpdateName& request) { profiles->rename(request); });
}

}  // namespace sample
