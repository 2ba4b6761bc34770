/*
 * Passes each question or order for the guide to the function plugged in for it, and falls back to
 * false, a placeholder step or no action when that function is empty.
 */
#include "home/screens/HomeGuide.h"

#include <utility>

namespace {

// What the step queries give while no guide is plugged in: values that no step table holds.
constexpr int kNoStepType = -5000;
constexpr int kNoStepKey = -4999;

}  // namespace

HomeGuide::Hooks& HomeGuide::hooks() {
    static Hooks plugged;
    return plugged;
}

void HomeGuide::plug(Hooks plugged) {
    // Replaces the whole set, so a hook left empty in the new one loses its earlier function.
    hooks() = std::move(plugged);
}

bool HomeGuide::isActive() {
    const auto& fn = hooks().isActive;
    return fn && fn();
}

int HomeGuide::stepType() {
    const auto& fn = hooks().stepType;
    return fn ? fn() : kNoStepType;
}

int HomeGuide::stepKey() {
    const auto& fn = hooks().stepKey;
    return fn ? fn() : kNoStepKey;
}

bool HomeGuide::isStep(int type, int key) {
    // With nothing plugged in, isStep(100, 101) compares -5000 with 100 and gives false.
    return stepType() == type && stepKey() == key;
}

void HomeGuide::checkGuide(int key, engine::Node* target) {
    if (const auto& fn = hooks().checkGuide) fn(key, target);
}

void HomeGuide::startNextStep(int key) {
    if (const auto& fn = hooks().startNextStep) fn(key);
}
