#pragma once
// What the Overview draws for one snapshot: the hero's texts, which action
// buttons it offers, the status card's three metrics and how many recent
// trips it lists. No Windows header; overview_paint.cpp paints it.
#include <cstddef>
#include <string>

#include "core/recording/ui_state.h"
#include "window/kit/desk_tr.h"

namespace haulwyn::ui::views {

// The Steam client's run-game links of the two games.
inline constexpr const wchar_t* kLaunchEts2Link = L"steam://rungameid/227300";
inline constexpr const wchar_t* kLaunchAtsLink = L"steam://rungameid/270880";

inline constexpr std::size_t kRecentTrips = 3;

enum class HeroButtons {
    Job,              // "Trip details" (to Current trip) and "Copy route"
    RecordingStatus,  // "Recording status" (to Sync)
    Launch,           // "Launch ETS2" and "Launch ATS"
};

struct OverviewPlan {
    std::wstring kicker;
    std::wstring title;
    std::wstring subtitle;
    HeroButtons buttons = HeroButtons::Launch;
    std::wstring recording;  // value of the "Recording" metric
    bool warning = false;    // rejected batches or a problem message
    std::wstring secondLabel;
    std::wstring secondValue;
    std::wstring sync;       // value of the "Synchronization" metric
    std::size_t recentRows = 0;  // rows of the history drawn, 0 … 3
    // Drawn instead of the rows when the history is empty.
    std::wstring emptyTitle;
    std::wstring emptyNote;
};

OverviewPlan planOverview(const StateSnapshot& snapshot, const desk::Tr& tr);

}  // namespace haulwyn::ui::views
