// The time and number formatting rules: durations, dates in a set time zone, time distances through the text
// table, short counts, separators, trimmed decimals and hundredths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "config/Localization.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"

namespace {

// Sets the process's time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (m_old) {
            ::setenv("TZ", m_old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put the old zone back a second time, possibly in the middle of another test.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    // Empty when TZ was not set at all, which the destructor answers with unsetenv; a TZ set to an
    // empty string is kept as a value.
    std::optional<std::string> m_old;
};

// Central European time with its summer time, written out so that no zone database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(TimeFormat, PassTimeTakesTheLargestWholeUnit) {
    struct Case {
        int seconds;
        int count;
        // 1 stands for days, 2 for hours, 3 for minutes and 4 for seconds.
        int unit;
    };
    // The rows sit on both sides of each change of unit. The remainder is dropped: 200000 seconds
    // are 2 days and some hours, and give 2.
    for (const Case& c : {Case{0, 0, 4}, Case{59, 59, 4}, Case{60, 1, 3}, Case{3599, 59, 3}, Case{3600, 1, 2},
                          Case{86399, 23, 2}, Case{86400, 1, 1}, Case{200000, 2, 1}}) {
        int unit = 0;
        EXPECT_EQ(Utils::getPassTime(c.seconds, unit), c.count) << c.seconds;
        EXPECT_EQ(unit, c.unit) << c.seconds;
    }
}

TEST(TimeFormat, DurationsAsClockAndInOneUnit) {
    struct Case {
        int seconds;
        const char* clock;
        const char* oneUnit;
    };
    // In the one-unit form whole hours read "1H" and other times from an hour up get six decimals
    // and a small h. Leftover seconds are dropped first: 5459 seconds are 90 minutes, so
    // 1.500000h. The endings of 23.983334 (1439 / 60) and 25.016666 (1501 / 60) are those of a
    // single-precision float, so computing in double would change the text.
    for (const Case& c : {Case{0, "00:00:00", "0S"}, Case{59, "00:00:59", "59S"}, Case{60, "00:01:00", "1M"},
                          Case{119, "00:01:59", "1M"}, Case{3599, "00:59:59", "59M"}, Case{3600, "01:00:00", "1H"},
                          Case{5400, "01:30:00", "1.500000h"}, Case{5459, "01:30:59", "1.500000h"},
                          Case{86399, "23:59:59", "23.983334h"}, Case{86400, "1d 00:00:00", "24H"},
                          Case{90061, "1d 01:01:01", "25.016666h"}}) {
        EXPECT_EQ(Utils::getTimeFormt(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(Utils::getSecondFormt(c.seconds), c.oneUnit) << c.seconds;
    }
    // A countdown that has just run out shows nothing left, not a wrapped-round count.
    EXPECT_EQ(Utils::getTimeFormt(-5), "00:00:00");
    // The short form drops the seconds only from one day on.
    for (const auto& [seconds, shortForm] :
         {std::pair{-5, "00:00:00"}, std::pair{86399, "23:59:59"}, std::pair{86400, "1d 00:00"},
          std::pair{172795, "1d 23:59"}, std::pair{90061, "1d 01:01"}})
        EXPECT_EQ(Utils::getShortTimeFormt(seconds), shortForm) << seconds;
}

TEST(TimeFormat, TheDayCountTakesTheUnitOfThePlayersLanguage) {
    const std::shared_ptr<Localization> texts = Localization::getInstance();
    // The text table is shared with other tests, so it is emptied before use and again below.
    texts->clear();
    texts->addLocalization("day.timeunit", "天");
    // 90061 is 86400 + 3661, one day and 01:01:01.
    EXPECT_EQ(Utils::getTimeFormt(90061), "1天 01:01:01");
    EXPECT_EQ(Utils::getTimeFormt(59), "00:00:59");
    texts->clear();
    EXPECT_EQ(Utils::getTimeFormt(90061), "1d 01:01:01") << "without texts, the English unit";
}

TEST(TimeFormat, DatesInTheLocalZone) {
    {
        // Lives in its own block so that the old zone is back before the next TimeZone saves and
        // replaces it.
        const TimeZone zone("UTC0");
        EXPECT_EQ(Utils::getDate(0, true), "1970-01-01 00:00:00");
        EXPECT_EQ(Utils::getDate(1700000000, true), "2023-11-14 22:13:20");
        EXPECT_EQ(Utils::getDate(1700000000, false), "22:13:20");
        EXPECT_EQ(Utils::getDateTime_Y_M_D(1700000000), "2023-11-14");
    }
    const TimeZone zone(kCentralEurope);
    // One hour ahead of UTC in November, so 22:13:20 becomes 23:13:20.
    EXPECT_EQ(Utils::getDate(1700000000, true), "2023-11-14 23:13:20");
    // Two hours after 23:13:19 local time is 01:13:19 on the following day.
    EXPECT_EQ(Utils::getDateTime_Y_M_D(1699999999 + 2 * 3600), "2023-11-15");
}

TEST(TimeFormat, NextDayIntervalReachesTheNextLocalMidnight) {
    {
        const TimeZone zone("UTC0");
        // Midnight itself counts a full day to the next one, not 0.
        EXPECT_EQ(Utils::getNextDayInterval(0), 86400);
        EXPECT_EQ(Utils::getNextDayInterval(86399), 1);
        // 22:13:20 leaves 1:46:40, which is 6400 seconds.
        EXPECT_EQ(Utils::getNextDayInterval(1700000000), 6400);
    }
    // The rows below fall around clock changes, where 86400 less the seconds since midnight is
    // wrong: at 00:30 on the short day it would give 84600 instead of 81000.
    const TimeZone zone(kCentralEurope);
    // 2024-03-30 23:30 winter time: the next midnight is half an hour away, though the day after it has 23 hours.
    EXPECT_EQ(Utils::getNextDayInterval(1711837800), 1800);
    // 2024-03-31 00:30 winter time: the day has 23 hours, so midnight comes 22.5 hours later.
    EXPECT_EQ(Utils::getNextDayInterval(1711841400), 81000);
    // 2024-10-27 00:00 summer time: 25 hours to the next midnight.
    EXPECT_EQ(Utils::getNextDayInterval(1729980000), 90000);
}

class TimeTip : public testing::Test {
protected:
    // One text for each unit and direction; %d takes the count. The table is shared, so older
    // entries are cleared first.
    void SetUp() override {
        texts->clear();
        texts->addLocalization("Min_TimeTip_After.Common", "in %d min");
        texts->addLocalization("Min_TimeTip_Before.Common", "%d min ago");
        texts->addLocalization("Hour_TimeTip_After.Common", "in %d h");
        texts->addLocalization("Hour_TimeTip_Before.Common", "%d h ago");
        texts->addLocalization("Day_TimeTip_After.Common", "in %d d");
        texts->addLocalization("Day_TimeTip_Before.Common", "%d d ago");
    }
    void TearDown() override { texts->clear(); }

    std::shared_ptr<Localization> texts = Localization::getInstance();
};

TEST_F(TimeTip, DistanceInMinutesHoursOrDays) {
    constexpr std::uint64_t now = 1000000;
    struct Case {
        std::uint64_t moment;
        const char* text;
    };
    // The count is cut to whole units but is at least 1, so a distance of 0 reads "1 min ago" and
    // 59 seconds ahead "in 1 min". Five days and an hour stay "5 d ago". An equal moment counts as
    // past.
    for (const Case& c : {Case{now, "1 min ago"}, Case{now + 59, "in 1 min"}, Case{now - 3599, "59 min ago"},
                          Case{now + 3600, "in 1 h"}, Case{now - 86399, "23 h ago"}, Case{now + 86400, "in 1 d"},
                          Case{now - 5 * 86400 - 3600, "5 d ago"}}) {
        EXPECT_EQ(Utils::convertTimeTip(now, c.moment), c.text) << c.moment;
    }
}

TEST_F(TimeTip, AMissingTextGivesItsKeyAndABadFormatStaysAsWritten) {
    // Removes the texts that SetUp added, so the lookup for two minutes ahead finds nothing.
    texts->clear();
    EXPECT_EQ(Utils::convertTimeTip(0, 120), "Min_TimeTip_After.Common");
    // %s would make a printf-style call read the count as a pointer, so such a text must come back
    // unformatted.
    texts->addLocalization("Min_TimeTip_Before.Common", "%s ago");
    EXPECT_EQ(Utils::convertTimeTip(120, 0), "%s ago");
}

TEST(NumberFormat, ShortCountsCutTheirDecimal) {
    struct Case {
        std::uint64_t count;
        const char* text;
    };
    // Cutting keeps 999999 at "999.9K", where rounding would give "1000.0K". The decimal is
    // written even when it is 0, and counts from a thousand million up stay in B.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.0K"}, Case{1500, "1.5K"}, Case{12345, "12.3K"},
          Case{999999, "999.9K"}, Case{1000000, "1.0M"}, Case{1999999, "1.9M"}, Case{1000000000, "1.0B"},
          Case{1234567890, "1.2B"}, Case{1000001234, "1.0B"}, Case{25999999999, "25.9B"}}) {
        EXPECT_EQ(Utils::convertNum(c.count), c.text) << c.count;
    }
}

TEST(NumberFormat, ThousandsSeparatorsAndTrimmedDecimals) {
    struct Separated {
        std::uint64_t count;
        const char* text;
    };
    // 1000005 checks that zeros inside a group survive; the last row is the largest 64-bit
    // unsigned value.
    for (const Separated& c :
         {Separated{0, "0"}, Separated{999, "999"}, Separated{1000, "1,000"}, Separated{1234567, "1,234,567"},
          Separated{1000005, "1,000,005"}, Separated{18446744073709551615u, "18,446,744,073,709,551,615"}}) {
        EXPECT_EQ(Utils::convertNumFormat(c.count), c.text) << c.count;
    }
    struct Trimmed {
        float value;
        const char* text;
    };
    // Rounds to two decimals, then drops trailing zeros and a bare point. The zeros of 10 and 100
    // stand before the point and must stay.
    for (const Trimmed& c :
         {Trimmed{12.5f, "12.5"}, Trimmed{12.0f, "12"}, Trimmed{10.0f, "10"}, Trimmed{100.0f, "100"},
          Trimmed{0.05f, "0.05"}, Trimmed{0.0f, "0"}, Trimmed{3.456f, "3.46"}, Trimmed{-2.5f, "-2.5"}}) {
        EXPECT_EQ(Utils::convert2FloatFormat(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, ValueStringsInHundredths) {
    struct Case {
        int kind;
        int value;
        bool percent;
        const char* text;
    };
    // Kind 0 writes the value as it is and ignores the percent flag. The other kinds here read it
    // as hundredths without trailing zeros: 150 gives 1.5 and 200 gives 2. The row with 5 needs
    // the filled-in zero of 0.05, and -205 must carry its sign once, as -2.05.
    for (const Case& c :
         {Case{0, 155, true, "155"}, Case{0, -7, false, "-7"}, Case{1, 150, true, "1.5%"}, Case{1, 200, true, "2%"},
          Case{1, 155, false, "1.55"}, Case{1, 155, true, "1.55%"}, Case{2, 0, true, "0%"},
          Case{1, -150, true, "-1.5%"}, Case{1, -205, false, "-2.05"}, Case{1, 5, false, "0.05"}}) {
        EXPECT_EQ(Utils::createValueString(c.kind, c.value, c.percent), c.text) << c.kind << " " << c.value;
    }
}

}  // namespace
