// The Overview: the hero card with the job in progress or what the recorder
// waits for, its action buttons, the status card and the three latest trips.
// What it shows is decided by views::planOverview; this file only draws it.
#include <windows.h>
#include <shellapi.h>

#include "ui/theme.h"
#include "window/shell/app_window.h"
#include "window/views/overview_plan.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

namespace {

// Has 20 percent opacity and must be filled after paintPhoto and before the hero texts, which it
// would otherwise dim.
constexpr D2D1_COLOR_F kVeil{0.01f, 0.06f, 0.13f, 0.2f};
constexpr D2D1_COLOR_F kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kButtonTop = 256.0f;
constexpr float kButtonHeight = 43.0f;
constexpr float kFirstRecentTop = 514.0f;
// With three trips listed, the rows start at 514, 584 and 654.
constexpr float kRecentPitch = 70.0f;

// The recorder notices the game by itself; a launch that fails (no Steam
// client, no handler for the link) is silent.
void launch(HWND owner, const wchar_t* link) {
    ShellExecuteW(owner, L"open", link, nullptr, nullptr, SW_SHOW);
}

}  // namespace

// Draws back to front from one plan built at the start, so the hero, the status card and the trip
// list agree with each other. The buttons get their click actions as lambdas, next to their
// geometry.
void AppWindow::paintOverview() {
    const views::OverviewPlan plan =
        views::planOverview(snapshot, [this](const wchar_t* cs, const wchar_t* en) { return tr(cs, en); });

    // These numbers are left, top, width and height, while RectF takes left, top, right and
    // bottom: 224 + 688 = 912 and 110 + 216 = 326, so the veil covers the same area. Change both
    // lines together.
    paintPhoto(224.0f, 110.0f, 688.0f, 216.0f, 0.5f);
    renderer.fillRect(D2D1::RectF(224.0f, 110.0f, 912.0f, 326.0f), kVeil);
    renderer.fillRect(D2D1::RectF(248.0f, 137.0f, 274.0f, 141.0f), colors::yel);
    textLine(plan.kicker, 284.0f, 125.0f, 340.0f, 26.0f, 14.0f, 700, colors::yel, false);
    textLine(plan.title, 248.0f, 154.0f, 373.0f, 47.0f, 30.0f, 800, kWhite, false);
    textLine(plan.subtitle, 248.0f, 202.0f, 362.0f, 26.0f, 17.0f, 500, kWhite, false);

    // No default case: a value added to HeroButtons draws no button until it gets a case here.
    switch (plan.buttons) {
    case views::HeroButtons::Job: {
        button(248.0f, kButtonTop, 152.0f, kButtonHeight, tr(L"Detail j\u00EDzdy", L"Trip details"),
               [this] { navigate(Tab::CurrentTrip); }, ButtonStyle::Accent);
        // The lambda below takes its own copy, since this string ends with the case block and a
        // click comes later. A click therefore copies the route as it was painted, even if the
        // snapshot has moved on.
        const std::wstring path = route(snapshot.job.sourceCityName, snapshot.job.destinationCityName);
        button(410.0f, kButtonTop, 140.0f, kButtonHeight, tr(L"Kop\u00EDrovat trasu", L"Copy route"),
               [this, path] { copy(path); }, ButtonStyle::Outline);
        break;
    }
    case views::HeroButtons::RecordingStatus:
        button(248.0f, kButtonTop, 180.0f, kButtonHeight, tr(L"Stav z\u00E1znamu", L"Recording status"),
               [this] { navigate(Tab::Sync); }, ButtonStyle::Accent);
        break;
    case views::HeroButtons::Launch:
        button(248.0f, kButtonTop, 145.0f, kButtonHeight, tr(L"Spustit ETS2", L"Launch ETS2"),
               [this] { launch(hwnd, views::kLaunchEts2Link); }, ButtonStyle::Accent);
        // Starts ten units after the first button ends (248 + 145 = 393). The Job pair keeps the
        // same gap, 400 to 410, so widening a first button means moving the second.
        button(403.0f, kButtonTop, 137.0f, kButtonHeight, tr(L"Spustit ATS", L"Launch ATS"),
               [this] { launch(hwnd, views::kLaunchAtsLink); }, ButtonStyle::Outline);
        break;
    }

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 340.0f, 912.0f, 442.0f), 10.0f, colors::bg);
    metric(244.0f, 362.0f, 189.0f, tr(L"Stav z\u00E1znamu", L"Recording"), plan.recording);
    metric(468.0f, 362.0f, 191.0f, plan.secondLabel, plan.secondValue);
    metric(692.0f, 362.0f, 206.0f, tr(L"Synchronizace", L"Synchronization"), plan.sync);
    renderer.line(444.0f, 363.0f, 444.0f, 420.0f, colors::line, 1.0f);
    renderer.line(669.0f, 363.0f, 669.0f, 420.0f, colors::line, 1.0f);
    // Spans the same rectangle as the card (224 + 688 = 912, 340 + 102 = 442); if the card is
    // resized, this has to follow.
    clickArea(224.0f, 340.0f, 688.0f, 102.0f, [this] { navigate(Tab::Sync); });

    textLine(tr(L"Posledn\u00ED j\u00EDzdy", L"Recent trips"), 224.0f, 459.0f, 365.0f, 45.0f, 22.0f, 700, colors::tx,
             false);
    button(764.0f, 465.0f, 148.0f, 34.0f, tr(L"V\u0161echny j\u00EDzdy", L"All trips"),
           [this] { navigate(Tab::Logbook); }, ButtonStyle::Outline);

    if (plan.recentRows == 0) {
        renderer.fillRoundedRect(D2D1::RectF(224.0f, 515.0f, 912.0f, 655.0f), 10.0f, colors::bg);
        textLine(plan.emptyTitle, 246.0f, 538.0f, 644.0f, 32.0f, 19.0f, 700, colors::tx, false);
        textLine(plan.emptyNote, 246.0f, 574.0f, 644.0f, 30.0f, 16.0f, 500, colors::mu, false);
        return;
    }
    for (std::size_t i = 0; i < plan.recentRows; ++i) {
        // The index stays in range because planOverview caps recentRows at the size of this same
        // history.
        paintJobRow(snapshot.history[i], kFirstRecentTop + kRecentPitch * static_cast<float>(i));
    }
}

}  // namespace haulwyn::ui
