#include "core/TimerKeys.h"

namespace TimerKeys {

std::string of(TimerKind kind, long long id) {
    return std::to_string(static_cast<int>(kind)) + "_" + std::to_string(id);
}

std::string of(TimerKind kind, const std::string& name) {
    return std::to_string(static_cast<int>(kind)) + "_" + name;
}

std::string work(int buildType) {
    return of(TK_build, buildType) + "_work";
}

std::string train(int buildType) {
    return "train_" + std::to_string(buildType);
}

std::string mine(long long mineId) {
    return "mine_" + std::to_string(mineId);
}

std::string bank(long long depositId) {
    return "bank_" + std::to_string(depositId);
}

}  // namespace TimerKeys
