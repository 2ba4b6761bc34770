// Steps UI frames, as the game loop would, until a condition holds or a real-time limit passes; the socket worker
// runs meanwhile on its own thread.
#pragma once

#include <chrono>
#include <thread>

#include "engine/scene/Director.h"

constexpr float kTestFrame = 1.0f / 60.0f;
// For tests on the game clock: frames that let the worker's news in while next to no game time passes.
constexpr float kInstantFrame = 1e-4f;

template <typename Condition>
bool pumpUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::minutes(2), float dt = kTestFrame) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::Director::get().stepFrame(dt, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Frames for a while, for tests that check that something does not happen.
inline void pumpFor(std::chrono::milliseconds span, float dt = kTestFrame) {
    pumpUntil([] { return false; }, span, dt);
}
