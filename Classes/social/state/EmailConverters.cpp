/*
 * Copies one mail node into a client record, whether that record is new or already sits in a list.
 * Most fields are copied without a presence test, so one the node leaves out arrives as its
 * protobuf default and replaces the old value.
 */
#include "social/state/EmailConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "social/state/EmailRecords.h"

namespace Utils {

void initializeEmailInfo(DataStruct::EmailInfo* info, const MsgProto::MailNode& mail) {
    info->mailId = static_cast<std::int32_t>(mail.m_mid());
    info->type = static_cast<DataStruct::EmailInfo::EmailType>(mail.m_type());
    info->state = mail.m_state();
    info->isLocal = mail.m_is_local();
    info->title = mail.m_title();
    info->content = mail.m_info();
    info->time = static_cast<std::int64_t>(mail.m_time());
    info->senderAvatar = static_cast<std::int32_t>(mail.m_send_avatar());

    // The three lists are replaced, not extended, because EmailProxy refills a held record when
    // its id comes again: a mail with 2 items still has 2 after the second copy, not 4.
    info->params.assign(mail.m_parms().begin(), mail.m_parms().end());
    info->items.clear();
    for (const auto& item : mail.m_bag().m_items()) {
        info->items.emplace_back(static_cast<int>(item.m_ukey()), static_cast<int>(item.m_uvalue()));
    }
    info->equips.clear();
    // Equipment has no count in the record, so two equal pieces give two entries of 1.
    for (const auto& equip : mail.m_equip().m_equips())
        info->equips.emplace_back(static_cast<int>(equip.m_equipbaseid()), 1);

    // These stay as they were when the node leaves them out.
    if (mail.has_m_send_rid()) info->senderId = static_cast<std::int32_t>(mail.m_send_rid());
    if (mail.has_m_send_name()) info->senderName = mail.m_send_name();
    if (mail.has_m_recv_rid()) info->receiverId = static_cast<std::int32_t>(mail.m_recv_rid());
    if (mail.has_m_recv_name()) info->receiverName = mail.m_recv_name();
    if (mail.has_m_syschild()) info->sysChild = mail.m_syschild();
    if (mail.has_m_bshare()) info->shared = mail.m_bshare();
    if (mail.has_m_mailtype_id()) info->mailTypeId = static_cast<std::int32_t>(mail.m_mailtype_id());
}

}  // namespace Utils
