// Which buttons the tile menu offers, and the bookmark comment it suggests: by the element's kind, the player's
// relation to it and a few states of the player (guild rank, the rally building, the gank skill).
#include <array>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/ResourceItem.h"
#include "core/TimerManager.h"
#include "core/util/FigureText.h"
#include "core/util/MapMath.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildRecords.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "progress/state/TalentSkillProxy.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/TileMenuRules.h"
#include "world/state/RelicProxy.h"
#include "world/state/WorldRecords.h"

namespace {

using namespace DataStruct;
using Button = GroundManagementHUD::RingButton;
using Buttons = std::vector<Button>;

// Pairs the text key and the icon picture id for one tag. Both are plain literals, so the whole
// table below can be built at compile time.
struct TagLook {
    const char* label;
    int icon;
};

// Label text keys and icon picture ids, by tag.
constexpr std::array<TagLook, kTagTypeCount> kLooks = {{
    {"migrate.migrate", 92010},      {"metalwithlv.equip", 92010},
    {"particlewithlv.equip", 92011}, {"crystalwithlv.equip", 92012},
    {"collect.common", 92008},       {"Attack.common", 92007},
    {"Detect.common", 92001},        {"Recall.common", 92001},
    {"Occupy.common", 92007},        {"pve.pve", 92010},
    {"GroupFight.common", 92002},    {"join.groupfight", 92010},
    {"trasfer.equip", 92009},        {"help.common", 92003},
    {"Citybuff.common", 92005},      {"RoleInfo.common", 92006},
    {"Gank.common", 92002},          {"bookmark.record", 92010},
    {"checkDetails.common", 92013},  {"checkDetails.common", 92013},
    {"collect.common", 3007},        {"collect.common", 3008},
    {"collect.common", 3009},        {"inspire.common", 92002},
    {"checkDetails.common", 92013},  {"build.alliancemap", 92014},
    {"replace.alliancemap", 92013},  {"upgrade.alliancemap", 92013},
    {"fix.alliancemap", 92013},      {"explore.common", 92007},
    {"checkDetails.common", 92013},  {"collectingInfo.common", 92013},
}};

// Makes an enabled button with the normal icon and no text of its own. Code that needs a filled-in
// text or a grey state builds the button by hand instead, as the empty tile does.
Button plain(TagType tag) {
    return {tag, std::string(), true, GroundManagementHUD::kIconNormal};
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// Offers the three resource creation buttons, the city move and, for a guild leader, the guild
// building. Which resources appear depends on what the role has unlocked, and the order of the
// returned list differs from case to case. At most five buttons come back: metal, crystal,
// particle, move and build.
Buttons emptyTileButtons(const engine::Vec2& tile) {
    const int x = static_cast<int>(tile.x);
    const int y = static_cast<int>(tile.y);
    // Read once here, because all three cases below depend on it. The build button is left out for
    // other players rather than shown grey.
    const bool leads = tile_menu::leadsGuild();
    const int level = Utils::getMapPixelResourceLv(x, y);
    const bool createAllowed = Utils::isCreateResEnble(x, y);
    const bool moveAllowed = Utils::isTrasferEnble(x, y);
    // The level goes into the label, so this text has to be made per tile and can't come from the
    // table alone. A tile that doesn't allow creation keeps its buttons, but disabled and grey, so
    // the player still sees the level.
    const auto create = [&](TagType tag) {
        return Button{tag, Localization::getInstance()->getLocalization(GroundManagementHUD::labelOf(tag), "%d", level),
                      createAllowed, createAllowed ? GroundManagementHUD::kIconNormal : GroundManagementHUD::kIconGrey};
    };
    const Button metal = create(TT_CREATE_METAL);
    const Button particle = create(TT_CREATE_PARTICLE);
    const Button crystal = create(TT_CREATE_CRYSTAL);
    // Moving has its own check, independent of the creation check: a tile can refuse new resources
    // and still accept the city, or the other way round.
    const Button move{TT_TRANSFER_CITY, std::string(), moveAllowed,
                      moveAllowed ? GroundManagementHUD::kIconNormal : GroundManagementHUD::kIconGrey};
    const Button build = plain(TT_BUILD_GUILD_BUILDING);

    const auto role = RoleProxy::getInstance();
    // Crystal is tested before iron, so a role with both unlocked gets the full set. Swapping the
    // two tests would hide the crystal button from that role.
    if (role->isResourceEnabled(RoleProxy::RT_crystal)) {
        Buttons buttons{metal, crystal, particle, move};
        if (leads) buttons.push_back(build);
        return buttons;
    }
    if (role->isResourceEnabled(RoleProxy::RT_iron)) {
        // The leader's list isn't the ordinary one with a button added at the end: move and build
        // come first here. Position in the list matters, since buttonAngle works from the index.
        return leads ? Buttons{move, build, metal, particle} : Buttons{metal, particle, move};
    }
    // With neither resource unlocked, only metal can be created.
    return leads ? Buttons{metal, move, build} : Buttons{metal, move};
}

// Chooses by the city's owner relation. An owner value without a case gives an empty list, and so
// does a friendly city when the player has no guild.
Buttons cityButtons(const CastleInfo& city) {
    const bool inGuild = GuildProxy::getInstance()->hasGuild();
    switch (city.m_owner) {
        case tile_menu::R_self: return {plain(TT_CITY_BUFF)};
        case tile_menu::R_enemy: {
            Buttons buttons;
            // Gank needs both a guild and the skill, while the rally needs only its own
            // permission. With everything met, an enemy city shows five buttons: gank, group
            // fight, role info, detect and attack. With neither, just the last three remain.
            if (inGuild && tile_menu::ownsGankSkill()) buttons.push_back(plain(TT_GANK));
            if (tile_menu::groupFightAllowed()) buttons.push_back(plain(TT_GROUP_FIGHT));
            for (TagType tag : {TT_ROLE_INFO, TT_DETECT, TT_ATTACK}) buttons.push_back(plain(tag));
            return buttons;
        }
        case tile_menu::R_friend:
        case tile_menu::R_guild_member: return inGuild ? Buttons{plain(TT_HELP)} : Buttons{};
        default: return {};
    }
}

// Friends' and guild members' mines have no case here and fall to the default, so they offer
// nothing. Super mines differ from ordinary ones only when the mine is the player's own or has no
// owner.
Buttons mineButtons(const ResourceInfo& mine) {
    const bool super = tile_menu::isSuperMine(mine.m_resType);
    switch (mine.m_owner) {
        case tile_menu::R_self: return {plain(super ? TT_SUPER_MINE_DETAILS : TT_COLLECTING_INFO)};
        case tile_menu::R_enemy: return {plain(TT_DETECT), plain(TT_ATTACK)};
        case tile_menu::R_none: {
            if (super) {
                Buttons buttons{plain(TT_SUPER_MINE_DETAILS)};
                const auto guild = GuildProxy::getInstance();
                // Collecting from an unoccupied super mine is kept for the guild the mine belongs
                // to; other players see the details only. The guild test comes first so that the
                // ids are compared only for a player who is in a guild.
                if (guild->hasGuild() && mine.m_guildId == guild->m_guildInfo.m_baseInfo.m_gid) {
                    // The tag is computed from the mine type: the first super type gives
                    // TT_COLLECT_SUPER_MINE_1, the next type the tag after it, and so on. The
                    // super mine tags must therefore stay consecutive and in the same order as the
                    // types.
                    buttons.push_back(plain(static_cast<TagType>(TT_COLLECT_SUPER_MINE_1 + mine.m_resType -
                                                                 tile_menu::kFirstSuperMineType)));
                }
                return buttons;
            }
            // An unowned gold mine is collected from; other ordinary mines are occupied.
            return {plain(mine.m_resType == tile_menu::kGoldMineType ? TT_COLLECT : TT_OCCUPY)};
        }
        default: return {};
    }
}

// An unowned tower still offers detect and a rally like an enemy one, but with occupy in place of
// attack.
Buttons towerButtons(const TowerInfo& tower) {
    const bool rally = tile_menu::groupFightAllowed();
    switch (tower.m_owner) {
        case tile_menu::R_self: return {plain(TT_RECALL)};
        case tile_menu::R_enemy: {
            Buttons buttons{plain(TT_ATTACK), plain(TT_DETECT)};
            if (rally) buttons.push_back(plain(TT_GROUP_FIGHT));
            return buttons;
        }
        case tile_menu::R_friend:
        case tile_menu::R_guild_member:
            return GuildProxy::getInstance()->hasGuild() ? Buttons{plain(TT_HELP)} : Buttons{};
        case tile_menu::R_none: {
            Buttons buttons{plain(TT_OCCUPY), plain(TT_DETECT)};
            if (rally) buttons.push_back(plain(TT_GROUP_FIGHT));
            return buttons;
        }
        default: return {};
    }
}

Buttons npcButtons(const NPCInfo& npc) {
    // Other NPCs get no buttons, so the checks below concern relics alone.
    if (!tile_menu::isRelic(npc)) return {};
    if (!tile_menu::groupFightAllowed()) return {plain(TT_RELIC_DETAILS)};
    // While a relic is being worked on, inspire takes the place of the group fight. This is
    // checked after the rally permission, so a player without it sees only the details, even
    // during a running relic.
    if (RelicProxy::getInstance()->isDoingRelic()) return {plain(TT_INSPIRE), plain(TT_RELIC_DETAILS)};
    return {plain(TT_GROUP_FIGHT), plain(TT_RELIC_DETAILS)};
}

// Weighs two separate relations: who owns the building and who holds it at the moment. A building
// of the player's own guild is handled first and returns early; the rest of the method deals with
// buildings of others.
Buttons guildBuildingButtons(const WorldBuild& building) {
    const auto guild = GuildProxy::getInstance();
    const bool inGuild = guild->hasGuild();
    // The player's guild id counts only when there is a guild, so an id left in the record of a
    // guildless player can't match an owner.
    const bool sameGuild = inGuild && building.m_ownerId == guild->m_guildInfo.m_baseInfo.m_gid;
    const bool ours = sameGuild || tile_menu::isOurs(building.m_friendType);
    const bool heldByUs = tile_menu::isOurs(building.m_holderType);
    // A rally makes no sense against holders on the player's side, so permission alone isn't
    // enough.
    const bool rally = tile_menu::groupFightAllowed() && !heldByUs;
    const bool helpHolder = building.m_holderType == tile_menu::R_guild_member && inGuild;
    Buttons buttons;
    if (sameGuild) {
        buttons.push_back(plain(TT_GUILD_BUILDING_DETAILS));
        const auto* row = ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild,
                                                                              static_cast<int>(building.m_tableId));
        // Repair is offered when the building is in the ok state, its table row exists and its
        // value is below the full one: 800 of 1000 offers it, 1000 of 1000 doesn't. The row's
        // value is raised to at least 0 before the cast, because -1 would turn into 4294967295 and
        // make every building look damaged.
        if (building.m_state == GuildBuildWorldInfo::S_ok && row &&
            building.m_curValue < static_cast<std::uint32_t>(std::max(row->m_BuildValue, 0))) {
            buttons.push_back(plain(TT_FIX_GUILD_BUILDING));
        }
        if (rally) buttons.push_back(plain(TT_GROUP_FIGHT));
        // Guarding reuses the occupy tag with a text of its own, so code that handles the tag gets
        // the same value for both actions.
        buttons.push_back({TT_OCCUPY, text("guard.alliancemap"), true, GroundManagementHUD::kIconNormal});
        return buttons;
    }
    // Attack and detect need both relations to be foreign. A building owned by friends, or held by
    // the player's side, gets neither.
    if (!ours && !heldByUs) {
        buttons.push_back(plain(TT_ATTACK));
        buttons.push_back(plain(TT_DETECT));
    }
    if (rally) buttons.push_back(plain(TT_GROUP_FIGHT));
    if (helpHolder) buttons.push_back(plain(TT_HELP));
    return buttons;
}

// A running timer under the planet's key hides explore and leaves the details.
Buttons planetButtons(const PlanetInfo& planet) {
    if (TimerManager::getInstance()->isFindTimer(tile_menu::planetTimerKey(planet))) {
        return {plain(TT_PLANET_DETAILS)};
    }
    return {plain(TT_EXPLORE), plain(TT_PLANET_DETAILS)};
}

// "(ABC)Name", or the name alone without a short name.
std::string ownerName(const std::string& name, const std::string& guildShortName) {
    return Utils::guildTaggedName(guildShortName, name);
}

}  // namespace

// Out-of-range tags give an empty string, so callers may pass any int and needn't check for null.
// The range test has to come before the cast, since a negative tag would become a huge index.
const char* GroundManagementHUD::labelOf(int tag) {
    return tag >= 0 && tag < kTagTypeCount ? kLooks[static_cast<std::size_t>(tag)].label : "";
}

int GroundManagementHUD::iconOf(int tag) {
    return tag >= 0 && tag < kTagTypeCount ? kLooks[static_cast<std::size_t>(tag)].icon : 0;
}

// Spreads the buttons one step apart, falling as the index grows. With 4 buttons k is 1 and the
// angles are 1.5, 0.5, -0.5 and -1.5 steps, even about zero. With 3 buttons k is also 1, giving
// 1.5, 0.5 and -0.5.
float GroundManagementHUD::buttonAngle(int index, int count) {
    const int k = (count - 1) / 2;
    return (static_cast<float>(k) + 0.5f) * kButtonStep - kButtonStep * static_cast<float>(index);
}

std::vector<GroundManagementHUD::RingButton> GroundManagementHUD::buttonsFor(const DataStruct::BaseData* element,
                                                                             const engine::Vec2& tile) {
    // No element means an empty tile, the one case that uses the tile position.
    if (!element) return emptyTileButtons(tile);
    // The casts below are unchecked and rely on dataType naming the record's real class. A new
    // type needs its value set correctly before a case is added here.
    switch (element->dataType) {
        case BaseData::DT_city: return cityButtons(static_cast<const CastleInfo&>(*element));
        case BaseData::DT_mine: return mineButtons(static_cast<const ResourceInfo&>(*element));
        case BaseData::DT_tower: return towerButtons(static_cast<const TowerInfo&>(*element));
        case BaseData::DT_npc: return npcButtons(static_cast<const NPCInfo&>(*element));
        case BaseData::DT_guild_building: return guildBuildingButtons(static_cast<const WorldBuild&>(*element));
        case BaseData::DT_planet: return planetButtons(static_cast<const PlanetInfo&>(*element));
        default: return {};
    }
}

std::string GroundManagementHUD::defaultBookmarkName(const DataStruct::BaseData* element, const engine::Vec2& tile) {
    const auto texts = Localization::getInstance();
    // The level comes from the tile's position rather than from the element's record, and serves
    // both empty land and mines.
    const int level = Utils::getMapPixelResourceLv(static_cast<int>(tile.x), static_cast<int>(tile.y));
    if (!element) return texts->getLocalization("wideAreaDes.bookmark", "%d", level);
    auto* items = ItemManager::getInstance().get();
    switch (element->dataType) {
        case BaseData::DT_city: {
            const auto& city = static_cast<const CastleInfo&>(*element);
            if (city.m_owner == tile_menu::R_self) return text("myCastle.bookmark");
            // A city without an owner relation gets no suggestion.
            if (city.m_owner == tile_menu::R_none) return {};
            return texts->getLocalization("otherCastle.bookmark", "%d", ownerName(city.m_name, city.m_guildShortName));
        }
        case BaseData::DT_mine: {
            const auto& mine = static_cast<const ResourceInfo&>(*element);
            if (mine.m_owner == tile_menu::R_self) return texts->getLocalization("myResDes.bookmark", "%d", level);
            // Owner relations are settled before the mine type, so an occupied gold or super mine
            // is described by its owner. The type matters only for unowned mines, and an ordinary
            // unowned one ends with an empty name.
            if (mine.m_owner != tile_menu::R_none) {
                return texts->getLocalization("otherResDes.bookmark", "%d",
                                              ownerName(mine.m_strOwner, mine.m_guildShortName), level);
            }
            if (mine.m_resType == tile_menu::kGoldMineType) {
                return texts->getLocalization("goldResDes.bookmark", "%d", level);
            }
            if (tile_menu::isSuperMine(mine.m_resType)) {
                const auto* row = items->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(mine.m_tableId));
                // A table id without a row gives an empty suggestion; the building and planet
                // cases do the same.
                return row ? text(row->m_Name) : std::string();
            }
            return {};
        }
        case BaseData::DT_tower: return text("tower.bookmark");
        case BaseData::DT_npc:
            return tile_menu::isRelic(static_cast<const NPCInfo&>(*element)) ? text("archaeological.bookmark")
                                                                             : std::string();
        case BaseData::DT_guild_building: {
            const auto& building = static_cast<const WorldBuild&>(*element);
            const auto* row =
                items->getItem<GuildBuildItem>(Item::IT_alliancebuild, static_cast<int>(building.m_tableId));
            return row ? text(row->m_Name) : std::string();
        }
        case BaseData::DT_planet: {
            const auto& planet = static_cast<const PlanetInfo&>(*element);
            const auto* row = items->getItem<PlanetItem>(Item::IT_planet, static_cast<int>(planet.m_tableId));
            return row ? text(row->m_name) : std::string();
        }
        default: return {};
    }
}
