/*
 * Adds the seconds passed on the source since construction to a fixed Unix start, so the system's
 * time is read at most once.
 */
#include "server/ServerClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace sample {

ServerClock::ServerClock(Source source, std::int64_t startUnixTime) : m_source(std::move(source)) {
    if (!m_source) {
        m_source = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    m_startSeconds = m_source();
    m_startUnixTime = startUnixTime > 0 ? startUnixTime : static_cast<std::int64_t>(std::time(nullptr));
}

// A source that steps back behind its start counts as 0 passed; with start 1000 and 2.7 seconds
// passed, this gives 1002.
std::uint64_t ServerClock::unixNow() const {
    const double passed = std::max(0.0, m_source() - m_startSeconds);
    return static_cast<std::uint64_t>(m_startUnixTime + static_cast<std::int64_t>(std::floor(passed)));
}

double ServerClock::unixSeconds() const {
    return static_cast<double>(m_startUnixTime) + std::max(0.0, m_source() - m_startSeconds);
}

}  // namespace sample
