/*
 * Turns second counts and time stamps into display texts. The clock-style countdowns and
 * getPassTime share one split into days, hours, minutes and seconds, while the date functions
 * share one conversion to local calendar fields. Words that depend on the language are fetched
 * from Localization on each call, so the functions keep no state between calls. A time stamp that
 * cannot be turned into local fields gives an empty text, or 0 where a number is returned.
 */
#include "core/util/TimeFormat.h"

#include <cstdio>
#include <ctime>

#include "config/Localization.h"

namespace Utils {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
// The text buffers of the shown formats are this large; nothing they hold comes near it.
constexpr std::size_t kTextBuffer = 64;

// The unit after a day count: "d" in English, the player's own word in another language.
constexpr std::string_view kDayUnitKey = "day.timeunit";

// A lookup that yields the key itself, nothing, or more than 8 bytes falls back to "d", which
// keeps the unit short beside the count.
std::string dayUnit() {
    std::string unit = Localization::getInstance()->getLocalization(kDayUnitKey);
    if (unit == kDayUnitKey || unit.empty() || unit.size() > 8) return "d";
    return unit;
}

struct Split {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Each part takes what the larger ones leave: 93784 seconds give 1 day, the remaining 7384 give 2
// hours, and the remaining 184 give 3 minutes and 4 seconds. Division truncates towards zero, so
// negative input gives negative parts; the two countdown texts clamp to 0 before calling.
Split split(int seconds) {
    Split parts;
    parts.days = seconds / kSecondsPerDay;
    parts.hours = (seconds - parts.days * kSecondsPerDay) / kSecondsPerHour;
    const int rest = seconds - parts.days * kSecondsPerDay - parts.hours * kSecondsPerHour;
    parts.minutes = rest / kSecondsPerMinute;
    parts.seconds = rest - parts.minutes * kSecondsPerMinute;
    return parts;
}

bool toLocal(long time, std::tm& out) {
    const std::time_t stamp = time;
    // localtime_r fills the caller's struct instead of a shared static one. It returns null when
    // the year does not fit, and `out` must not be read then.
    return localtime_r(&stamp, &out) != nullptr;
}

}  // namespace

// Units are tried from the largest down and the smaller parts are dropped: 7384 gives 2 with
// PTU_hours. Zero falls through to 0 with PTU_seconds.
int getPassTime(int seconds, int& unit) {
    const Split parts = split(seconds);
    if (parts.days >= 1) {
        unit = PTU_days;
        return parts.days;
    }
    if (parts.hours >= 1) {
        unit = PTU_hours;
        return parts.hours;
    }
    if (parts.minutes >= 1) {
        unit = PTU_minutes;
        return parts.minutes;
    }
    unit = PTU_seconds;
    return parts.seconds;
}

std::string getTimeFormt(int seconds) {
    // A countdown read a moment after it ran out is negative; printed unsigned it would show billions.
    const Split parts = split(seconds < 0 ? 0 : seconds);
    char text[kTextBuffer];
    if (parts.days < 1) {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(parts.hours),
                      static_cast<unsigned>(parts.minutes), static_cast<unsigned>(parts.seconds));
    } else {
        std::snprintf(text, sizeof text, "%u%s %02u:%02u:%02u", static_cast<unsigned>(parts.days), dayUnit().c_str(),
                      static_cast<unsigned>(parts.hours), static_cast<unsigned>(parts.minutes),
                      static_cast<unsigned>(parts.seconds));
    }
    return text;
}

std::string getShortTimeFormt(int seconds) {
    const Split parts = split(seconds < 0 ? 0 : seconds);
    // 7384 therefore shows as "02:03:04", while 93784 shows as "1d 02:03".
    if (parts.days < 1) return getTimeFormt(seconds);
    char text[kTextBuffer];
    std::snprintf(text, sizeof text, "%u%s %02u:%02u", static_cast<unsigned>(parts.days), dayUnit().c_str(),
                  static_cast<unsigned>(parts.hours), static_cast<unsigned>(parts.minutes));
    return text;
}

// Rounds down to whole minutes before choosing between minutes and hours: 119 gives "1M", 7230
// gives 120 minutes and so "2H", and 5400 gives 90 minutes and so "1.500000h".
std::string getSecondFormt(int seconds) {
    char text[kTextBuffer];
    if (seconds <= kSecondsPerMinute - 1) {
        std::snprintf(text, sizeof text, "%dS", seconds);
        return text;
    }
    const int minutes = seconds / kSecondsPerMinute;
    if (minutes <= kMinutesPerHour - 1) {
        std::snprintf(text, sizeof text, "%dM", minutes);
        return text;
    }
    const float hours = static_cast<float>(minutes) / kMinutesPerHour;
    if (hours == static_cast<float>(static_cast<int>(hours))) {
        std::snprintf(text, sizeof text, "%dH", static_cast<int>(hours));
    } else {
        std::snprintf(text, sizeof text, "%fh", static_cast<double>(hours));
    }
    return text;
}

long getNextDayInterval(long time) {
    // The next day's date from today's, not from the time a day later: on a day of 23 hours a day later can
    // already be the day after next.
    std::tm local{};
    if (!toLocal(time, local)) return 0;
    // mktime normalises an overflowing day, so 32 January becomes 1 February and month ends need
    // no case here. At 22:30 on an ordinary day the result is 5400.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Let the library decide whether summer time holds at that midnight.
    local.tm_isdst = -1;
    return static_cast<long>(std::mktime(&local)) - time;
}

std::string getDate(long time, bool withDate) {
    std::tm local{};
    if (!toLocal(time, local)) return {};
    char text[kTextBuffer];
    if (withDate) {
        char date[kTextBuffer];
        std::strftime(date, sizeof date, "%F", &local);
        std::snprintf(text, sizeof text, "%s %02u:%02u:%02u", date, static_cast<unsigned>(local.tm_hour),
                      static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(local.tm_hour),
                      static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
    }
    return text;
}

std::string getDateTime_Y_M_D(long time) {
    std::tm local{};
    if (!toLocal(time, local)) return {};
    char text[kTextBuffer];
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return {};
    return text;
}

std::string convertTimeTip(const std::uint64_t& now, const std::uint64_t& moment) {
    const std::string direction = now < moment ? "After.Common" : "Before.Common";
    // The values are unsigned, so the smaller is taken from the larger; the other way round would
    // wrap to a huge distance. Equal times count as "Before" with a count of 1.
    const std::uint64_t distance = now < moment ? moment - now : now - moment;
    const std::uint64_t minutes = distance / kSecondsPerMinute;
    std::string key;
    std::uint64_t count = 0;
    if (minutes <= kMinutesPerHour - 1) {
        key = "Min_TimeTip_" + direction;
        count = minutes < 1 ? 1 : minutes;
    } else if (const std::uint64_t hours = minutes / kMinutesPerHour; hours <= kHoursPerDay - 1) {
        key = "Hour_TimeTip_" + direction;
        count = hours;
    } else {
        key = "Day_TimeTip_" + direction;
        // Rounded down at every stage: 90000 seconds are 1500 minutes, then 25 hours, then 1 day.
        count = hours / kHoursPerDay;
    }
    return Localization::getInstance()->getLocalization(key, "1", count);
}

}  // namespace Utils
