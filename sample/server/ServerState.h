// What the local server knows, in memory only: the player's snapshot, the world map round the player's city, how
// the login endpoint answers, and the hot update it offers. Read and changed under the server's lock
// (SampleServer::lock).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace MsgProto {
class MsgS2CAckRoleInfo;
}

namespace sample {

struct World;
struct GuildModel;
struct ChatModel;
struct MailBox;

struct LoginSettings {
    // 0 accepts the login; anything else refuses it with that code.
    int repCode = 0;
    // false: the server is under maintenance for `leftSecond` more seconds.
    bool active = true;
    int leftSecond = 0;
    std::uint32_t serverId = 1;
    // Bound outside accounts, as the answer's "fboid" and "gpoid"; empty leaves the key out.
    std::string facebookId;
    std::string googleId;
    // The token that the last accepted login handed out; empty until then. The role request must carry it.
    std::string issuedToken;
    std::uint32_t tokensIssued = 0;
    // true: a role request is taken and left unanswered, as by a server stuck after the login.
    bool withholdRoleAnswer = false;
};

struct UpdateFile {
    std::string url;
    std::string md5;
};

// An update that the endpoint offers; an empty version offers none (the client's own version is answered).
struct UpdateOffer {
    std::string version;
    int package = 0;
    std::string urlPackage;
    UpdateFile so;
    UpdateFile res;
    UpdateFile sub;
};

// The timed gifts and gift packs that the server hands out (GiftFeature.cpp). Ends are server seconds, fixed when
// the gifts are first told; 0 until then.
struct GiftSettings {
    // The claim state of each typed gift (the protocol's GiveGiftNode.GetState): the first top-up gift is ready,
    // the binding and like gifts locked until the player binds or likes.
    std::uint32_t firstPayState = 1;
    std::uint32_t bindState = 0;
    std::uint32_t likeState = 0;
    std::uint64_t typedEnd = 0;
    std::uint64_t holidayEnd = 0;
    std::uint64_t starterPackEnd = 0;
    std::uint64_t holidayPackEnd = 0;
    // The online gift counts down on the server's clock once the player has logged in.
    bool onlineRunning = false;
};

struct ServerState {
    ServerState();
    ~ServerState();
    ServerState(const ServerState&) = delete;
    ServerState& operator=(const ServerState&) = delete;

    std::unique_ptr<MsgProto::MsgS2CAckRoleInfo> player;
    // The world map round the player's city (WorldModel.h).
    std::unique_ptr<World> world;
    // The player's guild: what of it changes (SampleGuild.h).
    std::unique_ptr<GuildModel> guild;
    // The chat's logs and conversations (ChatModel.h).
    std::unique_ptr<ChatModel> chat;
    // The player's mailbox (Mails.h).
    std::unique_ptr<MailBox> mail;
    LoginSettings login;
    UpdateOffer update;
    GiftSettings gifts;
};

}  // namespace sample
