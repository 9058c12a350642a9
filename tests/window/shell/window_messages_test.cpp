// The main window's message handling and timer on a window object that has
// no window: what they change in the members, with the session file in a
// data folder of the test's own.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "core/recording/ui_state.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"
#include "support/scoped_environment.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"

namespace haulwyn::ui {
namespace {

Session sessionFor(const std::string& userId) {
    Session session;
    session.token = std::string(64, 't');
    session.apiBase = serviceApiBase();
    session.userId = userId;
    session.deviceId = "service-device";
    session.clientDeviceId = deviceId();
    return session;
}

void removeSessionFile() {
    std::lock_guard<std::mutex> lock(sessionMutex);
    std::filesystem::remove(sessionFilePath());
}

class WindowMessages : public ::testing::Test {
protected:
    haulwyn::testing::DataFolderScope data_;
    haulwyn::testing::ScopedEnvironment device_{L"HAULWYN_DEVICE_ID", L"messages-device"};
    StateCell cell_;
    AppWindow window_{cell_, i18n::Lang::English};
};

TEST_F(WindowMessages, TheTimerOpensTheSignInScreenWhenTheSessionGoes) {
    ASSERT_TRUE(saveSession(sessionFor("user-a")));
    window_.DeskKey = sessionFor("user-a").scope();
    window_.tab = Tab::Logbook;
    window_.signinFocus = 0;

    window_.handleMessage(WM_TIMER, kTimerId, 0);
    EXPECT_FALSE(window_.signinMode);
    EXPECT_EQ(window_.tab, Tab::Logbook);

    removeSessionFile();
    window_.handleMessage(WM_TIMER, kTimerId, 0);
    EXPECT_TRUE(window_.signinMode);
    EXPECT_EQ(window_.signinFocus, 1);
    EXPECT_EQ(window_.tab, Tab::Overview);
    EXPECT_EQ(window_.DeskKey, Session{}.scope());
}

TEST_F(WindowMessages, AnotherAccountsSessionOpensItsOverviewWithoutTheSignInScreen) {
    ASSERT_TRUE(saveSession(sessionFor("user-a")));
    window_.DeskKey = sessionFor("user-a").scope();
    window_.tab = Tab::Company;
    window_.handleMessage(WM_TIMER, kTimerId, 0);

    ASSERT_TRUE(saveSession(sessionFor("user-b")));
    window_.handleMessage(WM_TIMER, kTimerId, 0);
    EXPECT_FALSE(window_.signinMode);
    EXPECT_EQ(window_.DeskKey, sessionFor("user-b").scope());
    EXPECT_EQ(window_.tab, Tab::Overview);
}

TEST_F(WindowMessages, OnTheSignInScreenTheTimerOnlyBlinksTheCaret) {
    window_.signinMode = true;
    window_.signinFocus = 2;
    window_.tab = Tab::Profile;
    const bool caret = window_.caretOn;
    window_.handleMessage(WM_TIMER, kTimerId, 0);
    EXPECT_EQ(window_.caretOn, !caret);
    window_.handleMessage(WM_TIMER, kTimerId, 0);
    EXPECT_EQ(window_.caretOn, caret);
    EXPECT_TRUE(window_.signinMode);
    EXPECT_EQ(window_.signinFocus, 2);
    EXPECT_EQ(window_.tab, Tab::Profile);  // "HAULWYN_TAB" stays for the next sign-in
    // Another timer id is not ours.
    window_.handleMessage(WM_TIMER, 2, 0);
    EXPECT_EQ(window_.caretOn, caret);
}

TEST_F(WindowMessages, TheWheelPagesOnlyTheListsThatHavePages) {
    const WPARAM towardsUser = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    const WPARAM awayFromUser = MAKEWPARAM(0, WHEEL_DELTA);
    for (Tab tab : {Tab::Logbook, Tab::Company, Tab::Profile}) {
        window_.tab = tab;
        window_.page = 0;
        window_.handleMessage(WM_MOUSEWHEEL, towardsUser, 0);
        window_.handleMessage(WM_MOUSEWHEEL, towardsUser, 0);
        EXPECT_EQ(window_.page, 2);
        window_.handleMessage(WM_MOUSEWHEEL, awayFromUser, 0);
        window_.handleMessage(WM_MOUSEWHEEL, awayFromUser, 0);
        window_.handleMessage(WM_MOUSEWHEEL, awayFromUser, 0);
        EXPECT_EQ(window_.page, 0);
    }
    for (Tab tab : {Tab::Overview, Tab::CurrentTrip, Tab::Sync, Tab::Preferences, Tab::TripDetail}) {
        window_.tab = tab;
        window_.page = 0;
        window_.handleMessage(WM_MOUSEWHEEL, towardsUser, 0);
        EXPECT_EQ(window_.page, 0);
    }
    window_.tab = Tab::Logbook;
    window_.signinMode = true;
    window_.handleMessage(WM_MOUSEWHEEL, towardsUser, 0);
    EXPECT_EQ(window_.page, 0);
}

TEST_F(WindowMessages, NotifyShowsTheToastForItsTime) {
    const std::uint64_t before = GetTickCount64();
    window_.notify(L"Waiting for the server");
    EXPECT_EQ(window_.toastText, L"Waiting for the server");
    EXPECT_GE(window_.toastUntil, before + kToastMilliseconds);
    EXPECT_LE(window_.toastUntil, GetTickCount64() + kToastMilliseconds);
}

TEST_F(WindowMessages, LeavingTheWindowClearsTheHoverLooks) {
    window_.closeHover = true;
    window_.minHover = true;
    window_.mousePos = D2D1_POINT_2F{900.0f, 10.0f};
    EXPECT_EQ(window_.handleMessage(WM_MOUSELEAVE, 0, 0), 0);
    EXPECT_FALSE(window_.closeHover);
    EXPECT_FALSE(window_.minHover);
    EXPECT_FLOAT_EQ(window_.mousePos.x, -1.0f);
    EXPECT_FLOAT_EQ(window_.mousePos.y, -1.0f);
}

TEST_F(WindowMessages, ACaptureLostToAnotherWindowEndsTheDrag) {
    const HWND own = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const HWND other = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(own && other);
    window_.hwnd = own;
    struct Case {
        const char* name;
        UINT message;
        HWND gaining;
        bool stillDragging;
    } cases[] = {
        {"capture to another window", WM_CAPTURECHANGED, other, false},
        {"capture released", WM_CAPTURECHANGED, nullptr, false},
        {"capture taken again by the window itself", WM_CAPTURECHANGED, own, true},
        {"cancel mode", WM_CANCELMODE, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.dragging = true;
        window_.handleMessage(c.message, 0, reinterpret_cast<LPARAM>(c.gaining));
        EXPECT_EQ(window_.dragging, c.stillDragging);
    }
    window_.hwnd = nullptr;
    DestroyWindow(own);
    DestroyWindow(other);
}

TEST_F(WindowMessages, AStrayTrayMessageIsIgnored) {
    window_.inTray = true;
    EXPECT_EQ(window_.handleMessage(kTrayMessage, 0, WM_MOUSEMOVE), 0);
    EXPECT_TRUE(window_.inTray);
}

}  // namespace
}  // namespace haulwyn::ui
