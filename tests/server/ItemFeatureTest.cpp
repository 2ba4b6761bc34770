// The local server's answers to goods over real sockets: a use takes its count from the bag and credits the
// resources, speeds up the job it is aimed at (or, with no target, fills the pool of its kind), starts the city buff
// or adds VIP points; a purchase takes the gold, adds the goods and is answered after the bag update. What cannot be
// done is refused and takes nothing.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "PlayerServerTest.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace {

using Use = MsgProto::MsgC2SUseItem;

// Sample goods: 1000 food a piece; common speed-ups of 60 s; a training speed-up; a city buff of 8 hours; a march
// speed-up sold for 100 gold.
constexpr std::uint32_t kFood1000 = 101001;
constexpr std::uint32_t kCommon60 = 102001;
constexpr std::uint32_t kTraining900 = 102301;
constexpr std::uint32_t kBuff = 105001;
constexpr std::uint32_t kBuffFunType = 11;
constexpr std::uint32_t kBuffSeconds = 28800;
constexpr std::uint32_t kSoldGoods = 103001;
constexpr std::uint32_t kSoldPrice = 100;
// VIP points, 300 a piece; the sample player stands at 900 points, VIP 3 begins at 1500.
constexpr std::uint32_t kVipGoods = 106201;

class ItemFeatureTest : public PlayerServerTest {
protected:
    std::uint32_t mainBase() const {
        const auto lock = m_server->lock();
        for (const auto& building : m_server->state().player->m_city().m_build()) {
            for (const auto& row : m_server->tables().builds().m_datas()) {
                if (row.m_buildid() == building.m_buildid() &&
                    row.m_buildtype() == sample::SamplePlayer::kMainBaseType) {
                    return building.m_buildid();
                }
            }
        }
        return 0;
    }
    void use(std::uint32_t id, std::uint32_t count, Use::DstType type = Use::dt_army_move, std::uint32_t target = 0) {
        Use request;
        request.set_m_itemid(id);
        request.set_m_itemnum(count);
        request.set_m_dst_type(type);
        request.set_m_dst_val(target);
        send(request);
    }
};

TEST_F(ItemFeatureTest, UsingResourceGoodsCreditsThemAndTakesTheCountFromTheBag) {
    const std::uint32_t before = held(kFood1000);
    ASSERT_GE(before, 3u);
    // Nothing for a count of 0, more than is held, or goods without a row.
    use(kFood1000, 0);
    use(kFood1000, before + 1);
    use(999999, 1);
    EXPECT_TRUE(nextUpdate().empty());

    use(kFood1000, 3);
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_food) && done.count(Update::E_Item));
    EXPECT_EQ(number<std::uint64_t>(done.at(Update::E_food)), sample::SamplePlayer::kFood + 3000);
    const auto entry = parsed<MsgProto::SKeyValuePair>(done.at(Update::E_Item));
    EXPECT_EQ(entry.m_ukey(), kFood1000);
    EXPECT_EQ(entry.m_uvalue(), before - 3);
    EXPECT_EQ(held(kFood1000), before - 3);
}

TEST_F(ItemFeatureTest, ASpeedUpTakesItsSecondsOffTheJobItIsAimedAtAndOnlyAFittingOne) {
    const std::uint32_t base = mainBase();
    MsgProto::MsgC2SReqBuildUpdate upgrade;
    upgrade.set_m_buildid(base);
    send(upgrade);
    ASSERT_FALSE(nextUpdate().empty());  // paid
    const auto started = nextUpdate();
    ASSERT_TRUE(started.count(Update::E_Build));
    const std::uint32_t time = parsed<MsgProto::RoleBuild>(started.at(Update::E_Build)).m_finishtime().m_leftsecond();
    ASSERT_GT(time, 180u);

    // A training speed-up does not fit a building; a building without a job takes none.
    const std::uint32_t trainingHeld = held(kTraining900);
    use(kTraining900, 1, Use::dt_build_lvup, base);
    use(kCommon60, 1, Use::dt_build_lvup, base + 1000);
    EXPECT_TRUE(nextUpdate().empty());
    EXPECT_EQ(held(kTraining900), trainingHeld);

    const std::uint32_t commonHeld = held(kCommon60);
    use(kCommon60, 3, Use::dt_build_lvup, base);
    // The job's update, then the bag's.
    const auto sped = nextUpdate();
    const auto taken = nextUpdate();
    ASSERT_TRUE(sped.count(Update::E_Build) && taken.count(Update::E_Item));
    EXPECT_EQ(parsed<MsgProto::RoleBuild>(sped.at(Update::E_Build)).m_finishtime().m_leftsecond(), time - 180);
    EXPECT_EQ(held(kCommon60), commonHeld - 3);

    // The job then ends on the server's clock at its new end.
    m_seconds = m_seconds + time - 180;
    const auto done = nextUpdate();
    ASSERT_TRUE(done.count(Update::E_Build));
    EXPECT_EQ(parsed<MsgProto::RoleBuild>(done.at(Update::E_Build)).m_state(), MsgProto::RoleBuild::ebs_operate);
}

TEST_F(ItemFeatureTest, ACityBuffRunsForItsTimeAndASecondUseReplacesIt) {
    const auto now = static_cast<std::uint64_t>(m_server->clock().unixNow());
    use(kBuff, 1);
    const auto first = nextUpdate();
    ASSERT_TRUE(first.count(Update::E_udpate_item_buf));
    const auto buff = parsed<MsgProto::ItemFunBuffer>(first.at(Update::E_udpate_item_buf));
    EXPECT_EQ(buff.m_fun_type(), kBuffFunType);
    EXPECT_EQ(buff.m_finish_time(), now + kBuffSeconds);

    m_seconds = m_seconds + 100;
    use(kBuff, 1);
    const auto second = nextUpdate();
    ASSERT_TRUE(second.count(Update::E_udpate_item_buf));
    EXPECT_EQ(parsed<MsgProto::ItemFunBuffer>(second.at(Update::E_udpate_item_buf)).m_finish_time(),
              now + 100 + kBuffSeconds);
    const auto lock = m_server->lock();
    EXPECT_EQ(m_server->state().player->m_city().m_item_buffs().m_datas_size(), 1);
}

TEST_F(ItemFeatureTest, BuyingTakesTheGoldAddsTheGoodsAndAnswersAfterTheBagUpdate) {
    const std::uint32_t before = held(kSoldGoods);
    MsgProto::MsgC2SShopBuyGoods buy;
    buy.set_m_goodsid(kSoldGoods);
    buy.set_m_count(2);
    send(buy);
    const auto paid = nextUpdate();
    ASSERT_TRUE(paid.count(Update::E_Gold) && paid.count(Update::E_Item));
    EXPECT_EQ(number<std::uint32_t>(paid.at(Update::E_Gold)), sample::SamplePlayer::kGold - 2 * kSoldPrice);
    EXPECT_EQ(parsed<MsgProto::SKeyValuePair>(paid.at(Update::E_Item)).m_uvalue(), before + 2);
    const auto answer = nextFrame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, MsgProto::MSG_MsgS2CAckShopBuy);
    MsgProto::MsgS2CAckShopBuy ack;
    ASSERT_TRUE(ack.ParseFromString(answer->body));
    EXPECT_EQ(ack.m_goodsid(), kSoldGoods);

    // More than the gold covers, and goods without a shop row, are refused.
    buy.set_m_count(sample::SamplePlayer::kGold / kSoldPrice);
    send(buy);
    buy.set_m_goodsid(kCommon60);
    buy.set_m_count(1);
    send(buy);
    EXPECT_FALSE(nextFrame());
}

TEST_F(ItemFeatureTest, SpeedUpsUsedWithoutATargetFillThePoolOfTheirKind) {
    struct Case {
        std::uint32_t goods;
        std::uint32_t count;
        MsgProto::ESpeedupType pool;
        std::uint32_t before;
        std::uint32_t after;
    };
    // The sample pools hold an hour of common time and a quarter of an hour of training time.
    const Case cases[] = {{kCommon60, 3, MsgProto::EST_Common, 3600, 3600 + 180},
                          {kTraining900, 2, MsgProto::EST_Soldier_Train, 900, 900 + 1800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        const std::uint32_t goods = held(c.goods);
        use(c.goods, c.count);
        const auto filled = nextUpdate();
        ASSERT_TRUE(filled.count(Update::E_Speedup) && filled.count(Update::E_Item));
        const auto pool = parsed<MsgProto::Speedup>(filled.at(Update::E_Speedup));
        EXPECT_EQ(pool.m_speedup_type(), c.pool);
        EXPECT_EQ(pool.m_time_pool(), c.after);
        EXPECT_EQ(held(c.goods), goods - c.count);
    }
    // Aimed at a march, a timer speed-up does nothing.
    use(kCommon60, 1, Use::dt_army_move, 7);
    EXPECT_TRUE(nextUpdate().empty());
}

TEST_F(ItemFeatureTest, VipGoodsAddTheirPointsAndRaiseTheLevelTheyReach) {
    const std::uint32_t goods = held(kVipGoods);
    ASSERT_GE(goods, 2u);
    use(kVipGoods, 2);
    const auto raised = nextUpdate();
    ASSERT_TRUE(raised.count(Update::E_vip_exp) && raised.count(Update::E_vip_lv));
    EXPECT_EQ(number<std::uint32_t>(raised.at(Update::E_vip_exp)), 900u + 600u);
    EXPECT_EQ(number<std::uint32_t>(raised.at(Update::E_vip_lv)), 3u);
    const auto taken = nextUpdate();
    ASSERT_TRUE(taken.count(Update::E_Item));
    EXPECT_EQ(held(kVipGoods), goods - 2);
    EXPECT_EQ(snapshot().m_role().m_exp_vip(), 1500u);
}

}  // namespace
