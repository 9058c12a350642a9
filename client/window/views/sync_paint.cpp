// The Sync view: whether the recorded batches reach the service, the state
// of the game's telemetry and the batch being filled, and a summary for
// support that holds no account, device or secret.
#include <windows.h>

#include <chrono>

#include "window/shell/app_window.h"
#include "window/views/sync_plan.h"
#include "window/views/view_ink.h"

namespace haulwyn::ui {

namespace {

namespace colors = theme::colors;
using views::colourOf;

// The count starts at the steady clock's own epoch, so it means something only as a difference
// from another steady stamp. A change of the PC's date or time does not disturb the age worked out
// from it.
std::int64_t steadyNowNs() {
    // The clock the recording engine stamps lastUploadAt with.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Builds one view value from the snapshot and draws the whole page from it, so the tiles, the bar
// and the copied summary agree within a paint. The page is two cards and a diagnostics part at
// fixed coordinates. Each card's background is filled before its content, because a later fill
// covers what lies under it.
void AppWindow::paintSync() {
    const desk::Tr pick = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    const views::SyncView view = views::syncView(snapshot, steadyNowNs(), pick);

    // RectF takes the right and bottom edges, not a width and height: this card is 912 - 224 = 688
    // wide and 299 - 110 = 189 high.
    renderer.fillRoundedRect(D2D1::RectF(224.0f, 110.0f, 912.0f, 299.0f), 10.0f, colors::bg);
    renderer.fillCircle(252.0f, 145.0f, 6.0f, colourOf(view.dot));
    textLine(view.title, 270.0f, 123.0f, 402.0f, 44.0f, 23.0f, 700, colors::tx, false);
    button(690.0f, 124.0f, 201.0f, 43.0f, pick(L"Synchronizovat", L"Sync now"), [this] { refresh(); },
           ButtonStyle::Primary);
    metric(246.0f, 184.0f, 199.0f, pick(L"\u010Cek\u00E1 na odesl\u00E1n\u00ED", L"Queued batches"), view.queued);
    metric(462.0f, 184.0f, 214.0f, pick(L"Odesl\u00E1no od spu\u0161t\u011Bn\u00ED", L"Uploaded this session"),
           view.uploaded);
    metric(694.0f, 184.0f, 194.0f, pick(L"Odm\u00EDtnut\u00E9 d\u00E1vky", L"Rejected batches"), view.rejected);
    textLine(view.uploadLine, 246.0f, 251.0f, 630.0f, 32.0f, 15.0f, 500, colors::mu, false);

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 319.0f, 912.0f, 528.0f), 10.0f, colors::bg);
    textLine(pick(L"Telemetrie ze hry", L"Game telemetry"), 246.0f, 332.0f, 390.0f, 40.0f, 22.0f, 700, colors::tx,
             false);
    textLine(view.telemetry.text, 656.0f, 333.0f, 234.0f, 40.0f, 16.0f, 600, colourOf(view.telemetry.ink), true);
    metric(246.0f, 389.0f, 280.0f, pick(L"Zaznamenan\u00E9 vzorky", L"Recorded samples"), view.samples);
    metric(570.0f, 389.0f, 297.0f, pick(L"Rozpracovan\u00E1 d\u00E1vka", L"Current batch"), view.batch);
    // The track runs from 246 to 246 + 644 = 890. The filled part starts at the same left edge and
    // is drawn after the track, so it lies on top of it.
    const float trackLeft = views::kBatchTrackLeft;
    renderer.fillRoundedRect(D2D1::RectF(trackLeft, 470.0f, trackLeft + views::kBatchTrackWidth, 476.0f), 3.0f,
                             colors::line);
    if (view.batchFill > 0.0f) {
        renderer.fillRoundedRect(D2D1::RectF(trackLeft, 470.0f, trackLeft + view.batchFill, 476.0f), 3.0f,
                                 colors::road);
    }
    // This line has text in both cases: the snapshot's message in red, or a muted hint when there
    // is none.
    textLine(view.problem, 246.0f, 484.0f, 644.0f, 32.0f, 15.0f, 500, colourOf(view.problemInk), false);

    textLine(pick(L"Diagnostika", L"Diagnostics"), 224.0f, 551.0f, 688.0f, 43.0f, 22.0f, 700, colors::tx, false);
    textLine(pick(L"P\u0159ehled obsahuje pouze stav spojen\u00ED, hry a po\u010Dty d\u00E1vek.",
                  L"Summary includes only connection status, game status and batch counts."),
             224.0f, 598.0f, 688.0f, 25.0f, 16.0f, 500, colors::mu, false);
    // The summary of this paint travels with the button.
    button(224.0f, 645.0f, 202.0f, 45.0f, pick(L"Kop\u00EDrovat p\u0159ehled", L"Copy summary"),
           [this, summary = view.summary] { copy(summary); }, ButtonStyle::Outline);
    // Goes through the click handler of the settings rows, so the 9 must follow if those rows are
    // renumbered.
    button(440.0f, 645.0f, 215.0f, 45.0f, pick(L"Otev\u0159\u00EDt slo\u017Eku dat", L"Open data folder"),
           [this] { onSettingsRowClick(9); }, ButtonStyle::Outline);
}

}  // namespace haulwyn::ui
