// The bank screen's arithmetic: the amount's limits and the slider, the plus button, the yields in exact integers,
// the guild's tier bar and bonus, and the bottom buttons of each state.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "commerce/screens/BankRules.h"

namespace {

using namespace BankRules;

TEST(BankAmounts, TheLimitIsHeldToWhatThePlayerHolds) {
    struct Case {
        const char* name;
        int tab;
        int limit;
        Holding holding;
        int maximum;
        int amount;
    };
    // The maximum is the limit in the unit shown: gold as it is, time turned from seconds into
    // whole minutes, so 3659 gives 60. The amount is the smaller of that maximum and the holding.
    // A missing pool differs from an empty one: it caps nothing, while a pool of 0 would leave 0.
    const Case cases[] = {
        {"gold under the limit", T_gold, 20000, {500, 60}, 20000, 500},
        {"gold over the limit", T_gold, 1000, {5000, 60}, 1000, 1000},
        {"an hour of time in minutes, the pool holds 25", T_time, 3600, {0, 25}, 60, 25},
        {"whole minutes only", T_time, 3659, {0, 1000}, 60, 60},
        {"no pool: the limit alone", T_time, 3600, {0, std::nullopt}, 60, 60},
        {"no limit row", T_gold, 0, {5000, 60}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Amounts amounts = limits(c.tab, c.limit, c.holding);
        EXPECT_EQ(amounts.maximum, c.maximum);
        EXPECT_EQ(amounts.amount, c.amount);
    }
}

TEST(BankAmounts, TheSliderAndTheButtonsKeepTheAmountWithinLimitAndHolding) {
    // The slider runs from 0 to 1000 and the position is cut, not rounded: 25 of 60 is 416.67 and
    // gives 416. A maximum of 0 needs its own answer, since it would be the divisor.
    EXPECT_EQ(sliderPercent(25, 60), 416);
    EXPECT_EQ(sliderPercent(60, 60), 1000);
    EXPECT_EQ(sliderPercent(5, 0), 0) << "no maximum";
    EXPECT_EQ(sliderPercent(1, 3), 333);

    const Holding gold{300, std::nullopt};
    // Position 500 of a maximum of 1000 asks for 500, but only 300 gold is held, so the amount is
    // cut and heldBack tells the caller so. At 250 the gold is enough and the flag stays off.
    EXPECT_EQ(slideTo(T_gold, 500, 1000, gold).amount, 300) << "held to the gold";
    EXPECT_TRUE(slideTo(T_gold, 500, 1000, gold).heldBack);
    EXPECT_EQ(slideTo(T_gold, 250, 1000, gold).amount, 250);
    EXPECT_FALSE(slideTo(T_gold, 250, 1000, gold).heldBack);
    const Holding pool{0, 25};
    EXPECT_EQ(slideTo(T_time, 1000, 60, pool).amount, 25);
    EXPECT_TRUE(slideTo(T_time, 1000, 60, pool).heldBack);
    EXPECT_EQ(slideTo(T_time, 1000, 60, {0, std::nullopt}).amount, 60) << "no pool holds nothing back";

    EXPECT_EQ(plus(T_gold, 299, 1000, gold), Step::add);
    EXPECT_EQ(plus(T_gold, 300, 1000, gold), Step::none) << "all the gold";
    EXPECT_EQ(plus(T_gold, 1000, 1000, {5000, std::nullopt}), Step::none) << "the limit";
    // The limit is tested before the holding. At 25 of 60 with the pool used up, goods can supply
    // more; at 60 of 60 they could not raise the amount, so the answer is none. Gold that is used
    // up gives none too, as it has no goods to fall back on.
    EXPECT_EQ(plus(T_time, 25, 60, pool), Step::useGoods) << "the pool is spent: goods instead";
    EXPECT_EQ(plus(T_time, 60, 60, pool), Step::none) << "the limit comes first";
    EXPECT_EQ(plus(T_time, 30, 60, {0, std::nullopt}), Step::add);
    EXPECT_FALSE(canTakeOne(0));
    EXPECT_TRUE(canTakeOne(1));

    // The first value has to be at least 3 ahead of the second; 2 is not enough.
    EXPECT_FALSE(mayUseGoods(1002, 1000));
    EXPECT_TRUE(mayUseGoods(1003, 1000));
}

// Rates are in ten-thousandths, so 800 is 8 %: 100 * 10800 / 10000 = 108. Rounding up makes exact
// integers necessary, because the smallest error above a whole result would add one.
TEST(BankYields, AreRoundedUpFromExactProducts) {
    // Exact results stay exact: a float product would show one more.
    EXPECT_EQ(freeYield(100, 800), 108);
    EXPECT_EQ(heldYield(T_gold, 100, 800), 108);
    EXPECT_EQ(collectYield(100, 1000, 0), 110);
    EXPECT_EQ(freeYield(1000, 2500), 1250);
    // 3600 seconds plus 25 % are 4500 seconds, or 75 minutes. The rounding belongs after the
    // division by 60, at the very end.
    EXPECT_EQ(heldYield(T_time, 3600, 2500), 75) << "seconds in, whole minutes out";
    EXPECT_EQ(heldYield(T_time, 61, 0), 2) << "a part of a minute counts";
    EXPECT_EQ(freeYield(101, 100), 103) << "102.01 rounds up";
    // The guild bonus raises the interest, not the deposit: 25 % and half of it again make 37.5 %,
    // so 1000 becomes 1375.
    EXPECT_EQ(collectYield(1000, 2500, 50), 1375) << "half the guild bonus";
    EXPECT_EQ(collectYield(1000, 2500, 100), 1500) << "the last tier";
    // 1 % raised by half is 1.5, so 101.5 is rounded up to 102.
    EXPECT_EQ(collectYield(100, 100, 50), 102) << "1.5 of interest rounds up";
    EXPECT_EQ(freeYield(0, 4000), 0);
    // With both values at the 32-bit maximum and the bonus at 100, the product before dividing is
    // about 9.2e20, beyond the 9.2e18 that a signed 64-bit integer holds, although the result
    // itself fits easily.
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(collectYield(most, std::numeric_limits<std::int32_t>::max(), 100), 922339350310132)
        << "no overflow in 128 bits";

    EXPECT_EQ(rateWithOneDecimal(2500, 0), "25.0%");
    EXPECT_EQ(rateWithOneDecimal(2500, 50), "37.5%");
    EXPECT_EQ(rateWithOneDecimal(2500, 100), "50.0%");
    // 3.5 % raised by a fifth is 4.2 %.
    EXPECT_EQ(rateWithOneDecimal(350, 20), "4.2%");
    EXPECT_EQ(rateWithOneDecimal(123, 0), "1.2%");
    EXPECT_EQ(rateWithOneDecimal(125, 0), "1.3%") << "a half rounds up";
    // This form cuts the fraction, so 25.5 % reads 25 %, while rowPercent below keeps one decimal
    // and leaves it out only when it is zero.
    EXPECT_EQ(wholePercent(2550), "25%");
    EXPECT_EQ(rowPercent(800), "8%");
    EXPECT_EQ(rowPercent(350), "3.5%") << "the half a whole percent would drop";
    EXPECT_EQ(rowPercent(123), "1.2%");
    // Only the extra part is shown, not the raised rate: half of 1 % is 0.5 %.
    EXPECT_EQ(bonusWithOneDecimal(100, 50), "0.5%");
    EXPECT_EQ(bonusWithOneDecimal(2500, 100), "25.0%");
    EXPECT_EQ(bonusWithOneDecimal(350, 0), "0.0%");
}

// Beside its yield a row says what goes in: the held deposit in the yield's unit, or what the slider would deposit.
TEST(BankYields, EachRowShowsTheDepositItsYieldComesFrom) {
    // The flag says whether a deposit is held: if so the third argument counts, otherwise the
    // slider's amount in the fourth.
    EXPECT_EQ(rowDeposit(T_gold, true, 100, 8000), 100);
    EXPECT_EQ(rowDeposit(T_gold, false, 100, 8000), 8000);
    EXPECT_EQ(rowDeposit(T_time, true, 3600, 25), 60) << "seconds in, whole minutes out";
    EXPECT_EQ(rowDeposit(T_time, true, 61, 25), 2) << "a part of a minute counts, as in the yield";
    EXPECT_EQ(rowDeposit(T_time, false, 3600, 25), 25) << "the slider counts minutes already";
}

TEST(BankList, EndsAtARowsEdgeOrShowsOnlyTheTopOfTheNext) {
    struct Case {
        const char* name;
        float room;
        int rows;
        float height;
    };
    // Rows of 84 with 6 between them, 14 of the next row in view.
    const Case cases[] = {
        {"all five fit: the whole room", 458, 5, 458},
        {"five rows exactly", 444, 5, 444},
        {"four rows and the top of the fifth", 374, 5, 374},
        {"a little short of that: three and the top of the fourth", 370, 5, 284},
        {"room for less than a row: the room as it is", 60, 5, 60},
        {"no rows", 300, 0, 300},
    };
    // Each row takes 90 with its gap, so n rows need 90 * n - 6, which is 444 for five. Four rows
    // with a gap and 14 of the fifth need 354 + 6 + 14 = 374. A room of 370 is just short of that
    // and falls back to three: 264 + 20 = 284.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_FLOAT_EQ(listHeight(test.room, test.rows, 84, 6, 14), test.height);
    }
}

TEST(BankAmounts, AnAmountAboveWhatIsHeldIsRefused) {
    struct Case {
        int tab;
        int amount;
        Holding holding;
        bool exceeds;
    };
    // The tab picks which holding counts: 1 gold is refused at 0 gold although the pool holds 90.
    // Exactly the held amount is allowed, and an unknown pool refuses nothing.
    const Case cases[] = {
        {T_gold, 500, {500, std::nullopt}, false},
        {T_gold, 501, {500, std::nullopt}, true},
        {T_gold, 1, {0, 90}, true},
        {T_time, 90, {0, 90}, false},
        {T_time, 91, {0, 90}, true},
        {T_time, 91, {0, std::nullopt}, false},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(exceedsHolding(entry.tab, entry.amount, entry.holding), entry.exceeds)
            << entry.tab << " " << entry.amount;
    }
}

TEST(BankGuildTiers, TheBarLiesBetweenTheReachedTierAndTheNextInProportion) {
    // Each tier is a sum and a rate in ten-thousandths, so the marks lie at 20, 50 and 100 % of
    // the bar. 60000 is a fifth of the way from 50000 to 100000, hence 50 + 0.2 * 50 = 60. The
    // bonus does not glide with the bar; it stays at the reached tier's 50.
    const std::vector<Tier> tiers{{10000, 2000}, {50000, 5000}, {100000, 10000}};
    struct Case {
        std::uint64_t sum;
        std::vector<bool> reached;
        float bar;
        bool last;
        int bonus;
    };
    const Case cases[] = {
        {0, {false, false, false}, 0, false, 0},
        {5000, {false, false, false}, 10, false, 0},  // below the first: from 0 to its 20 %
        {10000, {true, false, false}, 20, false, 20},
        {30000, {true, false, false}, 35, false, 20},  // halfway from 20 % to 50 %
        {60000, {true, true, false}, 60, false, 50},
        {100000, {true, true, true}, 100, true, 100},
        {std::numeric_limits<std::uint64_t>::max(), {true, true, true}, 100, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        const auto progress = guildProgress(tiers, c.sum);
        // Progress is read through the optional below, so an empty one has to end the case first.
        ASSERT_TRUE(progress.has_value());
        EXPECT_EQ(progress->reached, c.reached);
        EXPECT_FLOAT_EQ(progress->bar, c.bar);
        EXPECT_EQ(progress->last, c.last);
        EXPECT_EQ(progress->bonusPercent, c.bonus);
    }
    // The last tier doubles the interest whatever its rate.
    EXPECT_EQ(guildProgress({{100, 300}}, 100)->bonusPercent, 100);
    EXPECT_FALSE(guildProgress({}, 100).has_value()) << "no tiers: the panel keeps what it showed";

    GuildProgress light;
    light.bar = 50;
    EXPECT_FLOAT_EQ(lightOffset(light), 290);
    // The flag alone sends the light to the end position: the bar is still at 50 and is no longer
    // looked at.
    light.last = true;
    EXPECT_FLOAT_EQ(lightOffset(light), 588);
}

TEST(BankButtons, EachStateOffersItsButtons) {
    struct Case {
        int status;
        std::array<int, 3> tags;  // 0: hidden
        bool slider;
    };
    // The place in the array matters as well as the tag, as each state fills its own slots. The
    // slider goes with state 0 alone, where an amount can still be chosen. An unknown state such
    // as 7 hides everything.
    const Case cases[] = {
        {0, {0, 0, BT_deposit}, true},
        {1, {0, BT_end, 0}, false},
        {2, {BT_collect, BT_renew, BT_red_packet}, false},
        {7, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const BottomButtons buttons = bottomButtons(c.status);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons.buttons[i].shown, c.tags[i] != 0);
            // The tag is compared only for a shown button; what a hidden one carries is left open.
            if (c.tags[i] != 0) EXPECT_EQ(buttons.buttons[i].tag, c.tags[i]);
        }
        EXPECT_EQ(buttons.slider, c.slider);
    }
    EXPECT_EQ(std::string(bottomButtons(2).buttons[0].caption), "get.bank");
}

}  // namespace
