// The Current trip, Sync and Preferences views in the real main window under
// Wine and Xvfb, signed in to a stand-in service on loopback: during a drive
// of the fake game through the real plug-in the current trip shows the route
// and its speed trace grows; the Sync view copies its summary; the
// Preferences switches rewrite "config.json" and the Run value. Checked by
// solid colour regions of the screen, never by text pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "support/scoped_environment.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"
#include "fake_game.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "support/window_driver.h"
#include "window/shell/app_window.h"
#include "ui/module_path.h"
#include "ui/ui_handles.h"
#include "window/views/current_trip_plan.h"

namespace haulwyn::ui {
namespace {

using haulwyn::testing::ColourProbe;
using haulwyn::testing::pumpMessages;
using haulwyn::testing::pumpUntil;
using haulwyn::testing::ScopedEnvironment;
using haulwyn::testing::ScreenFile;
using namespace haulwyn::test;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMist = 0xF4F7FB;
constexpr std::uint32_t kRoad = 0x0B57E3;
constexpr std::uint32_t kSub = 0xEFF5FC;
constexpr std::uint32_t kRed = 0xC4321A;
constexpr std::uint32_t kGreen = 0x0C7A4D;
constexpr std::uint32_t kOkBg = 0xE3F3EA;
constexpr std::uint32_t kMissedBg = 0xFFF7DE;
constexpr std::uint32_t kSidebar = 0x0C1E36;
// The chart's area: road at opacity 0.3 over the panel's sub.
constexpr std::uint32_t kTraceArea = 0xABC6F5;

// The desk frame draws the trip view moved by (228, 20).
constexpr int kTripX = 228;
constexpr int kTripY = 20;
// A height of the chart between two grid lines, under the line of a truck
// at 90 km/h (view y 192.5) and above the bottom (269).
constexpr int kAreaProbeY = 230;

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A drive of the fake game on a thread of its own, as the game calls its
// plug-in from its own thread: a job from Prague to Berlin, 120 km planned,
// at a steady 90 km/h under an 80 km/h limit, the truck moving 100 map units
// (1.9 km at the map's scale of 19) a second so that the chart moves visibly.
class Drive {
public:
    bool failed() const { return game_.failed(); }

private:
    void begin(FakeGame& game) {
        AttributeList truck;
        game.sendConfiguration("truck", scaniaS(truck));
        AttributeList job;
        applesPragueToBerlin(job, gameTime_ + 600, 120);
        game.sendConfiguration("job", job);
        game.sendChannel("truck.engine.enabled", boolValue(true));
        game.sendChannel("truck.electric.enabled", boolValue(true));
        game.start();
    }

    void frame(FakeGame& game) {
        constexpr std::uint64_t kFrameUs = 16'666;
        now_ += kFrameUs;
        if (++frames_ % 60 == 0) ++gameTime_;
        x_ += 2.0;  // every 20 ms
        game.sendChannel("game.time", u32Value(gameTime_));
        game.sendChannel("local.scale", floatValue(19.0f));
        game.sendChannel("truck.speed", floatValue(25.0f));
        game.sendChannel("truck.navigation.speed.limit", floatValue(80.0f / 3.6f));
        game.sendChannel("truck.engine.rpm", floatValue(1500.0f));
        game.sendChannel("truck.fuel.amount", floatValue(300.0f));
        game.sendChannel("truck.world.placement", dplacementValue(x_, 40.0, -3000.0, 0.25f, 0.0f, 0.0f));
        game.sendChannel("trailer.0.connected", boolValue(true));
        game.sendChannel("trailer.connected", boolValue(true));
        game.frameStart(now_, now_, now_);
        Sleep(20);
    }

    // Touched only on the game's thread.
    std::uint64_t now_ = 5'000'000;
    std::uint32_t gameTime_ = 8 * 60;
    int frames_ = 0;
    double x_ = 10000.0;
    GameThread game_{[this](FakeGame& game) { begin(game); }, [this](FakeGame& game) { frame(game); }};  // last
};

class ViewsOnScreen : public ::testing::Test {
protected:
    ViewsOnScreen()
        : language_(L"HAULWYN_LANG", L"en"), tab_(L"HAULWYN_TAB", std::nullopt),
          device_(L"HAULWYN_DEVICE_ID", L"views-e2e-device"),
          base_(L"HAULWYN_TEST_API_BASE", widen(service().baseUrl())) {}

    // One stand-in for the whole run: the window fixes its API base at its
    // first request, so every test's window must find the service there.
    static fakes::StandinService& service() {
        static fakes::StandinService standin;
        return standin;
    }

    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        ASSERT_TRUE(screen_.available()) << "HAULWYN_SCREEN_FILE is not set: run through wine-run.sh";
        // HKEY_CURRENT_USER of this process is a key of its own, with the Run
        // key that a user's profile has, so the switch never touches a real one.
        registryRoot_ = L"Software\\HaulwynTests\\views-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, registryRoot_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  redirected_.put(), nullptr),
                  ERROR_SUCCESS);
        win::RegistryKey run;
        ASSERT_EQ(RegCreateKeyExW(redirected_.get(), kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, run.put(),
                                  nullptr),
                  ERROR_SUCCESS);
        run.reset();
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, redirected_.get()), ERROR_SUCCESS);

        session_ = fakes::storeDemoSession(service().baseUrl());
        ASSERT_TRUE(static_cast<bool>(session_));
    }

    void TearDown() override {
        if (window_.hwnd) DestroyWindow(window_.hwnd);
        pumpMessages();
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        redirected_.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, registryRoot_.c_str());
    }

    // Creates and shows the window on the desk's view `tab`.
    void open(const wchar_t* tab) {
        tab_.set(std::wstring(tab));
        ASSERT_TRUE(window_.create(GetModuleHandleW(nullptr)));
        ASSERT_FALSE(window_.signinMode) << "the stored session did not open the desk";
        ASSERT_TRUE(haulwyn::testing::showAtScaleOne(window_.hwnd, originX_, originY_));
        // The pointer rests where nothing lights up.
        PostMessageW(window_.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(600, 735));
    }

    void click(int x, int y) {
        PostMessageW(window_.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(window_.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        pumpMessages();
    }

    ::testing::AssertionResult showsAll(std::initializer_list<ColourProbe> probes) {
        return haulwyn::testing::screenShowsAll(screen_, originX_, originY_, probes);
    }
    ::testing::AssertionResult shows(int x, int y, std::uint32_t colour) { return showsAll({{x, y, colour}}); }

    std::string configText() const {
        std::ifstream file(data_.dataFolder() / "config.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    static std::string expectedConfig(bool startWithWindows, bool trayMinimize) {
        return std::string("{\r\n  \"server\":\"production\",\r\n  \"language\":\"en\",\r\n  \"startWithWindows\":") +
               (startWithWindows ? "true" : "false") + ",\r\n  \"trayMinimize\":" + (trayMinimize ? "true" : "false") +
               ",\r\n  \"diagLogs\":false\r\n}\r\n";
    }

    // The Run value "Haulwyn", or nothing when there is none.
    static std::optional<std::wstring> runValue() {
        wchar_t data[1024] = {};
        DWORD size = sizeof data;
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Haulwyn", RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(data);
    }

    static std::wstring clipboardText() {
        std::wstring text;
        const ClipboardSession clipboard(nullptr);
        if (!clipboard) return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            const GlobalLockView view(data);
            if (const auto* chars = static_cast<const wchar_t*>(view.data())) text = chars;
        }
        return text;
    }

    ScreenFile screen_;
    haulwyn::testing::DataFolderScope data_;
    ScopedEnvironment language_;
    ScopedEnvironment tab_;
    ScopedEnvironment device_;
    ScopedEnvironment base_;
    Session session_;
    std::wstring registryRoot_;
    win::RegistryKey redirected_;
    StateCell cell_;
    AppWindow window_{cell_, i18n::Lang::English};
    int originX_ = 0;
    int originY_ = 0;
};

TEST_F(ViewsOnScreen, DuringADriveTheCurrentTripShowsTheRouteAndTheSpeedTraceGrows) {
    open(L"1");
    ASSERT_EQ(window_.tab, Tab::CurrentTrip);
    // No job yet: the empty view on the content background.
    ASSERT_TRUE(shows(900, 400, kMist));

    Drive drive;
    ASSERT_TRUE(pumpUntil([&] { return drive.failed() || window_.snapshot.job.onJob; }, 90000))
        << "the job never reached the window";
    ASSERT_FALSE(drive.failed()) << "the fake game could not load the plug-in";
    EXPECT_EQ(window_.snapshot.job.sourceCityName, L"Prague");
    EXPECT_EQ(window_.snapshot.job.destinationCityName, L"Berlin");

    // The route: the white panel, both city badges at their ends, the
    // limit sign and the banner of how the job was recorded.
    const std::uint32_t banner = window_.snapshot.job.recordedFromStart ? kOkBg : kMissedBg;
    EXPECT_TRUE(showsAll({{900, 400, kWhite},
                          {kTripX + 21, kTripY + 347, kRoad},   // source badge, left of its name
                          {kTripX + 657, kTripY + 347, kRoad},  // destination badge, right of its name
                          {kTripX + 634, kTripY + 525 - 21, kRed},
                          {kTripX + 600, kTripY + 453, banner},
                          {kTripX + 600, kTripY + 600, kSub}}));  // a tile

    // The trace: once it has two points its area reaches the last point; a
    // place well to the right of it is still the bare panel, and the area
    // reaches it as the drive goes on.
    ASSERT_TRUE(pumpUntil([&] { return window_.snapshot.speedTrace.size() >= 2; }, 60000));
    const std::size_t firstCount = window_.snapshot.speedTrace.size();
    const views::SpeedChart chart =
        views::speedChart(window_.snapshot.speedTrace, window_.snapshot.job.drivenKm,
                          window_.snapshot.job.plannedDistanceKm, 0.0, 680.0f);
    const int lastX = static_cast<int>(chart.line.back().x);
    ASSERT_LT(lastX, 500) << "the drive went too far for the probe";
    const int ahead = lastX + 100;  // some ten seconds of driving ahead
    EXPECT_TRUE(showsAll({{kTripX + 18, kTripY + kAreaProbeY, kTraceArea}, {kTripX + ahead, kTripY + kAreaProbeY, kSub}}));
    EXPECT_TRUE(shows(kTripX + ahead, kTripY + kAreaProbeY, kTraceArea)) << "the trace did not grow";
    EXPECT_GT(window_.snapshot.speedTrace.size(), firstCount);
}

TEST_F(ViewsOnScreen, SyncCopiesASummaryWithoutTheAccountOrTheSession) {
    open(L"2");
    ASSERT_EQ(window_.tab, Tab::Sync);
    ASSERT_TRUE(pumpUntil([&] { return window_.snapshot.online; }, 60000)) << "the engine never went online";
    EXPECT_TRUE(shows(252, 145, kGreen));

    ASSERT_TRUE(shows(905, 705, kMist));
    click(325, 667);  // "Copy summary"
    EXPECT_TRUE(shows(905, 705, kSidebar)) << "no toast that the summary was copied";
    const std::wstring summary = clipboardText();
    EXPECT_EQ(summary.rfind(L"Haulwyn 0.2.0\r\nAPI: online\r\nSDK: ", 0), 0u) << std::string(summary.begin(), summary.end());
    for (const std::string& secret : {session_.token, session_.userId, session_.deviceId, session_.clientDeviceId,
                                      service().baseUrl(), std::string("driver@example.com")}) {
        EXPECT_EQ(summary.find(widen(secret)), std::wstring::npos) << secret;
    }
}

TEST_F(ViewsOnScreen, PreferencesSwitchesRewriteTheConfigAndTheRunValue) {
    open(L"4");
    ASSERT_EQ(window_.tab, Tab::Preferences);
    // Left of the labels, inside the two buttons: Off (outline) and On (primary).
    constexpr int kButtonProbeX = 712;
    constexpr int kAutostartY = 209;
    constexpr int kKeepRunningY = 281;
    ASSERT_TRUE(showsAll({{kButtonProbeX, kAutostartY, kWhite}, {kButtonProbeX, kKeepRunningY, kRoad}}));
    ASSERT_FALSE(runValue());
    EXPECT_FALSE(std::filesystem::exists(data_.dataFolder() / "config.json"));

    click(796, kAutostartY);
    EXPECT_TRUE(window_.startWithWindows);
    EXPECT_EQ(configText(), expectedConfig(true, true));
    EXPECT_EQ(runValue(), L"\"" + fullModulePath() + L"\"");
    EXPECT_TRUE(shows(kButtonProbeX, kAutostartY, kRoad));

    click(796, kAutostartY);
    EXPECT_EQ(configText(), expectedConfig(false, true));
    EXPECT_FALSE(runValue());
    EXPECT_TRUE(shows(kButtonProbeX, kAutostartY, kWhite));

    click(796, kKeepRunningY);
    EXPECT_FALSE(window_.trayMinimize);
    EXPECT_EQ(configText(), expectedConfig(false, false));
    EXPECT_FALSE(runValue());
    EXPECT_TRUE(showsAll({{kButtonProbeX, kAutostartY, kWhite}, {kButtonProbeX, kKeepRunningY, kWhite}}));
}

}  // namespace
}  // namespace haulwyn::ui
