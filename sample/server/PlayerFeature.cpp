// The player's profile: the attribute sheet (2003 -> 2004) of the player or of a few sample commanders, their
// short profiles (2005 -> 2006), and renaming (2201), which takes a rename item and answers with the new name as
// a player update (103). A name that the name rules refuse (NameRules.cpp), or one that a commander already
// carries, is refused with the server's error notices (104); nothing is taken then.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/Holdings.h"
#include "server/PlayerPower.h"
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

// Answers three requests about the player's profile from the live server state, read afresh for
// each request, so nothing is cached between calls. installPlayer() makes one Profiles object and
// shares it among the three handlers. The two sheet answers only read the state, choosing by role
// id between the player's own record and the table of commanders; rename() is the one path that
// changes it. There every check runs before the first write, so a refusal leaves the bag and the
// name as they were. Rates are carried as hundredths of a percent, 10000 being the whole.
constexpr std::uint32_t kRenameGoods = 103050;

// Compares byte by byte with letter case folded, so "Anna" equals "ANNA". The sizes must be
// compared first: std::equal gets no end for the second string and would read past a shorter one.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter for the bytes of UTF-8 text from 0x80 up: where char is signed
               // they are negative, and tolower is undefined for negative values other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// 0 when the name can be taken, else the error to answer with.
Error::ErrorType checkName(const std::string& name, std::size_t maxCharacters) {
    // The result is tested as a condition, so this works only while E_None, which Names::refusal()
    // returns for a good name, is zero. Running the rules first also bounds the name's length
    // before it is compared with every commander.
    if (const auto refused = Names::refusal(name, maxCharacters)) return static_cast<Error::ErrorType>(refused);
    for (const Commander& entry : Commanders::kAll) {
        if (sameName(name, entry.name)) return Error::E_PlayerName_Exist;
    }
    return Error::E_None;
}

// The hour's production of one resource's producers, raised by a rate in hundredths of a percent.
std::uint64_t produced(const MsgProto::FunRes& first,
                       const google::protobuf::RepeatedPtrField<MsgProto::FunRes>& others, std::uint64_t percent) {
    std::uint64_t perHour = first.m_bph();
    for (const auto& producer : others) perHour += producer.m_bph();
    // Multiplies before dividing, so the fraction is cut off only once, at the end: 1000 an hour
    // at a rate of 2500 (25 percent) gives 1000 * 12500 / 10000 = 1250. Adding 10000 keeps the
    // base production in, so a rate of 0 changes nothing.
    return perHour * (10000 + percent) / 10000;
}

// One line of the sheet. A plain amount goes in the value and leaves the rate at 0; a line that is
// purely a rate passes 0 as the value and fills the rate instead.
void addFigure(MsgProto::MsgS2CAckAttrInfo& answer, Num::NumDef kind, std::uint64_t value, std::uint64_t percent = 0) {
    auto& figure = *answer.add_m_atts();
    figure.set_m_type(kind);
    figure.set_m_val(value);
    figure.set_m_per(percent);
}

// Holds no data of its own beyond the server reference, so one instance can serve all three kinds
// of request in any order.
class Profiles {
public:
    explicit Profiles(SampleServer& server) : m_server(server) {}

    void attributes(const MsgProto::MsgC2SReqAttrInfo& request) {
        const auto& role = m_server.state().player->m_role();
        const auto& city = m_server.state().player->m_city();
        // Either test is enough: a request of the own-info type needs no matching target id, and a
        // request by id that happens to name the player still gets the full own sheet.
        const bool own =
            request.m_type() == MsgProto::MsgC2SReqAttrInfo::at_myinfo || request.m_dst_rid() == role.m_uid();
        MsgProto::MsgS2CAckAttrInfo answer;
        if (own) {
            answer.set_m_rid(role.m_uid());
            answer.set_m_name(role.m_strname());
            answer.set_m_lv(role.m_level());
            answer.set_m_avatarid(city.m_avatar());
            ownFigures(answer);
        } else {
            const Commander* other = Commanders::find(request.m_dst_rid());
            // An id that is neither the player nor a known commander gets no answer at all, not
            // even an error notice.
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
            // For 4000 kills, won is 100, lost is 60 and the rate is 100 * 10000 / 160 = 6250, or
            // 62.5 percent. Below 40 kills both counts are 0, and the test on their sum keeps the
            // rate from dividing by zero.
            const std::uint64_t lost = won * 3 / 5;
            addFigure(answer, Num::E_power_sum, other->power);
            addFigure(answer, Num::E_fight_win, won);
            addFigure(answer, Num::E_fight_lose, lost);
            addFigure(answer, Num::E_fight_winrate, 0, won + lost > 0 ? won * 10000 / (won + lost) : 0);
            addFigure(answer, Num::E_fight_kill_num, other->kills);
        }
        m_server.send(answer);
    }

    // The own sheet: the power and its parts, the battles as the reports count them, and every bonus as the
    // player holds it from all its sources (Holdings.h).
    void ownFigures(MsgProto::MsgS2CAckAttrInfo& answer) const {
        const auto& player = *m_server.state().player;
        const auto& city = player.m_city();
        const auto& tables = m_server.tables();
        // The parts add up to the power: the buildings, the research and the troops the rest.
        const std::uint64_t total = city.m_power();
        // Each part is capped by what the parts before it left over, so the unsigned subtractions
        // cannot wrap. With a total of 1000, buildings worth 700 and research worth 500, the sheet
        // shows 700, 300 and 0 for the army.
        const std::uint64_t building = std::min(total, PlayerPower::ofBuildings(tables, city));
        const std::uint64_t research = std::min(total - building, PlayerPower::ofResearch(tables, city));
        addFigure(answer, Num::E_power_sum, total);
        addFigure(answer, Num::E_power_army, total - building - research);
        addFigure(answer, Num::E_power_build, building);
        addFigure(answer, Num::E_power_tech, research);

        addFigure(answer, Num::E_fight_win, city.m_sum_fight_win());
        addFigure(answer, Num::E_fight_lose, city.m_sum_fight_lose());
        addFigure(answer, Num::E_fight_att_win, city.m_sum_att_win());
        addFigure(answer, Num::E_fight_att_lose, city.m_sum_att_lose());
        addFigure(answer, Num::E_fight_def_win, city.m_sum_def_win());
        const std::uint64_t fought = city.m_sum_fight_win() + city.m_sum_fight_lose();
        // A player without any battle gets a rate of 0, since the division would otherwise have a
        // zero divisor.
        addFigure(answer, Num::E_fight_winrate, 0, fought > 0 ? city.m_sum_fight_win() * 10000 / fought : 0);
        addFigure(answer, Num::E_fight_spytime, city.m_sum_invest());
        addFigure(answer, Num::E_fight_kill_num, city.m_sum_kill_soldier());
        addFigure(answer, Num::E_fight_relive, city.m_sum_relive_soldier());
        addFigure(answer, Num::E_fight_treat, city.m_sum_treat_soldier());

        const auto held = Holdings::of(tables, player);
        // Looks up one attribute in the collected bonuses. An attribute that no source raises has
        // no entry and reads as an empty Holding, so the figures below need no test for absence.
        const auto of = [&held](MsgProto::EAttrTypeDef attribute) {
            const auto found = held.find(attribute);
            return found == held.end() ? Holding{} : found->second;
        };
        // Adds the rates of several attributes instead of compounding them: 1000 and 500 make
        // 1500, or 15 percent. An attribute listed twice would count twice.
        const auto rate = [&of](std::initializer_list<MsgProto::EAttrTypeDef> attributes) {
            std::uint64_t percent = 0;
            for (const auto attribute : attributes) percent += of(attribute).percent;
            return percent;
        };
        // Limits go out as the finished number from raised(), while speeds go out as a bare rate
        // with the value 0. The same split holds for the hospital limit and the rates further
        // down.
        addFigure(answer, Num::E_amry_march, of(MsgProto::army_max).raised());
        addFigure(answer, Num::E_army_march_soldier_max, of(MsgProto::army_soldier_max).raised());
        addFigure(answer, Num::E_buf_train_speed, 0, rate({MsgProto::soldier_train_speed}));
        addFigure(answer, Num::E_buf_march_speed, 0, rate({MsgProto::e_move_speed}));
        addFigure(answer, Num::E_buf_march_speed_monster, 0, rate({MsgProto::army_monster_speed}));
        // Each kind of soldier: the bonus to all soldiers and its own, in the order of the sheet's kinds.
        const std::pair<std::array<Num::NumDef, 3>, std::array<MsgProto::EAttrTypeDef, 3>> kinds[] = {
            {{Num::E_buf_att_berserk, Num::E_buf_def_berserk, Num::E_buf_hp_berserk},
             {MsgProto::soldier_Infantry_attack, MsgProto::soldier_Infantry_def, MsgProto::soldier_Infantry_hp}},
            {{Num::E_buf_att_observer, Num::E_buf_def_observer, Num::E_buf_hp_observer},
             {MsgProto::soldier_Ranger_attack, MsgProto::soldier_Ranger_def, MsgProto::soldier_Ranger_hp}},
            {{Num::E_buf_att_marine, Num::E_buf_def_marine, Num::E_buf_hp_marine},
             {MsgProto::soldier_Rider_attack, MsgProto::soldier_Rider_def, MsgProto::soldier_Rider_hp}},
            {{Num::E_buf_att_master, Num::E_buf_def_master, Num::E_buf_hp_master},
             {MsgProto::soldier_Caster_attack, MsgProto::soldier_Caster_def, MsgProto::soldier_Caster_hp}},
        };
        // The order attack, defence, health must match the order inside both arrays of each row
        // above, since one index picks from all three. Swapping two entries here would add the
        // general bonus of one figure to another.
        constexpr MsgProto::EAttrTypeDef kAll[] = {MsgProto::e_attack, MsgProto::e_def, MsgProto::e_hp};
        for (const auto& [figures, own] : kinds) {
            for (std::size_t i = 0; i < figures.size(); ++i) addFigure(answer, figures[i], 0, rate({kAll[i], own[i]}));
        }
        // The hourly production of the producers of each resource, raised by its own and the common rate.
        addFigure(answer, Num::E_res_prospeed_alloy,
                  produced(city.m_fun_food(), city.m_resourceex_data().m_fun_food_ex(),
                           rate({MsgProto::product_food_perh, MsgProto::product_speed_all})));
        // The sheet's resource names differ from the city's: its alloy line is fed by the food
        // producers and its particle line by the iron ones, each with the matching product rate.
        addFigure(answer, Num::E_res_prospeed_particle,
                  produced(city.m_fun_iron(), city.m_resourceex_data().m_fun_iron_ex(),
                           rate({MsgProto::product_iron_perh, MsgProto::product_speed_all})));
        addFigure(answer, Num::E_res_prospeed_crystal,
                  produced(city.m_fun_cry(), city.m_resourceex_data().m_fun_cry_ex(),
                           rate({MsgProto::product_crystal_perh, MsgProto::product_speed_all})));
        addFigure(answer, Num::E_build_speed_per_build, 0, rate({MsgProto::build_speedup_per}));
        addFigure(answer, Num::E_build_speed_per_tech, 0, rate({MsgProto::tech_speedup_per}));
        addFigure(answer, Num::E_army_per_weight, 0, rate({MsgProto::e_weight_max}));
        addFigure(answer, Num::E_army_hospital_max, of(MsgProto::soldier_hurt_max).raised());
        addFigure(answer, Num::E_army_per_treat, 0, rate({MsgProto::soldier_treat_speed}));
        addFigure(answer, Num::E_def_val, city.m_def().m_defnum());
    }

    // Works like attributes() but tells the player apart by role id alone, and likewise stays
    // silent when the id belongs to nobody known.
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
        // A request naming any other item is dropped without a notice; only the rename item leads
        // on to the checks.
        if (request.m_itemid() != kRenameGoods) return;
        auto* goods = heldEntry(kRenameGoods);
        // Both tests are needed, because a rename that spends the last item leaves its entry in
        // the bag with a count of 0. They also keep the subtraction below from wrapping.
        if (!goods || goods->m_uvalue() == 0) return refuse(Error::E_Item_Use_Num);
        const std::string& name = request.m_name();
        auto& role = *m_server.state().player->mutable_m_role();
        const std::uint32_t maxCharacters =
            m_server.tables().initialValue(Names::kMaxCharactersKey, Names::kDefaultMaxCharacters);
        Error::ErrorType verdict = checkName(name, maxCharacters);
        // The player is not among the commanders that checkName() scans, so the current name is
        // compared here. As case is ignored, changing only the case of one's own name is refused
        // too.
        if (verdict == Error::E_None && sameName(name, role.m_strname())) verdict = Error::E_PlayerName_Exist;
        if (verdict != Error::E_None) return refuse(verdict);
        // The name goes as text, which the shared update builder does not write.
        Update updates;
        // The first change to the state; every refusal has to return before this point. The entry
        // is serialized after the subtraction, so the client is told the new count.
        goods->set_m_uvalue(goods->m_uvalue() - 1);
        // Types and values are parallel lists: the value at an index belongs to the type at the
        // same index, so each pair must be added together. The item's pair comes first, then the
        // name's, and both leave in one message.
        updates.add_m_types(Update::E_Item);
        updates.add_m_values(goods->SerializeAsString());
        role.set_m_strname(name);
        updates.add_m_types(Update::E_update_name);
        updates.add_m_values(name);
        m_server.send(updates);
    }

private:
    // Returns a pointer into the bag itself, so that writing through it changes the player's
    // state, or null when the bag has no such entry. Adding or removing bag items can invalidate
    // it.
    MsgProto::SKeyValuePair* heldEntry(std::uint32_t id) {
        for (auto& pair : *m_server.state().player->mutable_m_city()->mutable_m_bag()->mutable_m_items()) {
            if (pair.m_ukey() == id) return &pair;
        }
        return nullptr;
    }

    // Sends the notice and nothing more; stopping is up to the caller, which is why rename()
    // writes it as a return statement.
    void refuse(Error::ErrorType code) {
        Error notice;
        notice.set_m_etype(code);
        m_server.send(notice);
    }

    // Not owned: the server must outlive this object, which the registered handlers keep alive.
    SampleServer& m_server;
};

}  // namespace

// Each handler captures the shared pointer by value, so the Profiles object lives on after this
// function returns, for as long as any handler is kept.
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
