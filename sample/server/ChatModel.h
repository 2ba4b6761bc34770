// What the local server keeps of the chat: a numbered log per channel, the private conversations by partner
// with the partners whose messages the player has not read, and the replies the partners are about to send.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace sample {

namespace Chat {
// The lines a channel keeps, and a private conversation.
inline constexpr std::size_t kChannelLines = 1000;
inline constexpr std::size_t kConversationLines = 200;
}  // namespace Chat

// One channel's lines, oldest first, at most `keep` of them (the oldest go first); each new line takes the next id.
struct ChatLog {
    std::deque<MsgProto::TalkNode> lines;
    std::size_t keep = Chat::kChannelLines;
    std::uint32_t lastId = 0;
    // When the last line was said (Unix seconds); a line this long after shows a time line above it.
    std::uint64_t lastTime = 0;
};

struct ChatModel {
    ChatLog world;
    ChatLog guild;
    // By the partner's role id; made by conversation().
    std::map<std::uint32_t, ChatLog> conversations;
    // The conversation with a partner, begun when there is none yet.
    ChatLog& conversation(std::uint32_t partner);
    std::set<std::uint32_t> unread;
    struct Reply {
        std::uint64_t due;
        std::uint32_t partner;
    };
    std::vector<Reply> replies;
    // How many replies each partner has given, so that they do not repeat themselves at once.
    std::map<std::uint32_t, std::uint32_t> repliesGiven;
};

namespace Chat {

// A line's time line shows when this many seconds have passed since the line before.
inline constexpr std::uint64_t kTimeLineGap = 5 * 60;
// What a history request of new lines answers without a starting id, and what one of older lines answers.
inline constexpr std::size_t kNewestLines = 20;
inline constexpr std::size_t kOlderLines = 10;
// The longest text a player's line keeps, in bytes: a few times what the chat's input of 120 characters holds,
// with room for a greeting's markup. A longer one is cut at a character's end.
inline constexpr std::size_t kLineBytes = 1024;
// The lines of a history answer together take at most this much, so that the answer fits one frame (65,531
// bytes) with its other fields.
inline constexpr std::size_t kPageBytes = 64000;
// A partner answers a private message this many seconds later.
inline constexpr std::uint64_t kReplyDelay = 3;

// Who says a line.
struct Speaker {
    std::uint32_t roleId;
    std::uint32_t avatar;
    const char* name;
    const char* guildShortName;
};

// The line as the log keeps it: the next id, the speaker, the time and whether a time line shows; appended, and
// the oldest line dropped beyond the log's `keep`.
const MsgProto::TalkNode& stamp(ChatLog& log, MsgProto::TalkNode line, const Speaker& speaker, std::uint64_t now);
// A history answer's lines, no more than kPageBytes together: e_get_new gives the newest of those after `talkId`,
// oldest first (the newest kNewestLines when it is 0); e_get_index the kOlderLines before it, newest first, as
// the client puts each at the front.
std::vector<MsgProto::TalkNode> history(const ChatLog& log, std::uint32_t talkId, bool older);
// The logs as the server starts: commanders' lines in both channels, shares of every kind in the guild's, and one
// conversation whose last message the player has not read.
void seed(ChatModel& model, std::uint64_t now, std::uint32_t playerId);

}  // namespace Chat

}  // namespace sample
