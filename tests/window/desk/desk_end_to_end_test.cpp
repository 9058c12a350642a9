// The desk in the real main window under Wine and Xvfb: created as the
// program creates it, driven by key and mouse messages through its window
// procedure, and checked by solid colour regions of the screen (never by
// text pixels, whose metrics differ between Wine and Windows).
//
// No session is stored and the window's timer is stopped, so the desk is
// shown without an account and no request leaves the machine: the recording
// engine waits signed out, and the timer would otherwise bring the sign-in
// screen back within half a second.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/screen_pixels.h"
#include "support/window_driver.h"
#include "window/shell/app_window.h"
#include "window/kit/desk_layout.h"

namespace haulwyn::ui {
namespace {

using haulwyn::testing::closeTo;
using haulwyn::testing::ScreenFile;

constexpr std::uint32_t kSidebar = 0x0C1E36;
constexpr std::uint32_t kMist = 0xF4F7FB;
constexpr std::uint32_t kRoad = 0x0B57E3;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kYellow = 0xFFC629;
constexpr std::uint32_t kHover = 0x1C3352;

// A point in a row's box left of its icon, clear of every text.
constexpr int kRowProbeX = 20;
int rowProbeY(float rowTop) { return static_cast<int>(rowTop) + 21; }

class DeskEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        ASSERT_TRUE(screen.available()) << "HAULWYN_SCREEN_FILE is not set: run through wine-run.sh";
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        dataRoot = std::filesystem::path(temp) / (L"haulwyn-desk-e2e-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(dataRoot);
        SetEnvironmentVariableW(L"LOCALAPPDATA", dataRoot.c_str());
        SetEnvironmentVariableW(L"HAULWYN_LANG", L"en");
        SetEnvironmentVariableW(L"HAULWYN_TAB", nullptr);

        ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
        KillTimer(window.hwnd, kTimerId);
        ASSERT_TRUE(window.signinMode);  // nothing stored
        window.signinMode = false;
        ASSERT_TRUE(haulwyn::testing::showAtScaleOne(window.hwnd, originX, originY));
    }

    void TearDown() override {
        if (window.hwnd) DestroyWindow(window.hwnd);
        pump();
        std::error_code ignored;
        std::filesystem::remove_all(dataRoot, ignored);
    }

    static void pump() { haulwyn::testing::pumpMessages(); }

    void key(WPARAM virtualKey) {
        PostMessageW(window.hwnd, WM_KEYDOWN, virtualKey, 0);
        pump();
    }
    void click(int x, int y) {
        PostMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        pump();
    }

    using Probe = haulwyn::testing::ColourProbe;

    ::testing::AssertionResult showsAll(std::initializer_list<Probe> probes) {
        return haulwyn::testing::screenShowsAll(screen, originX, originY, probes);
    }

    ::testing::AssertionResult shows(int x, int y, std::uint32_t colour) { return showsAll({{x, y, colour}}); }

    // The one lit sidebar row, the others dark, in one frame.
    ::testing::AssertionResult activeRow(int row) {
        auto probe = [row](int i) {
            return Probe{kRowProbeX, rowProbeY(desk::kDeskTabOrder[i].top), i == row ? kRoad : kSidebar};
        };
        return showsAll({probe(0), probe(1), probe(2), probe(3), probe(4), probe(5), probe(6)});
    }

    ScreenFile screen;
    std::filesystem::path dataRoot;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
    int originX = 0;
    int originY = 0;
};

TEST_F(DeskEndToEnd, TheFrameShowsTheOverviewFirst) {
    EXPECT_TRUE(shows(190, 300, kSidebar));  // sidebar
    EXPECT_TRUE(shows(205, 600, kMist));     // content background
    EXPECT_TRUE(shows(400, 80, kWhite));     // header band
    EXPECT_TRUE(activeRow(0));
}

TEST_F(DeskEndToEnd, DigitKeysSwitchTheView) {
    ASSERT_TRUE(shows(kRowProbeX, rowProbeY(101), kRoad));
    key('4');
    EXPECT_TRUE(activeRow(3));  // Sync
    EXPECT_EQ(window.tab, Tab::Sync);
    key('7');
    EXPECT_TRUE(activeRow(6));  // Preferences
    key('2');
    EXPECT_TRUE(activeRow(1));  // Current trip
    key('3');
    EXPECT_TRUE(activeRow(2));  // Logbook
    key('1');
    EXPECT_TRUE(activeRow(0));
}

TEST_F(DeskEndToEnd, ClicksOnRowsAndButtonsSwitchTheView) {
    ASSERT_TRUE(shows(kRowProbeX, rowProbeY(101), kRoad));
    click(100, 218);  // Logbook row
    EXPECT_TRUE(activeRow(2));
    click(100, 170);  // Current trip row
    EXPECT_TRUE(activeRow(1));
    // No job: the view offers the Logbook with a primary button.
    EXPECT_TRUE(shows(228, 272, kRoad));
    click(300, 272);
    EXPECT_TRUE(activeRow(2));
    EXPECT_EQ(window.tab, Tab::Logbook);
}

TEST_F(DeskEndToEnd, TabSelectsARowAndEnterOpensIt) {
    ASSERT_TRUE(shows(kRowProbeX, rowProbeY(101), kRoad));
    key(VK_TAB);
    key(VK_TAB);  // the second area: the Current trip row
    EXPECT_TRUE(shows(13, rowProbeY(149), kYellow));  // the focus ring on its left edge
    key(VK_RETURN);
    EXPECT_TRUE(activeRow(1));
    EXPECT_EQ(window.tab, Tab::CurrentTrip);
}

TEST_F(DeskEndToEnd, APointerOverAnotherRowLightsItsHover) {
    ASSERT_TRUE(shows(kRowProbeX, rowProbeY(101), kRoad));
    PostMessageW(window.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 266));  // over the Sync row
    pump();
    EXPECT_TRUE(showsAll({{kRowProbeX, rowProbeY(245), kHover}, {kRowProbeX, rowProbeY(101), kRoad}}));
    PostMessageW(window.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(600, 400));
    pump();
    EXPECT_TRUE(shows(kRowProbeX, rowProbeY(245), kSidebar));
}

TEST_F(DeskEndToEnd, RefreshShowsTheToastOverTheView) {
    ASSERT_TRUE(shows(905, 705, kMist));
    key(VK_F5);
    EXPECT_TRUE(shows(905, 705, kSidebar));  // the toast box, right of its text
    EXPECT_EQ(window.toastText, L"Checking connection and queued batches\u2026");
}

}  // namespace
}  // namespace haulwyn::ui
