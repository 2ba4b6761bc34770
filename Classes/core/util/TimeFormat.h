// Texts of durations, dates and time distances that every screen shows. Durations are whole seconds; time stamps
// are seconds since the epoch on the server's clock, shown in the device's local time zone.
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// What getPassTime's count is counted in.
enum PassTimeUnit : int { PTU_days = 1, PTU_hours = 2, PTU_minutes = 3, PTU_seconds = 4 };

// The count in the largest unit of which there is at least one, and that unit (a PassTimeUnit) in `unit`.
int getPassTime(int seconds, int& unit);
// "hh:mm:ss", or "Nd hh:mm:ss" from one day on. A negative duration shows as none left.
std::string getTimeFormt(int seconds);
// As getTimeFormt, without the seconds from one day on ("Nd hh:mm"): a countdown on a small plate.
std::string getShortTimeFormt(int seconds);
// The duration in one unit: "45S", "12M", "2H", or fractional hours as "1.500000h".
std::string getSecondFormt(int seconds);
// Seconds from `time` to the start of the next local day.
long getNextDayInterval(long time);
// Local "YYYY-MM-DD hh:mm:ss", or "hh:mm:ss" without the date; empty when the time cannot be converted.
std::string getDate(long time, bool withDate);
// Local "YYYY-MM-DD"; empty when the time cannot be converted.
std::string getDateTime_Y_M_D(long time);
// The text-table text of how long before or after `now` the `moment` lies, in minutes (at least one), hours or
// days ("Min_TimeTip_After.Common" and its five siblings, each a format of the count).
std::string convertTimeTip(const std::uint64_t& now, const std::uint64_t& moment);

}  // namespace Utils
