// Timing and the rows of the report. Times are medians of several samples taken in the one run, and each row
// compares two of them, so a busy machine slows both sides alike.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The median time of `samples` runs of `work`, in seconds; `reset` runs untimed before each.
double medianSeconds(int samples, const std::function<void()>& work, const std::function<void()>& reset = {});

// A fresh, empty folder of that name for this run, in the system's temporary folder.
std::filesystem::path scratchFolder(const std::string& name);

// A timed case: the work, and what runs untimed before each sample of it.
struct Case {
    std::function<void()> work;
    std::function<void()> reset;
};

// The median times of two cases, in seconds, their samples taken in turn so that a change in the machine's load
// falls on both.
std::pair<double, double> medianSecondsOfBoth(int samples, const Case& first, const Case& second);

// The CPU time of the calling thread so far, in seconds: it leaves out the time the thread waits while the machine
// runs other work.
double threadSeconds();

// The time on the steady clock, in seconds: for work that other threads do part of, such as drawing in a GL driver
// that rasterises on threads of its own.
double wallSeconds();

// Two sides of a row that set a long case against a short one.
struct Comparison {
    // The median sample of each side, in seconds.
    double first = 0;
    double second = 0;
    // The median of the ratios of the samples taken side by side: a change in the machine's load falls on the two
    // samples of a pair alike, and the pairs that a burst of load spoilt fall out of the median.
    double ratio = 0;
};

// Samples of two kinds that time themselves, taken in pairs, the order turning from one pair to the next (first then
// second, second then first), so that neither side is always the one after the other.
Comparison compareInTurn(int pairs, const std::function<double()>& first, const std::function<double()>& second);

// The same for two cases, each sample timed on `clock`: by default the calling thread's CPU clock, which leaves out
// the time the thread waits while the machine runs other work, for work that runs on this thread alone.
Comparison compareCasesInTurn(int pairs, const Case& first, const Case& second, double (*clock)() = threadSeconds);

struct Row {
    std::string what;
    double figure = 0;
    double target = 0;   // the figure must not exceed it
    std::string unit;    // "x" for a ratio, "MB", ...
    std::string detail;  // the two sides of a ratio, for the reader
    bool measured = true;

    bool ok() const { return measured && figure <= target; }
};

// One line per row; non-zero when any row missed or could not be measured.
int report(const std::vector<Row>& rows);

}  // namespace bench
