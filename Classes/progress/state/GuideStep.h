// One step of a newbie guide: its key, the type the key belongs to, whether passing it counts as the guide's key
// step, and its argument (a building type, a layer key, a list row; empty for keys without one).
#pragma once

#include <string>
#include <utility>

struct GuideStep {
    // A step's type is its key rounded down to a hundred: 1101 is of type 1100.
    static constexpr int kTypeStep = 100;
    // What the queries give when there is no current step.
    static constexpr int kNoKey = -4999;
    static constexpr int kNoType = -5000;

    GuideStep() = default;
    GuideStep(const int& key, bool isKeyStep, const std::string& text)
        : isKeyStep(isKeyStep), key(key), type(key / kTypeStep * kTypeStep), text(text) {}

    bool isKeyStep = false;
    int key = kNoKey;
    int type = kNoType;
    std::string text;
};
