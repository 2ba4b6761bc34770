/*
 * Keeps the chat lists in step with the server and tells the windows about it. A received message
 * is parsed, checked for a known channel, converted, dropped if already held, stored, queued for
 * translation and announced by broadcasts, after which the channel lists are cut to their limits.
 * Sending goes the other way: a gate checks the cooldown, a talk node is built and signed, and one
 * request leaves; nothing is stored at that point. The handlers, the frame update and the window
 * calls share the open flag, the current channel and the reload counters, so a change to one
 * affects the others.
 */
#include "social/state/ChatProxy.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/message/UnknownEnum.h"
#include "engine/scene/Scheduler.h"
#include "guild/state/GuildChatLink.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "social/state/ChatConverters.h"
#include "social/state/TranslationManager.h"

namespace {

// Has no behaviour of its own: it gives the scheduler an object whose lifetime bounds the update
// callback.
class FrameAnchor : public engine::Object {};

// The guild state reaches the chat through this.
class ChatGuildLink : public GuildChatLink {
public:
    void clearGuildChat() override { ChatProxy::getInstance()->clearGuildChat(); }
    void shareNewTeamFight() override {
        // A team fight share carries no data, so the parameter is null and the message goes out
        // with an empty text. It still has to pass the guild cooldown.
        ChatProxy::getInstance()->sendMessage(DataStruct::ChatInfo::SHK_team_fight, nullptr);
    }
};

std::uint32_t ownRoleId() {
    return RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

std::uint32_t ownAvatar() {
    return RoleProxy::getInstance()->m_roleInfo.m_avatar;
}

// The sender's own part of every message: the avatar, and the guild's short name when in a guild.
void signTalk(MsgProto::TalkNode& talk, bool withGuild) {
    talk.set_m_avatar(ownAvatar());
    if (!withGuild) return;
    const auto guild = GuildProxy::getInstance();
    if (guild->hasGuild()) talk.set_m_guild_short_name(guild->m_guildInfo.m_baseInfo.m_shortName);
}

// Only the ASCII space counts as blank, so a tab or a line break makes a text sendable. An empty
// text would also return true; the caller has dropped it before asking.
bool isAllBlanks(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

void broadcast(LayerMessage::MessageType type) {
    Utils::broadcastLayerMessage(type);
}

void broadcastPartner(LayerMessage::MessageType type, std::uint32_t partner) {
    // The cast names the parameter's type outright, since std::uint32_t is only an alias.
    Utils::broadcastLayerMessage(type, Param::createParam(static_cast<unsigned>(partner)));
}

// A message whose channel the schema does not know is no message of any list.
bool knownChannel(const MsgProto::TalkNode& talk) {
    // A closed protobuf enum reads as its default when the received value lies outside the schema.
    // Without this check such a talk could be filed under a channel it does not belong to.
    return !cameAsUnknown(talk, MsgProto::TalkNode::kMTypeFieldNumber);
}

}  // namespace

ChatProxy::ChatProxy() : m_frameAnchor(engine::make<FrameAnchor>()) {
    // The callback captures this, so it must not outlive the proxy; tying it to the anchor member
    // ensures that.
    engine::Scheduler::current().scheduleUpdate(m_frameAnchor.get(), 0, [this](float dt) { update(dt); });
    // The link looks the proxy up at each call and holds no pointer to it.
    GuildProxy::getInstance()->setChatLink(std::make_shared<ChatGuildLink>());
}

// The scheduler holds the anchor weakly, so the update ends with it.
ChatProxy::~ChatProxy() = default;

// Null for the private channel and for any unknown number. The handlers rely on that: a null list
// sends them to the map of private conversations.
ChatProxy::ChatList* ChatProxy::channelList(int type) {
    if (type == CH_world) return &worldChatInfos;
    if (type == CH_guild) return &guildChatInfos;
    return nullptr;
}

const ChatProxy::ChatList* ChatProxy::channelList(int type) const {
    if (type == CH_world) return &worldChatInfos;
    if (type == CH_guild) return &guildChatInfos;
    return nullptr;
}

std::uint32_t ChatProxy::partnerOf(const DataStruct::ChatInfo& info) {
    // With own id 7, a message from 7 to 9 and one from 9 to 7 both give 9, so both directions
    // land in one conversation.
    return info.senderId == ownRoleId() ? info.receiverId : info.senderId;
}

bool ChatProxy::isOwnMessage(const DataStruct::ChatInfo& info) {
    return info.senderId == ownRoleId();
}

// Queries.

ChatProxy::ChatList& ChatProxy::getChatInfos() {
    // Any channel other than world gives the guild list.
    return currentChannel == CH_world ? worldChatInfos : guildChatInfos;
}

// Position counted from the oldest message, or -1 when the id is not held. The list is walked from
// its start, so the cost grows with its length.
int ChatProxy::getChatIndex(std::uint32_t id, const ChatList& list) {
    int index = 0;
    for (const auto& info : list) {
        if (info.id == id) return index;
        ++index;
    }
    return -1;
}

DataStruct::ChatInfo* ChatProxy::getChatInfo(int type, std::uint32_t id) {
    ChatList* list = channelList(type);
    // For the private channel only the conversation on show is searched. The returned pointer goes
    // straight into the list: adding messages keeps it valid, but trimming or clearing the list
    // can destroy the record behind it.
    if (type == CH_private) list = getPrivateChatInfos(currentPrivateRoleId);
    if (!list) return nullptr;
    const auto it = std::find_if(list->begin(), list->end(), [id](const auto& info) { return info.id == id; });
    return it == list->end() ? nullptr : &*it;
}

bool ChatProxy::isChatInfoExist(int type, std::uint32_t id, std::uint32_t partnerId) const {
    const ChatList* list = channelList(type);
    if (type == CH_private) {
        // The partner is passed in, because messages also arrive for conversations that are not on
        // show. Using find instead of the map's index operator keeps a mere question from creating
        // an empty conversation.
        const auto it = privateChatInfos.find(partnerId);
        list = it == privateChatInfos.end() ? nullptr : &it->second;
    }
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [id](const auto& info) { return info.id == id; });
}

ChatProxy::ChatList* ChatProxy::getPrivateChatInfos(std::uint32_t roleId) {
    const auto it = privateChatInfos.find(roleId);
    return it == privateChatInfos.end() ? nullptr : &it->second;
}

bool ChatProxy::haveNewPrivateMessage() const {
    return std::any_of(privateChatters.begin(), privateChatters.end(),
                       [](const auto& chatter) { return chatter.hasNew; });
}

bool ChatProxy::isPrivateRoleExist(std::uint32_t roleId) const {
    return privateChatters.contains(roleId);
}

DataStruct::PrivateChatterInfo* ChatProxy::getPrivateChatterInfo(std::uint32_t roleId) {
    return privateChatters.find(roleId);
}

// Partner list.

void ChatProxy::insertPrivateRoleInfo(std::uint32_t roleId, std::uint32_t avatar, const std::string& name,
                                      bool hasNew) {
    // A known partner is left as it is: neither its place in the list nor its name, avatar or
    // unread flag changes.
    if (isPrivateRoleExist(roleId)) return;
    DataStruct::PrivateChatterInfo chatter;
    chatter.roleId = roleId;
    chatter.headIcon = avatar;
    chatter.name = name;
    chatter.hasNew = hasNew;
    privateChatters.pushFront(std::move(chatter));
    holdPartnerList();
}

void ChatProxy::removePrivateRoleInfo(std::uint32_t roleId) {
    // Only the list entry goes; the messages stored under this role id stay in privateChatInfos.
    privateChatters.erase(roleId);
}

void ChatProxy::holdPartnerList() {
    // The trim returns the role ids it dropped, and each one's conversation is erased with it, so
    // the map does not keep messages of partners pushed out. The shown partner is passed along to
    // be spared.
    for (const std::uint32_t gone : privateChatters.trim(kPartnerLimit, currentPrivateRoleId))
        privateChatInfos.erase(gone);
}

void ChatProxy::readPrivateChat(std::uint32_t roleId) {
    // The local flag is cleared at once, without waiting for an answer. The server is told even
    // when the partner is not in the list.
    if (auto* chatter = getPrivateChatterInfo(roleId)) chatter->hasNew = false;
    MsgProto::MsgC2SPrivateReadChatRecord request;
    request.set_m_rid(roleId);
    sendRequest(std::move(request));
    broadcast(LayerMessage::MT_private_unread_changed);
}

// Sending.

void ChatProxy::refuseFastSend(int channel, std::uint64_t now) const {
    const auto index = static_cast<std::size_t>(channel);
    // Both callers come here only inside the cooldown, so the result is at least 1. A world send
    // at second 100 and another try at 104 give 100 + 10 - 104 = 6 seconds left.
    const auto left = static_cast<int>(lastSendTick[index] + kCooldowns[index] - now);
    ErrorManager::getInstance()->showErrorPopup(
        Localization::getInstance()->getLocalization("sendfast.chat", "%d", left));
}

bool ChatProxy::isSendMessage(int channel) {
    // Numbers outside the three channels have no cooldown slot, so they pass before the arrays are
    // indexed.
    if (channel < CH_world || channel > CH_private) return true;
    const auto index = static_cast<std::size_t>(channel);
    const auto now = static_cast<std::uint64_t>(TimerManager::getTickCount());
    // 0 is "never sent": the first send after start or a reset always passes, whatever the clock shows.
    if (lastSendTick[index] != 0 && now - lastSendTick[index] < kCooldowns[index]) {
        refuseFastSend(channel, now);
        return false;
    }
    // The clock starts when the gate lets a send through, not when the request leaves. A caller
    // that asks twice for one message is refused the second time.
    lastSendTick[index] = now;
    return true;
}

bool ChatProxy::isGuildSendMessage() {
    // Must not record the time: sending a share runs the recording gate itself, and a slot already
    // taken here would make that gate refuse the very same share.
    const auto index = static_cast<std::size_t>(CH_guild);
    const auto now = static_cast<std::uint64_t>(TimerManager::getTickCount());
    if (lastSendTick[index] != 0 && now - lastSendTick[index] < kCooldowns[index]) {
        refuseFastSend(CH_guild, now);
        return false;
    }
    return true;
}

void ChatProxy::sendTalk(MsgProto::TalkNode talk) const {
    // Private talk travels in a request type of its own; both channels share the other one.
    if (talk.m_type() == MsgProto::tt_private_talk) {
        MsgProto::MsgC2SSendPrivateChat request;
        *request.mutable_m_talk() = std::move(talk);
        sendRequest(std::move(request));
        return;
    }
    MsgProto::MsgC2SSendTalk request;
    *request.mutable_m_talk() = std::move(talk);
    sendRequest(std::move(request));
}

void ChatProxy::sendMessage(const std::string& text, MessageType kind, const Param* param) {
    if (text.empty()) return;
    if (isAllBlanks(text)) {
        ErrorManager::getInstance()->showErrorPopup("allspace.chat");
        return;
    }
    MsgProto::TalkNode talk;
    if (kind == MT_private) {
        unsigned partner = 0;
        // Without a readable partner id the text is dropped silently, as there is nobody to
        // address it to.
        if (!Param::read(param, partner)) return;
        talk.set_m_type(MsgProto::tt_private_talk);
        talk.set_m_to_rid(partner);
    } else {
        talk.set_m_type(static_cast<MsgProto::TalkType>(currentChannel));
    }
    talk.set_m_info(text);
    signTalk(talk, true);
    sendTalk(std::move(talk));
}

void ChatProxy::sendMessage(int shareKind, const Param* param) {
    // Checked before the gate, so an invalid kind does not use up the guild cooldown.
    if (!MsgProto::TalkShareType_IsValid(shareKind) || shareKind == DataStruct::ChatInfo::SHK_none) return;
    if (!isSendMessage(CH_guild)) return;
    MsgProto::TalkNode talk;
    talk.set_m_type(MsgProto::tt_guild_talk);
    talk.set_m_talk_message_type(MsgProto::eTalkMessageType_share);
    talk.set_m_talk_message_sharetype(static_cast<MsgProto::TalkShareType>(shareKind));
    signTalk(talk, false);

    // Set only for shares that have their data and show a success popup: bookmarks and the two
    // kinds of report. Greetings and team fights go out without one.
    bool confirm = false;
    switch (shareKind) {
        case DataStruct::ChatInfo::SHK_bookmark: {
            int x = 0;
            int y = 0;
            if (Param::read(param, x, y)) {
                // The coordinates travel as text: x = 12 and y = 34 become "12:34".
                talk.set_m_info(std::to_string(x) + ":" + std::to_string(y));
                confirm = true;
            }
            break;
        }
        case DataStruct::ChatInfo::SHK_battle_report:
        case DataStruct::ChatInfo::SHK_scout_report: {
            int reportId = 0;
            if (Param::read(param, reportId)) {
                talk.set_m_info(std::to_string(reportId));
                confirm = true;
            }
            break;
        }
        case DataStruct::ChatInfo::SHK_greeting: {
            std::string greeting;
            if (Param::read(param, greeting)) talk.set_m_info(greeting);
            break;
        }
        default: break;
    }
    sendTalk(std::move(talk));
    if (confirm) ErrorManager::getInstance()->showErrorPopup("sharesuccess.common");
}

void ChatProxy::requestMessage(bool newer) {
    MsgProto::MsgC2SReqTalkHistory request;
    request.set_m_type(static_cast<MsgProto::TalkType>(currentChannel));
    const auto& list = getChatInfos();
    // The list is oldest first, so its back bounds a request for newer messages and its front one
    // for older ones. With nothing held, no id is sent.
    if (!list.empty()) request.set_m_talkid(newer ? list.back().id : list.front().id);
    request.set_m_reqtype(newer ? MsgProto::MsgC2SReqTalkHistory::e_get_new
                                : MsgProto::MsgC2SReqTalkHistory::e_get_index);
    sendRequest(std::move(request));
}

void ChatProxy::requestMessage(std::uint32_t roleId) {
    const ChatList* list = getPrivateChatInfos(roleId);
    const std::size_t held = list ? list->size() : 0;
    // The limit stops further requests only; it does not cut the conversation, which may grow past
    // 20 through received messages.
    if (held >= kPrivateHistoryLimit) return;
    MsgProto::MsgC2SReqTalkHistory request;
    request.set_m_type(MsgProto::tt_private_talk);
    request.set_m_rid(roleId);
    // An empty conversation has no id to go back from, so it asks for the newest messages.
    // Otherwise the oldest one held marks where the older history starts.
    if (held == 0) {
        request.set_m_reqtype(MsgProto::MsgC2SReqTalkHistory::e_get_new);
    } else {
        request.set_m_talkid(list->front().id);
        request.set_m_reqtype(MsgProto::MsgC2SReqTalkHistory::e_get_index);
    }
    sendRequest(std::move(request));
}

// The window.

void ChatProxy::setCurrentChannel(int channel) {
    // Choosing the channel already shown sends no broadcast, which spares the listeners a needless
    // switch.
    if (channel == currentChannel) return;
    currentChannel = channel;
    broadcast(LayerMessage::MT_chat_channel_switched);
}

void ChatProxy::enterChat() {
    isChatClosed = false;
    // Starting from zero keeps counts left over from an earlier opening from causing an early
    // reload.
    refreshElapsed = 0;
    unrefreshedCount = 0;
    UIManager::getInstance()->setChatOpen(true);
}

void ChatProxy::exitChat() {
    isChatClosed = true;
    // The rebuild is broadcast only after the trim, so listeners see the shortened lists.
    deleteExcessChateItems();
    UIManager::getInstance()->setChatOpen(false);
    broadcast(LayerMessage::MT_chat_rebuild);
}

void ChatProxy::deleteExcessChateItems() {
    // The lists no longer match what was counted, so pending reloads are dropped too. A list of 45
    // messages then loses its 15 oldest.
    unrefreshedCount = 0;
    refreshElapsed = 0;
    while (worldChatInfos.size() > kClosedListLimit) worldChatInfos.pop_front();
    while (guildChatInfos.size() > kClosedListLimit) guildChatInfos.pop_front();
}

void ChatProxy::holdChannelList(int type) {
    ChatList* list = channelList(type);
    if (!list) return;
    if (isChatClosed) {
        while (list->size() > kClosedListLimit) list->pop_front();
        return;
    }
    // Message 1001 cuts the list to 900, so about a hundred more fit before the next cut and
    // rebuild. A channel not on show is cut without a broadcast.
    if (list->size() <= kOpenListLimit) return;
    while (list->size() > kOpenListLimit - kOpenListTrim) list->pop_front();
    if (type == currentChannel) broadcast(LayerMessage::MT_chat_rebuild);
}

void ChatProxy::clearGuildChat() {
    guildChatInfos.clear();
    // The view falls back to the world channel, since the guild list has just been emptied. The
    // preview is refreshed even with the window closed.
    currentChannel = CH_world;
    if (!isChatClosed) broadcast(LayerMessage::MT_guild_chat_cleared);
    broadcast(LayerMessage::MT_chat_preview_refresh);
}

void ChatProxy::translateAllChat() {
    const auto translator = TranslationManager::getInstance();
    if (!translator->isAutoTranslate()) return;
    TranslationManager::Queue queue;
    for (const auto& info : getChatInfos()) {
        // Own messages need no translation, and system messages and shares are not typed text.
        if (isOwnMessage(info) || info.messageType != DataStruct::ChatInfo::MK_normal) continue;
        if (!translator->isTranslated(info.id)) queue.emplace(info.id, info.content);
    }
    if (!queue.empty()) translator->translateText(queue);
}

void ChatProxy::update(float dt) {
    if (isChatClosed) return;
    refreshElapsed += dt;
    if (refreshElapsed <= kReloadInterval) return;
    if (unrefreshedCount > 0) {
        broadcast(LayerMessage::MT_chat_reload);
        unrefreshedCount = 0;
    }
    // Reset even when nothing was pending, so the interval runs on steadily and a message that
    // arrives after a quiet spell waits for the rest of the current one.
    refreshElapsed = 0;
}

void ChatProxy::clear() {
    // Runs at logout through the login reset entry. The reload counters are left alone here
    // because enterChat zeroes them. Zero send times let the first send of the next login pass at
    // once.
    isChatClosed = true;
    currentChannel = CH_world;
    currentPrivateRoleId = 0;
    lastSendTick = {0, 0, 0};
    worldChatInfos.clear();
    guildChatInfos.clear();
    privateChatInfos.clear();
    privateChatters.clear();
}

// Translation queues.

void ChatProxy::queueTranslation(const DataStruct::ChatInfo& info, std::map<std::uint32_t, std::string>& channelQueue,
                                 std::map<std::uint32_t, std::string>& privateQueue, std::uint32_t& privatePartner) {
    if (isOwnMessage(info)) return;
    const auto translator = TranslationManager::getInstance();
    if (info.type == CH_private) {
        // Private texts are translated whatever the automatic switch says.
        const auto partner = partnerOf(info);
        if (translator->isTranslated(partner, info.id)) return;
        privateQueue.emplace(info.id, info.content);
        // There is one partner for the whole private queue, so a single pass over messages must
        // stay within one conversation.
        privatePartner = partner;
        return;
    }
    if (!translator->isAutoTranslate() || info.messageType != DataStruct::ChatInfo::MK_normal) return;
    if (!translator->isTranslated(info.id)) channelQueue.emplace(info.id, info.content);
}

void ChatProxy::sendQueues(const std::map<std::uint32_t, std::string>& channelQueue,
                           const std::map<std::uint32_t, std::string>& privateQueue, std::uint32_t privatePartner) {
    const auto translator = TranslationManager::getInstance();
    if (!channelQueue.empty()) translator->translateText(channelQueue);
    if (!privateQueue.empty()) translator->translateText(privatePartner, privateQueue);
}

// Server messages.

void ChatProxy::handleMsgS2CRecvTalk(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CRecvTalk>(body, length);
    if (!answer) return;
    const auto& talk = answer->m_talk();
    if (!knownChannel(talk)) return;
    DataStruct::ChatInfo info;
    Utils::initializeChatInfo(info, talk);
    const std::uint32_t partner = partnerOf(info);
    // Must come before the store and the broadcasts: a message pushed twice, or already received
    // as history, would otherwise show and count twice.
    if (isChatInfoExist(info.type, info.id, partner)) return;

    std::map<std::uint32_t, std::string> channelQueue;
    std::map<std::uint32_t, std::string> privateQueue;
    std::uint32_t privatePartner = 0;
    queueTranslation(info, channelQueue, privateQueue, privatePartner);

    if (ChatList* list = channelList(info.type)) {
        // Room is made first, so a closed list of 30 loses its oldest message and stays at 30.
        // While the window is open the list may grow, and the call at the end cuts it.
        if (isChatClosed && list->size() >= kClosedListLimit) list->pop_front();
        list->push_back(info);
    } else {
        privateChatInfos[partner].push_back(info);
        if (auto* chatter = getPrivateChatterInfo(partner)) {
            // A message for the conversation on show counts as read on arrival.
            if (partner != currentPrivateRoleId) chatter->hasNew = true;
        } else {
            // The partner entry takes the other party's name and avatar, which are the receiver's
            // when the message is our own.
            const bool own = isOwnMessage(info);
            insertPrivateRoleInfo(partner, own ? info.receiverAvatar : info.senderAvatar,
                                  own ? info.receiverName : info.senderName, partner != currentPrivateRoleId);
            broadcastPartner(LayerMessage::MT_private_chatter_added, partner);
        }
    }
    sendQueues(channelQueue, privateQueue, privatePartner);

    if (info.type == currentChannel) {
        if (!isChatClosed) {
            ++unrefreshedCount;
            broadcast(LayerMessage::MT_chat_msg_added);
            // The 20th message reloads at once and restarts both the count and the interval, so
            // update does not repeat the reload right after.
            if (unrefreshedCount >= kReloadBatch) {
                unrefreshedCount = 0;
                refreshElapsed = 0;
                broadcast(LayerMessage::MT_chat_reload);
            }
        }
        broadcast(LayerMessage::MT_chat_preview_refresh);
    } else if (info.type == CH_private) {
        broadcastPartner(LayerMessage::MT_private_msg_received, partner);
        if (partner != currentPrivateRoleId) broadcastPartner(LayerMessage::MT_private_unread_changed, partner);
    }
    holdChannelList(info.type);
}

void ChatProxy::handleMsgS2CAckTalkHistory(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckTalkHistory>(body, length);
    if (!answer) return;
    // An unknown request type could put messages at the wrong end of a list, and an unknown
    // channel could announce the wrong one, so the whole answer is dropped.
    if (cameAsUnknown(*answer, MsgProto::MsgS2CAckTalkHistory::kMReqtypeFieldNumber) ||
        cameAsUnknown(*answer, MsgProto::MsgS2CAckTalkHistory::kMTypeFieldNumber)) {
        return;
    }

    // Converted up front, so the checks on the first message below see only talks of a known
    // channel.
    std::vector<DataStruct::ChatInfo> talks;
    talks.reserve(static_cast<std::size_t>(answer->m_talks_size()));
    for (const auto& talk : answer->m_talks()) {
        if (!knownChannel(talk)) continue;
        Utils::initializeChatInfo(talks.emplace_back(), talk);
    }

    std::map<std::uint32_t, std::string> channelQueue;
    std::map<std::uint32_t, std::string> privateQueue;
    std::uint32_t privatePartner = 0;

    if (answer->m_reqtype() == MsgProto::MsgS2CAckTalkHistory::e_get_new) {
        // Nothing new means nothing to announce, so no broadcast follows.
        if (talks.empty()) return;
        const auto& first = talks.front();
        // With 40 here, a first id of 41 follows on directly and the list is kept. A first id of
        // 42 means 41 was missed, so the list is emptied. Zero skips the check.
        const std::uint32_t from = answer->m_talkid();
        // Messages are missing between what is held and this answer: start the answer's channel afresh.
        if (first.type != CH_private && from != 0 && first.id - from > 1) {
            if (ChatList* list = channelList(first.type)) list->clear();
            if (first.type == currentChannel) broadcast(LayerMessage::MT_chat_rebuild);
        }
        for (const auto& info : talks) {
            const std::uint32_t partner = partnerOf(info);
            if (isChatInfoExist(info.type, info.id, partner)) continue;
            if (ChatList* list = channelList(info.type)) {
                list->push_back(info);
            } else {
                privateChatInfos[partner].push_back(info);
            }
            queueTranslation(info, channelQueue, privateQueue, privatePartner);
            if (info.type == currentChannel) {
                broadcast(LayerMessage::MT_chat_msg_added);
            } else if (info.type == CH_private) {
                broadcastPartner(LayerMessage::MT_private_msg_received, partner);
            }
        }
        if (first.type == currentChannel) {
            broadcast(LayerMessage::MT_chat_preview_refresh);
            broadcast(LayerMessage::MT_chat_reload);
        }
    } else {
        for (const auto& info : talks) {
            const std::uint32_t partner = partnerOf(info);
            if (isChatInfoExist(info.type, info.id, partner)) continue;
            if (ChatList* list = channelList(info.type)) {
                // Each message goes in front of the one before, so the list stays oldest first
                // when the answer runs from newest to oldest: with 50 in front, 49 and then 48
                // leave 48, 49, 50.
                list->push_front(info);
            } else {
                privateChatInfos[partner].push_front(info);
            }
            queueTranslation(info, channelQueue, privateQueue, privatePartner);
            if (info.type == currentChannel) {
                broadcast(LayerMessage::MT_chat_history_added);
            } else if (info.type == CH_private && partner == currentPrivateRoleId) {
                broadcastPartner(LayerMessage::MT_private_history_added, partner);
            }
        }
        // Sent once after the whole batch, even when every message in it was already held. False
        // tells the listeners that a channel had no usable older message; an empty private answer
        // sends nothing.
        if (!talks.empty()) {
            const auto& first = talks.front();
            if (first.type == currentChannel) {
                Utils::broadcastLayerMessage(LayerMessage::MT_chat_history_loaded, Param::createParam(true));
            } else if (first.type == CH_private && partnerOf(first) == currentPrivateRoleId) {
                Utils::broadcastLayerMessage(LayerMessage::MT_private_history_loaded, Param::createParam(true));
            }
        } else if (answer->m_type() != MsgProto::tt_private_talk) {
            Utils::broadcastLayerMessage(LayerMessage::MT_chat_history_loaded, Param::createParam(false));
        }
    }
    sendQueues(channelQueue, privateQueue, privatePartner);
    // Done after the loops, so a long answer causes at most one cut and one rebuild per channel.
    for (const int type : {CH_world, CH_guild}) holdChannelList(type);
}

void ChatProxy::handleMsgS2CSyncPrivateChatChatters(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CSyncPrivateChatChatters>(body, length);
    if (!answer) return;
    for (const auto& source : answer->m_chatters()) {
        if (auto* chatter = getPrivateChatterInfo(source.m_rid())) {
            // For a partner already listed only the unread flag is taken over; name, avatar and
            // place stay. This comes before the limit check, so known partners are updated even
            // when the list is full.
            chatter->hasNew = source.m_exist_new();
            continue;
        }
        // Appended after the newer ones, a partner past the limit would be the first to go.
        if (privateChatters.size() >= kPartnerLimit) continue;
        DataStruct::PrivateChatterInfo chatter;
        Utils::initializePrivateChatterInfo(chatter, source);
        privateChatters.pushBack(std::move(chatter));
    }
    if (answer->m_chatters_size() > 0) broadcast(LayerMessage::MT_private_unread_changed);
}
