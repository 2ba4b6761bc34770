// The chat state fed with real message bytes through the message table: send cooldowns, the bounded channel
// lists, batched reloads, private partners, and the merging of history answers with the gap rule.
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "engine/base/Clock.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "social/StateTestSupport.h"
#include "social/state/ChatProxy.h"

namespace {

// SetUp stores this as the player's own role id. Private messages are told apart by it: a sender
// equal to kMe means an echo of the player's own text. The default sender 7 in talk() is therefore
// somebody else.
constexpr std::uint32_t kMe = 500;

// Names and avatars are derived from the role ids, so an assertion can tell which side of the
// message a value was taken from: sender 90 has avatar 1090 and name "sender90", receiver 90 has
// the same avatar but the name "receiver90".
MsgProto::TalkNode talk(std::uint32_t id, MsgProto::TalkType type = MsgProto::tt_server_talk, std::uint32_t from = 7,
                        std::uint32_t to = 0) {
    MsgProto::TalkNode node;
    node.set_m_id(id);
    node.set_m_type(type);
    node.set_m_rid(from);
    node.set_m_to_rid(to);
    node.set_m_name("sender" + std::to_string(from));
    node.set_m_avatar(from + 1000);
    node.set_m_to_name("receiver" + std::to_string(to));
    node.set_m_to_avatar(to + 1000);
    node.set_m_info("text " + std::to_string(id));
    return node;
}

MsgProto::MsgS2CRecvTalk push(const MsgProto::TalkNode& node) {
    MsgProto::MsgS2CRecvTalk message;
    *message.mutable_m_talk() = node;
    return message;
}

// Tests act on the ChatProxy singleton through three channels: deliver feeds server messages in,
// requests collects what the chat sends out, numbered from 0 in sending order within a test, and
// notes collects what it announces to the screens. sent() gives the types of those notes, so a
// test clears notes before a step it wants to look at alone.
class Chat : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // With a manual clock the cooldowns move only by the seconds a test advances. The chat is
        // a singleton, so it is cleared here and again in TearDown to keep lists and send times
        // from leaking between tests.
        engine::clock::setManual(1000);
        chat().clear();
        RoleProxy::getInstance()->m_roleInfo.m_roleId = kMe;
        RoleProxy::getInstance()->m_roleInfo.m_avatar = 3;
        // The callback captures this fixture while ErrorManager outlives it. TearDown has to
        // replace it with nullptr, or a later prompt would write into a destroyed prompts vector.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (Param::read(param.get(), text)) prompts.push_back(text);
        });
        // The template makes the remaining seconds visible in the prompt text. The other prompts
        // are expected as their bare keys, such as "allspace.chat".
        Localization::getInstance()->addLocalization("sendfast.chat", "wait %d s");
    }
    void TearDown() override {
        chat().clear();
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        engine::clock::useSystem();
        StateTest::TearDown();
    }
    static ChatProxy& chat() { return *ChatProxy::getInstance(); }

    // The from argument is the message id the request was based on, with 0 for a request made
    // without one. The gap rule compares it with the ids in the answer, so it has to match the
    // state a test has built up.
    MsgProto::MsgS2CAckTalkHistory history(MsgProto::MsgS2CAckTalkHistory::EReqType kind, MsgProto::TalkType type,
                                           std::uint32_t from, std::vector<std::uint32_t> ids) {
        MsgProto::MsgS2CAckTalkHistory answer;
        answer.set_m_type(type);
        answer.set_m_reqtype(kind);
        answer.set_m_talkid(from);
        for (const auto id : ids) *answer.add_m_talks() = talk(id, type);
        return answer;
    }

    static std::vector<std::uint32_t> ids(const ChatProxy::ChatList& list) {
        std::vector<std::uint32_t> result;
        for (const auto& info : list) result.push_back(info.id);
        return result;
    }

    std::vector<std::string> prompts;
};

// The gate isSendMessage both checks and records, and a refusal does not restart the wait: world
// passes at second 1000, is refused at 1009 and passes at 1010. isGuildSendMessage just looks. Had
// it recorded a send, the greeting shared in the same second would have been refused and no
// request would exist.
TEST_F(Chat, EachChannelHasItsCooldownAndOnlyTheGateRecordsASend) {
    EXPECT_TRUE(chat().isSendMessage(ChatProxy::CH_world));
    engine::clock::advance(9);
    EXPECT_FALSE(chat().isSendMessage(ChatProxy::CH_world));
    EXPECT_EQ(prompts, std::vector<std::string>{"wait 1 s"});
    engine::clock::advance(1);
    EXPECT_TRUE(chat().isSendMessage(ChatProxy::CH_world));

    // The greeting screen looks first, then the share records the send.
    EXPECT_TRUE(chat().isGuildSendMessage());
    chat().sendMessage(DataStruct::ChatInfo::SHK_greeting, Param::createParam(std::string("hi all")).get());
    ASSERT_NE(request<MsgProto::MsgC2SSendTalk>(0), nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SSendTalk>(0)->m_talk().m_info(), "hi all");
    engine::clock::advance(4);
    EXPECT_FALSE(chat().isGuildSendMessage());
    chat().sendMessage(DataStruct::ChatInfo::SHK_greeting, Param::createParam(std::string("again")).get());
    // The second share came 4 seconds after the first, inside the 5 second wait, so it was dropped
    // and the count stays at one.
    EXPECT_EQ(requests.size(), 1u);
    engine::clock::advance(1);
    EXPECT_TRUE(chat().isSendMessage(ChatProxy::CH_private));
    EXPECT_TRUE(chat().isSendMessage(42));  // no such channel: no gate

    // A private message waits 5 seconds for the next one.
    prompts.clear();
    engine::clock::advance(4);
    EXPECT_FALSE(chat().isSendMessage(ChatProxy::CH_private));
    EXPECT_EQ(prompts, std::vector<std::string>{"wait 1 s"});
    engine::clock::advance(1);
    EXPECT_TRUE(chat().isSendMessage(ChatProxy::CH_private));
}

TEST_F(Chat, TypedTextsAndSharesCarryTheirFields) {
    // None of these three sends may reach the server, and together they raise a single prompt.
    chat().sendMessage("", ChatProxy::MT_channel, nullptr);
    chat().sendMessage("   ", ChatProxy::MT_channel, nullptr);
    chat().sendMessage("hello", ChatProxy::MT_private, nullptr);  // no partner named
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(prompts, std::vector<std::string>{"allspace.chat"});

    chat().sendMessage("psst", ChatProxy::MT_private, Param::createParam(88u).get());
    const auto* secret = request<MsgProto::MsgC2SSendPrivateChat>(0);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->m_talk().m_type(), MsgProto::tt_private_talk);
    EXPECT_EQ(secret->m_talk().m_to_rid(), 88u);
    EXPECT_EQ(secret->m_talk().m_avatar(), 3u);
    // The request names the receiver and carries the player's avatar, but leaves the sender's role
    // id unset.
    EXPECT_FALSE(secret->m_talk().has_m_rid());

    // MT_channel does not name a channel itself; the talk type follows currentChannel, so
    // switching it here turns the same kind of send into a guild message.
    chat().currentChannel = ChatProxy::CH_guild;
    chat().sendMessage("hi guild", ChatProxy::MT_channel, nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SSendTalk>(1)->m_talk().m_type(), MsgProto::tt_guild_talk);

    // The two numbers are joined to "3:4", the digit pair with a colon that the chat markup reads
    // as a position.
    chat().sendMessage(DataStruct::ChatInfo::SHK_bookmark, Param::createParam(3, 4).get());
    const auto* share = request<MsgProto::MsgC2SSendTalk>(2);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->m_talk().m_info(), "3:4");
    EXPECT_EQ(share->m_talk().m_talk_message_type(), MsgProto::eTalkMessageType_share);
    EXPECT_EQ(share->m_talk().m_talk_message_sharetype(), MsgProto::eTalkShareType_BookMark);
    EXPECT_EQ(prompts.back(), "sharesuccess.common");

    // Shares have a 5 second wait, and the bookmark has just started it. Without this step the
    // next share would be held back and request 3 would be missing.
    engine::clock::advance(5);
    chat().sendMessage(DataStruct::ChatInfo::SHK_team_fight, nullptr);
    EXPECT_FALSE(request<MsgProto::MsgC2SSendTalk>(3)->m_talk().has_m_info());
    // The two prompts are the one for the refused text and the one for the bookmark; the share
    // without a parameter adds none.
    EXPECT_EQ(prompts.size(), 2u);
}

// While the window is closed a list holds 30 messages, so the 31st pushes out id 1 and the front
// becomes 2. Opening the window lifts that limit: the 30 held and 20 more make 50 with nothing
// dropped. Every new message is announced at once, but the costlier reload is saved up until 20
// have gathered.
TEST_F(Chat, ClosedListsStayAtThirtyAndAnOpenWindowReloadsInBatches) {
    for (std::uint32_t id = 1; id <= 31; ++id) deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(id)));
    ASSERT_EQ(chat().worldChatInfos.size(), 30u);
    EXPECT_EQ(chat().worldChatInfos.front().id, 2u);
    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>(31, LayerMessage::MT_chat_preview_refresh));

    notes.clear();
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(31)));  // a duplicate
    EXPECT_TRUE(notes.empty());
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(1, MsgProto::tt_guild_talk)));  // the other channel
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(chat().guildChatInfos.size(), 1u);

    chat().enterChat();
    for (std::uint32_t id = 32; id <= 51; ++id) deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(id)));
    EXPECT_EQ(chat().worldChatInfos.size(), 50u);
    const auto types = sent();
    EXPECT_EQ(std::count(types.begin(), types.end(), LayerMessage::MT_chat_msg_added), 20);
    EXPECT_EQ(std::count(types.begin(), types.end(), LayerMessage::MT_chat_reload), 1);  // at the 20th
    EXPECT_EQ(chat().unrefreshedCount, 0);

    notes.clear();
    // One message is far from a batch of 20, so its reload has to come from the time passed to
    // update, here 0.6 + 0.6 = 1.2 seconds.
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(52)));
    chat().update(0.6f);
    chat().update(0.6f);
    EXPECT_EQ(sent().back(), LayerMessage::MT_chat_reload);

    // Closing cuts the list back to its newest 30. Ids 2 to 52 were held, so 23 to 52 remain, and
    // a rebuild is announced because rows have vanished from the front.
    chat().exitChat();
    EXPECT_EQ(chat().worldChatInfos.size(), 30u);
    EXPECT_EQ(chat().worldChatInfos.back().id, 52u);
    EXPECT_EQ(sent().back(), LayerMessage::MT_chat_rebuild);
}

TEST_F(Chat, PrivateMessagesFindTheirPartner) {
    // The player's own message, echoed: the partner is the receiver, named after the receiver.
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(1, MsgProto::tt_private_talk, kMe, 90)));
    ASSERT_EQ(chat().privateChatters.size(), 1u);
    EXPECT_EQ(chat().privateChatters.front().roleId, 90u);
    EXPECT_EQ(chat().privateChatters.front().name, "receiver90");
    EXPECT_EQ(chat().privateChatters.front().headIcon, 1090u);
    EXPECT_EQ(sent(), (std::vector{LayerMessage::MT_private_chatter_added, LayerMessage::MT_private_msg_received,
                                   LayerMessage::MT_private_unread_changed}));

    // A message from the partner the window shows marks nothing unread.
    chat().privateChatters.front().hasNew = false;
    // The mark is reset by hand first, so that the next check shows whether the new message sets
    // it again. A message from the partner on screen counts as read.
    chat().currentPrivateRoleId = 90;
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(2, MsgProto::tt_private_talk, 90, kMe)));
    EXPECT_FALSE(chat().haveNewPrivateMessage());
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(1, MsgProto::tt_private_talk, 91, kMe)));
    EXPECT_EQ(chat().privateChatters.front().roleId, 91u);  // new partners go to the front
    EXPECT_TRUE(chat().haveNewPrivateMessage());
    EXPECT_EQ(chat().getPrivateChatInfos(90)->size(), 2u);

    // The server list updates a known partner in place and appends an unknown one, giving the
    // order 91, 90, 92. Partner 92 comes without a new-message flag, and an unset flag reads as
    // false, so nothing is left unread.
    MsgProto::MsgS2CSyncPrivateChatChatters sync;
    auto* known = sync.add_m_chatters();
    known->set_m_rid(91);
    known->set_m_exist_new(false);
    sync.add_m_chatters()->set_m_rid(92);
    deliver(MsgProto::MSG_MsgS2CSyncPrivateChatChatters, sync);
    ASSERT_EQ(chat().privateChatters.size(), 3u);
    EXPECT_EQ(std::next(chat().privateChatters.begin(), 2)->roleId, 92u);
    EXPECT_FALSE(chat().haveNewPrivateMessage());

    chat().readPrivateChat(91);
    ASSERT_NE(request<MsgProto::MsgC2SPrivateReadChatRecord>(0), nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SPrivateReadChatRecord>(0)->m_rid(), 91u);
}

// The partners are held by role id and capped as a channel is: a flood of new partners keeps the newest, never the
// one the window shows, and a server list past the limit adds no more.
TEST_F(Chat, ThePartnerListKeepsTheNewestPartnersUpToItsLimit) {
    constexpr std::uint32_t kFirst = 1000;
    constexpr auto kLimit = static_cast<std::uint32_t>(ChatProxy::kPartnerLimit);
    // The window shows the very first partner all along.
    chat().currentPrivateRoleId = kFirst;
    // Twice the limit arrives, but the partner on screen takes one place, leaving kLimit - 1 for
    // the newest. With a limit of 3, partners 1000 to 1005 would leave 1000, 1004 and 1005, and
    // oldestKept is 1000 + 3 + 1 = 1004.
    for (std::uint32_t partner = kFirst; partner < kFirst + 2 * kLimit; ++partner)
        deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(partner, MsgProto::tt_private_talk, partner, kMe)));
    ASSERT_EQ(chat().privateChatters.size(), ChatProxy::kPartnerLimit);
    EXPECT_EQ(chat().privateChatters.front().roleId, kFirst + 2 * kLimit - 1) << "the newest first";
    EXPECT_TRUE(chat().isPrivateRoleExist(kFirst)) << "the partner on screen stays";
    EXPECT_NE(chat().getPrivateChatInfos(kFirst), nullptr);
    EXPECT_FALSE(chat().isPrivateRoleExist(kFirst + 1));
    EXPECT_EQ(chat().getPrivateChatInfos(kFirst + 1), nullptr) << "a partner gone takes its conversation";
    // The conversations are stored apart from the partner list, so both have to shrink together or
    // the flood would still pile up messages.
    EXPECT_EQ(chat().privateChatInfos.size(), ChatProxy::kPartnerLimit);
    const std::uint32_t oldestKept = kFirst + kLimit + 1;
    EXPECT_TRUE(chat().isPrivateRoleExist(oldestKept));
    EXPECT_FALSE(chat().isPrivateRoleExist(oldestKept - 1));

    // A server list of partners held and new ones: the held take their marks, the new find no room.
    MsgProto::MsgS2CSyncPrivateChatChatters sync;
    auto* held = sync.add_m_chatters();
    held->set_m_rid(oldestKept);
    held->set_m_exist_new(false);
    // With the held partner in front the list has kLimit + 1 entries. That is one too many even
    // for an empty chat, which the second delivery after clear() relies on: partner kLimit is the
    // one left out.
    for (std::uint32_t partner = 1; partner <= kLimit; ++partner) sync.add_m_chatters()->set_m_rid(partner);
    deliver(MsgProto::MSG_MsgS2CSyncPrivateChatChatters, sync);
    EXPECT_EQ(chat().privateChatters.size(), ChatProxy::kPartnerLimit);
    ASSERT_NE(chat().getPrivateChatterInfo(oldestKept), nullptr);
    EXPECT_FALSE(chat().getPrivateChatterInfo(oldestKept)->hasNew);
    EXPECT_FALSE(chat().isPrivateRoleExist(1));

    // Below the limit, the server's new partners are appended after those held.
    chat().clear();
    deliver(MsgProto::MSG_MsgS2CSyncPrivateChatChatters, sync);
    ASSERT_EQ(chat().privateChatters.size(), ChatProxy::kPartnerLimit);
    EXPECT_EQ(chat().privateChatters.front().roleId, oldestKept);
    EXPECT_FALSE(chat().isPrivateRoleExist(kLimit)) << "the server's list is cut after the limit";
}

TEST_F(Chat, HistoryAnswersMergeNewerAndOlderMessages) {
    using History = MsgProto::MsgS2CAckTalkHistory;
    // True asks for messages newer than the newest held, false for those older than the oldest
    // held. With an empty list there is no id to start from, so the field stays unset.
    chat().requestMessage(true);
    EXPECT_FALSE(request<MsgProto::MsgC2SReqTalkHistory>(0)->has_m_talkid());

    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_server_talk, 0, {10, 11}));
    EXPECT_EQ(ids(chat().worldChatInfos), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(sent().back(), LayerMessage::MT_chat_reload);

    chat().requestMessage(true);
    EXPECT_EQ(request<MsgProto::MsgC2SReqTalkHistory>(1)->m_talkid(), 11u);
    // Next in line: appended.
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_server_talk, 11, {12}));
    EXPECT_EQ(ids(chat().worldChatInfos), (std::vector<std::uint32_t>{10, 11, 12}));

    chat().requestMessage(false);
    EXPECT_EQ(request<MsgProto::MsgC2SReqTalkHistory>(2)->m_talkid(), 10u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqTalkHistory>(2)->m_reqtype(), MsgProto::MsgC2SReqTalkHistory::e_get_index);
    notes.clear();
    // The answer is out of order and repeats 12, which is already held. Just 8 and 9 are put in,
    // sorted, with one note for each and a closing note for the whole answer.
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory,
            history(History::e_get_index, MsgProto::tt_server_talk, 10, {9, 8, 12}));
    EXPECT_EQ(ids(chat().worldChatInfos), (std::vector<std::uint32_t>{8, 9, 10, 11, 12}));
    EXPECT_EQ(sent(), (std::vector{LayerMessage::MT_chat_history_added, LayerMessage::MT_chat_history_added,
                                   LayerMessage::MT_chat_history_loaded}));

    notes.clear();
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_index, MsgProto::tt_guild_talk, 5, {}));
    // The flag starts as true so that the false checked below must really come from the note. An
    // empty answer for older messages is still announced, even for a channel that is not shown,
    // which lets a waiting screen learn that nothing came.
    bool held = true;
    ASSERT_EQ(sent(), std::vector{LayerMessage::MT_chat_history_loaded});
    ASSERT_TRUE(notes.back().param->getParam(held));
    EXPECT_FALSE(held);
    notes.clear();
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_index, MsgProto::tt_private_talk, 5, {}));
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_server_talk, 12, {}));
    EXPECT_TRUE(notes.empty());
}

// An answer for newer messages should start right after the id asked from. Here the request was
// based on 2 and the answer starts at 9 instead of 3, so messages between were missed. Keeping 1
// and 2 would hide the hole, so the old list is dropped and replaced by the answer.
TEST_F(Chat, AGapEmptiesTheListOfTheAnswersChannelOnly) {
    using History = MsgProto::MsgS2CAckTalkHistory;
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_server_talk, 0, {1, 2}));
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_guild_talk, 0, {4, 5}));

    // The player switched to the guild tab while the world answer was on its way.
    chat().currentChannel = ChatProxy::CH_guild;
    notes.clear();
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_server_talk, 2, {9, 10}));
    EXPECT_EQ(ids(chat().worldChatInfos), (std::vector<std::uint32_t>{9, 10}));
    EXPECT_EQ(ids(chat().guildChatInfos), (std::vector<std::uint32_t>{4, 5}));
    EXPECT_TRUE(notes.empty());  // nothing of the shown channel changed

    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, history(History::e_get_new, MsgProto::tt_guild_talk, 5, {3}));
    EXPECT_EQ(ids(chat().guildChatInfos), (std::vector<std::uint32_t>{3}));  // smaller than asked: a gap too
    EXPECT_EQ(sent().front(), LayerMessage::MT_chat_rebuild);

    // A kind of answer the schema does not know changes nothing.
    std::string unknown = history(History::e_get_new, MsgProto::tt_guild_talk, 0, {77}).SerializeAsString();
    unknown += std::string("\x18\x07", 2);
    // Message 77 would appear in the guild list if this answer were merged, or replace the 3 if it
    // were taken for a gap.
    deliver(MsgProto::MSG_MsgS2CAckTalkHistory, unknown);
    EXPECT_EQ(ids(chat().guildChatInfos), (std::vector<std::uint32_t>{3}));
}

TEST_F(Chat, APrivateConversationAsksForOlderMessagesUntilItHoldsTwenty) {
    // The explicit type picks the overload that takes a partner's role id; the one with a bool
    // asks for the shown channel.
    chat().requestMessage(std::uint32_t{90});
    EXPECT_EQ(request<MsgProto::MsgC2SReqTalkHistory>(0)->m_reqtype(), MsgProto::MsgC2SReqTalkHistory::e_get_new);
    EXPECT_EQ(request<MsgProto::MsgC2SReqTalkHistory>(0)->m_rid(), 90u);
    for (std::uint32_t id = 30; id < 50; ++id) {
        deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(id, MsgProto::tt_private_talk, 90, kMe)));
    }
    chat().requestMessage(std::uint32_t{90});
    EXPECT_EQ(requests.size(), 1u);
    // Dropping the newest message leaves 19, one below the 20 that stop further requests. The next
    // request starts from 30, the oldest id held, since older messages are wanted.
    chat().getPrivateChatInfos(90)->pop_back();
    chat().requestMessage(std::uint32_t{90});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(request<MsgProto::MsgC2SReqTalkHistory>(1)->m_talkid(), 30u);
}

TEST_F(Chat, LeavingTheGuildEmptiesItsChannel) {
    deliver(MsgProto::MSG_MsgS2CRecvTalk, push(talk(1, MsgProto::tt_guild_talk)));
    // The guild tab must be the shown one here, because clearing it then also has to move the
    // player back to the world channel. The screens hear of the cleared guild chat first and of
    // the preview after it.
    chat().setCurrentChannel(ChatProxy::CH_guild);
    chat().enterChat();
    notes.clear();
    chat().clearGuildChat();
    EXPECT_TRUE(chat().guildChatInfos.empty());
    EXPECT_EQ(chat().currentChannel, ChatProxy::CH_world);
    EXPECT_EQ(sent(), (std::vector{LayerMessage::MT_guild_chat_cleared, LayerMessage::MT_chat_preview_refresh}));
}

}  // namespace
