/*
 * Builds the text keys under which timers are stored; equal arguments give the same key and so
 * reach the same timer.
 */
#include "core/TimerKeys.h"

#include "config/TextFormat.h"

namespace TimerKeys {

std::string of(TimerKind kind, long long id) {
    return formatText("%d_%d", static_cast<int>(kind), id);
}

std::string of(TimerKind kind, const std::string& name) {
    return formatText("%d_%s", static_cast<int>(kind), name);
}

// The suffix keeps this key apart from the building's upgrade timer, so both can run at once.
std::string work(int buildType) {
    return formatText("%d_%d_work", static_cast<int>(TK_build), buildType);
}

std::string train(int trainId) {
    return formatText("train_%d", trainId);
}

std::string mine(long long mineId) {
    return formatText("mine_%d", mineId);
}

std::string bank(long long depositId) {
    return formatText("bank_%d", depositId);
}

}  // namespace TimerKeys
