// The mailbox fed with real answer bytes through the message table: pages merge into lists kept newest first,
// refilled mails keep what a node leaves out, read marks, deletions, the one-key answers and trimming.
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "player/state/PlayerRecords.h"
#include "social/StateTestSupport.h"
#include "social/state/EmailProxy.h"

namespace {

using DataStruct::EmailInfo;

// The notice is held by value, so a test can still read it after the callback that handed it over
// has returned.
struct Heard {
    DataStruct::EmailCallBackType kind;
    DataStruct::EmailNotice notice;
};

// Each test runs against the one shared mailbox, so the fixture empties it before and after, and
// records what the mailbox reports in between.
class Mail : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        mail().clear();
        // The fixture's own address is the key under which TearDown takes the callback away again.
        // The lambda captures that address too, so the registration must not outlive the fixture:
        // the mailbox is a singleton and stays.
        mail().addCallBack(
            [this](DataStruct::EmailCallBackType kind, void* data) {
                // The payload arrives untyped. Whatever the kind of the call, it is read here as
                // an EmailNotice and copied.
                heard.push_back({kind, *static_cast<DataStruct::EmailNotice*>(data)});
            },
            this);
    }
    void TearDown() override {
        // Unregistering comes before the clearing, so nothing the mailbox might report while it is
        // emptied reaches this fixture.
        mail().removeCallBack(this);
        mail().clear();
        StateTest::TearDown();
    }
    static EmailProxy& mail() { return *EmailProxy::getInstance(); }

    // Builds an answer whose nodes stand in the order of the ids given, each with only an id, a
    // type and a title. Every other field stays unset, which the refill check below depends on.
    static MsgProto::MsgS2CAckMail page(MsgProto::EMailType type, const std::vector<unsigned>& ids) {
        MsgProto::MsgS2CAckMail answer;
        answer.set_m_type(type);
        for (const auto id : ids) {
            auto* node = answer.add_m_mails();
            node->set_m_mid(id);
            node->set_m_type(type);
            node->set_m_title("mail " + std::to_string(id));
        }
        return answer;
    }

    // The ids come in the mailbox's own order and are not sorted here, so comparing them checks
    // the order of the list as well as its content.
    static std::vector<int> ids(EmailInfo::EmailType type) {
        std::vector<int> result;
        for (const auto& info : mail().getEmailVecByType(type)) result.push_back(info->mailId);
        return result;
    }
    // A reference has to refer to something even when the mail is missing: the miss is recorded as
    // a failure, and the blank static mail lets the test run on instead of crashing.
    static EmailInfo& find(EmailInfo::EmailType type, int id) {
        for (const auto& info : mail().getEmailVecByType(type)) {
            if (info->mailId == id) return *info;
        }
        static EmailInfo none;
        ADD_FAILURE() << "no mail " << id;
        return none;
    }

    // Grows over the whole test. Checks look at the last entry for what a step reported, or
    // compare the size before and after to show that a step reported nothing.
    std::vector<Heard> heard;
};

TEST_F(Mail, PagesMergeNewestFirstAndReportOnlyNewMails) {
    // The ids are out of order on purpose: the list must come out as 40, 33, 12, while the notice
    // keeps the order of arrival, 40, 12, 33.
    auto first = page(MsgProto::mt_sys, {40, 12, 33});
    auto* attached = first.mutable_m_mails(0);
    attached->set_m_send_name("Admiral");
    attached->set_m_recv_name("Me");
    attached->add_m_parms("p1");
    auto* goods = attached->mutable_m_bag()->add_m_items();
    goods->set_m_ukey(501);
    goods->set_m_uvalue(3);
    // The same base id twice: the mail must hold two entries of count 1 each, not one entry of
    // count 2.
    attached->mutable_m_equip()->add_m_equips()->set_m_equipbaseid(70);
    attached->mutable_m_equip()->add_m_equips()->set_m_equipbaseid(70);
    deliver(MsgProto::MSG_MsgS2CAckMail, first);

    EXPECT_EQ(ids(EmailInfo::ET_system), (std::vector<int>{40, 33, 12}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, DataStruct::ECB_mails_received);
    EXPECT_EQ(heard[0].notice.emailType, EmailInfo::ET_system);
    EXPECT_EQ(heard[0].notice.emailIds, (std::vector<int>{40, 12, 33}));
    const auto& mail40 = find(EmailInfo::ET_system, 40);
    EXPECT_TRUE(mail40.hasAttach());
    ASSERT_EQ(mail40.equips.size(), 2u);
    EXPECT_EQ(mail40.equips[1].m_first, 70);
    EXPECT_EQ(mail40.equips[1].m_second, 1);

    // An older page and a repeat: the repeated mail is refilled in place, keeping what its node left out.
    auto second = page(MsgProto::mt_sys, {40, 5, 7});
    // This node of mail 40 has a new parameter but no names, bag or equipment. Both names survive
    // the refill, the parameters become "p2" alone rather than "p1" and "p2", and the attachments
    // are gone.
    second.mutable_m_mails(0)->add_m_parms("p2");
    deliver(MsgProto::MSG_MsgS2CAckMail, second);
    EXPECT_EQ(ids(EmailInfo::ET_system), (std::vector<int>{40, 33, 12, 7, 5}));
    // Mail 40 was in the list already, so only 5 and 7 are reported as new.
    EXPECT_EQ(heard.back().notice.emailIds, (std::vector<int>{5, 7}));
    const auto& refilled = find(EmailInfo::ET_system, 40);
    EXPECT_EQ(refilled.senderName, "Admiral");
    EXPECT_EQ(refilled.receiverName, "Me");
    EXPECT_EQ(refilled.params, std::vector<std::string>{"p2"});
    EXPECT_FALSE(refilled.hasAttach());

    // An empty page still ends the mailbox's loading state; a broken one tells nobody.
    deliver(MsgProto::MSG_MsgS2CAckMail, page(MsgProto::mt_guild, {}));
    EXPECT_TRUE(heard.back().notice.emailIds.empty());
    EXPECT_EQ(heard.back().notice.emailType, EmailInfo::ET_guild);
    const auto count = heard.size();
    deliver(MsgProto::MSG_MsgS2CAckMail, state_test::kGarbage);
    EXPECT_EQ(heard.size(), count);
}

TEST_F(Mail, ReadMarksTurnOnlyUnreadMailsRead) {
    deliver(MsgProto::MSG_MsgS2CAckMail, page(MsgProto::mt_sys, {1, 2, 3}));
    MsgProto::MsgS2CAckGetMailItem taken;
    taken.set_m_type(MsgProto::mt_sys);
    taken.add_m_mid(2);
    // Mail 99 is not in the list, so it is passed over and the notice names mail 2 alone.
    taken.add_m_mid(99);
    deliver(MsgProto::MSG_MsgS2CAckGetMailItem, taken);
    EXPECT_EQ(heard.back().kind, DataStruct::ECB_attachments_taken);
    EXPECT_EQ(heard.back().notice.emailIds, std::vector<int>{2});

    // Mail 2's attachments are taken: a read mark must not make them look collectable again.
    mail().updEmailReadState(DataStruct::RPT_system_mail, {1, 2}, false);
    EXPECT_EQ(find(EmailInfo::ET_system, 1).state, EmailInfo::ST_read);
    EXPECT_EQ(find(EmailInfo::ET_system, 2).state, EmailInfo::ST_taken);
    EXPECT_EQ(heard.back().kind, DataStruct::ECB_read_state_changed);
    // Mail 2 was asked for as well but did not change, so it is left out of the notice.
    EXPECT_EQ(heard.back().notice.emailIds, std::vector<int>{1});

    // With the last argument true the id list may be empty: the whole mailbox is marked. Mail 3,
    // named nowhere, turns read, and mail 2 still stays taken.
    mail().updEmailReadState(DataStruct::RPT_system_mail, {}, true);
    EXPECT_EQ(find(EmailInfo::ET_system, 3).state, EmailInfo::ST_read);
    EXPECT_EQ(find(EmailInfo::ET_system, 2).state, EmailInfo::ST_taken);

    const auto count = heard.size();
    // RPT_none stands for no mailbox, so even a request to mark everything reports nothing.
    mail().updEmailReadState(DataStruct::RPT_none, {1}, true);
    EXPECT_EQ(heard.size(), count);
}

// The steps build on each other: the deletion leaves mail 2 in the system list and mail 4 in the
// event list, and the later steps use just these two.
TEST_F(Mail, DeletionsOneKeyAnswersAndTrimming) {
    deliver(MsgProto::MSG_MsgS2CAckMail, page(MsgProto::mt_sys, {1, 2}));
    deliver(MsgProto::MSG_MsgS2CAckMail, page(MsgProto::mt_guild, {3}));
    deliver(MsgProto::MSG_MsgS2CAckMail, page(MsgProto::mt_activity, {4}));

    // "All types" searches the system and guild lists only.
    MsgProto::MsgS2CAckDelMail all;
    all.set_m_type(MsgProto::mt_all);
    // One id from each mailbox: 1 is a system mail, 3 a guild mail and 4 an event mail. Mail 4
    // must stay in its list and out of the notice.
    for (unsigned id : {1u, 3u, 4u}) all.add_m_ids(id);
    deliver(MsgProto::MSG_MsgS2CAckDelMail, all);
    EXPECT_EQ(ids(EmailInfo::ET_system), std::vector<int>{2});
    EXPECT_TRUE(ids(EmailInfo::ET_guild).empty());
    EXPECT_EQ(ids(EmailInfo::ET_event), std::vector<int>{4});
    EXPECT_EQ(heard.back().notice.emailType, EmailInfo::ET_all);
    EXPECT_EQ(heard.back().notice.emailIds, (std::vector<int>{1, 3}));

    // The success flag is never set on this answer, so the deletion it names must neither touch
    // the event list nor call anybody.
    MsgProto::MsgS2CAckMailOneKey failed;
    failed.set_m_type(MsgProto::MsgS2CAckMailOneKey::e_onekey_del);
    failed.set_m_mt(MsgProto::mt_activity);
    const auto count = heard.size();
    deliver(MsgProto::MSG_MsgS2CAckMailOneKey, failed);
    EXPECT_EQ(heard.size(), count);
    EXPECT_EQ(ids(EmailInfo::ET_event), std::vector<int>{4});

    // The copy keeps the mailbox of the failed answer, so only the action and the success flag
    // differ. Collecting everything empties the event list, even of mail 4, which had no
    // attachments.
    MsgProto::MsgS2CAckMailOneKey collected = failed;
    collected.set_m_type(MsgProto::MsgS2CAckMailOneKey::e_onekey_getitem);
    collected.set_m_isok(true);
    deliver(MsgProto::MSG_MsgS2CAckMailOneKey, collected);
    EXPECT_TRUE(ids(EmailInfo::ET_event).empty());
    EXPECT_EQ(heard.back().kind, DataStruct::ECB_all_attachments_taken);
    // The answer covers a mailbox as a whole, so the notice says that it has no ids to go by.
    EXPECT_FALSE(heard.back().notice.hasIds);

    MsgProto::MsgS2CAckShareMail shared;
    shared.set_m_type(MsgProto::mt_sys);
    shared.set_m_mid(2);
    deliver(MsgProto::MSG_MsgS2CAckShareMail, shared);
    EXPECT_TRUE(find(EmailInfo::ET_system, 2).shared);
    EXPECT_EQ(heard.back().notice.emailIds, std::vector<int>{2});

    std::vector<unsigned> many;
    // Ids 100 to 144 are 45 mails, and with mail 2 the system list holds 46. Trimming keeps the
    // newest 30, which are 144 down to 144 - 29 = 115.
    for (unsigned id = 100; id < 145; ++id) many.push_back(id);
    deliver(MsgProto::MSG_MsgS2CAckMail, page(MsgProto::mt_sys, many));
    mail().reserveSomeEmail();
    const auto kept = ids(EmailInfo::ET_system);
    // This has to stop the test on failure, since front() and back() of an empty vector are
    // undefined.
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front(), 144);
    EXPECT_EQ(kept.back(), 115);
}

}  // namespace
