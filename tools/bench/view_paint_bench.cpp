// The paint time of each screen of the main window: the real AppWindow in
// this process, signed in to a stand-in service that has recorded one
// delivery of the fake game and placed the driver in a company, so that
// every view has something to draw; then the current trip during a drive,
// a minute and ten minutes into it (the speed trace holds a point a second,
// at most 600). A paint is InvalidateRect and UpdateWindow: the whole canvas
// drawn and presented, as the timer and the pointer ask for it. Run it at
// 96 DPI and in a prefix set to 144 DPI (tools/run-bench.sh --paint runs
// both).
//
//   haulwyn_view_paint_bench.exe [--quick]
//     --quick  five paints a view and the drive's first points: checks that
//              it still runs
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench_client_setup.h"
#include "bench_job_drive.h"
#include "bench_report.h"
#include "drawing/ui_renderer.h"
#include "support/client_process.h"
#include "support/screen_pixels.h"
#include "window/shell/app_window.h"

namespace {

using namespace std::chrono_literals;
using haulwyn::bench::format;
using haulwyn::bench::formatDuration;
using haulwyn::bench::Row;
using haulwyn::bench::Section;
using haulwyn::testing::pumpUntil;
using haulwyn::ui::Tab;

void pump() { haulwyn::testing::pumpThreadMessages(); }

// Median and mean of `count` paints of what the window shows now, in ns.
std::pair<double, double> timePaints(HWND window, int count) {
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    std::vector<double> ns;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
        pump();
    }
    double sum = 0;
    for (double v : ns) sum += v;
    std::sort(ns.begin(), ns.end());
    return {ns[ns.size() / 2], sum / static_cast<double>(ns.size())};
}

// The baseline: a frame with nothing in it (clear and present) on a plain
// window of the same size, through the same renderer; its median in ns.
double emptyFrame(int width, int height, int count) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HaulwynPaintBaseline";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    if (!window) return 0;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    std::vector<double> ns;
    {
        haulwyn::ui::Renderer renderer;
        if (renderer.init(window)) {
            for (int i = 0; i < count + 3; ++i) {
                const auto start = std::chrono::steady_clock::now();
                renderer.beginDraw();
                renderer.clear(D2D1_COLOR_F{1, 1, 1, 1});
                renderer.endDraw();
                if (i >= 3)
                    ns.push_back(
                        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
                pump();
            }
        }
    }
    DestroyWindow(window);
    pump();
    if (ns.empty()) return 0;
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--quick") quick = true;
        else return std::fprintf(stderr, "usage: haulwyn_view_paint_bench [--quick]\n"), 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::filesystem::path data = haulwyn::bench::clientDataFolder(L"paint-bench", L"paint-bench-device");

    int status = 0;
    {
        haulwyn::fakes::StandinService service;
        service.placeInCompany(haulwyn::fakes::StandinService::seededInviteCode(), "member");
        if (!haulwyn::bench::signInToStandin(service)) return std::fprintf(stderr, "no session\n"), 1;

        haulwyn::ui::StateCell cell;
        haulwyn::ui::AppWindow window{cell, haulwyn::ui::i18n::Lang::English};
        if (!window.create(GetModuleHandleW(nullptr))) return std::fprintf(stderr, "no window\n"), 1;
        ShowWindow(window.hwnd, SW_SHOW);
        UpdateWindow(window.hwnd);

        // One delivery, so that the Overview, the Logbook and Trip details
        // have a trip to draw.
        std::optional<haulwyn::testing::ChildProcess> game;
        game.emplace(L"eurotrucks2.exe", L"--frame-ms 10 --keep-running --seconds 300");
        const bool delivered = pumpUntil(
            [&] {
                return !window.snapshot.history.empty() && window.snapshot.history[0].lifecycleStatus == L"delivered";
            },
            240s);
        if (!delivered) std::fprintf(stderr, "no delivery in the history: the trip views are drawn empty\n");

        RECT client{};
        GetClientRect(window.hwnd, &client);
        Section section;
        section.title = format("Paint of each screen, %u DPI, client area %ld x %ld", GetDpiForWindow(window.hwnd),
                               client.right, client.bottom);
        struct View {
            const char* name;
            Tab tab;
        };
        const View views[] = {{"Overview", Tab::Overview},       {"Current trip (no job)", Tab::CurrentTrip},
                              {"Logbook", Tab::Logbook},         {"Sync", Tab::Sync},
                              {"Preferences", Tab::Preferences}, {"Company (a member)", Tab::Company},
                              {"My profile", Tab::Profile},      {"Trip details", Tab::TripDetail}};
        const int paints = quick ? 5 : 60;
        const double empty = emptyFrame(client.right, client.bottom, paints);
        const auto measure = [&](const std::string& name) {
            const auto [median, mean] = timePaints(window.hwnd, paints);
            Row row;
            row.figure = name;
            row.measured = formatDuration(median) + format(" (mean %s)", formatDuration(mean).c_str());
            row.baseline = "empty frame: " + formatDuration(empty);
            row.ratio = empty > 0 ? median / empty : 0;
            section.rows.push_back(row);
        };
        for (const View& view : views) {
            if (view.tab == Tab::TripDetail) {
                if (window.snapshot.history.empty()) continue;
                window.navigate(Tab::Logbook);
                window.openEntry(window.snapshot.history[0]);
            } else {
                window.navigate(view.tab);
            }
            pumpUntil([&] { return !window.deskBusy; }, 60s);
            measure(view.name);
        }
        // The sign-in screen, as it shows without a session.
        window.signinMode = true;
        measure("Sign-in");
        window.signinMode = false;

        // A job in progress: the idling game is ended and the drive takes its
        // place, so that one plug-in at a time writes the block.
        game.reset();
        window.navigate(Tab::CurrentTrip);
        bool driving = false;
        {
            haulwyn::bench::JobDrive drive;
            const auto measureDrive = [&](const char* when, std::size_t points, std::chrono::seconds timeout) {
                const bool reached = pumpUntil(
                    [&] {
                        return drive.failed() ||
                               (window.snapshot.job.onJob && window.snapshot.speedTrace.size() >= points);
                    },
                    timeout);
                if (!reached || drive.failed() || !window.snapshot.job.onJob) return false;
                const auto& job = window.snapshot.job;
                measure(format("Current trip (on a job, %s: %zu trace points, %.0f of %.0f km)", when,
                               window.snapshot.speedTrace.size(), job.drivenKm, job.plannedDistanceKm));
                return true;
            };
            driving = quick ? measureDrive("first points", 2, 180s)
                            : measureDrive("1 min in", 60, 300s) &&
                                  measureDrive("10 min in", haulwyn::ui::kMaxSpeedTracePoints, 1200s);
        }
        if (!driving) std::fprintf(stderr, "the drive did not reach the current trip\n");
        section.notes.push_back(format("median of %d paints a screen after 3 unmeasured ones; the empty frame is a clear "
                                       "and present of a plain window of the same size",
                                       paints));
        if (!delivered) section.notes.push_back("WARNING: no delivery reached the history");
        if (!driving) section.notes.push_back("WARNING: the drive did not reach the current trip");
        haulwyn::bench::printReport({section});
        if (!delivered || !driving) status = 1;
        DestroyWindow(window.hwnd);
        pump();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    CoUninitialize();
    return status;
}
