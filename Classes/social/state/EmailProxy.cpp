/*
 * Merges the server's mail answers into one list per mail type and tells the observers what
 * changed. A handler parses the body and gives up without a notification if that fails or an enum
 * field came as unknown; otherwise it changes the list first and calls notify last, so observers
 * find the mailbox already updated. The ids passed on are those of mails found or added here, not
 * simply those the answer named. Merging a page needs the descending id order, while the other
 * answers look a mail up by a plain scan.
 */
#include "social/state/EmailProxy.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "core/message/ParseMessage.h"
#include "core/message/UnknownEnum.h"
#include "player/state/PlayerRecords.h"
#include "social/state/EmailConverters.h"

namespace {

using EmailList = EmailProxy::EmailList;

// The lists run from the largest id down.
bool newerFirst(const std::unique_ptr<DataStruct::EmailInfo>& a, const std::unique_ptr<DataStruct::EmailInfo>& b) {
    // The comparison must agree with the one in position(), or the bisection would miss mails that
    // are held and insert them twice.
    return a->mailId > b->mailId;
}

// Where the id is or would go, found by bisection over the descending ids.
EmailList::iterator position(EmailList& list, std::int32_t id) {
    // With ids 9, 7, 4 held, 7 gives its own place, 5 gives the place of 4, and 2 gives end().
    // Inserting there keeps the order, but the caller must test for end() and compare the id
    // before taking the mail as found.
    return std::lower_bound(
        list.begin(), list.end(), id,
        [](const std::unique_ptr<DataStruct::EmailInfo>& mail, std::int32_t wanted) { return mail->mailId > wanted; });
}

DataStruct::EmailInfo* findFirst(EmailList& list, std::int32_t id) {
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& mail) { return mail->mailId == id; });
    return it == list.end() ? nullptr : it->get();
}

bool eraseFirst(EmailList& list, std::int32_t id) {
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& mail) { return mail->mailId == id; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool isMailType(int type) {
    // ET_all (0) is outside the range, since it has no list of its own.
    return type >= DataStruct::EmailInfo::ET_system && type <= DataStruct::EmailInfo::ET_event;
}

}  // namespace

EmailProxy::EmailList& EmailProxy::getEmailVecByType(DataStruct::EmailInfo::EmailType type) {
    // The reference survives the adding of other types, as unordered_map does not move its
    // elements, but clear() ends it.
    return m_emails[type];
}

void EmailProxy::reserveSomeEmail() {
    for (auto& [type, list] : m_emails) {
        // The front holds the largest ids, so of 42 mails the 12 with the smallest ids go. Their
        // records are destroyed with them, so a plain pointer to one must not be kept across this
        // call.
        if (list.size() > kKeptMails) list.resize(kKeptMails);
    }
}

void EmailProxy::clear() {
    m_emails.clear();
}

void EmailProxy::notify(DataStruct::EmailCallBackType kind, int type, const std::vector<int>* ids) {
    DataStruct::EmailNotice notice;
    notice.emailType = type;
    // Null and an empty vector mean different things: null says the notice carries no ids at all,
    // an empty vector that no mail held here was affected.
    notice.hasIds = ids != nullptr;
    if (ids) notice.emailIds = *ids;
    doCallBack(kind, &notice);
}

void EmailProxy::updEmailReadState(int tag, const std::vector<int>& ids, bool all) {
    if (tag == DataStruct::RPT_none) return;
    auto type = DataStruct::EmailInfo::ET_guild;
    if (tag == DataStruct::RPT_system_mail) type = DataStruct::EmailInfo::ET_system;
    if (tag == DataStruct::RPT_event_mail) type = DataStruct::EmailInfo::ET_event;
    auto& list = getEmailVecByType(type);

    // Only an unread mail becomes read: one whose attachments were taken stays so, and can still be deleted.
    std::vector<int> changed;
    // The state test also keeps the reported ids unique: an id given twice finds its mail already
    // read the second time and is not added again.
    const auto markRead = [&changed](DataStruct::EmailInfo& mail) {
        if (mail.state != DataStruct::EmailInfo::ST_new) return;
        mail.state = DataStruct::EmailInfo::ST_read;
        changed.push_back(mail.mailId);
    };
    if (all) {
        for (auto& mail : list) markRead(*mail);
    } else {
        // An id that is not in the list is passed over and does not reach the notice.
        for (const int id : ids) {
            for (auto& mail : list) {
                if (mail->mailId == id) markRead(*mail);
            }
        }
    }
    notify(DataStruct::ECB_read_state_changed, type, &changed);
}

void EmailProxy::handleMsgS2CGetMail(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckMail>(body, length);
    if (!answer || cameAsUnknown(*answer, MsgProto::MsgS2CAckMail::kMTypeFieldNumber)) return;
    const int type = answer->m_type();
    auto& list = getEmailVecByType(static_cast<DataStruct::EmailInfo::EmailType>(type));

    // Only new mails are listed. If 9 and 7 are held and the page brings 7 and 5, mail 7 is
    // refilled in its record and the notice names 5 alone.
    std::vector<int> inserted;
    for (const auto& node : answer->m_mails()) {
        const auto id = static_cast<std::int32_t>(node.m_mid());
        // The place is searched anew for each node because an insertion can move the vector's
        // storage and invalidate earlier iterators. It also lets an id repeated within one page
        // find the record just added.
        const auto at = position(list, id);
        if (at != list.end() && (*at)->mailId == id) {
            Utils::initializeEmailInfo(at->get(), node);
            continue;
        }
        auto mail = std::make_unique<DataStruct::EmailInfo>();
        Utils::initializeEmailInfo(mail.get(), node);
        list.insert(at, std::move(mail));
        inserted.push_back(id);
    }
    if (answer->m_mails_size() > 0) std::sort(list.begin(), list.end(), newerFirst);
    notify(DataStruct::ECB_mails_received, type, &inserted);
}

void EmailProxy::handleMsgS2CGetMailItem(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGetMailItem>(body, length);
    if (!answer || cameAsUnknown(*answer, MsgProto::MsgS2CAckGetMailItem::kMTypeFieldNumber)) return;
    const int type = answer->m_type();
    auto& list = getEmailVecByType(static_cast<DataStruct::EmailInfo::EmailType>(type));
    std::vector<int> found;
    for (const auto id : answer->m_mid()) {
        if (auto* mail = findFirst(list, static_cast<std::int32_t>(id))) {
            // The state alone marks the attachments as taken; items and equips stay in the record,
            // so hasAttach() still gives true.
            mail->state = DataStruct::EmailInfo::ST_taken;
            found.push_back(mail->mailId);
        }
    }
    notify(DataStruct::ECB_attachments_taken, type, &found);
}

void EmailProxy::handleMsgS2CDelMail(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckDelMail>(body, length);
    if (!answer || cameAsUnknown(*answer, MsgProto::MsgS2CAckDelMail::kMTypeFieldNumber)) return;
    const int type = answer->m_type();
    std::vector<int> removed;
    for (const auto rawId : answer->m_ids()) {
        const auto id = static_cast<std::int32_t>(rawId);
        bool gone = false;
        // At most one mail goes per id: for ET_all the guild list is searched only when the system
        // list lacks the id. Any other type removes nothing, and the notice then has an empty id
        // list.
        if (isMailType(type)) {
            gone = eraseFirst(getEmailVecByType(static_cast<DataStruct::EmailInfo::EmailType>(type)), id);
        } else if (type == DataStruct::EmailInfo::ET_all) {
            // "All types" covers the system and guild lists; the event list is not searched.
            gone = eraseFirst(getEmailVecByType(DataStruct::EmailInfo::ET_system), id) ||
                   eraseFirst(getEmailVecByType(DataStruct::EmailInfo::ET_guild), id);
        }
        if (gone) removed.push_back(id);
    }
    notify(DataStruct::ECB_mails_deleted, type, &removed);
}

void EmailProxy::handleMsgS2CMailOneKey(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckMailOneKey>(body, length);
    if (!answer || !answer->m_isok()) return;
    // Both enums must be known before anything is touched: one picks the list to empty, the other
    // the kind of notification.
    if (cameAsUnknown(*answer, MsgProto::MsgS2CAckMailOneKey::kMTypeFieldNumber) ||
        cameAsUnknown(*answer, MsgProto::MsgS2CAckMailOneKey::kMMtFieldNumber)) {
        return;
    }
    const int type = answer->m_mt();
    // The list is emptied for both operations, taking all attachments as well as deleting all, so
    // observers can no longer look up the mails concerned.
    getEmailVecByType(static_cast<DataStruct::EmailInfo::EmailType>(type)).clear();
    const auto kind = answer->m_type() == MsgProto::MsgS2CAckMailOneKey::e_onekey_getitem
                          ? DataStruct::ECB_all_attachments_taken
                          : DataStruct::ECB_all_deleted;
    notify(kind, type, nullptr);
}

void EmailProxy::handleMsgS2CMailShared(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckShareMail>(body, length);
    if (!answer || cameAsUnknown(*answer, MsgProto::MsgS2CAckShareMail::kMTypeFieldNumber)) return;
    const int type = answer->m_type();
    std::vector<int> found;
    // A mail not held here changes nothing, yet the observers are still notified, with an empty id
    // list.
    if (auto* mail = findFirst(getEmailVecByType(static_cast<DataStruct::EmailInfo::EmailType>(type)),
                               static_cast<std::int32_t>(answer->m_mid()))) {
        mail->shared = true;
        found.push_back(mail->mailId);
    }
    notify(DataStruct::ECB_mail_shared, type, &found);
}
