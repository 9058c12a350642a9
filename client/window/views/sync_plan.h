#pragma once
// The Sync view as a value: its texts and colours from the window's copy of
// the published state, and the summary that "Copy summary" puts on the
// clipboard. No Windows header.

#include <cstdint>
#include <string>

#include "core/recording/ui_state.h"
#include "window/kit/desk_tr.h"
#include "window/views/view_values.h"

namespace haulwyn::ui::views {

inline constexpr wchar_t kSyncClientVersion[] = L"0.2.0";
inline constexpr float kBatchTrackLeft = 246.0f;
inline constexpr float kBatchTrackWidth = 644.0f;

// The state of the game's telemetry in one word, as the view and the
// summary show it.
struct TelemetryWord {
    std::wstring text;
    Ink ink = Ink::Mu;
};
TelemetryWord telemetryWord(const StateSnapshot& snapshot, const desk::Tr& pick);

// Six lines joined by CR LF: version, API state, telemetry word, and the
// queued, rejected and uploaded counts. Nothing about the account, the
// device, the session or the PC's folders.
std::wstring syncSummary(const StateSnapshot& snapshot, const std::wstring& shownTelemetryWord);

struct SyncView {
    Ink dot = Ink::Yel;
    std::wstring title;
    std::wstring queued;
    std::wstring uploaded;
    std::wstring rejected;
    std::wstring uploadLine;
    TelemetryWord telemetry;
    std::wstring samples;
    std::wstring batch;  // "3 / 10"
    float batchFill = 0.0f;  // width of the filled part; 0 draws none
    std::wstring problem;
    Ink problemInk = Ink::Mu;
    std::wstring summary;
};

// nowNs: the steady clock now, in the nanoseconds of lastUploadAt.
SyncView syncView(const StateSnapshot& snapshot, std::int64_t nowNs, const desk::Tr& pick);

}  // namespace haulwyn::ui::views
