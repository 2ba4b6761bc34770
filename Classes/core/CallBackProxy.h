// An observer list that a service mixes in when screens must hear of its changes directly rather than through the
// event bus. A listener registers one function under an owner (as a rule the screen itself) and removes it by the
// same owner, or keeps the Subscription of subscribe(). Registrations and removals made while a notification pass
// runs, also by the functions being called, take effect when the outermost pass ends; an owner removed during a
// pass is not called again in it.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/base/Subscription.h"

template <typename T>
class CallBackProxy {
public:
    using CallBack = std::function<void(T, void*)>;

    CallBackProxy() = default;
    virtual ~CallBackProxy() = default;
    CallBackProxy(const CallBackProxy&) = delete;
    CallBackProxy& operator=(const CallBackProxy&) = delete;

    // Outside a pass the first registration of an owner wins; during a pass the last one does, when the pass ends.
    // An owner that removed itself earlier in the pass keeps its old function instead.
    void addCallBack(const CallBack& fn, const void* owner) {
        if (m_removedCallBacks.erase(owner) > 0) return;
        if (m_callDepth > 0) {
            m_addedCallBacks.try_emplace(owner, fn);
        } else {
            m_callBacks.try_emplace(owner, fn);
        }
    }

    // Drops the owner's pending registration and its registration from before, so that nothing of the owner is
    // called once it has gone.
    void removeCallBack(const void* owner) {
        m_addedCallBacks.erase(owner);
        if (!m_callBacks.contains(owner)) return;
        if (m_callDepth > 0) {
            m_removedCallBacks.emplace(owner, true);
        } else {
            m_callBacks.erase(owner);
        }
    }

    // addCallBack, undone when the Subscription ends (also if this list has gone first).
    [[nodiscard]] engine::Subscription subscribe(const CallBack& fn, const void* owner) {
        addCallBack(fn, owner);
        return engine::Subscription([this, alive = std::weak_ptr<const bool>(m_alive), owner] {
            if (alive.lock()) removeCallBack(owner);
        });
    }

    void doCallBack(T value, void* data) {
        ++m_callDepth;
        // Nothing is added to or erased from the map during a pass, so the walk is safe; what is removed meanwhile
        // is only marked.
        for (auto& [owner, fn] : m_callBacks) {
            if (m_removedCallBacks.contains(owner) || !fn) continue;
            fn(value, data);
        }
        if (--m_callDepth == 0) {
            cleanAddedCallBack();
            cleanRemovedCallBack();
        }
    }

    bool hasCallBack(const void* owner) const {
        return m_callBacks.contains(owner) && !m_removedCallBacks.contains(owner);
    }
    std::size_t callBackCount() const { return m_callBacks.size(); }

protected:
    void cleanAddedCallBack() {
        for (auto& [owner, fn] : m_addedCallBacks) m_callBacks.insert_or_assign(owner, std::move(fn));
        m_addedCallBacks.clear();
    }

    void cleanRemovedCallBack() {
        for (const auto& [owner, removed] : m_removedCallBacks) m_callBacks.erase(owner);
        m_removedCallBacks.clear();
    }

    // Drops every registration, pending or not, without calling anything.
    void clearCallBacks() {
        m_addedCallBacks.clear();
        m_removedCallBacks.clear();
        m_callBacks.clear();
    }

private:
    std::unordered_map<const void*, CallBack> m_callBacks;
    std::unordered_map<const void*, CallBack> m_addedCallBacks;
    std::unordered_map<const void*, bool> m_removedCallBacks;
    int m_callDepth = 0;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
