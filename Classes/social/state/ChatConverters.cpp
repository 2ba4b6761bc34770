/*
 * Field-by-field copies from protobuf messages into plain records, with no state kept between
 * calls. Each function overwrites the fields it names and leaves the message untouched. Only the
 * message text is changed on the way, as the last step.
 */
#include "social/state/ChatConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "social/state/BlackWordManager.h"
#include "social/state/ChatRecords.h"

namespace Utils {

void initializeChatInfo(DataStruct::ChatInfo& info, const MsgProto::TalkNode& node) {
    info.type = node.m_type();
    info.id = node.m_id();
    info.senderId = node.m_rid();
    info.senderAvatar = node.m_avatar();
    info.receiverId = node.m_to_rid();
    info.receiverAvatar = node.m_to_avatar();
    info.time = node.m_time();
    info.showTime = node.m_is_show_time();
    info.senderName = node.m_name();
    info.receiverName = node.m_to_name();
    info.guildShortName = node.m_guild_short_name();
    info.receiverGuildShortName = node.m_to_guild_short_name();
    info.content = node.m_info();
    info.messageType = node.m_talk_message_type();
    info.systemType = node.m_talk_message_systemtype();
    info.shareType = node.m_talk_message_sharetype();
    // Must follow the copy of the text, because masking works in place. A blocked three-byte
    // character becomes three '*'. Names and guild tags are copied as they came.
    BlackWordManager::getInstance()->replaceBlackWord(info.content, '*');
}

void initializePrivateChatterInfo(DataStruct::PrivateChatterInfo& info, const MsgProto::ChatterInfo& chatter) {
    info.roleId = chatter.m_rid();
    info.headIcon = chatter.m_head_icon();
    info.name = chatter.m_name();
    info.hasNew = chatter.m_exist_new();
}

}  // namespace Utils
