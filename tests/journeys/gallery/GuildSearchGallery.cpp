// The guild search, a guild's detail and the quick join as their callers open them, over answers the server would
// give: the suggested guilds (the player has had a guild before, so the quick join stays shut), the detail of a
// guild that asks for approval, and three recommended guilds.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "config/Localization.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildQuickJoinLayer.h"
#include "guild/screens/GuildSearchDetailLayer.h"
#include "guild/screens/GuildSearchLayer.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

// One row of guild data that the three samples share, so the same guild looks alike in the search,
// the detail and the quick join. The short name may be empty, but not null, since it goes straight
// into a protobuf string.
struct SampleGuild {
    std::uint32_t id;
    const char* name;
    const char* shortName;
    std::uint32_t level;
    std::uint32_t members;
    std::uint32_t room;
    std::uint32_t power;
    const char* leader;
    bool approval;
};

// The order matters: the detail takes row 0 and the quick join rows 1 to 3, while the search lists
// them all. The rows cover a guild that asks for approval, one without a short name and one that
// is full, with 6 of 6 members.
constexpr SampleGuild kGuilds[] = {
    {3002, "Red Axis", "RAX", 4, 4, 30, 140200, "Vega Maren", true},
    {7001, "Solar Wardens", "SOL", 3, 3, 30, 175100, "Nova Reyes", false},
    {7002, "Deep Drift", "", 5, 2, 30, 308600, "Ilsa Varn", false},
    {7003, "Iron Halo", "IHO", 2, 6, 6, 225200, "Garrick Holt", false},
};

void fill(MsgProto::GuildBaseInfo& info, const SampleGuild& guild) {
    info.set_m_gid(guild.id);
    info.set_m_name(guild.name);
    info.set_m_short_name(guild.shortName);
    info.set_m_lv(guild.level);
    info.set_m_curnum(guild.members);
    info.set_m_maxnum(guild.room);
    info.set_m_power(guild.power);
    info.set_m_lang(1);
    info.set_m_b_approval(guild.approval);
    info.mutable_m_leader()->set_m_name(guild.leader);
}

// Serializes an answer and passes its bytes to a handler, so the sample data goes through the same
// parsing as a message from the server. The bytes live only until this function returns, and the
// length is cast to 16 bits, so an answer has to stay below 65536 bytes.
template <typename Answer, typename Handler>
void hand(const Answer& answer, Handler handler) {
    const std::string body = answer.SerializeAsString();
    handler(reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned short>(body.size()));
}

void openUnderBanner(const std::string& key, const char* title) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(title), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kSearchSample{
    GuildSearchLayer::getKey(), {[](Journey&) {
        // Set before the popup is created, so the screen finds it from the start.
        RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail = 1;
        openUnderBanner(GuildSearchLayer::getKey(), "GuildSearch.layerTitle");
        // The answer that a player without a guild gets first: the suggestions.
        GuildProxy::getInstance()->m_isFirstList = false;
        MsgProto::MsgS2CAckGuildList list;
        for (const auto& guild : kGuilds) fill(*list.add_m_guilds(), guild);
        // The handler is a member function, so a lambda wraps the call on the proxy.
        hand(list, [](auto body, auto length) { GuildProxy::getInstance()->handleMsgS2CAckGuildList(body, length); });
    }}};

// Works in the opposite order to the other two samples: the answer is handled first, and the popup
// opens over the detail that is already in the proxy.
const GallerySample::Add kDetailSample{
    GuildSearchDetailLayer::getKey(), {[](Journey&) {
        MsgProto::MsgS2CAckGuildInfo detail;
        auto& guild = *detail.mutable_m_guild();
        fill(*guild.mutable_m_info(), kGuilds[0]);
        // Agrees with row 0 of kGuilds: four members, led by Vega Maren, whose powers add up to
        // the guild's, 64300 + 31200 + 24800 + 19900 = 140200. Change both together.
        const struct {
            const char* name;
            std::uint32_t power;
        } members[] = {{"Vega Maren", 64300}, {"Rook Danner", 31200}, {"Sela Quist", 24800}, {"Bram Ketter", 19900}};
        for (const auto& one : members) {
            auto& member = *guild.add_m_members();
            member.set_m_name(one.name);
            member.set_m_attack_val(one.power);
        }
        hand(detail,
             [](auto body, auto length) { GuildProxy::getInstance()->handleMsgS2CAckGuildDetailInfo(body, length); });
        // Seen by a player without a guild, who is offered the join.
        auto proxy = GuildProxy::getInstance();
        // A full copy, not a reference, so clearing the proxy's guild on the next line leaves it
        // intact.
        const DataStruct::GuildInfo own = proxy->m_guildInfo;
        proxy->m_guildInfo.clear();
        openUnderBanner(GuildSearchDetailLayer::getKey(), "GuildDetailInfo.layerTitle");
        // Put back once the popup is created, so the player's guild is missing only while the
        // screen is being built and later samples find it again.
        proxy->m_guildInfo = own;
    }}};

const GallerySample::Add kQuickJoinSample{
    GuildQuickJoinLayer::getKey(), {[](Journey&) {
        Utils::createPopup(GuildQuickJoinLayer::getKey(), "", nullptr, true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        MsgProto::MsgS2CAckRecommendedGuildList list;
        // Leaves out row 0, the one guild that asks for approval.
        for (const auto& guild : {kGuilds[1], kGuilds[2], kGuilds[3]}) fill(*list.add_m_guilds(), guild);
        hand(list, [](auto body, auto length) {
            GuildProxy::getInstance()->handleMsgS2CAckRecommendedGuildList(body, length);
        });
    }}};

}  // namespace
