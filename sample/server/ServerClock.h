// The server's clock: Unix seconds that move with a monotonic source. The source is the system's steady clock by
// default; a test in the same process hands in the game's own clock, so that stepping it moves the server too.
#pragma once

#include <cstdint>
#include <functional>

namespace sample {

class ServerClock {
public:
    using Source = std::function<double()>;

    // `startUnixTime` 0 takes the system's time now.
    explicit ServerClock(Source source = {}, std::int64_t startUnixTime = 0);

    // Monotonic seconds of the source.
    double seconds() const { return m_source(); }
    // Whole Unix seconds on the server's clock.
    std::uint64_t unixNow() const;
    // The same with the fraction of the second, for what moves smoothly on the client (a march's ship).
    double unixSeconds() const;

private:
    Source m_source;
    double m_startSeconds = 0;
    std::int64_t m_startUnixTime = 0;
};

}  // namespace sample
