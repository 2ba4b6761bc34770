// The guild's storage on the local server: the goods it holds, what fell in from kills and what was handed out.
// The rules live beside it as plain functions, so that the tests can play them without a connection.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sample {

struct GuildStorage {
    // Item id -> pieces held; an entry that reaches 0 goes.
    std::map<std::uint32_t, std::uint32_t> goods;
    // Both kinds of entry, oldest first, each with an id of its own.
    std::vector<MsgProto::GuildLogData> log;
    std::uint32_t nextLogId = 1;
};

namespace GuildBag {

// Refusals of an allotment, as the error notice carries them.
constexpr std::uint32_t kNoSuchMember = 602;
constexpr std::uint32_t kNoAllotPermission = 603;
constexpr std::uint32_t kNoItemNum = 605;

struct Person {
    std::uint32_t roleId;
    std::string name;
};

// Six goods, a few kills and one piece already handed out by `giver`, dated shortly before `now`.
void seed(GuildStorage& storage, std::uint64_t now, const std::string& giver);
// The goods as the storage answer lists them, by item id.
std::vector<std::pair<std::uint32_t, std::uint32_t>> goodsList(const GuildStorage& storage);
// The entries of one log (received or distributed) whose id is above `after`, oldest first.
std::vector<MsgProto::GuildLogData> entriesAfter(const GuildStorage& storage, MsgProto::GuildLogReqType type,
                                                 std::uint32_t after);
// `giver` (of rank `giverRank`) hands `count` pieces of an item to `receiver`; `receiver.roleId` 0 means not a
// member. 0 on success (the goods fall and a distributed entry is written), else the error code.
std::uint32_t allot(GuildStorage& storage, std::uint32_t giverRank, const Person& giver, const Person& receiver,
                    std::uint32_t itemId, std::uint32_t count, std::uint64_t now);

}  // namespace GuildBag

}  // namespace sample
