// The Preferences view: the interface language, the two on/off settings,
// the program's own updates with their one action, the account with
// sign-out, the service's address and the quit button.
#include <windows.h>

#include "setup/velopack_binding.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"
#include "window/views/preferences_plan.h"
#include "window/views/view_ink.h"

namespace haulwyn::ui {

namespace {

namespace colors = theme::colors;
using views::colourOf;

constexpr float kCardLeft = 224.0f;
constexpr float kCardRight = 912.0f;
// Labels begin 22 units inside the card's left edge, and the dividers end 22 units before its
// right edge (912 - 890).
constexpr float kRowLabelLeft = 246.0f;
constexpr float kRowButtonLeft = 702.0f;
// Also the right edge of the row buttons: 702 + 188 = 890.
constexpr float kDividerRight = 890.0f;

}  // namespace

// Gathers the window's settings into a plain input value, lets preferencesView decide texts,
// styles and actions, and then draws the result. The view is a local, so click actions must not
// hold references into it.
void AppWindow::paintPreferences() {
    const desk::Tr pick = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    views::PreferencesInput input;
    input.startWithWindows = startWithWindows;
    input.trayMinimize = trayMinimize;
    input.username = snapshot.username;
    // Taken once per paint, so the version, the status and the offered action come from the same
    // moment of the checker.
    input.update = updateChecker.snapshot();
    input.apiBase = serviceApiBase();
    // The UTF-8 conversion is handed in as a function, so the planning code does not call the
    // setup binding itself.
    const views::PreferencesView view = views::preferencesView(input, strings, pick, velopack::utf8ToWide);

    renderer.fillRoundedRect(D2D1::RectF(kCardLeft, 104.0f, kCardRight, 320.0f), 10.0f, colors::bg);
    textLine(view.languageLabel, kRowLabelLeft, 120.0f, 250.0f, 40.0f, 17.0f, 600, colors::tx, false);
    languageFlags(514.0f, 126.0f);
    renderer.line(kRowLabelLeft, 174.0f, kDividerRight, 174.0f, colors::line, 1.0f);
    // Walks the addresses of two fields of the local view, so both rows are drawn by the same code
    // without copying them.
    for (const views::SwitchRow* row : {&view.autostart, &view.keepRunning}) {
        textLine(row->label, kRowLabelLeft, row->top, 437.0f, 40.0f, 17.0f, 600, colors::tx, false);
        // The row code is copied into the lambda. Capturing the row pointer instead would leave it
        // dangling once this function returns.
        button(kRowButtonLeft, row->top, 188.0f, 39.0f, row->button,
               [this, settingsRow = row->settingsRow] { onSettingsRowClick(settingsRow); }, row->style);
        // Comparing addresses picks out the first row, so one divider is drawn. Its height of 246
        // lies between that row's button, which ends at 190 + 39 = 229, and the second row at 262.
        if (row == &view.autostart) renderer.line(kRowLabelLeft, 246.0f, kDividerRight, 246.0f, colors::line, 1.0f);
    }

    textLine(view.updatesHeading, kCardLeft, 336.0f, 688.0f, 34.0f, 20.0f, 700, colors::tx, false);
    renderer.fillRoundedRect(D2D1::RectF(kCardLeft, 376.0f, kCardRight, 480.0f), 10.0f, colors::bg);
    const views::UpdateCard& update = view.update;
    textLine(update.version, kRowLabelLeft, 392.0f, 420.0f, 30.0f, 17.0f, 700, colors::tx, false);
    textLine(update.status, kRowLabelLeft, 428.0f, 430.0f, 32.0f, 15.0f, 500, colourOf(update.statusInk), false);
    // With UpdateAction::None neither branch runs, so there is nothing to click while an update is
    // downloading or being applied.
    if (update.action == views::UpdateAction::CheckNow) {
        // Ends at 678 + 212 = 890, in line with the dividers; the status text stops at 676, just
        // short of the button.
        button(678.0f, 404.0f, 212.0f, 42.0f, update.button, [this] { updateChecker.checkNow(); }, update.buttonStyle);
    } else if (update.action == views::UpdateAction::DownloadAndApply) {
        button(678.0f, 404.0f, 212.0f, 42.0f, update.button, [this] { updateChecker.downloadAndApply(); },
               update.buttonStyle);
    }

    textLine(view.accountHeading, kCardLeft, 496.0f, 688.0f, 34.0f, 20.0f, 700, colors::tx, false);
    renderer.fillRoundedRect(D2D1::RectF(kCardLeft, 536.0f, kCardRight, 662.0f), 10.0f, colors::bg);
    textLine(view.accountName, kRowLabelLeft, 552.0f, 437.0f, 40.0f, 17.0f, 600, colors::tx, false);
    // Row code 8 is sign-out; the profile view passes the same value under the name kSignOutRow.
    button(kRowButtonLeft, 552.0f, 188.0f, 39.0f, view.signOut, [this] { onSettingsRowClick(8); },
           ButtonStyle::Danger);
    textLine(view.pendingNote, kRowLabelLeft, 598.0f, 640.0f, 26.0f, 14.0f, 500, colors::mu, false);
    textLine(view.serverLine, kRowLabelLeft, 628.0f, 640.0f, 26.0f, 14.0f, 500, colors::mu, false);
    // The normal end of the window, also when keep running when closed is on.
    button(714.0f, 676.0f, 198.0f, 42.0f, view.quit, [this] { DestroyWindow(hwnd); }, ButtonStyle::Outline);
}

}  // namespace haulwyn::ui
