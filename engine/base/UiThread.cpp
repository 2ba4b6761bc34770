/*
 * Collects tasks under a lock and runs them later in one batch on the caller's thread.
 */
#include "engine/base/UiThread.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};
[[clang::no_destroy]] Queue queue;

}  // namespace

void postToUiThread(std::function<void()> task) {
    const std::scoped_lock lock(queue.mutex);
    queue.tasks.push_back(std::move(task));
}

void runUiThreadTasks() {
    std::vector<std::function<void()>> due;
    {
        const std::scoped_lock lock(queue.mutex);
        // Taking the batch out frees the lock before tasks run, so a task may post without
        // deadlock.
        due.swap(queue.tasks);
    }
    for (auto& task : due) {
        const CallbackScope scope;
        task();
    }
}

}  // namespace engine
