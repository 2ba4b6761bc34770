// The local server's mailbox: pages newest first, attachments into the bag, deletions that keep mails with
// attachments waiting, the one-key operations, sharing, and the read marks of the mail tags through the one
// read-mark handler, with the unread counts told after each change.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Mails.h"

namespace {

using Node = MsgProto::MailNode;

// Tests see the mailbox from two sides: page, mails and withAttachments ask over the socket as the
// client does, while held looks into the server's own box. That held hides the base class's count
// of goods in the bag, which is therefore called as PlayerServerTest::held.
class MailFeatureTest : public PlayerServerTest {
protected:
    // With below at 0 the request names only the type and brings the newest page; any other value
    // asks for the mails with ids under it, that id excluded. The result is everything drained
    // after the request, not just the answer.
    Frames page(MsgProto::EMailType type, std::uint32_t below = 0) {
        MsgProto::MsgC2SReqMail request;
        request.set_m_mtype(type);
        if (below != 0) {
            request.set_m_reqtype(MsgProto::MsgC2SReqMail::e_get_index);
            request.set_m_last_mail_id(below);
        }
        send(request);
        return drain();
    }
    // An empty result is a valid page and ends the paging loops. A missing answer also gives an
    // empty result, but fails the test first.
    std::vector<Node> mails(MsgProto::EMailType type, std::uint32_t below = 0) {
        const auto answers = all<MsgProto::MsgS2CAckMail>(page(type, below));
        EXPECT_EQ(answers.size(), 1u);
        if (answers.empty()) return {};
        return {answers[0].m_mails().begin(), answers[0].m_mails().end()};
    }
    // Unread counts by mail tag. The map is empty when the frames hold no such update, so a
    // caller's at() throws, and the test fails, if a count was not told.
    static std::map<int, std::uint32_t> redPoints(const Frames& frames) {
        std::map<int, std::uint32_t> counts;
        const auto pairs = updates(frames);
        const auto it = pairs.find(Update::E_RedPoint);
        if (it == pairs.end()) return counts;
        const auto points = parsed<MsgProto::RedPoint>(it->second);
        for (const auto& entry : points.m_redpoint()) counts[entry.m_redtype()] = entry.m_count();
        return counts;
    }
    // Null when the box holds no mail of that id, which is how the tests see that a deletion
    // really took place.
    const Node* held(std::uint32_t id) {
        const auto lock = m_server->lock();
        auto& box = sample::Mails::box(*m_server);
        const auto it = box.mails.find(id);
        return it == box.mails.end() ? nullptr : &it->second;
    }
    // The newest system mail with attachments in that state.
    Node withAttachments(Node::EMailState state, bool share = false) {
        // Each round asks for mails older than the last one seen, so the ids fall steadily and the
        // walk ends at the first empty page.
        for (std::uint32_t below = 0;;) {
            const auto found = mails(MsgProto::mt_sys, below);
            if (found.empty()) break;
            for (const auto& mail : found) {
                const bool attached = mail.m_bag().m_items_size() > 0 || mail.m_equip().m_equips_size() > 0;
                // The share flag must match exactly: by default share offers are passed over, and
                // with true nothing else is taken.
                if (attached && mail.m_state() == state && (mail.m_syschild() == MsgProto::esc_share) == share)
                    return mail;
            }
            below = found.back().m_mid();
        }
        // ADD_FAILURE does not leave the function, so an empty mail is still returned and the
        // caller runs on with it.
        ADD_FAILURE() << "no such mail";
        return {};
    }
};

TEST_F(MailFeatureTest, PagesComeTenAtATimeNewestFirstAndEndEmpty) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t below = 0;;) {
        const auto found = mails(MsgProto::mt_sys, below);
        if (found.empty()) break;
        EXPECT_LE(found.size(), sample::Mails::kPageSize);
        for (const auto& mail : found) {
            EXPECT_EQ(mail.m_type(), MsgProto::mt_sys);
            // The server's own mails name texts of the player's text tables, so they read in the player's language.
            EXPECT_TRUE(mail.m_is_local()) << mail.m_title();
            // The comparison is strict and runs on across pages, so a mail repeated at a page
            // boundary fails as well as one out of order.
            if (!ids.empty()) EXPECT_LT(mail.m_mid(), ids.back());
            ids.push_back(mail.m_mid());
        }
        below = found.back().m_mid();
    }
    // At ten a page, 35 mails need at least four pages, so the loop surely crosses page
    // boundaries.
    EXPECT_GE(ids.size(), 35u);
    // The bound is 1 because 0 would ask for the newest page again.
    EXPECT_EQ(mails(MsgProto::mt_sys, 1).size(), 0u) << "nothing is older than the first mail";
    const auto guild = mails(MsgProto::mt_guild);
    ASSERT_FALSE(guild.empty());
    EXPECT_TRUE(std::any_of(guild.begin(), guild.end(), [](const Node& mail) { return mail.m_send_avatar() != 0; }))
        << "a commander's mail shows its sender";
    const auto events = mails(MsgProto::mt_activity);
    EXPECT_FALSE(events.empty());
    for (const auto& mail : events) EXPECT_TRUE(mail.m_is_local()) << mail.m_title();
}

TEST_F(MailFeatureTest, TakingAttachmentsFillsTheBagOnceAndMarksTheMailTaken) {
    const Node mail = withAttachments(Node::e_new);
    // The helper also accepts a mail that carries only equipment, and this test needs goods it can
    // count in the bag.
    ASSERT_GT(mail.m_bag().m_items_size(), 0);
    const auto goods = mail.m_bag().m_items(0);
    const std::uint32_t before = PlayerServerTest::held(goods.m_ukey());
    MsgProto::MsgC2SReqGetMailItem take;
    take.set_m_type(MsgProto::mt_sys);
    take.add_m_mid(mail.m_mid());
    send(take);
    const auto frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckGetMailItem>(frames);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].m_mid_size(), 1);
    EXPECT_TRUE(updates(frames).contains(Update::E_Item));
    EXPECT_EQ(PlayerServerTest::held(goods.m_ukey()), before + goods.m_uvalue());
    EXPECT_EQ(held(mail.m_mid())->m_state(), Node::e_get);
    EXPECT_TRUE(redPoints(frames).contains(MsgProto::ERPT_Mail_System));

    // The same request again is still answered, but with no ids in the list, and the bag stays as
    // it was.
    send(take);
    EXPECT_EQ(all<MsgProto::MsgS2CAckGetMailItem>(drain())[0].m_mid_size(), 0) << "taken once only";
    EXPECT_EQ(PlayerServerTest::held(goods.m_ukey()), before + goods.m_uvalue());
}

TEST_F(MailFeatureTest, DeletingKeepsMailsWhoseAttachmentsWait) {
    const Node waiting = withAttachments(Node::e_new);
    const auto plain = mails(MsgProto::mt_sys, 20);
    ASSERT_FALSE(plain.empty());
    std::uint32_t plainId = 0;
    // Each match overwrites the one before and pages run newest first, so the oldest mail without
    // attachments on this page is kept.
    for (const auto& mail : plain)
        if (mail.m_bag().m_items_size() == 0 && mail.m_equip().m_equips_size() == 0) plainId = mail.m_mid();
    ASSERT_NE(plainId, 0u);
    MsgProto::MsgC2SReqDelMail request;
    request.set_m_type(MsgProto::mt_sys);
    // One request mixes a mail that must stay, one that may go and an id that does not exist. The
    // answer names only what was deleted, and the refused ids do not stop the rest.
    request.add_m_ids(waiting.m_mid());
    request.add_m_ids(plainId);
    request.add_m_ids(999999);
    send(request);
    const auto answers = all<MsgProto::MsgS2CAckDelMail>(drain());
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].m_ids_size(), 1);
    EXPECT_EQ(answers[0].m_ids(0), plainId);
    EXPECT_EQ(held(plainId), nullptr);
    EXPECT_NE(held(waiting.m_mid()), nullptr);
}

TEST_F(MailFeatureTest, OneKeyCollectsEveryAttachmentThenDeletesTheWholeType) {
    MsgProto::MsgC2SReqMailOneKey request;
    request.set_m_type(MsgProto::MsgC2SReqMailOneKey::e_onekey_getitem);
    request.set_m_mt(MsgProto::mt_activity);
    send(request);
    auto frames = drain();
    auto answers = all<MsgProto::MsgS2CAckMailOneKey>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].m_isok());
    EXPECT_EQ(answers[0].m_mt(), MsgProto::mt_activity);
    EXPECT_TRUE(updates(frames).contains(Update::E_Item));
    // Mails without goods are skipped, as there was nothing to take from them.
    for (const auto& mail : mails(MsgProto::mt_activity))
        if (mail.m_bag().m_items_size() > 0) EXPECT_EQ(mail.m_state(), Node::e_get);

    // Collecting has to come first, so that no goods still wait when the type is deleted. The
    // request keeps its mail type, and only the operation changes.
    request.set_m_type(MsgProto::MsgC2SReqMailOneKey::e_onekey_del);
    send(request);
    frames = drain();
    answers = all<MsgProto::MsgS2CAckMailOneKey>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_type(), MsgProto::MsgS2CAckMailOneKey::e_onekey_del);
    EXPECT_TRUE(mails(MsgProto::mt_activity).empty());
    // A count of zero must be told outright, since at() finds no entry for a tag that is left out.
    EXPECT_EQ(redPoints(frames).at(MsgProto::ERPT_Mail_Activity), 0u);
    EXPECT_FALSE(mails(MsgProto::mt_sys).empty()) << "the other types stay";
}

TEST_F(MailFeatureTest, OnlyAShareOfferIsMarkedShared) {
    const Node offer = withAttachments(Node::e_new, true);
    EXPECT_NE(offer.m_mailtype_id(), 0u);
    MsgProto::MsgC2SReqShareMail share;
    share.set_m_type(MsgProto::mt_sys);
    share.set_m_mid(offer.m_mid());
    send(share);
    const auto answers = all<MsgProto::MsgS2CAckShareMail>(drain());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_mid(), offer.m_mid());
    EXPECT_TRUE(held(offer.m_mid())->m_bshare());

    // This mail is new and has attachments too, but is no share offer, so only its kind can be the
    // reason that no answer comes.
    share.set_m_mid(withAttachments(Node::e_new).m_mid());
    send(share);
    EXPECT_TRUE(all<MsgProto::MsgS2CAckShareMail>(drain()).empty());
}

TEST_F(MailFeatureTest, TheReadMarkHandlerServesTheMailTags) {
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto atLogin = redPoints(drain());
    ASSERT_TRUE(atLogin.contains(MsgProto::ERPT_Mail_System));
    const std::uint32_t unread = atLogin.at(MsgProto::ERPT_Mail_System);
    // More than one is needed so that marking a single mail leaves a count above zero and cannot
    // be mistaken for marking them all.
    ASSERT_GT(unread, 1u);
    EXPECT_GT(atLogin.at(MsgProto::ERPT_Mail_Guild), 0u);

    const auto newest = mails(MsgProto::mt_sys);
    // The mail must still be new, or reading it would not lower the count. The count below also
    // shows that fetching the page marked nothing as read.
    ASSERT_EQ(newest[0].m_state(), Node::e_new);
    MsgProto::MsgC2SReqReadRedPoint read;
    read.set_m_type(MsgProto::ERPT_Mail_System);
    read.mutable_m_id()->add_m_ids(newest[0].m_mid());
    send(read);
    auto frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CAckReadRedPoint>(frames).size(), 1u);
    EXPECT_EQ(redPoints(frames).at(MsgProto::ERPT_Mail_System), unread - 1);
    EXPECT_EQ(held(newest[0].m_mid())->m_state(), Node::e_read);

    read.set_m_type(MsgProto::ERPT_Mail_Guild);
    read.set_m_isall(true);
    // The message is reused, so the system mail's id is removed before the whole guild tag is
    // marked.
    read.clear_m_id();
    send(read);
    frames = drain();
    EXPECT_EQ(redPoints(frames).at(MsgProto::ERPT_Mail_Guild), 0u);
    // The update after the guild change carries the system tag's count too, still one below the
    // count at login.
    EXPECT_EQ(redPoints(frames).at(MsgProto::ERPT_Mail_System), unread - 1) << "each tag keeps its own marks";
}

}  // namespace
