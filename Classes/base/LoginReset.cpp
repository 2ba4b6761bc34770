#include "base/LoginReset.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct Registry {
    std::mutex mutex;
    // By step, then by id, which grows with each holder: the order the reset runs in.
    std::map<std::pair<LoginResetStep, std::uint64_t>, std::function<void()>> clears;
    std::map<std::uint64_t, LoginResetStep> steps;
    std::uint64_t nextId = 1;
};

Registry& registry() {
    // Never destroyed: the holders that are process-wide leave it as the process ends.
    [[clang::no_destroy]] static Registry shared;
    return shared;
}

}  // namespace

LoginResetEntry::LoginResetEntry(LoginResetStep step, std::function<void()> clear) {
    Registry& all = registry();
    const std::scoped_lock lock(all.mutex);
    m_id = all.nextId++;
    all.clears.emplace(std::pair{step, m_id}, std::move(clear));
    all.steps.emplace(m_id, step);
}

LoginResetEntry::~LoginResetEntry() {
    Registry& all = registry();
    const std::scoped_lock lock(all.mutex);
    const auto found = all.steps.find(m_id);
    all.clears.erase({found->second, m_id});
    all.steps.erase(found);
}

namespace LoginReset {

void run() {
    Registry& all = registry();
    std::vector<std::pair<LoginResetStep, std::uint64_t>> order;
    {
        const std::scoped_lock lock(all.mutex);
        for (const auto& entry : all.clears) order.push_back(entry.first);
    }
    // Each clear runs outside the lock: it may make a holder, or let one go.
    for (const auto& place : order) {
        std::function<void()> clear;
        {
            const std::scoped_lock lock(all.mutex);
            const auto found = all.clears.find(place);
            if (found == all.clears.end()) continue;
            clear = found->second;
        }
        clear();
    }
}

std::vector<LoginResetStep> registeredSteps() {
    Registry& all = registry();
    const std::scoped_lock lock(all.mutex);
    std::vector<LoginResetStep> steps;
    for (const auto& entry : all.clears) steps.push_back(entry.first.first);
    return steps;
}

}  // namespace LoginReset
