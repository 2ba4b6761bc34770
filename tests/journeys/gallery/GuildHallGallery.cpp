// The guild hall and its menus as their callers open them, over a seeded guild: five members (the player leads,
// one manager, one member offline since yesterday) and two applicants; the hall with its member list arrived, the
// member menu of the manager as the leader sees it, the own administration menu and the join requests.
#include <string>
#include <tuple>

#include "config/Localization.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildApprovalLayer.h"
#include "guild/screens/GuildLayer.h"
#include "guild/screens/GuildManagerLayer.h"
#include "guild/screens/GuildMemManagerLayer.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

// Fills RoleProxy and GuildProxy with one guild led by the player, and opens the hall or one of
// its menus over it. Every sample calls seedGuild() before creating its popup, so the screens find
// the members, applicants and ranks in place. The hall and the join requests go through
// openUnderBanner(), the two menus through openMenu(). The hall is the one sample that also sends
// a message after opening.
constexpr std::uint32_t kPlayer = 100245;
constexpr std::uint32_t kManager = 10003;

// Sets the fields it names and rebuilds the member and applicant lists, but does not reset the
// whole guild, so other guild state from an earlier sample stays.
void seedGuild() {
    auto& role = RoleProxy::getInstance()->m_roleInfo;
    role.m_roleId = kPlayer;
    role.m_name = "Commander Vega";
    auto& guild = GuildProxy::getInstance()->m_guildInfo;
    auto& base = guild.m_baseInfo;
    base.m_gid = 3001;
    base.m_name = "Nova Vanguard";
    base.m_shortName = "NVA";
    base.m_lv = 2;
    base.m_exp = 1800;
    base.m_myPower = DataStruct::GR_leader;
    base.m_food = 250000;
    base.m_iron = 120000;
    base.m_crystal = 8000;
    base.m_power = 176610;
    base.m_score = 4200;
    // Kept by hand: it has to equal the number of rows in the members table below.
    base.m_curnum = 5;
    base.m_maxnum = 30;
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
    const struct {
        std::uint32_t roleId;
        const char* name;
        int rank;
        std::uint32_t power;
        bool online;
    } members[] = {
        {kPlayer, "Commander Vega", DataStruct::GR_leader, 68010, true},
        {kManager, "Lyra Stone", DataStruct::GR_manager, 38900, true},
        {10005, "Tarin Vosk", DataStruct::GR_member, 27100, true},
        {10006, "Mira Solen", DataStruct::GR_member, 19800, true},
        {10007, "Dag Horne", DataStruct::GR_member, 22600, false},
    };
    guild.m_members.clear();
    for (const auto& one : members) {
        DataStruct::GuildMember& member = guild.m_members.emplace_back();
        member.m_rid = one.roleId;
        // The city id is derived from the role id, so 10003 gets 20003 and the player 110245.
        member.m_cid = one.roleId + 10000;
        member.m_avatar = 2;
        member.m_name = one.name;
        // The rank goes into m_power and the strength into m_attackVal. For the applicants further
        // down, m_power is the strength instead.
        member.m_power = one.rank;
        member.m_attackVal = one.power;
        member.m_isonline = one.online;
        // 26 hours is 93600 seconds, which puts the logout on the previous day at any hour up to
        // two in the morning and beyond it at least a full day back. Members who are online carry
        // 0.
        member.m_lastlogout = one.online ? 0 : now - 26 * 3600;
    }
    // Taken once the loop has filled the list, and from its first row, so the player has to stay
    // at the top of the table.
    base.m_leader = guild.m_members.front();
    guild.m_memJoin.clear();
    // Both tuples must have the same type for the braced list to compile, hence the u suffixes on
    // the ids and strengths in each.
    for (const auto& [roleId, name, power] :
         {std::tuple{10004u, "Orin Kell", 17400u}, std::tuple{200102u, "Kade Orion", 21750u}}) {
        DataStruct::GuildMemReqJoin& join = guild.m_memJoin.emplace_back();
        join.m_rid = roleId;
        join.m_name = name;
        join.m_power = power;
        // One applicant is shown online, Orin Kell, and the other offline.
        join.m_isonline = roleId == 10004u;
    }
    DataStruct::SGuildBufferNode cap;
    cap.m_eType = DataStruct::GuildInfo::kMemberMaxAttribute;
    cap.m_val = 5;
    // Filed under its own type, so key and entry agree, and seeding again overwrites it instead of
    // adding a second one.
    guild.m_buffers[cap.m_eType] = cap;
}

void openUnderBanner(const std::string& key, const char* title) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(title), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// Unlike openUnderBanner(), it passes no title and swaps the first two flags. A null param is
// allowed and reaches createPopup as a null pointer.
void openMenu(const std::string& key, engine::Ref<Param> param) {
    Utils::createPopup(key, "", param.get(), true, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kHallSample{GuildLayer::getKey(),
                                     {[](Journey&) {
                                          seedGuild();
                                          // Greeted today: the hall itself is in front, not the greeting it
                                          // offers once a day.
                                          GuildSayHiProxy::getInstance()->m_sayhiInfo.m_isSaidHi = true;
                                          // The popup has to exist before the message below, which
                                          // is addressed to the layer by name.
                                          openUnderBanner(GuildLayer::getKey(), "Guild.layerTitle");
                                          // The member list arrives as the answer would bring it.
                                          Utils::sendLayerMessage("GuildLayer", LayerMessage::MT_guild_info_updated);
                                      },
                                      {},
                                      std::chrono::seconds(2)}};

const GallerySample::Add kMemberMenuSample{GuildMemManagerLayer::getKey(), {[](Journey&) {
                                               seedGuild();
                                               // The id has to be one of the seeded members. This
                                               // one is a manager and the player is the leader, so
                                               // the menu is seen from the higher rank.
                                               openMenu(GuildMemManagerLayer::getKey(),
                                                        Param::createParam(static_cast<int>(kManager)));
                                           }}};

const GallerySample::Add kManagerSample{GuildManagerLayer::getKey(), {[](Journey&) {
                                            seedGuild();
                                            // Takes no parameter, since the menu concerns the
                                            // player's own rank and not a chosen member.
                                            openMenu(GuildManagerLayer::getKey(), nullptr);
                                        }}};

const GallerySample::Add kApprovalSample{GuildApprovalLayer::getKey(), {[](Journey&) {
                                             seedGuild();
                                             // The two requests come from m_memJoin, filled by the
                                             // seed.
                                             openUnderBanner(GuildApprovalLayer::getKey(), "GuildApprove.layerTitle");
                                         }}};

}  // namespace
