// The gold price of a remaining time from the gold table, and the monthly-card product of the current channel.
#include <gtest/gtest.h>

#include <memory>

#include "Protocol/tables/gold.pb.h"
#include "Protocol/tables/recharge.pb.h"
#include "Protocol/tables/rechargeshop.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GoldItem.h"
#include "config/rows/RechargeItem.h"
#include "config/rows/RechargeShopItem.h"
#include "core/util/GoldEstimate.h"
#include "core/util/MonthlyCard.h"

namespace {

class Catalogue : public testing::Test {
protected:
    void SetUp() override { store->removeAllItem(); }
    void TearDown() override {
        store->removeAllItem();
        Utils::setChannelIdReader(nullptr);
    }

    void addGold(int id, std::uint32_t min, std::uint32_t max, std::uint32_t rate) const {
        TableProto::gold record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_min(min);
        record.set_m_max(max);
        record.set_m_gold(rate);
        store->insertItem(Item::IT_gold, std::make_unique<GoldItem>(record), false);
    }
    void addShop(int id, int type) const {
        TableProto::rechargeshop record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_type(static_cast<unsigned>(type));
        store->insertItem(Item::IT_rechargeshop, std::make_unique<RechargeShopItem>(record), false);
    }
    void addRecharge(int id, const char* product, int channel, int shop) const {
        TableProto::recharge record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_product_id(product);
        record.set_m_channel_id(static_cast<unsigned>(channel));
        record.set_m_rechargeshop_id(static_cast<unsigned>(shop));
        store->insertItem(Item::IT_recharge, std::make_unique<RechargeItem>(record), false);
    }

    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
};

TEST_F(Catalogue, GoldOfATimeRoundsUpAndTakesTheMatchingRow) {
    addGold(1, 0, 60, 10);
    addGold(2, 61, 3600, 20);
    addGold(3, 3601, 4294967295u, 30);
    struct Case {
        unsigned seconds;
        unsigned gold;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{60, 1}, Case{61, 2}, Case{100, 2}, Case{3600, 72},
                          Case{3601, 109}, Case{7200, 216}}) {
        EXPECT_EQ(Utils::estimateGoldByTime(c.seconds), c.gold) << c.seconds;
    }
}

TEST_F(Catalogue, GoldWithoutARateOrARowTakesTheLargestIdsRate) {
    // Stored in no particular order; the rate-less row 2 must not take its own rate or the largest id met so far.
    addGold(7, 200, 300, 50);
    addGold(2, 0, 99, 0xFFFFFFFF);
    addGold(5, 100, 199, 40);
    struct Case {
        unsigned seconds;
        unsigned gold;
    };
    for (const Case& c : {Case{10, 1}, Case{99, 5}, Case{100, 4}, Case{250, 13}, Case{301, 16}, Case{100000, 5000}}) {
        EXPECT_EQ(Utils::estimateGoldByTime(c.seconds), c.gold) << c.seconds;
    }
}

TEST_F(Catalogue, GoldOfLongTimesAndOfTablesWithoutAPrice) {
    EXPECT_EQ(Utils::estimateGoldByTime(500), 0u);  // an empty table
    addGold(1, 0, 4294967295u, 0);
    EXPECT_EQ(Utils::estimateGoldByTime(500), 0u);  // a rate of 0
    store->removeAllItem();
    addGold(1, 0, 10, 0xFFFFFFFF);
    EXPECT_EQ(Utils::estimateGoldByTime(5), 0u);  // the largest id has no rate either
    store->removeAllItem();
    // A product beyond 32 bits does not wrap round to a small price; a price beyond them is held at the largest.
    addGold(1, 0, 4294967295u, 1000);
    EXPECT_EQ(Utils::estimateGoldByTime(5000000), 5000000u);
    EXPECT_EQ(Utils::estimateGoldByTime(4294967295u), 4294967295u);
    store->removeAllItem();
    addGold(1, 0, 4294967295u, 2000);
    EXPECT_EQ(Utils::estimateGoldByTime(4294967295u), 4294967295u);
}

TEST_F(Catalogue, MonthlyCardOfTheCurrentChannel) {
    addShop(1000001, 2);
    addShop(1000002, 2);
    addShop(500, 0);
    addRecharge(30, "card.one.google", 4001, 1000001);
    addRecharge(10, "card.one.other", 77, 1000001);
    addRecharge(20, "card.one.google.second", 4001, 1000001);
    addRecharge(40, "gold.google", 4001, 500);
    Utils::setChannelIdReader([] { return 4001u; });

    const RechargeItem* card = Utils::getMonthlyCardItemById(1000001);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_product_id, "card.one.google.second");     // the lowest id of the channel
    EXPECT_EQ(Utils::getMonthlyCardItemById(1000002), nullptr);  // no product in this channel
    EXPECT_EQ(Utils::getMonthlyCardItemById(500), nullptr);      // not a card
    EXPECT_EQ(Utils::getMonthlyCardItemById(1000003), nullptr);  // no shop row

    Utils::setChannelIdReader([] { return 77u; });
    ASSERT_NE(Utils::getMonthlyCardItemById(1000001), nullptr);
    EXPECT_EQ(Utils::getMonthlyCardItemById(1000001)->m_product_id, "card.one.other");
    Utils::setChannelIdReader(nullptr);
    EXPECT_EQ(Utils::getMonthlyCardItemById(1000001), nullptr);
}

}  // namespace
