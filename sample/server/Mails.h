// The player's mailbox on the local server: the mails of the three types by id, the last id handed out, and
// whether the sample mails have been filed yet (on first use, with times before the server's clock). MailFeature.cpp
// answers the mail requests and the mail tags' read marks.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>
#include <vector>

namespace MsgProto {
class MsgC2SReqReadRedPoint;
}

namespace sample {

class SampleServer;

struct MailBox {
    bool seeded = false;
    std::uint32_t lastId = 0;
    // By id; a higher id is a newer mail.
    std::map<std::uint32_t, MsgProto::MailNode> mails;
};

namespace Mails {

// Mails on a page.
constexpr std::size_t kPageSize = 10;
// The red-point tags of the three mail types (system, guild, event).
constexpr std::uint32_t kSystemTag = MsgProto::ERPT_Mail_System;
constexpr std::uint32_t kGuildTag = MsgProto::ERPT_Mail_Guild;
constexpr std::uint32_t kEventTag = MsgProto::ERPT_Mail_Activity;

// The player's mailbox, its sample mails filed on first use.
MailBox& box(SampleServer& server);
// The sample: about forty system mails of every form, a few guild and event mails.
void seed(MailBox& box, std::uint64_t unixNow);
// A page of a type: the newest, or the one below `lastId` (0: the newest), newest first.
std::vector<std::uint32_t> page(const MailBox& box, std::uint32_t type, std::uint32_t lastId);
// The unread mails of a type.
std::uint32_t unreadCount(const MailBox& box, std::uint32_t type);
// Whether the red-point tag is one of the mail types'.
bool isMailTag(std::uint32_t tag);
// A read mark of a mail tag: the listed mails of its type, or all of them, read.
void markRead(SampleServer& server, const MsgProto::MsgC2SReqReadRedPoint& request);
// The unread counts of the three mail tags, as a player update; false when nobody is connected.
bool tellRedPoints(SampleServer& server);

}  // namespace Mails

}  // namespace sample
