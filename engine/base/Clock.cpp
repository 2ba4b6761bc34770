#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <random>
#include <utility>

namespace engine {
namespace {

struct ClockState {
    bool manual = false;
    double manualSeconds = 0;
    // Added to the system's clock so that leaving the manual clock never goes back in time.
    double systemOffset = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
[[clang::no_destroy]] ClockState clockState;

// One generator for the whole game, so that a seed set by a test fixes every draw after it.
[[clang::no_destroy]] std::mt19937 generator{std::random_device{}()};

}  // namespace

namespace clock {

static double systemNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clockState.start).count() +
           clockState.systemOffset;
}

double now() {
    return clockState.manual ? clockState.manualSeconds : systemNow();
}

void setManual(double seconds) {
    clockState.manual = true;
    clockState.manualSeconds = seconds;
}

void advance(double seconds) {
    if (clockState.manual && seconds > 0) clockState.manualSeconds += seconds;
}

void useSystem() {
    if (!clockState.manual) return;
    clockState.manual = false;
    const double system = systemNow();
    if (system < clockState.manualSeconds) clockState.systemOffset += clockState.manualSeconds - system;
}

bool isManual() {
    return clockState.manual;
}

}  // namespace clock

namespace random {

void seed(std::uint32_t seed) {
    generator.seed(seed);
}

int between(int low, int high) {
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(generator);
}

float unit() {
    // generate_canonical may round up to 1 for float; draw a double and narrow it safely.
    const double value = std::generate_canonical<double, 53>(generator);
    const float narrowed = static_cast<float>(value);
    return narrowed < 1.f ? narrowed : std::nextafter(1.f, 0.f);
}

}  // namespace random

}  // namespace engine
