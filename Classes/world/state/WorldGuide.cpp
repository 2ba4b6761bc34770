/*
 * Passes the world map's questions and reports on to callbacks held in one shared set, testing
 * that each is set before calling it.
 */
#include "world/state/WorldGuide.h"

#include <utility>

WorldGuide::Hooks& WorldGuide::hooks() {
    static Hooks plugged;
    return plugged;
}

void WorldGuide::plug(Hooks plugged) {
    // Replaces the whole set, so a callback left out of the new one becomes unset.
    hooks() = std::move(plugged);
}

bool WorldGuide::isStep(int type, int key) {
    const auto& h = hooks();
    return h.stepType && h.stepKey && h.stepType() == type && h.stepKey() == key;
}

bool WorldGuide::isKey(int key) {
    const auto& h = hooks();
    return h.stepKey && h.stepKey() == key;
}

void WorldGuide::checkGuide(int key) {
    if (const auto& fn = hooks().checkGuide) fn(key);
}

void WorldGuide::startNextStep(int key) {
    if (const auto& fn = hooks().startNextStep) fn(key);
}
