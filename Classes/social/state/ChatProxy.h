// The client's copy of chat: the world and guild channels, the private conversations and the partner list. It
// sends typed texts and shares with per-channel cooldowns, asks for history, applies what the server pushes and
// answers, queues received texts for translation and tells the chat windows what changed by layer messages.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Object.h"
#include "social/state/ChatRecords.h"
#include "social/state/PrivatePartners.h"

class Param;

namespace MsgProto {
class TalkNode;
}

class ChatProxy : public Singleton<ChatProxy> {
public:
    // How a typed text is sent.
    enum MessageType : int { MT_channel = 0, MT_private = 1 };
    enum Channel : int { CH_world = 0, CH_guild = 1, CH_private = 2 };

    // A channel list holds at most this many messages while the window is closed.
    static constexpr std::size_t kClosedListLimit = 30;
    // While the window is open a channel list grows to at most this many messages; past that the oldest go, this
    // many below the limit at a time, so that a server sending without pause neither grows the list without end nor
    // rebuilds the window's table with every message.
    static constexpr std::size_t kOpenListLimit = 1000;
    static constexpr std::size_t kOpenListTrim = 100;
    // The open window reloads at once after this many appended messages, else at most once a second.
    static constexpr int kReloadBatch = 20;
    static constexpr float kReloadInterval = 1.0f;
    // The partner list holds at most this many partners, as a channel holds its messages: a new partner past it
    // pushes out the oldest (with its conversation), and a server list past it is cut after that many.
    static constexpr std::size_t kPartnerLimit = 100;
    // A private conversation asks for no older history once it holds this many messages.
    static constexpr std::size_t kPrivateHistoryLimit = 20;
    // Seconds between two sends: world, guild, private.
    static constexpr std::array<std::uint64_t, 3> kCooldowns{10, 5, 5};

    using ChatList = std::list<DataStruct::ChatInfo>;

    ChatProxy();
    ~ChatProxy() override;

    // Queries.
    ChatList& getChatInfos();
    static int getChatIndex(std::uint32_t id, const ChatList& list);
    // In the world list (0), the guild list (1) or the shown conversation (2); null when absent.
    DataStruct::ChatInfo* getChatInfo(int type, std::uint32_t id);
    bool isChatInfoExist(int type, std::uint32_t id, std::uint32_t partnerId) const;
    ChatList* getPrivateChatInfos(std::uint32_t roleId);
    bool haveNewPrivateMessage() const;
    bool isPrivateRoleExist(std::uint32_t roleId) const;
    DataStruct::PrivateChatterInfo* getPrivateChatterInfo(std::uint32_t roleId);

    // Partner list. A new partner comes first; past the limit the oldest go, never the one the window shows.
    void insertPrivateRoleInfo(std::uint32_t roleId, std::uint32_t avatar, const std::string& name, bool hasNew);
    void removePrivateRoleInfo(std::uint32_t roleId);
    void readPrivateChat(std::uint32_t roleId);

    // Sending. The gate records the send when it lets it through; the guild check only looks.
    bool isSendMessage(int channel);
    bool isGuildSendMessage();
    // A typed text; the caller has passed the gate. A private text names its partner in `param` (one unsigned).
    void sendMessage(const std::string& text, MessageType kind, const Param* param);
    // A share into the guild channel (kinds of ChatInfo::ShareKind); runs the guild gate itself.
    void sendMessage(int shareKind, const Param* param);
    // History of the current channel, newer or older than what is held.
    void requestMessage(bool newer);
    // Older history of a private conversation.
    void requestMessage(std::uint32_t roleId);

    // The window.
    void setCurrentChannel(int channel);
    void enterChat();
    void exitChat();
    void deleteExcessChateItems();
    void clearGuildChat();
    void translateAllChat();
    // Every frame: the open window's batched reload.
    void update(float dt);

    // Logout or reset.
    void clear();

    // Server messages.
    void handleMsgS2CRecvTalk(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckTalkHistory(const unsigned char* body, unsigned short length);
    void handleMsgS2CSyncPrivateChatChatters(const unsigned char* body, unsigned short length);

    // Oldest first.
    ChatList worldChatInfos;
    ChatList guildChatInfos;
    // By the partner's role id.
    std::map<std::uint32_t, ChatList> privateChatInfos;
    // In display order, newest first.
    PrivatePartners privateChatters;
    int currentChannel = CH_world;
    bool isChatClosed = true;
    // The monotonic second of the last accepted send, by channel.
    std::array<std::uint64_t, 3> lastSendTick{0, 0, 0};
    // The partner the private window shows; 0 for none. Set by that window.
    std::uint32_t currentPrivateRoleId = 0;
    float refreshElapsed = 0;
    int unrefreshedCount = 0;

private:
    ChatList* channelList(int type);
    const ChatList* channelList(int type) const;
    // The other party of a private message.
    static std::uint32_t partnerOf(const DataStruct::ChatInfo& info);
    static bool isOwnMessage(const DataStruct::ChatInfo& info);
    // Queues a received text for translation when the rules ask for it.
    static void queueTranslation(const DataStruct::ChatInfo& info, std::map<std::uint32_t, std::string>& channelQueue,
                                 std::map<std::uint32_t, std::string>& privateQueue, std::uint32_t& privatePartner);
    static void sendQueues(const std::map<std::uint32_t, std::string>& channelQueue,
                           const std::map<std::uint32_t, std::string>& privateQueue, std::uint32_t privatePartner);
    void refuseFastSend(int channel, std::uint64_t now) const;
    // The partners past the limit go, with their conversations.
    void holdPartnerList();
    // Cuts a channel list to its limit, open or closed, its oldest messages first; an open window is rebuilt.
    void holdChannelList(int type);
    void sendTalk(MsgProto::TalkNode talk) const;

    // The frame update ends with it.
    engine::Ref<engine::Object> m_frameAnchor;
    LoginResetEntry m_loginReset{LoginResetStep::chat, [this] { clear(); }};
};
