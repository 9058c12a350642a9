// A delivery from the game to the desk: the fake game (eurotrucks2.exe with
// the real plug-in) drives a job; the main window's recording engine records
// and uploads it to the stand-in service; the trip then appears in the
// Overview and the Logbook with its badge, and opening it shows Trip details
// as the stand-in reports them. The window runs in this process under Wine
// and its own Xvfb, checked by solid colour regions of the screen (never by
// text pixels, whose metrics differ between Wine and Windows).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/base/owner.h"
#include "core/base/utf16.h"
#include "support/scoped_environment.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "support/screen_pixels.h"
#include "support/window_driver.h"
#include "support/client_process.h"
#include "window/shell/app_window.h"
#include "window/views/logbook_plan.h"

namespace haulwyn::ui {
namespace {

using haulwyn::testing::pumpUntil;
using haulwyn::testing::ScreenFile;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSub = 0xEFF5FC;
constexpr std::uint32_t kOkBg = 0xE3F3EA;
constexpr std::uint32_t kYelBg = 0xFFF4D1;
constexpr std::uint32_t kMist = 0xF4F7FB;

struct Probe {
    float x, y;  // canvas units
    std::uint32_t colour;
};

class ViewsEndToEnd : public ::testing::Test {
protected:
    ViewsEndToEnd()
        : language_(L"HAULWYN_LANG", L"en"), tab_(L"HAULWYN_TAB", std::nullopt),
          device_(L"HAULWYN_DEVICE_ID", L"views-e2e-device"),
          base_(L"HAULWYN_TEST_API_BASE", widen(service_.baseUrl())) {}

    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        ASSERT_TRUE(screen.available()) << "HAULWYN_SCREEN_FILE is not set: run through wine-run.sh";
        ASSERT_TRUE(fakes::storeDemoSession(service_.baseUrl()));

        ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
        ASSERT_FALSE(window.signinMode) << "the stored session was not taken";
        const POINT origin = haulwyn::testing::showWindowNow(window.hwnd);
        originX = origin.x;
        originY = origin.y;
        scale = static_cast<float>(haulwyn::testing::clientWidth(window.hwnd)) / kCanvasWidth;
        ASSERT_GT(scale, 0.0f);
    }

    void TearDown() override {
        if (window.hwnd) DestroyWindow(window.hwnd);
        pump();
    }

    static void pump() { haulwyn::testing::pumpMessages(); }

    int px(float canvas) const { return static_cast<int>(canvas * scale); }

    void key(WPARAM virtualKey) {
        PostMessageW(window.hwnd, WM_KEYDOWN, virtualKey, 0);
        pump();
    }
    void click(float x, float y) {
        PostMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(px(x), px(y)));
        PostMessageW(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(px(x), px(y)));
        pump();
    }

    // A point inside a row's badge box, left of its centred text; and one
    // inside its game chip, left of the label.
    static Probe badgeProbe(float rowTop, std::uint32_t colour) { return {764.0f, rowTop + 32.0f, colour}; }
    static Probe chipProbe(float rowTop) { return {243.0f, rowTop + 32.0f, kSub}; }

    // Waits until one read of the screen shows every probe's colour; names
    // the first probe that differs otherwise.
    ::testing::AssertionResult showsAll(std::initializer_list<Probe> probes) {
        std::vector<haulwyn::testing::ScreenProbe> onScreen;
        for (const Probe& probe : probes)
            onScreen.push_back({originX + px(probe.x), originY + px(probe.y), probe.colour});
        const haulwyn::testing::ProbeWait wait = haulwyn::testing::waitForProbes(screen, onScreen, pump);
        if (wait.ok) return ::testing::AssertionSuccess();
        const Probe& wrong = probes.begin()[wait.wrong];
        char text[96];
        std::snprintf(text, sizeof text, "(%.0f, %.0f) shows #%06X, not #%06X", wrong.x, wrong.y,
                      static_cast<unsigned>(wait.seen), static_cast<unsigned>(wrong.colour));
        return ::testing::AssertionFailure() << text;
    }

    // Keeps what the window showed at the last read for review, as a PPM
    // beside the screen file.
    void keepShot(const char* name) {
        char path[MAX_PATH] = {};
        if (!GetEnvironmentVariableA("HAULWYN_SCREEN_FILE", path, MAX_PATH) || !screen.read()) return;
        std::string file = path;
        file = file.substr(0, file.find_last_of("/\\") + 1) + name + ".ppm";
        const CFile out(std::fopen(file.c_str(), "wb"));
        if (!out) return;
        const int w = px(kCanvasWidth);
        const int h = px(kCanvasHeight);
        std::fprintf(out.get(), "P6\n%d %d\n255\n", w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = screen.at(originX + x, originY + y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                              static_cast<unsigned char>(c)};
                std::fwrite(rgb, 1, 3, out.get());
            }
        }
    }

    bool requested(const std::string& piece) const {
        for (const auto& request : service_.requests())
            if (request.target.find(piece) != std::string::npos) return true;
        return false;
    }

    haulwyn::testing::DataFolderScope data_;
    haulwyn::testing::ScopedEnvironment language_;
    haulwyn::testing::ScopedEnvironment tab_;
    haulwyn::testing::ScopedEnvironment device_;
    fakes::StandinService service_;
    haulwyn::testing::ScopedEnvironment base_;
    ScreenFile screen;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
    int originX = 0;
    int originY = 0;
    float scale = 1.0f;
};


TEST_F(ViewsEndToEnd, ADeliveryInTheGameAppearsInTheOverviewAndLogbookAndOpensItsDetails) {
    using namespace std::chrono_literals;
    // Before any trip: the Overview's empty card where the first row goes.
    EXPECT_TRUE(showsAll({{230.0f, 640.0f, kWhite}}));

    // The game stays loaded after the delivery, as a real one does for more
    // than the engine's one-second poll.
    haulwyn::testing::ChildProcess game(L"eurotrucks2.exe", L"--frame-ms 60 --keep-running --seconds 90");
    ASSERT_TRUE(game) << "eurotrucks2.exe did not start";

    // The engine records the drive and uploads it; the stand-in then lists a
    // delivered job, and the engine reloads the history after that upload.
    const auto deliveredInSnapshot = [&] {
        return !window.snapshot.history.empty() && window.snapshot.history[0].lifecycleStatus == L"delivered";
    };
    ASSERT_TRUE(pumpUntil(deliveredInSnapshot, 180s)) << service_.jobsJson();
    const HistoryEntry shown = window.snapshot.history[0];
    EXPECT_EQ(shown.sourceCityName, L"Prague");
    EXPECT_EQ(shown.destinationCityName, L"Berlin");
    EXPECT_EQ(shown.cargoName, L"Apples");
    const std::uint32_t badge = views::badgeOf(shown).look == views::BadgeLook::Verified ? kOkBg : kYelBg;
    EXPECT_EQ(shown.validationStatus, L"verified") << "the stand-in verifies a delivery without fines";

    // Overview: the first recent trip at y 514 with its chip and badge.
    EXPECT_EQ(window.tab, Tab::Overview);
    EXPECT_TRUE(showsAll({chipProbe(514.0f), badgeProbe(514.0f, badge), {230.0f, 540.0f, kWhite}}));
    keepShot("overview");

    // Logbook: the same trip as the first row at y 198.
    key('3');
    EXPECT_EQ(window.tab, Tab::Logbook);
    EXPECT_TRUE(showsAll({chipProbe(198.0f), badgeProbe(198.0f, badge), {230.0f, 220.0f, kWhite}}));
    keepShot("logbook");

    // Opening it loads the job from the stand-in and shows Trip details: the
    // header and chart cards and the verdict card in the verified colour.
    click(600.0f, 208.0f);
    EXPECT_EQ(window.tab, Tab::TripDetail);
    EXPECT_EQ(window.openedEntry.jobId, shown.jobId);
    ASSERT_TRUE(pumpUntil([&] { return requested("/api/v1/jobs/" + shown.jobId + "?include=evidence"); }, 60s));
    ASSERT_TRUE(pumpUntil([&] { return !window.deskBusy; }, 60s));
    EXPECT_FALSE(window.deskStale);
    EXPECT_GT(window.desk.sampleCount, 0.0);
    EXPECT_GE(window.desk.speedsKmh.size(), 2u);
    EXPECT_TRUE(showsAll({{230.0f, 300.0f, kWhite}, {230.0f, 600.0f, kWhite}, {232.0f, 700.0f, badge}}));
    keepShot("detail");

    // Back keeps the Logbook as it was and shows the same row again.
    click(300.0f, 131.0f);
    EXPECT_EQ(window.tab, Tab::Logbook);
    EXPECT_TRUE(showsAll({badgeProbe(198.0f, badge), {232.0f, 700.0f, kMist}}));
}

}  // namespace
}  // namespace haulwyn::ui
