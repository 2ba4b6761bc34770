/*
 * Works out what the bank screen shows: amounts, yields, percent texts, guild progress and
 * buttons. The functions keep no state; what the player holds comes in as a Holding, and the tab
 * decides whether it is read as gold or as pool minutes. Yields are multiplied in 128 bits and
 * rounded up once, in ceilDivide. Rates are in hundredths of a percent, so 500 is 5%.
 */
#include "commerce/screens/BankRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "commerce/state/BankRecords.h"

namespace BankRules {

namespace {

using Wide = __int128;

// The rate unit times a hundred, because collectYield multiplies the rate by a whole percentage.
constexpr std::int64_t kCollectUnit = 1000000;
constexpr int kWholeBonus = 100;
constexpr float kFullBar = 100;
// The light's place along the bar: its width, and where it stands at the end and short of a point.
constexpr float kBarWidth = 596;
constexpr float kLightAtEnd = 588;
constexpr float kLightShift = 8;

// numerator / denominator rounded up, for a positive denominator, held within 64 bits.
std::int64_t ceilDivide(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    // Integer division cuts towards zero, so only a positive remainder needs the extra one: 7 / 2
    // becomes 4, while -7 / 2 is already -3.
    if (numerator % denominator != 0 && numerator > 0) ++quotient;
    const Wide top = std::numeric_limits<std::int64_t>::max();
    const Wide bottom = std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::clamp(quotient, bottom, top));
}

int toInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A tier's bonus in whole percent.
int percentOf(const Tier& tier) {
    return tier.rate / 100;
}

}  // namespace

// The maximum is the tab's limit alone, the amount what the holding allows of it. On the time tab
// the limit comes in seconds: 7200 with 90 pool minutes gives a maximum of 120 and an amount of
// 90. An unknown pool does not lower the amount.
Amounts limits(int tab, int limitValue, const Holding& holding) {
    Amounts amounts;
    amounts.maximum = tab == T_time ? limitValue / kSecondsPerMinute : limitValue;
    std::int64_t amount = amounts.maximum;
    if (tab == T_gold) {
        amount = std::min(amount, holding.gold);
    } else if (holding.poolMinutes) {
        amount = std::min(amount, *holding.poolMinutes);
    }
    amounts.amount = toInt(amount);
    return amounts;
}

int sliderPercent(int amount, int maximum) {
    // Without a positive maximum there is nothing to divide by, so the slider rests at its start.
    if (maximum <= 0) return 0;
    const std::int64_t percent = std::int64_t{amount} * kSliderSteps / maximum;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, kSliderSteps));
}

// The slider's place becomes an amount, rounded down, then cut to the holding. heldBack tells the
// caller that the holding and not the slider set the amount, so the slider stands too far along.
Slide slideTo(int tab, int percent, int maximum, const Holding& holding) {
    Slide slide;
    std::int64_t amount = std::int64_t{percent} * maximum / kSliderSteps;
    if (tab == T_gold && amount > holding.gold) {
        amount = holding.gold;
        slide.heldBack = true;
    } else if (tab == T_time && holding.poolMinutes && amount > *holding.poolMinutes) {
        amount = *holding.poolMinutes;
        slide.heldBack = true;
    }
    slide.amount = toInt(amount);
    return slide;
}

Step plus(int tab, int amount, int maximum, const Holding& holding) {
    // Tested first, so at the maximum no goods are offered even when the pool is used up. Below
    // it, gold simply stops at the holding, while time asks for goods.
    if (amount >= maximum) return Step::none;
    if (tab == T_gold) return amount >= holding.gold ? Step::none : Step::add;
    if (holding.poolMinutes && amount >= *holding.poolMinutes) return Step::useGoods;
    return Step::add;
}

// A held time deposit is in seconds, and the change to minutes shares one division with the rate,
// so it rounds once. 90 seconds at rate 1000 are 1.65 minutes, giving 2; rounding to 2 minutes
// first would give 3.
std::int64_t heldYield(int tab, std::int64_t sum, int rate) {
    const Wide product = Wide{sum} * (kRateUnit + rate);
    return ceilDivide(product, tab == T_time ? Wide{kRateUnit} * kSecondsPerMinute : Wide{kRateUnit});
}

// The amount is already in the tab's own unit, so no conversion is needed: 101 at rate 500 is
// 106.05, giving 107.
std::int64_t freeYield(std::int64_t amount, int rate) {
    return ceilDivide(Wide{amount} * (kRateUnit + rate), kRateUnit);
}

std::int64_t rowDeposit(int tab, bool held, std::int64_t sum, std::int64_t amount) {
    if (!held) return amount;
    return tab == T_time ? ceilDivide(Wide{sum}, kSecondsPerMinute) : sum;
}

// Cuts a long list so that part of the next row shows. With room 500, ten rows of 100, spacing 10
// and peek 30, four pitches of 110 fit, giving 470. A list that fits, or room for less than one
// row, takes the whole room.
float listHeight(float room, int rows, float rowHeight, float spacing, float peek) {
    const float pitch = rowHeight + spacing;
    const float all = rows * rowHeight + std::max(rows - 1, 0) * spacing;
    if (rows <= 0 || all <= room || pitch <= 0) return room;
    const int whole = static_cast<int>(std::floor((room - peek) / pitch));
    return whole < 1 ? room : whole * pitch + peek;
}

// The bonus raises the rate, not the sum: 1000 at rate 500 with a bonus of 20 earns 6% and gives
// 1060.
std::int64_t collectYield(std::int64_t sum, int rate, int bonusPercent) {
    const Wide product = Wide{sum} * (Wide{kCollectUnit} + Wide{rate} * (kWholeBonus + bonusPercent));
    return ceilDivide(product, kCollectUnit);
}

namespace {

// A rate in millionths (hundredths of a percent times whole percent) as a percent with one decimal, rounded half up.
std::string oneDecimal(std::int64_t scaled) {
    // 10500 stands for 1.05% and becomes 11 tenths, printed as 1.1%; a negative value counts as
    // zero.
    const std::int64_t tenths = (std::max<std::int64_t>(scaled, 0) + 500) / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%lld%%", static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    return text;
}

}  // namespace

std::string rateWithOneDecimal(int rate, int bonusPercent) {
    // r (100 + p) / 10000 percent; the table's rates are never negative.
    return oneDecimal(std::int64_t{rate} * (kWholeBonus + bonusPercent));
}

std::string bonusWithOneDecimal(int rate, int bonusPercent) {
    return oneDecimal(std::int64_t{rate} * bonusPercent);
}

// Using exactly the whole holding is allowed, and an unknown pool is never exceeded.
bool exceedsHolding(int tab, int amount, const Holding& holding) {
    if (tab == T_gold) return amount > holding.gold;
    return holding.poolMinutes && amount > *holding.poolMinutes;
}

std::string rowPercent(int rate) {
    // Decimals appear only when needed: 500 gives 5%, 525 gives 5.3%.
    return rate % 100 == 0 ? wholePercent(rate) : rateWithOneDecimal(rate, 0);
}

std::string wholePercent(int rate) {
    char text[24];
    std::snprintf(text, sizeof text, "%d%%", rate / 100);
    return text;
}

// Expects the tiers in ascending order of value. With 20% at 1000 and 50% at 3000, a sum of 2000
// is halfway between them: the bar stands at 35, but the bonus stays at the 20 already reached.
std::optional<GuildProgress> guildProgress(const std::vector<Tier>& tiers, std::uint64_t sum) {
    if (tiers.empty()) return std::nullopt;
    GuildProgress progress;
    const auto reaches = [sum](const Tier& tier) {
        // Tiers of zero or less count as reached; a negative value cast to unsigned would
        // otherwise be out of reach.
        return tier.value <= 0 || sum >= static_cast<std::uint64_t>(tier.value);
    };
    for (const Tier& tier : tiers) progress.reached.push_back(reaches(tier));
    // Reaching the last tier fills the bar and sets the bonus to 100, whatever rate that tier
    // carries.
    if (progress.reached.back()) {
        progress.bar = kFullBar;
        progress.last = true;
        progress.bonusPercent = kWholeBonus;
        return progress;
    }
    // The reached tier whose next one is still above the sum, and that next one; below the first tier the span
    // runs from nothing to it.
    int lowPercent = 0;
    std::uint64_t lower = 0;
    const Tier* next = &tiers.front();
    for (std::size_t i = 0; i + 1 < tiers.size(); ++i) {
        if (progress.reached[i] && !progress.reached[i + 1]) {
            lowPercent = percentOf(tiers[i]);
            lower = static_cast<std::uint64_t>(std::max(tiers[i].value, 0));
            next = &tiers[i + 1];
            break;
        }
    }
    const int highPercent = percentOf(*next);
    const auto upper = static_cast<std::uint64_t>(std::max(next->value, 0));
    Wide part = highPercent - lowPercent;
    // Equal bounds would divide by zero; the bar then takes the next tier's percentage in full.
    if (upper > lower) {
        const std::uint64_t into = sum > lower ? sum - lower : 0;
        // Multiplied before dividing, since the fraction alone would be cut to zero; the result is
        // still a whole percent.
        part = part * Wide{into} / Wide{upper - lower};
    }
    const float bar = static_cast<float>(lowPercent) + static_cast<float>(part);
    progress.bar = std::clamp(bar, 0.0f, kFullBar);
    progress.bonusPercent = lowPercent;
    return progress;
}

float lightOffset(const GuildProgress& progress) {
    if (progress.last) return kLightAtEnd;
    // A bar at 35 puts the light at 208.6 - 8 = 200.6; an empty bar puts it at -8.
    return progress.bar * kBarWidth / kFullBar - kLightShift;
}

// The index is the button's slot, so one button can stand alone in the second or third. Only the
// state without a deposit turns the slider on.
BottomButtons bottomButtons(int status) {
    BottomButtons buttons;
    switch (status) {
        case DataStruct::SBankDeposit::eds_Non:
            buttons.buttons[2] = {true, BT_deposit, "deposit.bank"};
            buttons.slider = true;
            break;
        case DataStruct::SBankDeposit::edc_WaitGet: buttons.buttons[1] = {true, BT_end, "endDeposit.bank"}; break;
        case DataStruct::SBankDeposit::edc_CanGet:
            buttons.buttons[0] = {true, BT_collect, "get.bank"};
            buttons.buttons[1] = {true, BT_renew, "onekeyRenew.bank"};
            buttons.buttons[2] = {true, BT_red_packet, "allianceRedbag.bank"};
            break;
        // An unknown status turns on no button and no slider here.
        default: break;
    }
    return buttons;
}

}  // namespace BankRules
