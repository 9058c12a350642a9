#pragma once
// What Trip details draws for the opened trip and its loaded details: the
// header's texts and metrics, the speed chart's points, the verdict and its
// note, and the summary that "Copy summary" puts on the clipboard. No
// Windows header; detail_paint.cpp paints it.
#include <string>
#include <vector>

#include "core/service/history_entry.h"
#include "window/data/desktop_data.h"
#include "window/kit/desk_tr.h"

namespace haulwyn::ui::views {

// The chart's plot area: x from kChartLeft to kChartRight, values from 0 at
// kChartBottom up to the scale at kChartBottom - kChartHeight.
inline constexpr float kChartLeft = 245.0f;
inline constexpr float kChartRight = 891.0f;
inline constexpr float kChartBottom = 589.0f;
inline constexpr float kChartHeight = 132.0f;
inline constexpr float kChartGridLines[4] = {451.0f, 497.0f, 543.0f, 589.0f};

struct ChartPoint {
    float x;
    float y;
};

// Sample i of n at x = 245 + 646 i / (n - 1), y = 589 - 132 v, v being the
// value over the scale (the peak, at least 1) held to 0 … 1. Empty for fewer
// than two samples. A sample that is not a number or -∞ lies on the bottom
// line, +∞ on the top; the peak is the largest finite sample.
std::vector<ChartPoint> chartPoints(const std::vector<float>& speedsKmh);
// The largest finite sample; 0 when there is none.
double chartPeak(const std::vector<float>& speedsKmh);

struct DetailPlan {
    std::wstring title;
    std::wstring subtitle;
    std::wstring distance;
    std::wstring damage;
    std::wstring xp;
    std::wstring samples;
    // The chart: its points and peak caption, or the not-enough-data text
    // when points is empty.
    std::vector<ChartPoint> points;
    std::wstring chartCaption;
    bool verifiedCard = false;  // okbg card; yelbg otherwise
    std::wstring verdict;
    std::wstring note;
    std::wstring summary;
};

// The service's reason text for a job first seen after its start.
inline constexpr const wchar_t* kLateStartReason = L"job start was never recorded by the client";

std::wstring damageText(double cargoDamage);
std::wstring xpText(double earnedXp);
std::wstring verdictText(const HistoryEntry& entry, const desk::Tr& tr);
bool verdictIsVerified(const HistoryEntry& entry);
std::wstring noteText(const desktop::DeskData& desk, const desk::Tr& tr);
// Route, cargo, distance and date of the opened trip, " · " apart.
std::wstring summaryText(const HistoryEntry& entry);

DetailPlan planDetail(const HistoryEntry& entry, const desktop::DeskData& desk, const desk::Tr& tr);

}  // namespace haulwyn::ui::views
