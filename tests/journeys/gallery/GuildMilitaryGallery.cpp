// The guild military screen as the hall opens it, over the battles its server lists: the defence of a member's
// city, the North Turret under attack, a team fight gathering seven armies and an attack on the player's city.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "config/Localization.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildMilitaryLayer.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

using Report = MsgProto::GuildFightingReport;

// Stands for the player's city in this sample. seedBattles gives it to the castle and to the last
// battle, and the two must stay equal for that battle to be an attack on the player.
constexpr std::uint32_t kOwnCity = 20001;

void fighter(MsgProto::GuildFightingMember& one, const char* name, std::uint32_t avatar, std::uint32_t x,
             std::uint32_t y) {
    one.set_m_name(name);
    one.set_m_avatar(avatar);
    one.mutable_m_pos()->set_m_x(x);
    one.mutable_m_pos()->set_m_y(y);
}

// Appends a battle and returns it for the caller to finish. The id is the list's size after the
// append, so the four battles get 1 to 4. One enemy is already in it, while friends are left to
// the caller. The reference points into the list and is valid only as long as the list lives.
Report& battle(MsgProto::MsgS2CAckGuildFightingReport& list, Report::RType kind, std::uint32_t friendCity,
               std::uint32_t seconds) {
    Report& one = *list.add_m_infos();
    one.set_m_tid(static_cast<std::uint32_t>(list.m_infos_size()));
    one.set_m_etype(kind);
    one.set_m_name_friend("Nova Vanguard");
    one.set_m_friend_guild_short_name("NVA");
    one.set_m_cid_friend(friendCity);
    one.set_m_name_enermy("Red Axis");
    one.set_m_enermy_guild_short_name("RAX");
    one.mutable_m_timer()->set_m_dsttime(
        static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime() + seconds));
    fighter(*one.add_m_enermy(), "Vega Maren", 2, 607, 597);
    return one;
}

void seedBattles() {
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId = kOwnCity;
    MsgProto::MsgS2CAckGuildFightingReport list;
    fighter(*battle(list, Report::rt_def, 20003, 240).add_m_friends(), "Lyra Stone", 3, 594, 603);
    // City 0 and a tower id mark this as a turret's battle; it gets no friends.
    Report& turret = battle(list, Report::rt_def, 0, 420);
    turret.set_m_towerid(1);
    Report& rally = battle(list, Report::rt_att_group, 20003, 900);
    rally.set_m_state(Report::gs_group);
    const char* names[] = {"Lyra Stone", "Tarin Vosk", "Mira Solen", "Dag Horne",
                           "Sera Quill", "Bram Tolv",  "Nia Corr"};
    std::uint32_t avatar = 1;
    // The avatars wrap within 1 to 5: the seven fighters get 2, 3, 4, 5, 1, 2 and 3.
    for (const char* name : names) fighter(*rally.add_m_friends(), name, avatar++ % 5 + 1, 594, 603);
    Report& siege = battle(list, Report::rt_def_group, kOwnCity, 180);
    siege.set_m_state(Report::gs_move);
    fighter(*siege.add_m_friends(), "Commander", 1, 600, 600);
    // Joins the enemy that battle() put in, so two armies attack here.
    fighter(*siege.add_m_enermy(), "Orin Kell", 4, 612, 606);
    // Kept in a named string because the handler gets a bare pointer into it, with a 16-bit
    // length.
    const std::string body = list.SerializeAsString();
    GuildProxy::getInstance()->handleMsgS2CAckGuildMiliNew(reinterpret_cast<const unsigned char*>(body.data()),
                                                           static_cast<unsigned short>(body.size()));
}

const GallerySample::Add kMilitarySample{
    GuildMilitaryLayer::getKey(), {[](Journey&) {
        Utils::createPopup(GuildMilitaryLayer::getKey(), Localization::getInstance()->getLocalization("Military.Guild"),
                           nullptr, false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                           LayerPush::kDefaultZOrder, false, false);
        // Runs after the popup is created, so the battles reach a screen that is already open.
        seedBattles();
    }}};

}  // namespace
