// The rank lists' common rules: the scores of a list, ranked best first from 1, with the own entry (the player's or
// the player's guild's) appended once more at the end, where the client looks for it. The handler of 1201 and its
// table from rank type to list builder are in RankFeature.cpp; the boss and dungeon builders in BossFeature.cpp.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

class SampleServer;
struct Commander;

struct Score {
    std::uint32_t id;
    std::string name;
    std::uint32_t avatar;
    std::string tag;
    std::uint64_t score;
    bool own;
    // The leader's name, for a guild.
    std::string leader = {};
};

// Best first, ranked from 1; the own entry also comes last.
template <typename Entry, typename Fill>
void rank(std::vector<Score> scores, Fill fill, google::protobuf::RepeatedPtrField<Entry>& list) {
    // Equal scores go by id.
    std::sort(scores.begin(), scores.end(),
              [](const Score& a, const Score& b) { return a.score != b.score ? a.score > b.score : a.id < b.id; });
    int own = -1;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        fill(scores[i], static_cast<std::uint32_t>(i + 1), *list.Add());
        if (scores[i].own) own = static_cast<int>(i);
    }
    if (own >= 0) *list.Add() = Entry(list.Get(own));
}

void fillPlayer(const Score& score, std::uint32_t place, MsgProto::RankInfoPlayer& entry);
void fillCity(const Score& score, std::uint32_t place, MsgProto::RankInfoCity& entry);
void fillGuild(const Score& score, std::uint32_t place, MsgProto::RankInfoGuild& entry);

// A commander's score, under the short name of the guild the commander is in now.
Score commanderScore(SampleServer& server, const Commander& who, std::uint64_t score);
// The player's own score.
Score ownScore(SampleServer& server, std::uint64_t score);

// The boss and dungeon lists (types 7, 8, 9; BossFeature.cpp).
void bossPlayers(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer);
void bossGuilds(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer);
void pveScores(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer);

}  // namespace sample
