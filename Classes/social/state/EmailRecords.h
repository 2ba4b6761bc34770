// The client's mail record and the kinds of mail notifications the mail state sends its observers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "core/data/PairData.h"

namespace DataStruct {

struct EmailInfo : BaseData {
    // The protocol's mail types; 0 (all) occurs only in a delete answer.
    enum EmailType : int { ET_all = 0, ET_system = 1, ET_guild = 2, ET_event = 3 };
    enum State : int { ST_new = 1, ST_read = 2, ST_taken = 3 };
    enum SysChild : int { SC_normal = 0, SC_share = 1 };

    bool hasAttach() const { return !items.empty() || !equips.empty(); }

    std::int32_t mailId = 0;
    EmailType type = ET_all;
    std::int32_t state = 0;
    // Server seconds.
    std::int64_t time = 0;
    // Goods id and count; equipment base id and 1.
    std::vector<PairData> items;
    std::vector<PairData> equips;
    // Title, content, parameters and sender name are text-table keys.
    bool isLocal = false;
    std::string title;
    std::string content;
    std::vector<std::string> params;
    std::int32_t senderId = 0;
    // A picture id; 0: no sender panel.
    std::int32_t senderAvatar = 0;
    std::string senderName;
    std::int32_t receiverId = 0;
    std::string receiverName;
    std::int32_t sysChild = SC_normal;
    // The mail template, matched against the sharing table.
    std::int32_t mailTypeId = 0;
    bool shared = false;
};

enum EmailCallBackType : int {
    ECB_mails_received = 0,
    ECB_attachments_taken = 1,
    ECB_read_state_changed = 2,
    ECB_mails_deleted = 3,
    ECB_all_deleted = 4,
    ECB_all_attachments_taken = 5,
    ECB_mail_shared = 6,
};

// The data of every mail notification: the mail type and, but for the one-key kinds, the ids concerned.
struct EmailNotice {
    int emailType = 0;
    bool hasIds = false;
    std::vector<int> emailIds;
};

}  // namespace DataStruct
