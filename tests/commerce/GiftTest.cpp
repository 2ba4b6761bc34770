/*
 * Feeds server messages to the gift proxies, moves the fixture's clock with tick() and checks the
 * records, notes and requests that follow. GiftProxy holds the typed and the active gifts and
 * GiftPackProxy holds the packs; the tests reach both through their shared instances. End times
 * are built from now() when a message is filled, so a message has to be made before the ticks that
 * should reach its end. Notes and requests pile up during a test, so the checks either clear them
 * first or count on from the earlier total.
 */
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/initial.pb.h>
#include <Protocol/tables/rechargeshop.pb.h>

#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "config/rows/InitialItem.h"
#include "config/rows/RechargeShopItem.h"
#include "progress/StateFixture.h"

namespace {

using progress_test::ProgressStateTest;
using Gift = DataStruct::GiftInfo;

void addInitial(const std::string& key, int value) {
    TableProto::initial record;
    record.set_m_key(key);
    record.set_m_value(static_cast<unsigned>(value));
    ItemManager::getInstance()->insertItem(Item::IT_initial, std::make_unique<InitialItem>(record), true);
}

// Fills a node for both the typed and the active lists. The alive flag decides what happens at the
// end time: an alive gift goes on, any other times out. The end goes into the message as an
// unsigned number of seconds.
void fillNode(MsgProto::GiveGiftNode* node, int giftId, std::int64_t end, bool alive, int state = Gift::GS_locked) {
    node->set_m_gift_id(static_cast<unsigned>(giftId));
    node->set_m_alwayalive(alive);
    node->mutable_m_time()->set_m_dsttime(static_cast<unsigned>(end));
    node->set_m_estate(static_cast<MsgProto::GiveGiftNode::GetState>(state));
}

// Adds to the shared state fixture a record of the ids in each gift tick note, one inner vector
// per note, so a test can compare whole seconds in order.
class Gifts : public ProgressStateTest {
protected:
    void onNote(const LayerMessage& message) override {
        std::vector<int>* ids = nullptr;
        // The note carries a pointer to the id list, so the list itself is copied and ticked does
        // not depend on how long the message lives.
        if (message.type == LayerMessage::MT_gift_tick && Param::read(message.param.get(), ids)) ticked.push_back(*ids);
    }

    GiftProxy& gifts() const { return *GiftProxy::getInstance(); }
    GiftPackProxy& packs() const { return *GiftPackProxy::getInstance(); }

    // One typed list in a 2603.
    void notify(int type, const std::vector<std::tuple<int, std::int64_t, bool, int>>& entries) {
        MsgProto::MsgS2CNotifyGiveGiftList notice;
        // The typed list is added even when entries is empty. The notice then names the type with
        // no gifts, which empties that type's records, while a type that is not named keeps its
        // own.
        auto* list = notice.add_m_gifts();
        list->set_m_types(static_cast<MsgProto::GetGiftNodeList::GiftType>(type));
        for (const auto& [id, end, alive, state] : entries) fillNode(list->add_m_gifts(), id, end, alive, state);
        deliver(MsgProto::MSG_MsgS2CNotifyGiveGiftList, notice);
    }

    std::vector<std::vector<int>> ticked;
};

TEST_F(Gifts, TypedGiftsRunAgainOrTimeOutAtTheirEnd) {
    // This value is the number of seconds by which an alive first pay gift is moved on when it
    // ends.
    addInitial("First_Recharge_Package_Time", 86400);
    notify(GiftProxy::GT_first_pay, {{11, now() + 2, true, Gift::GS_locked}});
    notify(GiftProxy::GT_bind_account, {{21, 0, true, Gift::GS_finished}, {22, now() + 2, false, Gift::GS_locked}});
    ASSERT_NE(gifts().getGiftInfo(GiftProxy::GT_bind_account, 0), nullptr);
    EXPECT_EQ(gifts().getGiftInfo(GiftProxy::GT_bind_account, 0)->giftId, 22) << "finished gifts are not kept";
    EXPECT_EQ(gifts().getGiftInfo(GiftProxy::GT_bind_account, 1), nullptr);
    // The end is read before any tick, because the record's own end time is overwritten when the
    // gift starts again.
    const auto end = gifts().getGiftInfo(GiftProxy::GT_first_pay, 0)->time.dsttime;

    notes.clear();
    tick();
    EXPECT_TRUE(notes.empty()) << "a second before the end";
    tick();
    const auto* first = gifts().getGiftInfo(GiftProxy::GT_first_pay, 0);
    // The new end is counted from the old end: the old value plus the 86400 filed above.
    EXPECT_EQ(first->time.dsttime, end + 86400u);
    EXPECT_EQ(first->estate, Gift::GS_locked);
    EXPECT_EQ(gifts().getGiftInfo(GiftProxy::GT_bind_account, 0)->estate, Gift::GS_timed_out);
    ASSERT_EQ(notes.size(), 2u);
    // Starts with a type and an id that differ from the expected ones, so the checks below pass
    // only if the read fills both.
    GiftProxy::GiftType type = GiftProxy::GT_page_like;
    int id = 0;
    ASSERT_TRUE(Param::read(notes[1].param.get(), type, id));
    EXPECT_EQ(type, GiftProxy::GT_bind_account);
    EXPECT_EQ(id, 22);
    tick();
    EXPECT_EQ(notes.size(), 2u) << "each gift is told once";

    // An empty list for one type must clear that type alone.
    notify(GiftProxy::GT_bind_account, {});
    EXPECT_NE(gifts().getGiftInfo(GiftProxy::GT_first_pay, 0), nullptr) << "types not named keep their records";
    EXPECT_EQ(gifts().getGiftInfo(GiftProxy::GT_bind_account, 0), nullptr);
}

TEST_F(Gifts, OnlyAKnownSuccessMarksTheFirstGiftOfItsTypeTaken) {
    notify(GiftProxy::GT_page_like, {{31, now() + 100, true, Gift::GS_waiting}, {32, now() + 100, true, 1}});
    notes.clear();
    // Builds the answer byte by byte: 0x08 is the tag of field 1 and 0x10 the tag of field 2, both
    // varints. Each value is written as one byte, which holds only for numbers below 128; 31, 32
    // and 7 all fit.
    const auto answer = [this](int giftId, int result) {
        // Written by hand: the result may be a number the schema does not know.
        std::string body =
            "\x08" + std::string(1, static_cast<char>(giftId)) + "\x10" + std::string(1, static_cast<char>(result));
        deliver(MsgProto::MSG_MsgS2CAckGiveGiftList, body);
    };
    // None of these three may change anything: a known failure, a result number outside the
    // schema, and a success for gift 32, which is second in its type's list.
    answer(31, MsgProto::MsgS2CAckGiveGiftList::e_failed);
    answer(31, 7);
    answer(32, MsgProto::MsgS2CAckGiveGiftList::e_succ);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(gifts().getGiftInfo(GiftProxy::GT_page_like, 0)->estate, Gift::GS_waiting);

    answer(31, MsgProto::MsgS2CAckGiveGiftList::e_succ);
    EXPECT_EQ(gifts().getGiftInfo(GiftProxy::GT_page_like, 0)->estate, Gift::GS_taken);
    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>{LayerMessage::MT_gift_info_list});
}

TEST_F(Gifts, ActiveGiftsPastTheirEndAreToldEverySecond) {
    // Gift 41 is alive and 42 is not, and both end after one second. Gift 43 ends far later, so it
    // must stay out of every tick note here.
    MsgProto::MsgS2CNotifyActiveGiftList notice;
    fillNode(notice.add_m_gifts(), 41, now() + 1, true);
    fillNode(notice.add_m_gifts(), 42, now() + 1, false);
    fillNode(notice.add_m_gifts(), 43, now() + 100, false);
    deliver(MsgProto::MSG_MsgS2CNotifyActiveGiftList, notice);
    ASSERT_NE(gifts().getHolidayGiftInfo(), nullptr);
    EXPECT_EQ(gifts().getHolidayGiftInfo()->giftId, 41);

    tick(3);
    // At the first second both ended gifts are told. 42 has then timed out and is not told again,
    // while 41 keeps its past end and is told at every later second.
    EXPECT_EQ(ticked, (std::vector<std::vector<int>>{{41, 42}, {41}, {41}}));
    EXPECT_EQ(gifts().getActiveGifts()[1].estate, Gift::GS_timed_out);
}

TEST_F(Gifts, PacksThatEndAreDroppedAndTheListIsAskedForAgainWithinItsLimit) {
    // Packs are checked on a tick only while this hook says that the player is in the game, so it
    // has to be set before the ticks.
    UiHooks::getInstance()->isInGame = [] { return true; };
    MsgProto::MsgS2CAckGiftList answer;
    for (const auto& [id, end] : std::vector<std::pair<int, std::int64_t>>{{1, now() + 1}, {2, now() + 500}}) {
        auto* gift = answer.add_m_gifts();
        gift->set_m_gift_id(static_cast<unsigned>(id));
        gift->mutable_m_time()->set_m_dsttime(static_cast<unsigned>(end));
    }
    // The list has a refresh time of its own, three seconds away, apart from the ends of its
    // packs. The first tick asks because pack 1 ended, the third because this time has come.
    answer.mutable_m_time()->set_m_dsttime(static_cast<unsigned>(now() + 3));
    deliver(MsgProto::MSG_MsgS2CAckGiftList, answer);
    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>{LayerMessage::MT_gift_pack_list});

    tick();
    ASSERT_EQ(packs().getGiftPackVec().size(), 1u) << "the pack ending now goes";
    EXPECT_EQ(packs().getGiftPackVec()[0].giftId, 2);
    EXPECT_EQ(requests.size(), 1u);
    tick();
    EXPECT_EQ(requests.size(), 1u);
    tick();
    EXPECT_EQ(requests.size(), 2u) << "the refresh time has come";
    // The next time is set when the request goes out, without waiting for an answer. 59 more ticks
    // therefore stay quiet and the 60th asks again.
    EXPECT_EQ(packs().getNextRefreshTime(), now() + GiftPackProxy::kRefreshInterval);
    tick(59);
    EXPECT_EQ(requests.size(), 2u);
    tick();
    EXPECT_EQ(requests.size(), 3u) << "then once a minute";

    // No list has arrived since the first request, so the three already sent count towards the
    // limit, and the 20 calls only fill what is left of it.
    for (int i = 0; i < 20; ++i) packs().reqRefreshGiftPack();
    EXPECT_EQ(requests.size(), static_cast<std::size_t>(GiftPackProxy::kMaxPendingRequests));

    UiHooks::getInstance()->clear();
    packs().clear();
    // The same answer is used again on purpose: the end of pack 1 has long passed by now, so it
    // would be dropped if the ticks still checked the packs.
    deliver(MsgProto::MSG_MsgS2CAckGiftList, answer);
    tick(5);
    EXPECT_EQ(packs().getGiftPackVec().size(), 2u) << "nothing is checked before the player is in the game";
}

TEST_F(Gifts, TheAdvertisedPackHasTheSmallestKeysThenEndsFirst) {
    // Key2 is compared before key1. Row 1 has the smallest key1 but a key2 of 2, so it loses to
    // rows 2 and 3, which share the keys 1 and 5.
    for (const auto& [id, key2, key1] : std::vector<std::tuple<int, int, int>>{{1, 2, 1}, {2, 1, 5}, {3, 1, 5}}) {
        TableProto::rechargeshop record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_key2(static_cast<unsigned>(key2));
        record.set_m_key1(static_cast<unsigned>(key1));
        ItemManager::getInstance()->insertItem(Item::IT_rechargeshop, std::make_unique<RechargeShopItem>(record),
                                               false);
    }
    MsgProto::MsgS2CAckGiftList answer;
    // Pack 9 has no shop row and is passed over although no pack ends earlier. Packs 2 and 3 tie
    // on their keys, and 50 seconds beats 90.
    for (const auto& [id, end] : std::vector<std::pair<int, std::int64_t>>{
             {9, now() + 10}, {1, now() + 10}, {2, now() + 90}, {3, now() + 50}, {3, now() + 50}}) {
        auto* gift = answer.add_m_gifts();
        gift->set_m_gift_id(static_cast<unsigned>(id));
        gift->mutable_m_time()->set_m_dsttime(static_cast<unsigned>(end));
    }
    deliver(MsgProto::MSG_MsgS2CAckGiftList, answer);
    const auto* best = packs().getSuggestGiftPack();
    ASSERT_NE(best, nullptr);
    // Compares addresses, since entries 3 and 4 are equal in id and end and only the position
    // tells them apart.
    EXPECT_EQ(best, &packs().getGiftPackVec()[3]) << "equal keys: the earlier end, then the earlier entry";
}

}  // namespace
