// The sample tables that the server's player is made from: the encoded table files (res/data/<table>.pb) that the
// client loads too, so that every id the server hands out names a row the client has.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace TableProto {
class buildvector;
class soldiervector;
class itemvector;
class magicvector;
class talentvector;
class talentskillvector;
class equipbasevector;
class taskvector;
class shopvector;
class vipvector;
class resourcesvector;
class specialmapvector;
class initialvector;
class aircraftvector;
class relicvector;
class dungeonsvector;
class monstervector;
class bossvector;
class alliancmagicvector;
class allianccontributionvector;
class alliancebuildvector;
class scorepackagevector;
class bankcyclevector;
class banklimitvector;
class bankguildvector;
class activescorerewardvector;
class dropfirstvector;
class sayhi_rewardvector;
}  // namespace TableProto

namespace sample {

class SampleTables {
public:
    SampleTables();
    ~SampleTables();
    SampleTables(const SampleTables&) = delete;
    SampleTables& operator=(const SampleTables&) = delete;

    // Reads every table from the folder; false, with `error` naming the first table that is missing or does not
    // parse.
    bool load(const std::filesystem::path& folder, std::string& error);

    const TableProto::buildvector& builds() const { return *m_builds; }
    const TableProto::soldiervector& soldiers() const { return *m_soldiers; }
    const TableProto::itemvector& items() const { return *m_items; }
    const TableProto::magicvector& technologies() const { return *m_technologies; }
    const TableProto::talentvector& talents() const { return *m_talents; }
    const TableProto::talentskillvector& talentSkills() const { return *m_talentSkills; }
    const TableProto::equipbasevector& equipment() const { return *m_equipment; }
    const TableProto::taskvector& tasks() const { return *m_tasks; }
    const TableProto::shopvector& shop() const { return *m_shop; }
    const TableProto::vipvector& vips() const { return *m_vips; }
    // The daily greeting's rewards by main base level, a day of the streak each.
    const TableProto::sayhi_rewardvector& greetingRewards() const { return *m_greetingRewards; }
    const TableProto::resourcesvector& resources() const { return *m_resources; }
    const TableProto::specialmapvector& specialMap() const { return *m_specialMap; }
    // The constants table, and one of its values by key (`fallback` when the key is missing).
    const TableProto::initialvector& initial() const { return *m_initial; }
    std::uint32_t initialValue(const std::string& key, std::uint32_t fallback) const;
    // The mother ships, some of them assembled from pieces, and the waves of a relic fight.
    const TableProto::aircraftvector& aircraft() const { return *m_aircraft; }
    const TableProto::relicvector& relics() const { return *m_relics; }
    // The dungeons with their monsters in order, and the world bosses with their levels and rank types.
    const TableProto::dungeonsvector& dungeons() const { return *m_dungeons; }
    const TableProto::monstervector& monsters() const { return *m_monsters; }
    const TableProto::bossvector& bosses() const { return *m_bosses; }
    // The guild technologies by level, and the prices and yields of a contribution to them.
    const TableProto::alliancmagicvector& guildTechnologies() const { return *m_guildTechnologies; }
    const TableProto::allianccontributionvector& guildContributions() const { return *m_guildContributions; }
    // The guild buildings, a row per level.
    const TableProto::alliancebuildvector& guildBuildings() const { return *m_guildBuildings; }
    // The monthly card's chests and the bank's terms, level limits and guild tiers.
    const TableProto::scorepackagevector& scorePackages() const { return *m_scorePackages; }
    const TableProto::bankcyclevector& bankTerms() const { return *m_bankTerms; }
    const TableProto::banklimitvector& bankLimits() const { return *m_bankLimits; }
    const TableProto::bankguildvector& bankGuildTiers() const { return *m_bankGuildTiers; }
    // The daily score's boxes and the monsters' first-kill rewards.
    const TableProto::activescorerewardvector& dailyBoxes() const { return *m_dailyBoxes; }
    const TableProto::dropfirstvector& firstKillRewards() const { return *m_firstKillRewards; }

private:
    std::unique_ptr<TableProto::buildvector> m_builds;
    std::unique_ptr<TableProto::soldiervector> m_soldiers;
    std::unique_ptr<TableProto::itemvector> m_items;
    std::unique_ptr<TableProto::magicvector> m_technologies;
    std::unique_ptr<TableProto::talentvector> m_talents;
    std::unique_ptr<TableProto::talentskillvector> m_talentSkills;
    std::unique_ptr<TableProto::equipbasevector> m_equipment;
    std::unique_ptr<TableProto::taskvector> m_tasks;
    std::unique_ptr<TableProto::shopvector> m_shop;
    std::unique_ptr<TableProto::vipvector> m_vips;
    std::unique_ptr<TableProto::sayhi_rewardvector> m_greetingRewards;
    std::unique_ptr<TableProto::resourcesvector> m_resources;
    std::unique_ptr<TableProto::specialmapvector> m_specialMap;
    std::unique_ptr<TableProto::initialvector> m_initial;
    std::unique_ptr<TableProto::aircraftvector> m_aircraft;
    std::unique_ptr<TableProto::relicvector> m_relics;
    std::unique_ptr<TableProto::dungeonsvector> m_dungeons;
    std::unique_ptr<TableProto::monstervector> m_monsters;
    std::unique_ptr<TableProto::bossvector> m_bosses;
    std::unique_ptr<TableProto::alliancmagicvector> m_guildTechnologies;
    std::unique_ptr<TableProto::allianccontributionvector> m_guildContributions;
    std::unique_ptr<TableProto::alliancebuildvector> m_guildBuildings;
    std::unique_ptr<TableProto::scorepackagevector> m_scorePackages;
    std::unique_ptr<TableProto::bankcyclevector> m_bankTerms;
    std::unique_ptr<TableProto::banklimitvector> m_bankLimits;
    std::unique_ptr<TableProto::bankguildvector> m_bankGuildTiers;
    std::unique_ptr<TableProto::activescorerewardvector> m_dailyBoxes;
    std::unique_ptr<TableProto::dropfirstvector> m_firstKillRewards;
};

}  // namespace sample
