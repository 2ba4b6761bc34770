#include "engine/base/Log.h"

#include <iostream>
#include <list>
#include <mutex>

namespace engine {
namespace {

using Observer = std::function<void(LogLevel, const std::string&)>;

// Never destroyed, since destructors of other statics may still log.
struct LogState {
    std::recursive_mutex mutex;
    std::list<Observer> observers;
};
[[clang::no_destroy]] LogState state;

}  // namespace

void writeLog(LogLevel level, const std::string& message) {
    const std::scoped_lock lock(state.mutex);
    for (const Observer& observer : state.observers) observer(level, message);
    if (state.observers.empty()) std::cerr << (level == LogLevel::warning ? "warning: " : "") << message << '\n';
}

Subscription observeLog(Observer observer) {
    const std::scoped_lock lock(state.mutex);
    const auto position = state.observers.insert(state.observers.end(), std::move(observer));
    return Subscription([position] {
        const std::scoped_lock lock(state.mutex);
        state.observers.erase(position);
    });
}

}  // namespace engine
