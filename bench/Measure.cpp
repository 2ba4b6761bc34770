/*
 * Takes timed samples, reduces them to medians and prints the rows of the report. The comparisons
 * that work in pairs share one routine, compareInTurn, which receives samples that have already
 * timed themselves; compareCasesInTurn wraps plain cases to fit it. report turns the finished rows
 * into text and a pass or fail result.
 */
#include "Measure.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

double timeOnce(const Case& timed) {
    // Runs before the clock starts; an empty function means there is nothing to reset.
    if (timed.reset) timed.reset();
    const auto start = std::chrono::steady_clock::now();
    timed.work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy and needs at least one time. Times 3, 1, 2 give 2; times 4, 1, 3, 2 give (2 +
// 3) / 2 = 2.5.
double median(std::vector<double> times) {
    std::ranges::sort(times);
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}  // namespace

std::filesystem::path scratchFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // The process id keeps runs at the same time apart. A second call with the same name in one
    // run empties the folder again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

double medianSeconds(int samples, const std::function<void()>& work, const std::function<void()>& reset) {
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) times.push_back(timeOnce({work, reset}));
    return median(std::move(times));
}

std::pair<double, double> medianSecondsOfBoth(int samples, const Case& first, const Case& second) {
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    for (int i = 0; i < samples; ++i) {
        firstTimes.push_back(timeOnce(first));
        secondTimes.push_back(timeOnce(second));
    }
    return {median(std::move(firstTimes)), median(std::move(secondTimes))};
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds() {
    // The clock's starting point is arbitrary, so only the difference of two readings means
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Comparison compareInTurn(int pairs, const std::function<double()>& first, const std::function<double()>& second) {
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double one = 0;
        double other = 0;
        if (pair % 2 == 0) {
            one = first();
            other = second();
        } else {
            other = second();
            one = first();
        }
        firstTimes.push_back(one);
        secondTimes.push_back(other);
        // A sample of 0, as a side that could not run may give, has no ratio and is left out; with
        // no ratio at all the result is all zeros.
        if (other > 0) ratios.push_back(one / other);
    }
    if (ratios.empty()) return {};
    // The ratio is not the quotient of the two medians. Pairs (2, 1), (9, 3) and (4, 4) have
    // ratios 2, 3 and 1, so the ratio is 2, while the medians 4 and 3 would give 1.33.
    return {median(std::move(firstTimes)), median(std::move(secondTimes)), median(std::move(ratios))};
}

Comparison compareCasesInTurn(int pairs, const Case& first, const Case& second, double (*clock)()) {
    const auto onClock = [clock](const Case& timed) {
        // Holds the case by reference, which is enough because both cases outlive the call to
        // compareInTurn below.
        return [&timed, clock] {
            if (timed.reset) timed.reset();
            const double start = clock();
            timed.work();
            return clock() - start;
        };
    };
    return compareInTurn(pairs, onClock(first), onClock(second));
}

int report(const std::vector<Row>& rows) {
    bool allOk = true;
    for (const Row& row : rows) {
        if (!row.measured) {
            std::printf("%-74s %10s   target <= %g%s   MISSED (%s)\n", row.what.c_str(), "-", row.target,
                        row.unit.c_str(), row.detail.c_str());
        } else {
            // Counts print as whole numbers.
            const int decimals = row.figure == static_cast<double>(static_cast<long long>(row.figure)) ? 0 : 2;
            std::printf("%-74s %9.*f%s   target <= %g%s   %s%s%s\n", row.what.c_str(), decimals, row.figure,
                        row.unit.c_str(), row.target, row.unit.c_str(), row.ok() ? "ok" : "MISSED",
                        row.detail.empty() ? "" : "   ", row.detail.c_str());
        }
        // A miss does not stop the loop, so the later rows are still printed.
        allOk = allOk && row.ok();
    }
    return allOk ? 0 : 1;
}

}  // namespace bench
