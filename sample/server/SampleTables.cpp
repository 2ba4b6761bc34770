/*
 * Fills a set of protobuf tables from binary files in one folder and looks up single values in the
 * constants table. The constructor gives each member an empty message, so the header's accessors
 * can dereference their pointers even before a load. A load then swaps in the parsed messages one
 * by one, stopping at the first failure. Lookups scan whatever message is held at that moment.
 */
#include "server/SampleTables.h"

#include <Protocol/tables/activescorereward.pb.h>
#include <Protocol/tables/aircraft.pb.h>
#include <Protocol/tables/allianccontribution.pb.h>
#include <Protocol/tables/alliancebuild.pb.h>
#include <Protocol/tables/alliancmagic.pb.h>
#include <Protocol/tables/bankcycle.pb.h>
#include <Protocol/tables/bankguild.pb.h>
#include <Protocol/tables/banklimit.pb.h>
#include <Protocol/tables/boss.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/dropfirst.pb.h>
#include <Protocol/tables/dungeons.pb.h>
#include <Protocol/tables/equipbase.pb.h>
#include <Protocol/tables/initial.pb.h>
#include <Protocol/tables/item.pb.h>
#include <Protocol/tables/magic.pb.h>
#include <Protocol/tables/monster.pb.h>
#include <Protocol/tables/relic.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <Protocol/tables/sayhi_reward.pb.h>
#include <Protocol/tables/scorepackage.pb.h>
#include <Protocol/tables/shop.pb.h>
#include <Protocol/tables/soldier.pb.h>
#include <Protocol/tables/specialmap.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <Protocol/tables/talentskill.pb.h>
#include <Protocol/tables/task.pb.h>
#include <Protocol/tables/vip.pb.h>

#include <fstream>
#include <sstream>

namespace sample {

namespace {

// Parses into a fresh message and hands it over only on success, so a failed read leaves the
// caller's table as it was. The table type is deduced from the pointer passed in, so the name and
// the member must be paired correctly by the caller; the compiler can't check that they match.
template <typename Table>
bool read(const std::filesystem::path& folder, const char* name, std::unique_ptr<Table>& table, std::string& error) {
    // The extension is added here, so callers pass the bare name: "build" becomes build.pb inside
    // the folder.
    const std::filesystem::path path = folder / (std::string(name) + ".pb");
    // Binary mode keeps the encoded bytes unchanged on platforms that translate line endings in
    // text mode.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    auto parsed = std::make_unique<Table>();
    // A file that could not be opened leaves the stream failed, and this is tested first, so the
    // empty buffer it yields is never parsed as a table.
    if (!file || !parsed->ParseFromString(bytes.str())) {
        error = "the table " + path.string() + " is missing or does not parse";
        return false;
    }
    // The previous message is destroyed here, so references taken from an accessor before a
    // repeated load no longer hold.
    table = std::move(parsed);
    return true;
}

}  // namespace

SampleTables::SampleTables()
    : m_builds(std::make_unique<TableProto::buildvector>()),
      m_soldiers(std::make_unique<TableProto::soldiervector>()),
      m_items(std::make_unique<TableProto::itemvector>()),
      m_technologies(std::make_unique<TableProto::magicvector>()),
      m_talents(std::make_unique<TableProto::talentvector>()),
      m_talentSkills(std::make_unique<TableProto::talentskillvector>()),
      m_equipment(std::make_unique<TableProto::equipbasevector>()),
      m_tasks(std::make_unique<TableProto::taskvector>()),
      m_shop(std::make_unique<TableProto::shopvector>()),
      m_vips(std::make_unique<TableProto::vipvector>()),
      m_greetingRewards(std::make_unique<TableProto::sayhi_rewardvector>()),
      m_resources(std::make_unique<TableProto::resourcesvector>()),
      m_specialMap(std::make_unique<TableProto::specialmapvector>()),
      m_initial(std::make_unique<TableProto::initialvector>()),
      m_aircraft(std::make_unique<TableProto::aircraftvector>()),
      m_relics(std::make_unique<TableProto::relicvector>()),
      m_dungeons(std::make_unique<TableProto::dungeonsvector>()),
      m_monsters(std::make_unique<TableProto::monstervector>()),
      m_bosses(std::make_unique<TableProto::bossvector>()),
      m_guildTechnologies(std::make_unique<TableProto::alliancmagicvector>()),
      m_guildContributions(std::make_unique<TableProto::allianccontributionvector>()),
      m_guildBuildings(std::make_unique<TableProto::alliancebuildvector>()),
      m_scorePackages(std::make_unique<TableProto::scorepackagevector>()),
      m_bankTerms(std::make_unique<TableProto::bankcyclevector>()),
      m_bankLimits(std::make_unique<TableProto::banklimitvector>()),
      m_bankGuildTiers(std::make_unique<TableProto::bankguildvector>()),
      m_dailyBoxes(std::make_unique<TableProto::activescorerewardvector>()),
      m_firstKillRewards(std::make_unique<TableProto::dropfirstvector>()) {}

// Defined here because the header only forward-declares the table types, and unique_ptr needs the
// complete type to delete one.
SampleTables::~SampleTables() = default;

// The && chain runs left to right and stops at the first false, so the error names that table.
// Tables read before it keep their new contents and the later ones are untouched: if "item" fails,
// builds and soldiers are already replaced.
bool SampleTables::load(const std::filesystem::path& folder, std::string& error) {
    return read(folder, "build", m_builds, error) && read(folder, "soldier", m_soldiers, error) &&
           read(folder, "item", m_items, error) && read(folder, "magic", m_technologies, error) &&
           read(folder, "talent", m_talents, error) && read(folder, "talentskill", m_talentSkills, error) &&
           read(folder, "equipbase", m_equipment, error) && read(folder, "task", m_tasks, error) &&
           read(folder, "shop", m_shop, error) && read(folder, "vip", m_vips, error) &&
           read(folder, "sayhi_reward", m_greetingRewards, error) && read(folder, "resources", m_resources, error) &&
           read(folder, "specialmap", m_specialMap, error) && read(folder, "initial", m_initial, error) &&
           read(folder, "aircraft", m_aircraft, error) && read(folder, "relic", m_relics, error) &&
           read(folder, "dungeons", m_dungeons, error) && read(folder, "monster", m_monsters, error) &&
           read(folder, "boss", m_bosses, error) && read(folder, "alliancmagic", m_guildTechnologies, error) &&
           read(folder, "allianccontribution", m_guildContributions, error) &&
           read(folder, "alliancebuild", m_guildBuildings, error) &&
           read(folder, "scorepackage", m_scorePackages, error) && read(folder, "bankcycle", m_bankTerms, error) &&
           read(folder, "banklimit", m_bankLimits, error) && read(folder, "bankguild", m_bankGuildTiers, error) &&
           read(folder, "activescorereward", m_dailyBoxes, error) &&
           read(folder, "dropfirst", m_firstKillRewards, error);
}

// Scans the rows in order, so the first row wins if a key is repeated. A row that stores 0 returns
// 0, not the fallback; the talent reset passes 0 as its fallback and so treats both cases alike.
std::uint32_t SampleTables::initialValue(const std::string& key, std::uint32_t fallback) const {
    for (const auto& row : m_initial->m_datas()) {
        if (row.m_key() == key) return row.m_value();
    }
    return fallback;
}

}  // namespace sample
