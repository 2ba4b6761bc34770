// Ties a listener, timer or observer to its owner: keep the Subscription as a member and it ends with the object.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    ~Subscription() { cancel(); }

    Subscription& operator=(Subscription&& other) noexcept {
        if (this == &other) return *this;
        cancel();
        m_cancel = std::exchange(other.m_cancel, nullptr);
        return *this;
    }

    explicit operator bool() const { return m_cancel != nullptr; }

    void cancel() {
        if (const auto end = std::exchange(m_cancel, nullptr)) end();
    }

private:
    std::function<void()> m_cancel;
};

}  // namespace engine
