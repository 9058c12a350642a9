/*
 * Turns one state snapshot, a steady clock time and a language picker into the texts, inks and bar
 * width that the Sync page draws. syncView does the work and asks telemetryWord for the game's
 * state, then hands that same word to syncSummary, so the copied text matches the page. Nothing is
 * kept between calls, and the clock is passed in rather than read here.
 */
#include "window/views/sync_plan.h"

#include "window/kit/desk_format.h"

namespace haulwyn::ui::views {

// The first flag that holds wins, so the order of the tests is the rule. With telemetryFound set
// and telemetryActive clear the word is "Paused", whatever gameRunning says.
TelemetryWord telemetryWord(const StateSnapshot& snapshot, const desk::Tr& pick) {
    if (snapshot.telemetryActive) return {pick(L"Aktivn\u00ED", L"Active"), Ink::Grn};
    if (snapshot.telemetryFound) return {pick(L"Pozastaveno", L"Paused"), Ink::Mu};
    if (snapshot.gameRunning) return {pick(L"\u010Cek\u00E1m na plugin", L"Waiting for plugin"), Ink::Mu};
    return {pick(L"Hra neb\u011B\u017E\u00ED", L"Game not running"), Ink::Mu};
}

// The labels are fixed English, while the telemetry word comes in the language shown, so a Czech
// window gives "SDK: Pozastaveno". The last line has no line break after it.
std::wstring syncSummary(const StateSnapshot& snapshot, const std::wstring& shownTelemetryWord) {
    std::wstring text = std::wstring(L"Haulwyn ") + kSyncClientVersion;
    text += L"\r\nAPI: ";
    text += snapshot.online ? L"online" : L"offline";
    text += L"\r\nSDK: " + shownTelemetryWord;
    text += L"\r\nQueue: " + std::to_wstring(snapshot.queuedBatches);
    text += L"\r\nRejected: " + std::to_wstring(snapshot.rejectedBatches);
    text += L"\r\nUploaded: " + std::to_wstring(snapshot.uploadedBatches);
    return text;
}

SyncView syncView(const StateSnapshot& snapshot, std::int64_t nowNs, const desk::Tr& pick) {
    SyncView view;
    if (snapshot.online) {
        view.dot = Ink::Grn;
        view.title = snapshot.queuedBatches > 0 ? pick(L"Odes\u00EDl\u00E1m ulo\u017Een\u00E9 j\u00EDzdy",
                                                       L"Uploading saved trips")
                                                  : pick(L"Fronta je pr\u00E1zdn\u00E1", L"Queue is empty");
    } else {
        view.dot = Ink::Yel;
        view.title = pick(L"\u010Cek\u00E1m na p\u0159ipojen\u00ED", L"Waiting for connection");
    }
    view.queued = std::to_wstring(snapshot.queuedBatches);
    view.uploaded = std::to_wstring(snapshot.uploadedBatches);
    view.rejected = std::to_wstring(snapshot.rejectedBatches);

    if (snapshot.hasUploaded) {
        // lastUploadAt is read only once hasUploaded is set. The division drops the fraction, so
        // 2,900,000,000 ns shows as 2 s, and longer ages stay in seconds: five minutes reads 300
        // s.
        const std::int64_t seconds = (nowNs - snapshot.lastUploadAt) / 1'000'000'000;
        view.uploadLine = pick(L"Posledn\u00ED p\u0159enos p\u0159ed ", L"Last upload ") + std::to_wstring(seconds) +
                          pick(L" s", L" s ago");
    } else {
        view.uploadLine = pick(L"Od spu\u0161t\u011Bn\u00ED zat\u00EDm \u017E\u00E1dn\u00FD p\u0159enos.",
                               L"No uploads yet this session.");
    }

    view.telemetry = telemetryWord(snapshot, pick);
    view.samples = std::to_wstring(snapshot.recordedSamples);
    view.batch = std::to_wstring(snapshot.batchSamples) + L" / " + std::to_wstring(snapshot.samplesPerBatch);
    view.batchFill = desk::batchBarWidth(snapshot.batchSamples, snapshot.samplesPerBatch, kBatchTrackWidth);

    // The message is shown as it comes, without the language picker. The hint in the other branch
    // depends on the empty message alone, so it appears while online too.
    if (!snapshot.message.empty()) {
        view.problem = snapshot.message;
        view.problemInk = Ink::Red;
    } else {
        view.problem = pick(L"Po obnoven\u00ED spojen\u00ED se ulo\u017Een\u00E9 d\u00E1vky ode\u0161lou automaticky.",
                            L"Saved batches upload automatically when you reconnect.");
        view.problemInk = Ink::Mu;
    }
    // Must follow the assignment of view.telemetry, whose text it reuses.
    view.summary = syncSummary(snapshot, view.telemetry.text);
    return view;
}

}  // namespace haulwyn::ui::views
