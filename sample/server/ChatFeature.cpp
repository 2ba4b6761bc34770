// The chat: a numbered log per channel seeded with the commanders' lines, the player's lines stamped and echoed
// (1501 -> 1502; the guild channel only for a member of a guild), history pages (1503 -> 1504), private messages
// echoed and answered by the partner a few seconds later (3301 -> 1502), read marks (1506) and, at login, the
// partners with unread messages (3304).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <string>

#include "server/ChatModel.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

constexpr std::uint64_t kMinute = 60;

// The guild's short name is handed on as a pointer, not copied, so it has to last until stamp()
// has written it into the line.
Chat::Speaker speakerOf(const Commander& commander) {
    return {commander.roleId, commander.avatar, commander.name, commander.guildShortName};
}

// What the partners say back, in turn; one of them is rude, and the filter masks it.
constexpr const char* kReplies[] = {
    "Copied, commander. My fleet is ready.",
    "Only an idiot attacks the north gate alone. Wait for me.",
    "Meet me at 601:598 and we go together.",
};

// Sets just the channel and the text; the id, speaker and time are filled in by stamp() when the
// line enters a log.
MsgProto::TalkNode plainLine(MsgProto::TalkType channel, const char* text) {
    MsgProto::TalkNode line;
    line.set_m_type(channel);
    line.set_m_info(text);
    return line;
}

// Shares belong to the guild channel. An empty info leaves the field out altogether, as for the
// team fight in seed().
MsgProto::TalkNode shareLine(MsgProto::TalkShareType kind, const std::string& info) {
    MsgProto::TalkNode line;
    line.set_m_type(MsgProto::tt_guild_talk);
    line.set_m_talk_message_type(MsgProto::eTalkMessageType_share);
    line.set_m_talk_message_sharetype(kind);
    if (!info.empty()) line.set_m_info(info);
    return line;
}

// The player as the server knows them: whatever avatar, name or guild a line claims is not taken.
Chat::Speaker playerSpeaker(SampleServer& server) {
    const auto& role = server.state().player->m_role();
    // The speaker returned points into these two strings, so they must outlive the call. The next
    // call on the same thread overwrites them: pass the speaker straight to stamp() and do not
    // keep it.
    static thread_local std::string name;
    static thread_local std::string tag;
    name = role.m_strname();
    // Empty outside a guild, which makes stamp() leave the line without a short name.
    tag = server.state().guild->exists ? server.state().guild->shortName : std::string();
    return {SamplePlayer::kRoleId, server.state().player->m_city().m_avatar(), name.c_str(), tag.c_str()};
}

// The text of a player's line, cut to kLineBytes at the end of a character.
std::string playerText(const std::string& text) {
    // The limit counts bytes, not characters. Past this line the text is longer than the limit, so
    // text[end] below is within it.
    if (text.size() <= Chat::kLineBytes) return text;
    // The byte at end is the first one dropped. If it continues a character, end moves back to
    // that character's first byte and the whole character goes: a three-byte one starting at the
    // limit less 1 is cut away entirely.
    std::size_t end = Chat::kLineBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// A channel line as the player may say it: the channel, the text and, for a share, its kind. Everything else
// (a system kind, an addressee, ids, names, times) is the server's to write.
MsgProto::TalkNode playerLine(const MsgProto::TalkNode& said) {
    // Begins empty and takes over named fields, so a field added to the message later stays out
    // until it is allowed here.
    MsgProto::TalkNode line;
    line.set_m_type(said.m_type());
    if (said.has_m_info()) line.set_m_info(playerText(said.m_info()));
    // A line of another message type is not refused; it goes on as plain text.
    if (said.m_talk_message_type() == MsgProto::eTalkMessageType_share) {
        line.set_m_talk_message_type(MsgProto::eTalkMessageType_share);
        line.set_m_talk_message_sharetype(said.m_talk_message_sharetype());
    }
    return line;
}

// A kept line as it goes out: its speaker and addressee under their guilds' short names as they are now.
MsgProto::TalkNode asNow(SampleServer& server, MsgProto::TalkNode line) {
    // The line came in by value, so the names are changed on the copy that goes out, while the log
    // keeps the line as it was stamped.
    const GuildModel& guild = *server.state().guild;
    line.set_m_guild_short_name(SampleGuilds::badgeOf(guild, line.m_rid()).shortName);
    // An empty name is removed rather than sent as an empty field, the same form stamp() gives to
    // a speaker without a guild.
    if (line.m_guild_short_name().empty()) line.clear_m_guild_short_name();
    // Presence of the field decides. onPrivate() sets it for the partner; deliverReplies() does
    // not, so a reply goes out without an addressee's guild.
    if (line.has_m_to_guild_short_name())
        line.set_m_to_guild_short_name(SampleGuilds::badgeOf(guild, line.m_to_rid()).shortName);
    return line;
}

// The way out for the lines the handlers and the tick push, so that each passes through asNow().
// The line kept in the log is not altered.
void sendLine(SampleServer& server, const MsgProto::TalkNode& line) {
    MsgProto::MsgS2CRecvTalk push;
    *push.mutable_m_talk() = asNow(server, line);
    server.send(push);
}

// A line for another channel, or for the guild channel without a guild, is dropped without an
// answer. Private messages have their own request, see onPrivate().
void onSendTalk(SampleServer& server, const MsgProto::MsgC2SSendTalk& request) {
    auto& chat = *server.state().chat;
    MsgProto::TalkNode line = playerLine(request.m_talk());
    const bool guildChannel = line.m_type() == MsgProto::tt_guild_talk;
    if (line.m_type() != MsgProto::tt_server_talk && !guildChannel) return;
    if (guildChannel && !server.state().guild->exists) return;
    ChatLog& log = guildChannel ? chat.guild : chat.world;
    // stamp() stores the line first and returns the stored one, so the echo carries the id and
    // time that the history will show.
    sendLine(server, Chat::stamp(log, std::move(line), playerSpeaker(server), server.clock().unixNow()));
}

// Always answered: channel, line id and direction are repeated from the request, and a channel
// that has no log for this player gives an empty page.
void onHistory(SampleServer& server, const MsgProto::MsgC2SReqTalkHistory& request) {
    auto& chat = *server.state().chat;
    MsgProto::MsgS2CAckTalkHistory answer;
    answer.set_m_type(request.m_type());
    answer.set_m_talkid(request.m_talkid());
    // The request and the answer each have their own enumeration, so the value is translated;
    // whatever is not a request for older lines counts as one for newer.
    answer.set_m_reqtype(request.m_reqtype() == MsgProto::MsgC2SReqTalkHistory::e_get_index
                             ? MsgProto::MsgS2CAckTalkHistory::e_get_index
                             : MsgProto::MsgS2CAckTalkHistory::e_get_new);
    const ChatLog* log = nullptr;
    switch (request.m_type()) {
        case MsgProto::tt_server_talk: log = &chat.world; break;
        case MsgProto::tt_guild_talk:
            if (server.state().guild->exists) log = &chat.guild;
            break;
        case MsgProto::tt_private_talk: {
            // Looked up with find() and not through conversation(), which would create an empty
            // log for every id a client asks about.
            const auto found = chat.conversations.find(request.m_rid());
            if (found != chat.conversations.end()) log = &found->second;
            break;
        }
        default: break;
    }
    if (log) {
        const bool older = request.m_reqtype() == MsgProto::MsgC2SReqTalkHistory::e_get_index;
        for (auto& line : Chat::history(*log, request.m_talkid(), older))
            *answer.add_m_talks() = asNow(server, std::move(line));
    }
    server.send(answer);
}

// A partner who is no known commander, or an empty text, ends the request without an answer. Both
// sides of a conversation lie in one log under the partner's id, which is why the reply later
// lands behind this line.
void onPrivate(SampleServer& server, const MsgProto::MsgC2SSendPrivateChat& request) {
    const Commander* partner = Commanders::find(request.m_talk().m_to_rid());
    if (!partner || request.m_talk().m_info().empty()) return;
    auto& chat = *server.state().chat;
    MsgProto::TalkNode line;
    line.set_m_type(MsgProto::tt_private_talk);
    line.set_m_info(playerText(request.m_talk().m_info()));
    // The addressee's id, name, avatar and guild come from the commander found, not from what the
    // request says of them.
    line.set_m_to_rid(partner->roleId);
    line.set_m_to_name(partner->name);
    line.set_m_to_avatar(partner->avatar);
    line.set_m_to_guild_short_name(partner->guildShortName);
    const std::uint64_t now = server.clock().unixNow();
    sendLine(server, Chat::stamp(chat.conversation(partner->roleId), std::move(line), playerSpeaker(server), now));
    // The reply is just queued here; the tick delivers it. Each message queues one, so three quick
    // messages bring three replies.
    chat.replies.push_back({now + Chat::kReplyDelay, partner->roleId});
}

// The replies that are due, said and pushed.
void deliverReplies(SampleServer& server) {
    // The tick can come while there is no chat yet.
    if (!server.state().chat) return;
    auto& chat = *server.state().chat;
    const std::uint64_t now = server.clock().unixNow();
    std::vector<ChatModel::Reply> ready;
    std::vector<ChatModel::Reply> waiting;
    // Splits the queue and keeps its order; a reply due exactly now is ready.
    for (const auto& reply : chat.replies) (reply.due > now ? waiting : ready).push_back(reply);
    // The queue is cut down before the first reply goes out, so none can be delivered twice.
    chat.replies = std::move(waiting);
    for (const auto& reply : ready) {
        const Commander* partner = Commanders::find(reply.partner);
        if (!partner) continue;
        // Counted per partner and taken before the increase: the first reply uses text 0, and with
        // three texts the fourth starts over at 0.
        const std::uint32_t turn = chat.repliesGiven[reply.partner]++;
        MsgProto::TalkNode line = plainLine(MsgProto::tt_private_talk, kReplies[turn % std::size(kReplies)]);
        const auto& role = server.state().player->m_role();
        line.set_m_to_rid(SamplePlayer::kRoleId);
        line.set_m_to_name(role.m_strname());
        line.set_m_to_avatar(role.m_photoid());
        // Stays unread until the client's read mark for this partner removes it.
        chat.unread.insert(reply.partner);
        sendLine(server, Chat::stamp(chat.conversation(reply.partner), std::move(line), speakerOf(*partner), now));
    }
}

}  // namespace

// Creates the log on first use. try_emplace() leaves an existing conversation alone, and the
// number of lines to keep is set just when one has begun.
ChatLog& ChatModel::conversation(std::uint32_t partner) {
    const auto [found, begun] = conversations.try_emplace(partner);
    if (begun) found->second.keep = Chat::kConversationLines;
    return found->second;
}

namespace Chat {

// The one way into a log. It overwrites id, speaker and time whatever the line held, and its
// rising ids are what history() searches by. Callers must stamp in order of time. The reference
// returned is to the stored line, so use it before more lines can push it out.
const MsgProto::TalkNode& stamp(ChatLog& log, MsgProto::TalkNode line, const Speaker& speaker, std::uint64_t now) {
    // Counted on its own and not from the number of lines, so an id is not used again when old
    // lines are dropped.
    line.set_m_id(++log.lastId);
    line.set_m_rid(speaker.roleId);
    line.set_m_avatar(speaker.avatar);
    line.set_m_name(speaker.name);
    line.set_m_time(static_cast<std::uint32_t>(now));
    // A null and an empty name both mean no guild.
    if (speaker.guildShortName && *speaker.guildShortName) {
        line.set_m_guild_short_name(speaker.guildShortName);
    } else {
        line.clear_m_guild_short_name();
    }
    // Must be worked out before lastTime and the list change below. The gap is measured from the
    // previous line, not from the last time shown, so steady talk with short pauses goes on
    // without a new time.
    line.set_m_is_show_time(log.lines.empty() || now >= log.lastTime + kTimeLineGap);
    log.lastTime = now;
    log.lines.push_back(std::move(line));
    while (log.lines.size() > log.keep) log.lines.pop_front();
    // Needs keep to be at least 1; with 0 the trimming would take the new line as well and leave
    // nothing to return.
    return log.lines.back();
}

// Three kinds of page. With ids 1 to 100, older than 40 gives 39 downwards; newer than 95 gives 96
// to 100; and id 0 with newer gives the latest lines, up to kNewestLines.
std::vector<MsgProto::TalkNode> history(const ChatLog& log, std::uint32_t talkId, bool older) {
    std::vector<MsgProto::TalkNode> lines;
    // Newest first, as long as the page has room: a line's bytes and its field's tag and length.
    const std::size_t most = older ? kOlderLines : talkId == 0 ? kNewestLines : log.lines.size();
    std::size_t bytes = 0;
    for (auto line = log.lines.rbegin(); line != log.lines.rend() && lines.size() < most; ++line) {
        // The walk runs from high ids to low. For older lines those at or above the id are passed
        // over on the way down; for newer ones the first at or below it ends the search, as all
        // the rest are lower still.
        if (talkId != 0 && (older ? line->m_id() >= talkId : line->m_id() <= talkId)) {
            if (older) continue;
            break;
        }
        bytes += line->ByteSizeLong() + 4;
        // Stops at the first line that does not fit instead of trying a shorter one, so a page has
        // no gaps. When newer lines overflow the page, the latest are the ones kept.
        if (bytes > kPageBytes) break;
        lines.push_back(*line);
    }
    // Older lines go newest first, as the client puts each at the front; newer ones oldest first.
    if (!older) std::reverse(lines.begin(), lines.end());
    return lines;
}

// Fills the logs through stamp(), oldest line first, so ids and times rise together as they do for
// live lines.
void seed(ChatModel& model, std::uint64_t now, std::uint32_t playerId) {
    // Takes the result of find() without a check: each id used in this function must be a known
    // commander.
    const auto speaker = [](std::uint32_t roleId) { return speakerOf(*Commanders::find(roleId)); };
    // The world: thirty lines over the last hours, a few minutes apart, from the commanders in turn.
    const char* world[] = {
        "Anyone trading crystal for iron?",
        "The boss near the core drops good parts.",
        "Rally at 612:588 in ten minutes.",
        "Who holds the relic this week?",
        "Red Axis is recruiting, level 10 and up.",
        "Do not scout me again, you moron.",
        "Good morning, commanders!",
        "Mines at 590:610 are free.",
        "How do I move my city?",
        "Use the transfer item from the shop.",
    };
    // Five voices against ten texts, so a text comes from the same commander each time round:
    // texts 0 and 5 both belong to the first voice.
    const std::uint32_t voices[] = {Commanders::kHeraldRoleId, 200102, 200103, Commanders::kEnemyRoleId,
                                    Commanders::kLoneRoleId};
    constexpr std::size_t kWorldLines = 30;
    // Starts 210 minutes back. The steps below are eight of 9 minutes and twenty-two of 2, 116 in
    // all, so the last line is 94 minutes old. Changed steps must still add up to less than 210 to
    // stay in the past.
    std::uint64_t time = now - kWorldLines * 7 * kMinute;
    for (std::size_t i = 0; i < kWorldLines; ++i) {
        time += (i % 4 == 0 ? 9 : 2) * kMinute;
        stamp(model.world, plainLine(MsgProto::tt_server_talk, world[i % std::size(world)]),
              speaker(voices[i % std::size(voices)]), time);
    }

    // The guild: members talking, one joining, and every kind of share.
    time = now - 3 * 60 * kMinute;
    const auto guildLine = [&](MsgProto::TalkNode line, std::uint32_t roleId) {
        time += 6 * kMinute;
        stamp(model.guild, std::move(line), speaker(roleId), time);
    };
    guildLine(plainLine(MsgProto::tt_guild_talk, "Welcome to Nova Vanguard!"), Commanders::kMemberRoleId);
    MsgProto::TalkNode joined;
    joined.set_m_type(MsgProto::tt_guild_talk);
    joined.set_m_talk_message_type(MsgProto::eTalkMessageType_system);
    joined.set_m_talk_message_systemtype(MsgProto::eTalkMessageSystemType_addGuild);
    // For a joining, the text is the name of the one who joined, here the same commander who is
    // the speaker.
    joined.set_m_info(Commanders::find(Commanders::kPilotRoleId)->name);
    guildLine(std::move(joined), Commanders::kPilotRoleId);
    guildLine(shareLine(MsgProto::eTalkShareType_BookMark, "594:603"), Commanders::kMemberRoleId);
    guildLine(shareLine(MsgProto::eTalkShareType_WarReport, "20"), Commanders::kOfficerRoleId);
    guildLine(shareLine(MsgProto::eTalkShareType_DetectReport, "34"), Commanders::kPilotRoleId);
    guildLine(shareLine(MsgProto::eTalkShareType_TeamFight, {}), Commanders::kOfficerRoleId);
    guildLine(shareLine(MsgProto::eTalkShareType_SayHi, "Tarin Vosk waves hello to everyone!"),
              Commanders::kOfficerRoleId);
    guildLine(plainLine(MsgProto::tt_guild_talk, "Donate to the technology, please."), Commanders::kVeteranRoleId);

    // One conversation that waits to be read.
    MsgProto::TalkNode asked = plainLine(MsgProto::tt_private_talk, "Commander, can you help me with my wall?");
    // The player is the addressee, yet the line is kept under the commander's id, like any
    // conversation. The unread mark below makes tellAtLogin() flag it as new.
    asked.set_m_to_rid(playerId);
    stamp(model.conversation(Commanders::kLoneRoleId), std::move(asked), speaker(Commanders::kLoneRoleId),
          now - 20 * kMinute);
    model.unread.insert(Commanders::kLoneRoleId);
}

// Lets a commander speak at the server's call, holding its lock throughout. False for an unknown
// commander or when there is no chat, and otherwise what the sending returns; the line is in the
// log by then either way.
bool say(SampleServer& server, int channel, std::uint32_t roleId, const std::string& text) {
    const auto held = server.lock();
    const Commander* commander = Commanders::find(roleId);
    if (!commander || !server.state().chat) return false;
    ChatLog& log = channel == MsgProto::tt_guild_talk ? server.state().chat->guild : server.state().chat->world;
    MsgProto::TalkNode line;
    // A channel other than the guild's falls to the world, matching the choice of log above.
    line.set_m_type(channel == MsgProto::tt_guild_talk ? MsgProto::tt_guild_talk : MsgProto::tt_server_talk);
    line.set_m_info(text);
    MsgProto::MsgS2CRecvTalk push;
    *push.mutable_m_talk() = stamp(log, std::move(line), speakerOf(*commander), server.clock().unixNow());
    return server.send(push);
}

// Lists every partner with a kept line, read or not, and flags those with unread ones. False means
// that nothing was sent, or that the sending itself returned it.
bool tellAtLogin(SampleServer& server) {
    const auto held = server.lock();
    if (!server.state().chat) return false;
    const auto& chat = *server.state().chat;
    MsgProto::MsgS2CSyncPrivateChatChatters partners;
    for (const auto& [roleId, log] : chat.conversations) {
        const Commander* commander = Commanders::find(roleId);
        // Partners are named from the commanders' list, so an id not found there is left out.
        if (!commander || log.lines.empty()) continue;
        auto& entry = *partners.add_m_chatters();
        entry.set_m_rid(roleId);
        entry.set_m_head_icon(commander->avatar);
        entry.set_m_name(commander->name);
        entry.set_m_exist_new(chat.unread.count(roleId) > 0);
    }
    if (partners.m_chatters_size() == 0) return false;
    return server.send(partners);
}

}  // namespace Chat

void installChat(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SSendTalk>(
        [&server](const MsgProto::MsgC2SSendTalk& request) { onSendTalk(server, request); });
    server.onRequest<MsgProto::MsgC2SReqTalkHistory>(
        [&server](const MsgProto::MsgC2SReqTalkHistory& request) { onHistory(server, request); });
    server.onRequest<MsgProto::MsgC2SSendPrivateChat>(
        [&server](const MsgProto::MsgC2SSendPrivateChat& request) { onPrivate(server, request); });
    server.onRequest<MsgProto::MsgC2SPrivateReadChatRecord>(
        [&server](const MsgProto::MsgC2SPrivateReadChatRecord& request) {
            // Clears the mark without an answer; a partner with nothing unread changes nothing.
            server.state().chat->unread.erase(request.m_rid());
        });
    // Replies go out on a tick, so one comes at the first tick at or after its due time, not
    // exactly when the delay ends.
    server.onTick([&server] { deliverReplies(server); });
}

}  // namespace sample
