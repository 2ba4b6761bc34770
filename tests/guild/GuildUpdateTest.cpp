// The guild update message (1001) delivered through the message table: each kind's effect on the player's guild
// and whom it tells, values paired with kinds by their place on the wire.
#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "guild/GuildFixture.h"

namespace guild_test {
namespace {

using Kind = MsgProto::MsgS2CUpdateGuild;
using Types = std::vector<LayerMessage::MessageType>;
using Told = std::vector<DataStruct::GuildCallBackType>;

// Sends the guild update message through the message table and checks its effect on the player's
// guild record. A test gives `update` a list of kinds and a list of serialized values, matched by
// position, and one message can carry several changes that are applied in order. Most tests call
// `joinGuild` first, which builds a small guild and then empties the recorded notices and observer
// calls. Results are read from the guild record, from `sent()` for notices and from `told()` for
// observer callbacks.
std::string member(std::uint32_t rid, MsgProto::EPower rank, std::uint32_t power, std::uint32_t contribution = 0) {
    MsgProto::GuildMember m;
    m.set_m_rid(rid);
    m.set_m_power(rank);
    m.set_m_attack_val(power);
    m.set_m_contribut(contribution);
    m.set_m_name("m" + std::to_string(rid));
    return m.SerializeAsString();
}

// The player's rank is manager whoever leads. A test that passes the player as leader thereby
// shows that leadership is decided by the leader's role id and not by the rank.
std::string guildDb(std::uint32_t gid, std::uint32_t leader) {
    MsgProto::GuildDB db;
    db.mutable_m_info()->set_m_gid(gid);
    db.mutable_m_info()->set_m_name("Vega");
    db.mutable_m_info()->set_m_my_power(MsgProto::p_mgr);
    db.mutable_m_info()->mutable_m_leader()->set_m_rid(leader);
    db.add_m_members()->set_m_rid(999);  // the update reads the summary only
    return db.SerializeAsString();
}

class GuildUpdate : public GuildState {
protected:
    // Kinds are plain integers, so that a test can also write one the schema does not know. The
    // lists may differ in length.
    void update(const std::vector<int>& kinds, const std::vector<std::string>& values) {
        deliver(MsgProto::MSG_MsgS2CUpdateGuild, updateBody(kinds, values));
    }
    // A guild with the player as its manager and two other members.
    void joinGuild() {
        // `member` returns serialized bytes, which are parsed back into the list entries here. The
        // list is then serialized whole as the value of the members kind.
        MsgProto::GuildMemberVector members;
        members.add_m_members()->ParseFromString(member(kOwnRoleId, MsgProto::p_mgr, 10));
        members.add_m_members()->ParseFromString(member(5, MsgProto::p_ldr, 1));
        members.add_m_members()->ParseFromString(member(6, MsgProto::p_usr, 50));
        update({Kind::get_guild_info, Kind::get_members}, {guildDb(42, 5), members.SerializeAsString()});
        // Joining causes notices and callbacks of its own. They are dropped so that a test sees
        // just what its own update caused.
        notes.clear();
        calls.clear();
    }
};

TEST_F(GuildUpdate, SummaryAndMembersArriveInMemberOrderAndMarkThePlayer) {
    update({Kind::get_guild_info}, {guildDb(42, kOwnRoleId)});
    EXPECT_TRUE(guild().hasGuild());
    EXPECT_TRUE(guild().IsSelfGuildLeader());
    EXPECT_EQ(info().m_baseInfo.m_name, "Vega");
    EXPECT_EQ(info().m_baseInfo.m_myPower, DataStruct::GR_manager);
    // The summary value did contain member 999. The list stays empty because members come from a
    // kind of their own.
    EXPECT_TRUE(info().m_members.empty());
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail, 1u);
    ASSERT_EQ(told(), Told{DataStruct::gcb_guild_info});
    EXPECT_TRUE(calls[0].hasData);

    // Refilled, then one appended and sorted again: rank, power and contribution (larger first), role id.
    MsgProto::GuildMemberVector members;
    members.add_m_members()->ParseFromString(member(30, MsgProto::p_usr, 100, 5));
    members.add_m_members()->ParseFromString(member(20, MsgProto::p_usr, 100, 5));
    members.add_m_members()->ParseFromString(member(10, MsgProto::p_mgr, 1));
    update({Kind::get_members, Kind::get_member_add},
           {members.SerializeAsString(), member(40, MsgProto::p_usr, 100, 9)});
    std::vector<std::uint32_t> order;
    for (const auto& m : info().m_members) order.push_back(m.m_rid);
    // Role 10 leads by rank. The others tie on power 100, so contribution 9 puts 40 next; 20 and
    // 30 also tie on contribution, and the smaller role id goes first. The appended member is thus
    // sorted in, not left at the end.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{10, 40, 20, 30}));
    // This notice is found under the name GuildLayer, and `sent()` without a name does not list
    // it.
    EXPECT_EQ(sent("GuildLayer"), Types{LayerMessage::MT_guild_info_updated});
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(told(), (Told{DataStruct::gcb_guild_info, DataStruct::gcb_member_add}));
}

TEST_F(GuildUpdate, AmountsAreReadUnsigned) {
    joinGuild();
    update({Kind::get_res_food, Kind::get_res_iron, Kind::get_res_crystal, Kind::get_power},
           {le32(0xFFFFFFFF), le32(0x80000000), le32(3), le32(77)});
    // Read as a signed 32-bit number, 0xFFFFFFFF would be -1 and 0x80000000 would be negative.
    EXPECT_EQ(info().m_baseInfo.m_food, 4294967295u);
    EXPECT_EQ(info().m_baseInfo.m_iron, 2147483648u);
    EXPECT_EQ(info().m_baseInfo.m_crystal, 3u);
    EXPECT_EQ(info().m_baseInfo.m_power, 77u);
    EXPECT_EQ(told(), (Told{DataStruct::gcb_res_food, DataStruct::gcb_res_iron, DataStruct::gcb_res_crystal,
                            DataStruct::gcb_power}));
}

TEST_F(GuildUpdate, PairsGoByTheirPlaceOnTheWireAndBadValuesAreSkipped) {
    joinGuild();
    // 99 is unknown to the schema and keeps its value; 13 has a short value; 21 and 19 read none; 14 has none.
    update({Kind::get_res_food, 99, Kind::get_member_num, Kind::get_res_iron, Kind::get_joinmem_clear,
            Kind::get_event_newguild, Kind::get_res_score, Kind::get_power},
           {le32(1), le32(2), std::string("\x05", 1), le32(4), "", "", le32(8)});
    // Pairing must happen before the unknown kind is dropped. Removing 99 first would move later
    // values by one place: the member number would become 2 and the iron kind would meet the
    // one-byte value instead of 4.
    EXPECT_EQ(info().m_baseInfo.m_food, 1u);
    // One byte is too short for a number, so this pair is skipped and the pairs after it are still
    // applied.
    EXPECT_EQ(info().m_baseInfo.m_curnum, 0u);
    EXPECT_EQ(info().m_baseInfo.m_iron, 4u);
    EXPECT_EQ(info().m_baseInfo.m_score, 8u);
    // There are eight kinds and seven values, so the last kind has no partner and changes nothing.
    EXPECT_EQ(info().m_baseInfo.m_power, 0u);
    // Skipped pairs tell no observer. The one that clears the join requests does, although its
    // value is empty.
    EXPECT_EQ(told(), (Told{DataStruct::gcb_res_food, DataStruct::gcb_res_iron, DataStruct::gcb_joinmem_clear,
                            DataStruct::gcb_score}));

    // A body that does not parse changes nothing.
    deliver(MsgProto::MSG_MsgS2CUpdateGuild, std::string("\x08\x0A\x12\x09", 4));
    // The amount is still the one from the update before.
    EXPECT_EQ(info().m_baseInfo.m_food, 1u);
}

TEST_F(GuildUpdate, LeavingClearsTheRecordAndOnlyKindsEightAndFifteenTheStorageAndChat) {
    // One row of the table below: the kind and number to send, whether the player ends up without
    // a guild, whether storage logs and chat are emptied too, and the callbacks expected.
    struct Case {
        int kind;
        std::uint32_t value;
        bool leaves;
        bool clearsStorageAndChat;
        Told told;
    };
    // The number is a role id for removal and quitting, and a guild id for deletion. Guild 43 is
    // not the player's, so nothing happens. Role 6 is taken off the list by a removal, whereas a
    // quit has an effect just when it names the player.
    const std::vector<Case> cases = {
        {Kind::get_member_del, kOwnRoleId, true, false, {DataStruct::gcb_member_del}},
        {Kind::get_member_del, 6, false, false, {DataStruct::gcb_member_del}},
        {Kind::get_guild_del, 42, true, true, {DataStruct::gcb_guild_del}},
        {Kind::get_guild_del, 43, false, false, {}},
        {Kind::get_guild_quit, kOwnRoleId, true, true, {DataStruct::gcb_guild_quit}},
        {Kind::get_guild_quit, 6, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        // Joining is repeated in each round because an earlier case may have left the guild.
        joinGuild();
        DataStruct::GuildSuperMineInfo mine;
        // The mine and the log entry are put in so that finding the lists empty afterwards means
        // they were cleared, not that they had never been filled.
        info().m_supermine.push_back(mine);
        auto bag = GuildBagProxy::getInstance();
        bag->m_inLogs.emplace_back();
        bag->m_lastInId = 3;
        chat->clears = 0;

        update({c.kind}, {le32(c.value)});
        EXPECT_EQ(guild().hasGuild(), !c.leaves);
        EXPECT_EQ(told(), c.told);
        // A deletion is left out because its callback is not checked for an id. The other kinds
        // pass on the role id they were sent.
        if (!c.told.empty() && c.kind != Kind::get_guild_del) EXPECT_EQ(calls[0].id, c.value);
        if (c.leaves) {
            // Nothing of the old guild stays: no rank, no mines.
            EXPECT_EQ(info().m_baseInfo.m_myPower, DataStruct::GR_outside);
            EXPECT_TRUE(info().m_supermine.empty());
            EXPECT_TRUE(info().m_members.empty());
            // With no guild left, the lookup of the player's own entry still gives a record, with
            // the outside rank.
            EXPECT_EQ(guild().getSelfGuildMemInfo().m_power, DataStruct::GR_outside);
        } else if (c.kind == Kind::get_member_del) {
            // The guild had three members. Looking up the removed one gives a record with role id
            // 0, which is how a caller can tell that the member is unknown.
            EXPECT_EQ(info().m_members.size(), 2u);
            EXPECT_EQ(guild().getGuildMemInfoById(6).m_rid, 0u);
        }
        EXPECT_EQ(bag->m_inLogs.empty(), c.clearsStorageAndChat);
        EXPECT_EQ(chat->clears, c.clearsStorageAndChat ? 1 : 0);
        // The reset also affects the role record, so the player's role id is set again. The next
        // round needs it to recognise the player among the members and in the removal and quit
        // values.
        resetAll();
        RoleProxy::getInstance()->m_roleInfo.m_roleId = kOwnRoleId;
    }
}

TEST_F(GuildUpdate, MembersAndJoinRequestsChangeOneByOne) {
    joinGuild();
    update({Kind::get_member_update, Kind::get_member_update},
           {member(6, MsgProto::p_mgr, 50), member(77, MsgProto::p_mgr, 1)});
    // An update sorts the list again. The leader, 5, comes first, then the two managers by power:
    // 6 with 50 before the player with 10.
    EXPECT_EQ(info().m_members[1].m_rid, 6u);  // a manager now, before the plain members
    // Role 77 is no member, so its update adds nobody and tells no observer.
    ASSERT_EQ(told(), Told{DataStruct::gcb_member_update});
    EXPECT_EQ(calls[0].id, 6u);
    EXPECT_EQ(guild().getRoleGuildJob(42), DataStruct::GR_manager);
    // A guild other than the player's own gives the outside rank, whatever rank the player holds
    // in guild 42.
    EXPECT_EQ(guild().getRoleGuildJob(43), DataStruct::GR_outside);

    calls.clear();
    MsgProto::GuildMemberReqJoin join;
    join.set_m_rid(8);
    join.set_m_city_lv(12);
    MsgProto::GuildJoinVector joins;
    *joins.add_m_joins() = join;
    // The list already holds its own copy of request 8, so the same message can be reused for
    // request 9.
    join.set_m_rid(9);
    update({Kind::get_joinmems, Kind::get_joinmem_add, Kind::get_joinmem_del, Kind::get_joinmem_del},
           {joins.SerializeAsString(), join.SerializeAsString(), le32(8), le32(8)});
    ASSERT_EQ(info().m_memJoin.size(), 1u);
    EXPECT_EQ(info().m_memJoin[0].m_rid, 9u);
    // The second removal of 8 finds nothing to remove, yet observers are told of it all the same.
    EXPECT_EQ(told(), (Told{DataStruct::gcb_joinmems, DataStruct::gcb_joinmem_add, DataStruct::gcb_joinmem_del,
                            DataStruct::gcb_joinmem_del}));

    calls.clear();
    // The explicit length keeps the zero bytes. Built from the literal alone, the string would end
    // at the first zero and be too short for a number.
    update({Kind::get_b_approval, Kind::get_short_name, Kind::get_guild_mypower},
           {std::string("\x01\x00\x00\x00", 4), "VG", le32(MsgProto::p_usr)});
    EXPECT_TRUE(info().m_baseInfo.m_bApproval);
    EXPECT_EQ(info().m_baseInfo.m_shortName, "VG");
    EXPECT_EQ(info().m_baseInfo.m_myPower, DataStruct::GR_member);
    // The change of rank sends a notice; the approval flag and the short name send none.
    EXPECT_EQ(sent(), Types{LayerMessage::MT_guild_my_rank_changed});
}

TEST_F(GuildUpdate, BuildingsAreKeptOnePerTypeAndPlacedOnesRemovedById) {
    joinGuild();
    // The type, the second argument, identifies a building in the guild's list. Rows 2001 and 2002
    // share type 200, so one takes the place of the other.
    addBuildRow(2001, 200);
    addBuildRow(2002, 200);  // the next level of the same type
    addBuildRow(2101, 201);
    // Makes one building message with a world entry for each placed id; the positions are the same
    // for all of them.
    auto build = [](std::uint32_t gbid, std::vector<std::uint32_t> pids) {
        MsgProto::GuildBuild b;
        b.set_m_gbid(gbid);
        b.set_m_max_num(2);
        for (const auto pid : pids) {
            auto* placed = b.add_m_worldinfos();
            placed->set_m_pid(pid);
            placed->mutable_m_pos()->mutable_m_pos_from()->set_m_x(10);
            placed->mutable_m_pos()->mutable_m_pos_to()->set_m_x(12);
        }
        return b;
    };
    MsgProto::GuildBuildVector all;
    *all.add_m_builds() = build(2001, {1});
    *all.add_m_builds() = build(2101, {2, 3});
    // The full list gives types 200 and 201. Building 2002 then replaces 2001, 9999 has no row and
    // is left out, and the removal takes placed id 2 away from building 2101, which keeps 3.
    update({Kind::get_build_all, Kind::get_build_update, Kind::get_build_update, Kind::get_build_del},
           {all.SerializeAsString(), build(2002, {4, 5, 6}).SerializeAsString(), build(9999, {7}).SerializeAsString(),
            le32(2)});
    ASSERT_EQ(info().m_builds.size(), 2u);
    const auto& first = info().m_builds.front();
    EXPECT_EQ(first.m_gbid, 2002u);  // replaced in place
    // All three placed entries are kept although the message gives a maximum of 2, so the list is
    // not cut to that number.
    ASSERT_EQ(first.m_worldinfos.size(), 3u);
    EXPECT_EQ(first.m_worldinfos[2].m_pid, 6u);
    EXPECT_EQ(info().m_builds.back().m_worldinfos.size(), 1u);
    EXPECT_EQ(info().m_builds.back().m_worldinfos[0].m_pid, 3u);
    // 176 for each update, the one without a row included, and for the removal.
    EXPECT_EQ(sent(), Types(3, LayerMessage::MT_guild_building_updated));
}

TEST_F(GuildUpdate, TechnologyBuffsAndDeposits) {
    joinGuild();
    // Rows 5901 and 5902 are levels of one type, 1, and 5911 belongs to type 2. Nodes are kept by
    // type, so at most two can remain.
    addTechRow(5901, 1);
    addTechRow(5902, 1);
    addTechRow(5911, 2);
    MsgProto::GuildTech tech;
    tech.set_m_recommend_tableid(2);
    auto* node = tech.add_m_nodes();
    node->set_m_tableid(5901);
    node->set_m_is_lv0_lock(false);
    tech.add_m_nodes()->set_m_tableid(5902);  // the same type: the first stays
    tech.add_m_nodes()->set_m_tableid(5911);
    MsgProto::GuildTechNode next;
    next.set_m_tableid(5902);
    next.set_m_is_lv0_lock(false);
    MsgProto::GuildTechNode same;
    same.set_m_tableid(5911);
    MsgProto::GuildTechNode unknownType;
    unknownType.set_m_tableid(8888);
    update({Kind::get_guild_tech_all, Kind::get_guild_tech_one, Kind::get_guild_tech_one, Kind::get_guild_tech_one},
           {tech.SerializeAsString(), next.SerializeAsString(), same.SerializeAsString(),
            unknownType.SerializeAsString()});
    // The full list leaves 5901 under type 1 and 5911 under type 2. The single update to 5902 then
    // replaces the first, and 8888, having no row and so no type, is not stored.
    EXPECT_EQ(info().m_techNodes.size(), 2u);
    EXPECT_EQ(info().m_techNodes.at(1).m_tableid, 5902u);
    EXPECT_EQ(info().m_recommendTableid, 2);
    std::vector<bool> changed;
    for (const auto& n : notes) {
        bool flag = true;
        ASSERT_TRUE(Param::read(n.param.get(), flag));
        changed.push_back(flag);
    }
    // The flag tells whether the node really changed: true for 5902, false for the unchanged 5911
    // and for the unknown 8888. There are three notices for four kinds, so the full list sends
    // none of these.
    EXPECT_EQ(changed, (std::vector<bool>{true, false, false}));

    // Kind 30 carries a technology type.
    notes.clear();
    update({Kind::get_guild_tech_advance}, {le32(1)});
    // The recommendation moves from type 2 to type 1. Row ids play no part in it.
    EXPECT_EQ(info().m_recommendTableid, 1);
    EXPECT_EQ(sent(), Types{LayerMessage::MT_guild_tech_reload});

    notes.clear();
    MsgProto::SBufferNodeList buffs;
    auto* buff = buffs.add_m_buffnode();
    buff->set_m_etype(static_cast<MsgProto::EAttrTypeDef>(DataStruct::GuildInfo::kMemberMaxAttribute));
    buff->set_m_val(5);
    MsgProto::SBufferNode other;
    other.set_m_etype(MsgProto::EAttrTypeDef_MIN);
    other.set_m_val(9);
    update({Kind::get_guild_buffer_all, Kind::get_guild_buffer_chg},
           {buffs.SerializeAsString(), other.SerializeAsString()});
    // The first buff survives the second kind, which sets one attribute and leaves the rest as
    // they are.
    EXPECT_EQ(guild().GetGuildBufferVal(DataStruct::GuildInfo::kMemberMaxAttribute), 5);
    EXPECT_EQ(guild().GetGuildBufferVal(MsgProto::EAttrTypeDef_MIN), 9);
    EXPECT_EQ(sent(), Types(2, LayerMessage::MT_guild_buffs_changed));
    EXPECT_EQ(told(), Told{DataStruct::gcb_buffers});  // the change of another attribute tells no observer

    notes.clear();
    MsgProto::GuildDepositList deposits;
    auto* gold = deposits.add_m_depositlist();
    gold->set_m_deposittype(MsgProto::edt_gold);
    gold->set_m_depositpeople(3);
    // The sum is larger than 4294967295, the greatest 32-bit unsigned value, so it would be cut
    // short if any step stored it in 32 bits.
    gold->set_m_depositsum(5000000000ull);
    auto* time = deposits.add_m_depositlist();
    time->set_m_deposittype(MsgProto::edt_time);
    time->set_m_depositpeople(2);
    update({Kind::get_guild_total_deposit}, {deposits.SerializeAsString()});
    EXPECT_EQ(guild().GetGuildDepositData(1).m_depositsum, 5000000000ull);
    EXPECT_EQ(guild().GetGuildDepositData(0).m_depositpeople, 2u);
    // Comparing addresses shows that 0 gives the very same record as type 2, not an equal copy.
    EXPECT_EQ(&guild().GetGuildDepositData(0), &guild().GetGuildDepositData(2));
    ASSERT_EQ(sent(), Types(2, LayerMessage::MT_bank_guild_deposit));
    int kind = 0;
    ASSERT_TRUE(Param::read(notes[1].param.get(), kind));
    // One notice is sent for each deposit, carrying its type, and the second is for the time
    // deposit.
    EXPECT_EQ(kind, 2);
}

TEST_F(GuildUpdate, BattlesInProgressAreRefilledOrAddedInFront) {
    joinGuild();
    // Builds the serialized report of one battle. The friend guild id varies between calls, so a
    // test can see which report was applied last.
    auto report = [](std::uint32_t tid, std::uint32_t friendGuild) {
        MsgProto::GuildFightingReport r;
        r.set_m_tid(tid);
        r.set_m_gid_friend(friendGuild);
        r.add_m_friends()->set_m_name("ally");
        r.mutable_m_pos_to()->set_m_x(300);
        return r.SerializeAsString();
    };
    // Report 1 is added, report 2 goes in front of it, and the second report for 1 refills the
    // existing entry instead of adding a third. Removing 2 then leaves battle 1 alone, with friend
    // guild 11.
    update({Kind::get_fightreport_update, Kind::get_fightreport_update, Kind::get_fightreport_update,
            Kind::get_fightreport_del},
           {report(1, 10), report(2, 20), report(1, 11), le32(2)});
    ASSERT_EQ(guild().m_militaryNew.size(), 1u);
    EXPECT_EQ(guild().m_militaryNew[0]->m_gidFriend, 11u);
    // Each report names one ally. Two here would mean that refilling had added to the old list
    // instead of replacing it.
    EXPECT_EQ(guild().m_militaryNew[0]->m_friends.size(), 1u);
    EXPECT_EQ(guild().m_militaryNew[0]->m_posToX, 300.0f);
    EXPECT_EQ(told(), (Told{DataStruct::gcb_fightreport_update, DataStruct::gcb_fightreport_update,
                            DataStruct::gcb_fightreport_update, DataStruct::gcb_fightreport_del}));
}

}  // namespace
}  // namespace guild_test
