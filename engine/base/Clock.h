// The monotonic clock and the random numbers of the game, both of which tests can take over.
#pragma once

#include <cstdint>

namespace engine {

namespace clock {
// Seconds since an arbitrary start, never going back.
double now();
// Tests: from now on the clock stands at `seconds` and moves only by advance() or set().
void setManual(double seconds);
void advance(double seconds);
// Back to the system's monotonic clock.
void useSystem();
bool isManual();
}  // namespace clock

namespace random {
void seed(std::uint32_t seed);
// Uniform in [low, high], both included.
int between(int low, int high);
// Uniform in [0, 1).
float unit();
}  // namespace random

}  // namespace engine
