#include "server/SamplePlayer.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/equipbase.pb.h>
#include <Protocol/tables/item.pb.h>
#include <Protocol/tables/magic.pb.h>
#include <Protocol/tables/soldier.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <Protocol/tables/talentskill.pb.h>
#include <Protocol/tables/task.pb.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/PlayerPower.h"
#include "server/SampleTables.h"

namespace sample::SamplePlayer {

namespace {

constexpr std::uint32_t kLevel = 12;
constexpr std::uint32_t kExperience = 3450;
constexpr std::uint32_t kVipLevel = 2;
// Part-way from VIP 2 (500 points) to VIP 3 (1500 points).
constexpr std::uint32_t kVipExperience = 900;
constexpr std::uint32_t kPhoto = 1;
constexpr std::uint32_t kAvatar = 1;
// The enemy soldiers the player has killed so far, as the profile and the kill rankings count them.
constexpr std::uint64_t kKills = 520;
// The player leads the sample world's own guild (SampleGuild.h).
constexpr std::uint32_t kGuildId = Commanders::kOwnGuildId;
constexpr const char* kName = "Nova";
// The base bears its commander's name, so that the map, the mines and the reports seeded from it all name the
// player as every other screen does.
constexpr const char* kCityName = kName;
// Where the city stands on the world map: 2 x 2 tiles near the middle.
constexpr std::uint32_t kCityX = 600;
constexpr std::uint32_t kCityY = 600;
constexpr std::uint32_t kCitySize = 2;
constexpr std::uint32_t kWallDefence = 1800;
constexpr std::uint32_t kWallType = 101;
// How many soldier and goods rows the player holds some of, and how many technologies have been learned.
constexpr int kSoldierKinds = 4;
// The hospital's wounded: how many kinds, and how many of the first.
constexpr int kWoundedKinds = 2;
constexpr std::uint32_t kHospital = 111;
constexpr std::uint32_t kWounded = 40;
constexpr int kGoodsKinds = 8;
constexpr int kLearnedTechnologies = 3;
constexpr int kLearnedTalents = 2;
constexpr std::uint32_t kTalentPointsLeft = 3;
// How many soldiers one training order may hold: no table row gives it, so the player carries it as an attribute.
constexpr std::uint32_t kTrainingBatch = 500;
// A production building's stock waiting to be collected, as a share of its storage: enough for the collect icon.
constexpr std::uint32_t kProducerStockDivisor = 10;

const TableProto::build* buildRow(const TableProto::buildvector& builds, std::uint32_t type, std::uint32_t level) {
    for (const auto& row : builds.m_datas()) {
        if (row.m_buildtype() == type && row.m_buildlevel() == level) return &row;
    }
    return nullptr;
}

void setProducer(MsgProto::FunRes& producer, const TableProto::build& row, std::uint64_t unixNow) {
    producer.set_m_state(MsgProto::FunRes::ep_work);
    producer.set_m_hp(row.m_functionvalue2() / kProducerStockDivisor);
    producer.set_m_bph(row.m_functionvalue1());
    producer.set_m_build_type(row.m_buildtype());
    auto& time = *producer.mutable_m_buildtime();
    time.set_m_srctime(static_cast<std::uint32_t>(unixNow));
}

// The production record of a producer: the first of each kind has a field of its own, the others a list.
MsgProto::FunRes* producerRecord(std::uint32_t type, MsgProto::RoleCity& city) {
    auto& further = *city.mutable_m_resourceex_data();
    switch (type / 100) {
        case 1:
            if (type == 117) return city.mutable_m_fun_food();
            if (type == 118) return city.mutable_m_fun_iron();
            if (type == 119) return city.mutable_m_fun_cry();
            return nullptr;
        case 2: return further.add_m_fun_food_ex();
        case 3: return further.add_m_fun_iron_ex();
        case 4: return further.add_m_fun_cry_ex();
        default: return nullptr;
    }
}

std::uint32_t addBuildings(const TableProto::buildvector& builds, std::uint64_t unixNow, MsgProto::RoleCity& city) {
    std::uint32_t power = 0;
    std::set<std::uint32_t> types;
    for (const auto& row : builds.m_datas()) types.insert(row.m_buildtype());
    for (const std::uint32_t type : types) {
        const auto built = cityLevels().find(type);
        const bool locked = built == cityLevels().end();
        // A locked slot names its first level, whose conditions say when it may be built.
        const auto* row = buildRow(builds, type, locked ? 1 : built->second);
        if (!row) continue;
        auto& building = *city.add_m_build();
        building.set_m_state(locked ? MsgProto::RoleBuild::ebs_lock : MsgProto::RoleBuild::ebs_operate);
        building.set_m_buildid(row->m_buildid());
        if (locked) continue;
        power += row->m_buildpower();
        if (type == kMainBaseType) city.set_m_utableid(row->m_buildlevel());
        if (type == 101) city.mutable_m_def()->set_m_defnum(kWallDefence);
        if (MsgProto::FunRes* producer = producerRecord(type, city)) setProducer(*producer, *row, unixNow);
    }
    return power;
}

std::uint32_t addSoldiers(const TableProto::soldiervector& soldiers, MsgProto::RoleCity& city) {
    std::uint32_t power = 0;
    int kinds = 0;
    for (const auto& row : soldiers.m_datas()) {
        if (kinds == kSoldierKinds) break;
        // Fewer of the stronger ones.
        const std::uint32_t count = 1200 / (kinds + 1);
        auto& soldier = *city.add_m_soldier();
        soldier.set_m_usoldierid(row.m_soldierid());
        soldier.set_m_usoldiernum(count);
        power += static_cast<std::uint32_t>(PlayerPower::ofSoldiers(row, count));
        ++kinds;
    }
    return power;
}

// Wounded soldiers of the first two kinds wait in the hospital, whose level gives the room for them.
void addWounded(const TableProto::buildvector& builds, const TableProto::soldiervector& soldiers,
                MsgProto::MsgS2CAckRoleInfo& snapshot) {
    auto& city = *snapshot.mutable_m_city();
    for (const auto& building : city.m_build()) {
        for (const auto& row : builds.m_datas()) {
            if (row.m_buildid() != building.m_buildid() || row.m_buildtype() != kHospital) continue;
            auto& room = *snapshot.mutable_m_nodelist()->add_m_buffnode();
            room.set_m_etype(MsgProto::soldier_hurt_max);
            room.set_m_val(row.m_functionvalue1());
        }
    }
    auto& hospital = *city.mutable_m_fun_hospital();
    hospital.set_m_state(MsgProto::FunSoldierRelive::ep_idle);
    int kinds = 0;
    for (const auto& row : soldiers.m_datas()) {
        if (kinds == kWoundedKinds) break;
        auto& pair = *hospital.add_m_soldier_collect();
        pair.set_m_ukey(row.m_soldierid());
        pair.set_m_uvalue(kWounded / static_cast<std::uint32_t>(kinds + 1));
        ++kinds;
    }
}

void addGoods(const TableProto::itemvector& items, MsgProto::RoleCity& city) {
    int kinds = 0;
    for (const auto& row : items.m_datas()) {
        if (kinds == kGoodsKinds) break;
        auto& pair = *city.mutable_m_bag()->add_m_items();
        pair.set_m_ukey(row.m_itemid());
        pair.set_m_uvalue(static_cast<std::uint32_t>(kGoodsKinds - kinds) * 2);
        ++kinds;
    }
}

// Stacks of every kind of goods the bag's screens use, beside the first rows above: speed-ups of each timer,
// city buffs, a box, march speed-ups, the rename and avatar goods, the city-transfer goods, VIP points, all the
// pieces of one mother ship and some of another's. The recall goods are to be bought.
void addItemStacks(const TableProto::itemvector& items, MsgProto::RoleCity& city) {
    constexpr std::pair<std::uint32_t, std::uint32_t> kStacks[] = {
        {102001, 10}, {102002, 5}, {102003, 3}, {102101, 5}, {102301, 5}, {105001, 2},  {105002, 3}, {104002, 3},
        {103001, 2},  {103050, 1}, {103051, 2}, {103028, 2}, {106201, 3}, {103102, 20}, {103103, 12}};
    for (const auto& [id, count] : kStacks) {
        const auto& rows = items.m_datas();
        const bool known =
            std::any_of(rows.begin(), rows.end(), [id](const auto& row) { return row.m_itemid() == id; });
        const auto& held = city.m_bag().m_items();
        const bool present =
            std::any_of(held.begin(), held.end(), [id](const auto& pair) { return pair.m_ukey() == id; });
        if (!known || present) continue;
        auto& pair = *city.mutable_m_bag()->add_m_items();
        pair.set_m_ukey(id);
        pair.set_m_uvalue(count);
    }
}

// The goods that the main base's next level consumes are in the bag, so that its upgrade can be tried by hand.
void addNextUpgradeGoods(const TableProto::buildvector& builds, MsgProto::RoleCity& city) {
    const auto built = cityLevels().find(kMainBaseType);
    if (built == cityLevels().end()) return;
    const auto* next = buildRow(builds, kMainBaseType, built->second + 1);
    if (!next || next->m_item() == 0 || next->m_item_count() == 0) return;
    auto& bag = *city.mutable_m_bag()->mutable_m_items();
    const auto held =
        std::find_if(bag.begin(), bag.end(), [next](const auto& pair) { return pair.m_ukey() == next->m_item(); });
    MsgProto::SKeyValuePair& pair = held != bag.end() ? *held : *bag.Add();
    pair.set_m_ukey(next->m_item());
    pair.set_m_uvalue(std::max(pair.m_uvalue(), next->m_item_count()));
}

void addResearch(const TableProto::magicvector& technologies, MsgProto::RoleCity& city) {
    // The first level of the first few technologies has been learned.
    int learned = 0;
    for (const auto& row : technologies.m_datas()) {
        if (learned == kLearnedTechnologies) break;
        if (row.m_magiclevel() != 1) continue;
        city.mutable_m_tech()->add_m_ids(row.m_magicid());
        ++learned;
    }
    city.mutable_m_tech()->mutable_m_lvup()->set_m_state(MsgProto::TechLvup::ep_idle);
}

void addTalents(const TableProto::talentvector& talents, const TableProto::talentskillvector& skills,
                MsgProto::RoleCity& city) {
    auto& talent = *city.mutable_m_talent();
    int learned = 0;
    std::uint32_t used = 0;
    for (const auto& row : talents.m_datas()) {
        if (learned == kLearnedTalents) break;
        if (row.m_talentlevel() != 1) continue;
        auto& one = *talent.add_m_talents();
        one.set_m_tid(row.m_talentid());
        one.set_m_state(MsgProto::TalentInfo::e_work);
        used += row.m_talentpoint();
        ++learned;
    }
    talent.set_m_point(kTalentPointsLeft);
    talent.set_m_point_used(used);
    for (const auto& row : skills.m_datas()) {
        auto& skill = *city.mutable_m_skill()->add_m_skill();
        skill.set_m_sid(row.m_id());
        city.mutable_m_skill()->add_m_skillid(row.m_id());
    }
}

// Speed-up time in three pools: an hour for anything, half an hour for construction, a quarter for training.
void addSpeedUpPools(MsgProto::RoleCity& city) {
    constexpr std::pair<MsgProto::ESpeedupType, std::uint32_t> kPools[] = {
        {MsgProto::EST_Common, 3600}, {MsgProto::EST_Build, 1800}, {MsgProto::EST_Soldier_Train, 900}};
    for (const auto& [type, seconds] : kPools) {
        auto& pool = *city.mutable_m_speed_pool()->add_m_speedup();
        pool.set_m_speedup_type(type);
        pool.set_m_time_pool(seconds);
    }
}

// A few pieces over several body parts: the first weapon worn, a better one to put on, one above the player's
// level, and armour, shoes and a helmet; equipbase rows and their attribute rows.
struct SamplePiece {
    std::uint32_t baseId;
    std::vector<std::uint32_t> attributes;
    bool worn;
};

void addEquipment(const TableProto::equipbasevector& equipment, MsgProto::RoleCity& city) {
    static const SamplePiece kPieces[] = {{1, {1, 2}, true},  {4, {5, 2, 3}, false}, {5, {5, 6, 2, 4}, false},
                                          {2, {2, 3}, false}, {6, {4}, false},       {3, {6}, false}};
    std::uint64_t nextId = 1;
    for (const auto& sample : kPieces) {
        const bool known = std::ranges::any_of(equipment.m_datas(),
                                               [&sample](const auto& row) { return row.m_id() == sample.baseId; });
        if (!known) continue;
        auto& piece = *city.mutable_m_equipbag()->add_m_equips();
        piece.set_m_equipid(nextId++);
        piece.set_m_equipbaseid(sample.baseId);
        for (const auto attribute : sample.attributes) piece.add_m_equipattrs(attribute);
        piece.set_m_equip_state(sample.worn ? MsgProto::Equip::EES_wear : MsgProto::Equip::EES_non);
    }
    city.mutable_m_equip_pos()->set_m_lv(1);
}

// The wall's maximum defence reaches the client as an attribute buff: its level's function value.
void addWallDefence(const TableProto::buildvector& builds, const MsgProto::RoleCity& city,
                    MsgProto::SBufferNodeList& buffs) {
    for (const auto& building : city.m_build()) {
        for (const auto& row : builds.m_datas()) {
            if (row.m_buildid() != building.m_buildid() || row.m_buildtype() != kWallType) continue;
            if (!MsgProto::EAttrTypeDef_IsValid(static_cast<int>(row.m_functiontype1()))) return;
            auto& node = *buffs.add_m_buffnode();
            node.set_m_etype(MsgProto::EAttrTypeDef(row.m_functiontype1()));
            node.set_m_val(row.m_functionvalue1());
            return;
        }
    }
}

}  // namespace

const std::map<std::uint32_t, std::uint32_t>& cityLevels() {
    // Main base 16: the HUD counts iron (from 10) and crystal (from 15); the wall stands one level below the main
    // base's next level, so that its upgrade meets every need. The first farm's slot (117) is still to be built, as
    // the home base's guide builds it; the seventh farm produces in its place.
    static const std::map<std::uint32_t, std::uint32_t> levels = {
        {kMainBaseType, 16},
        {101, 16},
        {102, 12},
        {103, 10},
        {104, 8},
        {106, 6},
        {107, 9},
        {108, 8},
        {110, 10},
        {111, 10},
        {112, 12},
        {113, 4},
        {116, 8},
        {118, 10},
        {119, 6},
        {120, 3},
        {121, 2},
        {122, 2},
        {123, 1},
        {124, 1},
        {125, 1},
        {201, 12},
        {202, 10},
        {203, 8},
        {204, 6},
        {205, 5},
        {206, 3},
        {207, 14},
        {301, 8},
        {302, 6},
        {303, 4},
        {304, 2},
        {401, 4},
        {402, 2},
        {501, 1},
        {502, 3},
    };
    return levels;
}

void build(const SampleTables& tables, std::uint64_t unixNow, MsgProto::MsgS2CAckRoleInfo& snapshot) {
    snapshot.Clear();
    auto& role = *snapshot.mutable_m_role();
    role.set_m_uid(kRoleId);
    role.set_m_strname(kName);
    role.set_m_cityid(kCityId);
    role.set_m_gold(kGold);
    role.set_m_photoid(kPhoto);
    role.set_m_level(kLevel);
    role.set_m_vip(kVipLevel);
    role.set_m_exp_level(kExperience);
    role.set_m_exp_vip(kVipExperience);
    role.set_m_ulastloing(static_cast<std::uint32_t>(unixNow));

    auto& city = *snapshot.mutable_m_city();
    city.set_m_ucityid(kCityId);
    city.set_m_uroleid(kRoleId);
    city.set_m_strname(kCityName);
    auto& place = *city.mutable_m_pos();
    place.mutable_m_pos_from()->set_m_x(kCityX);
    place.mutable_m_pos_from()->set_m_y(kCityY);
    place.mutable_m_pos_to()->set_m_x(kCityX + kCitySize - 1);
    place.mutable_m_pos_to()->set_m_y(kCityY + kCitySize - 1);
    city.set_m_food(kFood);
    city.set_m_iron(kIron);
    city.set_m_crystal(kCrystal);
    city.set_m_gold(kGold);
    city.set_m_vip(kVipLevel);
    city.set_m_exp_vip(kVipExperience);
    city.set_m_exp_level(kExperience);
    city.set_m_avatar(kAvatar);
    city.set_m_sum_kill_soldier(kKills);
    city.set_m_gid(kGuildId);
    // In a guild already: the rewards of a first guild are behind the player.
    city.set_m_guild_rewardmail(1);
    // Not greeted today, a few days into the greeting streak.
    city.mutable_m_sayhi()->set_m_issaidhi(false);
    city.mutable_m_sayhi()->set_m_serialhi_cnt(GuildGreeting::kStartStreak);

    // The permanent builder, idle, and the hireable one, not hired.
    auto& builder = *city.add_m_worker();
    builder.set_m_isfree(true);
    builder.set_m_state(MsgProto::RoleWorker::es_idle);
    auto& hireable = *city.add_m_worker();
    hireable.set_m_islock(true);
    hireable.set_m_state(MsgProto::RoleWorker::es_idle);

    std::uint32_t power = addBuildings(tables.builds(), unixNow, city);
    power += addSoldiers(tables.soldiers(), city);
    addWounded(tables.builds(), tables.soldiers(), snapshot);
    addGoods(tables.items(), city);
    addItemStacks(tables.items(), city);
    addNextUpgradeGoods(tables.builds(), city);
    addResearch(tables.technologies(), city);
    power += static_cast<std::uint32_t>(PlayerPower::ofResearch(tables, city));
    addTalents(tables.talents(), tables.talentSkills(), city);
    addEquipment(tables.equipment(), city);
    addSpeedUpPools(city);
    addSampleTasks(tables.tasks(), city);
    role.set_m_attackpower(power);
    city.set_m_power(power);
    addWallDefence(tables.builds(), city, *snapshot.mutable_m_nodelist());
    auto& batch = *snapshot.mutable_m_nodelist()->add_m_buffnode();
    batch.set_m_etype(MsgProto::soldier_train_num);
    batch.set_m_val(kTrainingBatch);
    auto& march = *snapshot.mutable_m_nodelist()->add_m_buffnode();
    march.set_m_etype(MsgProto::army_soldier_max);
    march.set_m_val(kTroopsPerMarch);
    // How many marches may be out at once, as the queue overview counts them.
    auto& marches = *snapshot.mutable_m_nodelist()->add_m_buffnode();
    marches.set_m_etype(MsgProto::army_max);
    marches.set_m_val(kMarchesAtOnce);
    // A rally the player leads takes as many soldiers as a march (GuildRallyFeature.cpp).
    auto& rally = *snapshot.mutable_m_nodelist()->add_m_buffnode();
    rally.set_m_etype(MsgProto::soldier_aggre_max);
    rally.set_m_val(kTroopsPerMarch);
}

}  // namespace sample::SamplePlayer
