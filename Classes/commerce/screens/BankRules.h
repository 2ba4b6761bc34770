// The arithmetic of the bank screen, apart from its widgets: how much may be deposited and where the slider stands,
// the yields of a term in exact integers, the guild's tier bar and bonus, and which bottom buttons a row offers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BankRules {

enum Tab : int { T_gold = 0, T_time = 1 };

// The slider runs over this many steps.
constexpr int kSliderSteps = 1000;
constexpr int kSecondsPerMinute = 60;
// Rates are kept in hundredths of a percent.
constexpr std::int64_t kRateUnit = 10000;
// The least server time between two automatic uses of speed-up goods.
constexpr std::int64_t kAutoUseSpacing = 3;

// The deposit kind of a tab.
constexpr int kindOf(int tab) {
    return tab + 1;
}

// What the player holds of the tab's unit: gold, or whole minutes of the common speed-up pool (none without a
// pool, when nothing but the limit holds the amount back).
struct Holding {
    std::int64_t gold = 0;
    std::optional<std::int64_t> poolMinutes;
};

struct Amounts {
    int maximum = 0;
    int amount = 0;
};

// The limit row's value (gold, or seconds) in the tab's unit, and the amount that opens at it, held to what the
// player has.
Amounts limits(int tab, int limitValue, const Holding& holding);
// Where the slider stands for an amount: 0 to kSliderSteps, 0 without a maximum.
int sliderPercent(int amount, int maximum);

// A drag of the slider to that percent: the amount it gives, held to the holding. `heldBack` tells that the time
// tab's pool held it, which is when the screen may use speed-up goods.
struct Slide {
    int amount = 0;
    bool heldBack = false;
};
Slide slideTo(int tab, int percent, int maximum, const Holding& holding);

// What the plus button does at an amount: add one, nothing, or (the time tab at its pool) use speed-up goods.
enum class Step { add, none, useGoods };
Step plus(int tab, int amount, int maximum, const Holding& holding);
// Whether the minus button takes one off.
constexpr bool canTakeOne(int amount) {
    return amount >= 1;
}

// Whether goods may be used again `now`, the last use having been at `last` (server seconds).
constexpr bool mayUseGoods(std::int64_t now, std::int64_t last) {
    return now - last >= kAutoUseSpacing;
}

// The yield shown in the list: a held deposit of `seconds` (or gold) gives its sum with the term's interest, in
// whole minutes on the time tab; a free row gives the slider's amount with the interest, in the tab's unit. Both are
// rounded up from the exact product.
std::int64_t heldYield(int tab, std::int64_t sum, int rate);
std::int64_t freeYield(std::int64_t amount, int rate);
// The deposit a row shows beside its yield, in the same unit: a held deposit's sum (seconds in, whole minutes out on
// the time tab, a part of a minute counting), else the slider's amount that a new deposit would take.
std::int64_t rowDeposit(int tab, bool held, std::int64_t sum, std::int64_t amount);
// The height of the term list in `room`: the whole room while every row fits, else as many whole rows as fit with
// the top `peek` of the next one below them, so that no row is cut through its figures and the cut row shows that
// more follow.
float listHeight(float room, int rows, float rowHeight, float spacing, float peek);
// What collecting a deposit pays, with the guild bonus in whole percent: rounded up from the exact product.
std::int64_t collectYield(std::int64_t sum, int rate, int bonusPercent);
// The rate as shown on a row and in the dialogs, with one decimal ("37.5%"): the term's rate raised by the guild
// bonus.
std::string rateWithOneDecimal(int rate, int bonusPercent);
// What the guild bonus adds to the term's rate, with one decimal ("12.5%" for 25% at half the bonus).
std::string bonusWithOneDecimal(int rate, int bonusPercent);
// Whether an amount of the tab is more than the player holds: more gold than held, or more minutes than the common
// pool has (without a pool only the limit holds the amount back).
bool exceedsHolding(int tab, int amount, const Holding& holding);
// The rate as shown on a row: in whole percent when it is one ("8%"), else with one decimal as in the dialogs
// ("3.5%"), so that no half of a percent is lost.
std::string rowPercent(int rate);
// The rate as shown on a tier, in whole percent ("25%").
std::string wholePercent(int rate);

// The guild's bar over its tiers.
struct Tier {
    int value = 0;
    int rate = 0;
};
struct GuildProgress {
    // One per tier: whether the sum reaches it.
    std::vector<bool> reached;
    // 0 to 100.
    float bar = 0;
    // Whether the last tier is reached (the light stands at the bar's end).
    bool last = false;
    // The bonus of the reached tiers in whole percent: 100 at the last tier, whatever its rate.
    int bonusPercent = 0;
};
// Nothing without tiers: the screen then keeps its bar, light and bonus.
std::optional<GuildProgress> guildProgress(const std::vector<Tier>& tiers, std::uint64_t sum);
// Where the light stands along the bar, from the bar's base x.
float lightOffset(const GuildProgress& progress);

// The bottom buttons of a row by its state: for each of the three, whether it shows, its tag and its caption; and
// whether the slider shows.
struct BottomButton {
    bool shown = false;
    int tag = 0;
    const char* caption = "";
};
struct BottomButtons {
    std::array<BottomButton, 3> buttons;
    bool slider = false;
};
enum ButtonTag : int {
    BT_deposit = 100,
    BT_end = 101,
    BT_collect = 102,
    BT_renew = 103,
    BT_red_packet = 104,
    BT_invite = 105,
    BT_add = 201,
    BT_minus = 202
};
BottomButtons bottomButtons(int status);

}  // namespace BankRules
