#pragma once
// The benchmark's output: one row per figure, each set against a baseline
// measured in the same run, printed as a compact table.

#include <string>
#include <vector>

namespace haulwyn::bench {

struct Row {
    std::string figure;    // what was measured
    std::string measured;  // its value with unit
    std::string baseline;  // the baseline and its value
    double ratio = 0;      // measured / baseline (0: none)
    std::string target;    // empty when the figure has none
    // "ok", "MISSED" or empty when there is no target or no threshold (--quick).
    std::string verdict;
};

struct Section {
    std::string title;
    std::vector<Row> rows;
    std::vector<std::string> notes;  // printed under the section's rows
};

// "1.23 us", "456 ns", "7.8 ms" as fits the size.
std::string formatDuration(double ns);
// printf-style text.
std::string format(const char* pattern, ...);

void printReport(const std::vector<Section>& sections);

}  // namespace haulwyn::bench
