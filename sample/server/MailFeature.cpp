// The player's mailbox: pages of ten of a type, newest first (1601 -> 1602), attachments taken into the bag
// (1603 -> 1604 and player updates), deletions (1607 -> 1608), the one-key collection and deletion of a type
// (1609 -> 1610), a share offer marked shared (1611 -> 1612), and the read marks of the three mail tags, which the
// one read-mark handler of ReportFeature.cpp hands here. The unread counts of the mail tags are told as a player
// update of red points at login and after every change.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <string>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/Mails.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Node = MsgProto::MailNode;

// seed() files this many system mails: 36 from its loop and four written out by hand.
constexpr std::uint32_t kSystemMails = 40;
// The sharing table's row whose m_mailid names the share offer's template.
constexpr std::uint32_t kShareTemplate = 1;
// The avatars' picture rows: 8000 plus the avatar of the commander.
constexpr std::uint32_t kAvatarPictures = 8000;
constexpr std::uint64_t kSecondsAnHour = 60 * 60;

// Decides only m_isok in the one-key answer; the loop there compares each mail's own type.
bool isMailType(std::uint32_t type) {
    return type >= MsgProto::mt_sys && type <= MsgProto::mt_activity;
}

bool holdsAttachments(const Node& mail) {
    return mail.m_bag().m_items_size() > 0 || mail.m_equip().m_equips_size() > 0;
}

// Reading a mail does not end the wait; only e_get does. A mail in state e_read with goods in it
// can therefore still be collected and is still kept from deletion.
bool attachmentsWaiting(const Node& mail) {
    return holdsAttachments(mail) && mail.m_state() != Node::e_get;
}

// Ids start at 1, which leaves 0 free to mean "the newest" in page(), and lastId does not go back
// when mails are deleted, so an id is not handed out twice. The returned reference stays good
// while more mails are filed, because a std::map does not move its entries.
Node& file(MailBox& box, MsgProto::EMailType type, std::uint64_t time) {
    const std::uint32_t id = ++box.lastId;
    Node& mail = box.mails[id];
    mail.set_m_mid(id);
    mail.set_m_type(type);
    mail.set_m_state(Node::e_new);
    mail.set_m_time(static_cast<std::uint32_t>(time));
    return mail;
}

// Sender, title and content are text keys here, which m_is_local marks. The parameters keep their
// order, and the message copies each string, so a caller may pass the c_str() of a temporary.
void local(Node& mail, const char* sender, const char* title, const char* content,
           std::initializer_list<const char*> params) {
    mail.set_m_is_local(true);
    mail.set_m_send_name(sender);
    mail.set_m_title(title);
    mail.set_m_info(content);
    for (const char* param : params) mail.add_m_parms(param);
}

void goods(Node& mail, std::uint32_t id, std::uint32_t count) {
    auto& pair = *mail.mutable_m_bag()->add_m_items();
    pair.set_m_ukey(id);
    pair.set_m_uvalue(count);
}

void equipment(Node& mail, std::uint32_t baseId) {
    mail.mutable_m_equip()->add_m_equips()->set_m_equipbaseid(baseId);
}

// An unknown role id leaves the mail without any sender fields. Avatar 3 becomes picture 8003.
void fromCommander(Node& mail, std::uint32_t roleId) {
    const Commander* who = Commanders::find(roleId);
    if (!who) return;
    mail.set_m_send_rid(who->roleId);
    mail.set_m_send_name(who->name);
    mail.set_m_send_avatar(kAvatarPictures + who->avatar);
}

// The attachments into the player's bag and the mail to state 3; false when it had none waiting.
bool take(SampleServer& server, Node& mail, PlayerUpdate& updates) {
    // This test is what makes attachments count once: a second request for the same mail ends
    // here. The attachments stay listed in the mail afterwards; only the state says that they are
    // gone.
    if (!attachmentsWaiting(mail)) return false;
    auto& city = *server.state().player->mutable_m_city();
    for (const auto& pair : mail.m_bag().m_items())
        updates.add(Update::E_Item, giveGoods(city, pair.m_ukey(), pair.m_uvalue()));
    for (const auto& piece : mail.m_equip().m_equips())
        updates.add(Update::E_fun_equip_update, giveEquipment(city, piece.m_equipbaseid()));
    mail.set_m_state(Node::e_get);
    return true;
}

// The type has to match as well as the id, so a request naming one type cannot touch a mail of
// another. Null covers both an unknown id and a wrong type.
Node* find(MailBox& box, std::uint32_t type, std::uint32_t id) {
    const auto it = box.mails.find(id);
    return it != box.mails.end() && static_cast<std::uint32_t>(it->second.m_type()) == type ? &it->second : nullptr;
}

void answerPage(SampleServer& server, const MsgProto::MsgC2SReqMail& request) {
    MailBox& mails = Mails::box(server);
    // Only e_get_index looks at m_last_mail_id; other requests pass 0 and get the newest page.
    const std::uint32_t below =
        request.m_reqtype() == MsgProto::MsgC2SReqMail::e_get_index ? request.m_last_mail_id() : 0;
    MsgProto::MsgS2CAckMail answer;
    answer.set_m_type(request.m_mtype());
    // An older page below id 0 or 1 is empty, not the newest again.
    if (request.m_reqtype() != MsgProto::MsgC2SReqMail::e_get_index || below > 1) {
        // The ids come from this same box and nothing is erased in between, so at() finds each of
        // them.
        for (const std::uint32_t id : Mails::page(mails, request.m_mtype(), below))
            *answer.add_m_mails() = mails.mails.at(id);
    }
    server.send(answer);
}

// The answer lists only the ids whose attachments were taken in this request. An unknown id, a
// mail with nothing waiting, or the second mention of an id is left out, and the answer goes out
// even when its list is empty. All goods are gathered into one set of updates, sent ahead of the
// answer.
void answerTake(SampleServer& server, const MsgProto::MsgC2SReqGetMailItem& request) {
    MailBox& mails = Mails::box(server);
    MsgProto::MsgS2CAckGetMailItem answer;
    answer.set_m_type(request.m_type());
    PlayerUpdate updates;
    for (const std::uint32_t id : request.m_mid()) {
        Node* mail = find(mails, request.m_type(), id);
        if (mail && take(server, *mail, updates)) answer.add_m_mid(id);
    }
    updates.send(server);
    server.send(answer);
    Mails::tellRedPoints(server);
}

void answerDelete(SampleServer& server, const MsgProto::MsgC2SReqDelMail& request) {
    MailBox& mails = Mails::box(server);
    MsgProto::MsgS2CAckDelMail answer;
    answer.set_m_type(request.m_type());
    for (const std::uint32_t id : request.m_ids()) {
        // A mail whose attachments wait is kept, as the client itself refuses to delete it.
        const Node* mail = find(mails, request.m_type(), id);
        if (!mail || attachmentsWaiting(*mail)) continue;
        // The mail pointer is dead after this, so the answer uses the id from the request. An id
        // listed twice is no longer found the second time and is answered once.
        mails.mails.erase(id);
        answer.add_m_ids(id);
    }
    server.send(answer);
    Mails::tellRedPoints(server);
}

// One walk over the whole box serves both actions. Collecting takes what waits in the mails of the
// type and keeps the mails; deleting removes the mails of the type, read or not, except those
// whose attachments still wait. The answer carries no ids, only the type, the action and m_isok.
void answerOneKey(SampleServer& server, const MsgProto::MsgC2SReqMailOneKey& request) {
    MailBox& mails = Mails::box(server);
    MsgProto::MsgS2CAckMailOneKey answer;
    answer.set_m_mt(request.m_mt());
    // Says only that the type is a known one, not that any mail was collected or deleted.
    answer.set_m_isok(isMailType(request.m_mt()));
    const bool collect = request.m_type() == MsgProto::MsgC2SReqMailOneKey::e_onekey_getitem;
    answer.set_m_type(collect ? MsgProto::MsgS2CAckMailOneKey::e_onekey_getitem
                              : MsgProto::MsgS2CAckMailOneKey::e_onekey_del);
    PlayerUpdate updates;
    for (auto it = mails.mails.begin(); it != mails.mails.end();) {
        Node& mail = it->second;
        if (mail.m_type() != request.m_mt()) {
            ++it;
        } else if (collect) {
            take(server, mail, updates);
            ++it;
        } else if (attachmentsWaiting(mail)) {
            ++it;
        } else {
            // Erasing invalidates the iterator, so the walk goes on from the one erase() returns;
            // that is why each other branch advances by itself.
            it = mails.mails.erase(it);
        }
    }
    updates.send(server);
    server.send(answer);
    Mails::tellRedPoints(server);
}

// Any mail but a share offer gets no answer at all. Sharing leaves the mail's state alone, so the
// unread counts do not change and are not told again.
void answerShare(SampleServer& server, const MsgProto::MsgC2SReqShareMail& request) {
    Node* mail = find(Mails::box(server), request.m_type(), request.m_mid());
    if (!mail || mail->m_syschild() != MsgProto::esc_share) return;
    mail->set_m_bshare(true);
    MsgProto::MsgS2CAckShareMail answer;
    answer.set_m_type(request.m_type());
    answer.set_m_mid(request.m_mid());
    server.send(answer);
}

// mt_all stands for "not a mail tag" here, which isMailTag() tests for. seed() files no mail of
// that type.
std::uint32_t typeOfTag(std::uint32_t tag) {
    switch (tag) {
        case Mails::kSystemTag: return MsgProto::mt_sys;
        case Mails::kGuildTag: return MsgProto::mt_guild;
        case Mails::kEventTag: return MsgProto::mt_activity;
    }
    return MsgProto::mt_all;
}

}  // namespace

namespace Mails {

// The request handlers and tellRedPoints() reach the mailbox through here, so whichever comes
// first files the sample mails.
MailBox& box(SampleServer& server) {
    MailBox& mails = *server.state().mail;
    if (!mails.seeded) seed(mails, server.clock().unixNow());
    return mails;
}

void seed(MailBox& box, std::uint64_t unixNow) {
    // The flag, not the number of mails, records the seeding: a mailbox the player has emptied is
    // not filled again.
    box.seeded = true;
    // The oldest first, an hour apart, so that the last filed is the newest.
    std::uint64_t time = unixNow - (kSystemMails + 8) * kSecondsAnHour;
    // Steps first and then returns the time. The first mail is 47 hours old, and the last of the
    // 45 is 3 hours old; the 8 spare hours above leave room for the five guild and event mails.
    // More mails than that spare would bring the times up to now and beyond.
    const auto next = [&time] { return time += kSecondsAnHour; };
    // Every third mail stays unread, 12 of the 36. Every fifth has goods, one piece in mail 5 up
    // to seven in mail 35. Mail 15 is unread with goods, while mail 5 is read with goods still
    // waiting, so the two conditions occur apart and together.
    for (std::uint32_t i = 1; i <= kSystemMails - 4; ++i) {
        Node& mail = file(box, MsgProto::mt_sys, next());
        local(mail, "sender_command.localmail", "title_patrol.localmail", "content_patrol.localmail",
              {std::to_string(100 + i).c_str(), "param_fleet.localmail"});
        if (i % 3 != 0) mail.set_m_state(Node::e_read);
        if (i % 5 == 0) goods(mail, 101001, i / 5);
    }
    Node& armoury = file(box, MsgProto::mt_sys, next());
    local(armoury, "sender_armoury.localmail", "title_armoury.localmail", "content_armoury.localmail", {});
    equipment(armoury, 2);
    Node& supplies = file(box, MsgProto::mt_sys, next());
    local(supplies, "sender_command.localmail", "title_supply.localmail", "content_supply.localmail", {});
    goods(supplies, 101101, 2);
    goods(supplies, 103001, 1);
    Node& share = file(box, MsgProto::mt_sys, next());
    local(share, "sender_command.localmail", "title_victory.localmail", "content_victory.localmail",
          {"param_fleet.localmail"});
    // answerShare() accepts a mail by this mark, and this is the only sample that has it.
    share.set_m_syschild(MsgProto::esc_share);
    share.set_m_mailtype_id(kShareTemplate);
    goods(share, 101201, 1);
    // The last system mail filed, so it heads the first page of its type. It holds goods and
    // equipment together, which take() hands over in one go.
    Node& welcome = file(box, MsgProto::mt_sys, next());
    local(welcome, "sender_command.localmail", "title_welcome.localmail", "content_welcome.localmail",
          {"param_sector.localmail", "param_crate.localmail"});
    goods(welcome, 101002, 1);
    goods(welcome, 103002, 2);
    equipment(welcome, 1);

    // Mails from commanders have their text written out and do not set m_is_local. Of the guild
    // mails the two after this one stay unread; with 16 unread system mails and one event mail, a
    // fresh mailbox tells the counts 16, 2 and 1.
    Node& rally = file(box, MsgProto::mt_guild, next());
    fromCommander(rally, Commanders::kMemberRoleId);
    rally.set_m_title("Rally at the fortress");
    rally.set_m_info("All members: gather at the fortress before the next relic fight.");
    rally.set_m_state(Node::e_read);
    Node& thanks = file(box, MsgProto::mt_guild, next());
    fromCommander(thanks, Commanders::kOfficerRoleId);
    thanks.set_m_title("Thanks for the crystal");
    thanks.set_m_info("The technology is researched. Well done, everyone.");
    Node& gift = file(box, MsgProto::mt_guild, next());
    local(gift, "sender_guild.localmail", "title_guildgift.localmail", "content_guildgift.localmail", {});
    goods(gift, 101301, 1);

    Node& event = file(box, MsgProto::mt_activity, next());
    local(event, "sender_event.localmail", "title_event.localmail", "content_event.localmail",
          {"param_event.localmail", "3"});
    goods(event, 104001, 1);
    Node& online = file(box, MsgProto::mt_activity, next());
    local(online, "sender_event.localmail", "title_online.localmail", "content_online.localmail", {});
    online.set_m_state(Node::e_read);
}

// Walks the ids from the highest down, passing over other types, until the page is full or the
// mails run out. lastId itself is excluded, so a client passes the lowest id it has: with system
// mails 1 to 40, lastId 0 gives 40 to 31, and lastId 31 gives 30 to 21.
std::vector<std::uint32_t> page(const MailBox& box, std::uint32_t type, std::uint32_t lastId) {
    std::vector<std::uint32_t> ids;
    for (auto it = box.mails.rbegin(); it != box.mails.rend() && ids.size() < kPageSize; ++it) {
        if (static_cast<std::uint32_t>(it->second.m_type()) != type || (lastId != 0 && it->first >= lastId)) continue;
        ids.push_back(it->first);
    }
    return ids;
}

// Counts only e_new. A read mail whose attachments still wait is not in the count.
std::uint32_t unreadCount(const MailBox& box, std::uint32_t type) {
    return static_cast<std::uint32_t>(std::count_if(box.mails.begin(), box.mails.end(), [type](const auto& entry) {
        return static_cast<std::uint32_t>(entry.second.m_type()) == type && entry.second.m_state() == Node::e_new;
    }));
}

bool isMailTag(std::uint32_t tag) {
    return typeOfTag(tag) != MsgProto::mt_all;
}

void markRead(SampleServer& server, const MsgProto::MsgC2SReqReadRedPoint& request) {
    const std::uint32_t type = typeOfTag(request.m_type());
    MailBox& mails = box(server);
    // Only a new mail changes. Setting e_read on a mail in state e_get would make its attachments
    // count as waiting again, and they could be taken twice.
    const auto read = [](Node& mail) {
        if (mail.m_state() == Node::e_new) mail.set_m_state(Node::e_read);
    };
    if (request.m_isall()) {
        for (auto& [id, mail] : mails.mails)
            if (static_cast<std::uint32_t>(mail.m_type()) == type) read(mail);
    } else {
        // Ids that are gone or belong to another type are passed over. Nothing is sent from here.
        for (const std::uint32_t id : request.m_id().m_ids())
            if (Node* mail = find(mails, type, id)) read(*mail);
    }
}

bool tellRedPoints(SampleServer& server) {
    const MailBox& mails = box(server);
    MsgProto::RedPoint points;
    // All three counts go out each time, zeros included, so a tag whose last unread mail was read
    // is told too.
    for (const std::uint32_t tag : {kSystemTag, kGuildTag, kEventTag}) {
        auto& count = *points.add_m_redpoint();
        count.set_m_redtype(static_cast<MsgProto::ERedPointType>(tag));
        count.set_m_count(unreadCount(mails, typeOfTag(tag)));
    }
    PlayerUpdate update;
    update.add(Update::E_RedPoint, points);
    if (!server.isConnected()) return false;
    update.send(server);
    return true;
}

}  // namespace Mails

// The handlers hold the server by reference, so it has to outlive them.
void installMail(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqMail>(
        [&server](const MsgProto::MsgC2SReqMail& request) { answerPage(server, request); });
    server.onRequest<MsgProto::MsgC2SReqGetMailItem>(
        [&server](const MsgProto::MsgC2SReqGetMailItem& request) { answerTake(server, request); });
    server.onRequest<MsgProto::MsgC2SReqDelMail>(
        [&server](const MsgProto::MsgC2SReqDelMail& request) { answerDelete(server, request); });
    server.onRequest<MsgProto::MsgC2SReqMailOneKey>(
        [&server](const MsgProto::MsgC2SReqMailOneKey& request) { answerOneKey(server, request); });
    server.onRequest<MsgProto::MsgC2SReqShareMail>(
        [&server](const MsgProto::MsgC2SReqShareMail& request) { answerShare(server, request); });
}

}  // namespace sample
