/*
 * Turns measured figures into text: numbers become short strings, and finished rows are laid out
 * as a table on standard output. The table takes two passes over the same sections, one to find
 * the column widths and one to print. No state is kept between calls.
 */
#include "bench_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace haulwyn::bench {

// Text beyond 511 characters is cut off, since vsnprintf keeps the last byte of the buffer for the
// terminator.
std::string format(const char* pattern, ...) {
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// The unit is chosen before rounding, so 999.7 prints as "1000 ns" while 1500 gives "1.50 us".
std::string formatDuration(double ns) {
    if (ns < 1e3) return format("%.0f ns", ns);
    if (ns < 1e6) return format("%.2f us", ns / 1e3);
    if (ns < 1e9) return format("%.2f ms", ns / 1e6);
    return format("%.2f s", ns / 1e9);
}

void printReport(const std::vector<Section>& sections) {
    // The starting widths are the lengths of the header words; taking the maximum over all
    // sections lines their columns up.
    std::size_t wFigure = 6, wMeasured = 8, wBaseline = 8, wTarget = 6;
    for (const Section& s : sections)
        for (const Row& r : s.rows) {
            wFigure = std::max(wFigure, r.figure.size());
            wMeasured = std::max(wMeasured, r.measured.size());
            wBaseline = std::max(wBaseline, r.baseline.size());
            wTarget = std::max(wTarget, r.target.size());
        }
    const auto line = [&](const std::string& figure, const std::string& measured, const std::string& baseline,
                          const std::string& ratio, const std::string& target, const std::string& verdict) {
        std::printf("  %-*s  %*s  %-*s  %8s  %-*s  %s\n", static_cast<int>(wFigure), figure.c_str(),
                    static_cast<int>(wMeasured), measured.c_str(), static_cast<int>(wBaseline), baseline.c_str(),
                    ratio.c_str(), static_cast<int>(wTarget), target.c_str(), verdict.c_str());
    };
    for (const Section& s : sections) {
        std::printf("\n%s\n", s.title.c_str());
        line("figure", "measured", "baseline", "ratio", "target", "");
        for (const Row& r : s.rows)
            line(r.figure, r.measured, r.baseline, r.ratio > 0 ? format("%.3gx", r.ratio) : std::string("-"),
                 r.target, r.verdict);
        for (const std::string& note : s.notes) std::printf("  * %s\n", note.c_str());
    }
    std::fflush(stdout);
}

}  // namespace haulwyn::bench
