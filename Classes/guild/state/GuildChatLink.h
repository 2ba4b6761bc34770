// What the guild state needs of the chat: it lives in a peer feature, so the guild proxy reaches it through this
// interface, which the chat plugs in when it starts. Without one, nothing is shared or emptied.
#pragma once

class GuildChatLink {
public:
    virtual ~GuildChatLink() = default;

    // The guild channel's messages go (the player left or lost the guild).
    virtual void clearGuildChat() = 0;
    // A newly opened team fight is shared into the guild channel (share kind 4, no parameter).
    virtual void shareNewTeamFight() = 0;
};
