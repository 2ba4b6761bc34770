#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <utility>

namespace engine {
namespace {

// Atomic, because a local server in the same process reads the clock on its own threads while a test steps it.
struct ClockState {
    std::atomic<bool> manual{false};
    std::atomic<double> manualSeconds{0};
    // Added to the system's clock so that leaving the manual clock never goes back in time.
    std::atomic<double> systemOffset{0};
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
    return clockState.manual ? clockState.manualSeconds.load() : systemNow();
}

void setManual(double seconds) {
    clockState.manualSeconds = seconds;
    clockState.manual = true;
}

void advance(double seconds) {
    if (!clockState.manual || seconds <= 0) return;
    double current = clockState.manualSeconds.load();
    while (!clockState.manualSeconds.compare_exchange_weak(current, current + seconds)) {
    }
}

void useSystem() {
    if (!clockState.manual) return;
    clockState.manual = false;
    const double system = systemNow();
    const double manualSeconds = clockState.manualSeconds;
    if (system < manualSeconds) clockState.systemOffset = clockState.systemOffset + (manualSeconds - system);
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
