// The player's guild on the local server: told right after the login snapshot, and the mini map's marks of its
// members' cities and its buildings.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PlayerServerTest.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

class GuildFeatureTest : public PlayerServerTest {};

TEST_F(GuildFeatureTest, TheLoginSnapshotIsFollowedByTheGuildThePlayerLeads) {
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto frames = drain();
    // The snapshot, the guild, the unread reports' red points, the private chat's partners, the red points of the
    // unread mail, and the timed and holiday gifts.
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0].id, MsgProto::MSG_MsgS2CAckRoleInfo);
    EXPECT_EQ(frames[2].id, MsgProto::MSG_MsgS2CUpdateRoleInfo);
    EXPECT_EQ(frames[3].id, MsgProto::MSG_MsgS2CSyncPrivateChatChatters);
    EXPECT_EQ(frames[4].id, MsgProto::MSG_MsgS2CUpdateRoleInfo);
    EXPECT_EQ(frames[5].id, MsgProto::MSG_MsgS2CNotifyGiveGiftList);
    EXPECT_EQ(frames[6].id, MsgProto::MSG_MsgS2CNotifyActiveGiftList);
    EXPECT_EQ(parsed<MsgProto::MsgS2CAckRoleInfo>(frames[0].body).m_city().m_gid(), sample::SampleGuild::kId);
    ASSERT_EQ(frames[1].id, MsgProto::MSG_MsgS2CUpdateGuild);

    // One update carrying several kinds; the member list waits until the hall asks for it.
    const auto update = parsed<GuildUpdate>(frames[1].body);
    std::map<int, std::string> kinds;
    std::map<int, int> times;
    for (int i = 0; i < update.m_types_size(); ++i) {
        kinds[update.m_types(i)] = update.m_values(i);
        ++times[update.m_types(i)];
    }
    // Each kind once: the hall's record alone carries the guild's stock.
    for (const auto& [kind, count] : times) EXPECT_EQ(count, 1) << "kind " << kind;
    EXPECT_FALSE(kinds.count(GuildUpdate::get_members));
    ASSERT_TRUE(kinds.count(GuildUpdate::get_guild_info));
    const auto db = parsed<MsgProto::GuildDB>(kinds[GuildUpdate::get_guild_info]);
    EXPECT_EQ(db.m_info().m_gid(), 3001u);
    EXPECT_EQ(db.m_info().m_name(), "Nova Vanguard");
    EXPECT_EQ(db.m_info().m_short_name(), "NVA");
    EXPECT_EQ(db.m_info().m_lv(), 2u);
    EXPECT_EQ(db.m_info().m_leader().m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(db.m_info().m_my_power(), MsgProto::p_ldr);
    EXPECT_EQ(db.m_info().m_curnum(), static_cast<std::uint32_t>(db.m_members_size()));
    // Every member has a name and a city; the player's entry is the player's own.
    std::uint32_t strength = 0;
    for (const auto& member : db.m_members()) {
        EXPECT_FALSE(member.m_name().empty());
        EXPECT_NE(member.m_cid(), 0u);
        strength += member.m_attack_val();
    }
    EXPECT_EQ(db.m_info().m_power(), strength);
    EXPECT_EQ(db.m_members(0).m_name(), snapshot().m_role().m_strname());

    // The two commanders without a guild ask to join; the buffs raise the member cap and the banner limit.
    ASSERT_TRUE(kinds.count(GuildUpdate::get_joinmems));
    const auto joins = parsed<MsgProto::GuildJoinVector>(kinds[GuildUpdate::get_joinmems]);
    ASSERT_EQ(joins.m_joins_size(), 2);
    EXPECT_EQ(joins.m_joins(0).m_name(), "Orin Kell");
    EXPECT_EQ(joins.m_joins(1).m_name(), "Kade Orion");
    ASSERT_TRUE(kinds.count(GuildUpdate::get_guild_buffer_all));
    std::map<int, std::uint32_t> buffs;
    const auto list = parsed<MsgProto::SBufferNodeList>(kinds[GuildUpdate::get_guild_buffer_all]);
    for (const auto& buff : list.m_buffnode()) buffs[buff.m_etype()] = buff.m_val();
    EXPECT_EQ(buffs[MsgProto::guild_member_max], 5u);
    EXPECT_EQ(buffs[MsgProto::guild_buildflg_num], 1u);
    // The technologies, every line of them; the buildings and the super mines.
    EXPECT_TRUE(kinds.count(GuildUpdate::get_guild_tech_all));
    EXPECT_TRUE(kinds.count(GuildUpdate::get_build_all));
    EXPECT_TRUE(kinds.count(GuildUpdate::get_supermine_all));
}

TEST_F(GuildFeatureTest, TheMiniMapMarksEveryMembersCityAndTheGuildsBuildings) {
    send(MsgProto::MsgC2SReqMiniMap());
    const auto answers = all<MsgProto::MsgS2CAckMiniMap>(drain());
    ASSERT_EQ(answers.size(), 1u);
    std::map<std::uint32_t, MsgProto::SMiniMap> members;
    std::map<std::uint32_t, MsgProto::SMiniMap> buildings;
    for (const auto& mark : answers[0].m_nodes()) {
        (mark.m_etyp() == MsgProto::SMiniMap::e_member ? members : buildings)[mark.m_id()] = mark;
    }
    // Each member's city at its place on the map, with the member's rank; the player leads.
    ASSERT_EQ(members.size(), std::size(sample::SampleGuild::kMembers));
    for (const auto& record : sample::SampleGuild::kMembers) {
        SCOPED_TRACE(record.cityId);
        ASSERT_TRUE(members.count(record.cityId));
        EXPECT_EQ(members[record.cityId].m_pos().m_x(), record.x);
        EXPECT_EQ(members[record.cityId].m_pos().m_y(), record.y);
        EXPECT_EQ(members[record.cityId].m_power(), static_cast<std::uint32_t>(record.rank));
    }
    EXPECT_EQ(members[sample::SamplePlayer::kCityId].m_power(), 0u);
    // The fortress and the outpost, by their building rows, at their first corners.
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[20001].m_pos().m_x(), 588u);
    EXPECT_EQ(buildings[20601].m_pos().m_y(), 609u);

    // The player's city follows the city when it moves.
    {
        const auto lock = m_server->lock();
        auto& at = *m_server->state().player->mutable_m_city()->mutable_m_pos()->mutable_m_pos_from();
        at.set_m_x(630);
    }
    send(MsgProto::MsgC2SReqMiniMap());
    const auto moved = all<MsgProto::MsgS2CAckMiniMap>(drain());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].m_nodes(0).m_pos().m_x(), 630u);
}

}  // namespace
