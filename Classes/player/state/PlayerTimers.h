// The countdowns that the player state starts (research, marches, talent-skill cooldowns), all of one shape.
#pragma once

#include <cstdint>
#include <string>

namespace PlayerTimers {

// Starts (or resets, keeping its callbacks) the countdown `key` at `left` seconds of `total`; the previous whole
// second is one more, so that the first frame reports.
void startCountdown(const std::string& key, std::int64_t left, std::uint32_t total);

}  // namespace PlayerTimers
