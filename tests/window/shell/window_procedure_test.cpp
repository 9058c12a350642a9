// The main window as Windows drives it: made with create in the test process
// against the stand-in service, its messages sent through its own window
// procedure, in a prefix and on a screen of its own (the tests move the
// pointer and the foreground). The fake installer library lies beside this
// program, so that the update checker can reach Applying.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/base/environment.h"
#include "core/base/utf16.h"
#include "core/service/session.h"
#include "drawing/i18n_translate.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "setup/setup_test_support.h"
#include "support/scoped_environment.h"
#include "support/window_driver.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;
using haulwyn::testing::pumpUntil;
using haulwyn::testing::ScopedEnvironment;

// The language wWinMain gives the window's constructor.
i18n::Lang entryLanguage() {
    // The variable is read at every call, so a test has to set HAULWYN_LANG before createWindow.
    // The system's own UI language goes in beside it.
    const bool czech = chooseCzech(haulwyn::detail::environmentVariable(L"HAULWYN_LANG"), GetUserDefaultUILanguage());
    return czech ? i18n::Lang::Czech : i18n::Lang::English;
}

// SetCursorPos takes screen coordinates while mouse messages carry client ones, so a test that
// uses both needs this step. ClientToScreen changes the point in place.
POINT clientToScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

RECT frameOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A window of the test's thread that takes nothing but what it is given.
HWND plainWindow() {
    // Without WS_VISIBLE it stays hidden, which is enough to take the capture: SetCapture works
    // only for windows of the calling thread. The caller destroys it.
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

class RealWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        service = new fakes::StandinService();
        SetEnvironmentVariableW(L"HAULWYN_TEST_API_BASE", widen(service->baseUrl()).c_str());
    }
    static void TearDownTestSuite() {
        delete service;
        service = nullptr;
    }

    // Also called by tests between the rows of a case table, so it must leave the fixture ready
    // for another createWindow. The window goes first, then its remaining messages, and only then
    // the object behind them.
    void TearDown() override {
        if (window && window->hwnd && IsWindow(window->hwnd)) DestroyWindow(window->hwnd);
        // Takes the WM_QUIT that the destroyed window posted. Left in the queue, it would make the
        // next pumpUntilQuit report an end that never happened.
        pumpUntilQuit(0ms);
        window.reset();
        // A global that outlives the window: without this, the next window would start with the
        // language of the last one.
        i18n::g_language = "en";
        std::error_code ignored;
        // A session left here would make the next row start signed in. With the error code, a
        // missing file is no failure.
        std::filesystem::remove(sessionFilePath(), ignored);
    }

    // Made after the test has set its environment, as wWinMain makes it.
    void createWindow() {
        ASSERT_EQ(serviceApiBase(), service->baseUrl());
        window = std::make_unique<AppWindow>(cell, entryLanguage());
        ASSERT_TRUE(window->create(GetModuleHandleW(nullptr)));
        hwnd = window->hwnd;
    }
    void showWindow() {
        haulwyn::testing::showWindowNow(hwnd);
        // Known only once the window is shown. Until then scale is 1.0, and at() would give
        // unscaled points.
        scale = window->renderer.scale;
        ASSERT_GT(scale, 0.0f);
    }
    void storeSession() { ASSERT_TRUE(static_cast<bool>(fakes::storeDemoSession(service->baseUrl()))); }
    // From canvas units to client pixels, cut to whole numbers, with x in the low word. At a scale
    // of 1.5, at(400, 10) gives x = 600 and y = 15.
    LPARAM at(float canvasX, float canvasY) const {
        return MAKELPARAM(static_cast<int>(canvasX * scale), static_cast<int>(canvasY * scale));
    }
    // Runs the loop until WM_QUIT comes (which WM_DESTROY posts) or the time
    // is up; true when it came.
    bool pumpUntilQuit(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // The queue is emptied once before the clock is looked at, so a timeout of 0ms still
        // handles everything waiting.
        do {
            MSG msg;
            // No window is named as a filter, because WM_QUIT belongs to none and would otherwise
            // be passed over.
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) return true;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(20);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    static fakes::StandinService* service;
    haulwyn::testing::DataFolderScope data;
    // English unless a test says otherwise, so that the machine's UI language does not decide what
    // the window shows.
    ScopedEnvironment language{L"HAULWYN_LANG", L"en"};
    ScopedEnvironment startView{L"HAULWYN_TAB", std::nullopt};
    ScopedEnvironment device{L"HAULWYN_DEVICE_ID", L"shell-window-device"};
    StateCell cell;
    // Declared after the cell and the environment scopes, so it is destroyed before them even if
    // TearDown did not reset it.
    std::unique_ptr<AppWindow> window;
    HWND hwnd = nullptr;
    float scale = 1.0f;
};

fakes::StandinService* RealWindow::service = nullptr;

// ---- creation ---------------------------------------------------------------

TEST_F(RealWindow, TheStoredLanguageCountsOnlyWithoutHaulwynLang) {
    // Two results are checked: g_language can name any shown language, while the built-in strings
    // are Czech or English. A stored "de" therefore gives "de" with English strings. A variable
    // that is set shuts the stored value out even when it is neither "cs" nor "en": stored "cs"
    // with variable "de" gives "en".
    struct Case {
        const char* name;
        std::optional<std::wstring> haulwynLang;
        const char* stored;
        const char* shownLanguage;  // g_language
        i18n::Lang builtIn;
    } cases[] = {
        {"stored de, no variable", std::nullopt, "de", "de", i18n::Lang::English},
        {"stored cs, no variable", std::nullopt, "cs", "cs", i18n::Lang::Czech},
        {"stored de, variable cs", L"cs", "de", "cs", i18n::Lang::Czech},
        {"stored cs, variable en", L"en", "cs", "en", i18n::Lang::English},
        {"stored cs, variable de", L"de", "cs", "en", i18n::Lang::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        language.set(c.haulwynLang);
        // An ofstream creates no folders, and the window that would use this one does not exist
        // yet.
        std::filesystem::create_directories(data.dataFolder());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before createWindow reads it. Each row overwrites the file of the row before.
        std::ofstream(data.dataFolder() / "config.json", std::ios::binary)
            << R"({"server":"local","language":")" << c.stored << R"(","trayMinimize":true})";
        createWindow();
        EXPECT_EQ(i18n::g_language, c.shownLanguage);
        EXPECT_EQ(window->lang, c.builtIn);
        EXPECT_EQ(window->strings.signIn, i18n::stringsFor(c.builtIn).signIn);
        TearDown();
    }
}

TEST_F(RealWindow, HaulwynTabChoosesTheStartViewAndOnlyASessionLoadsIt) {
    struct Case {
        const wchar_t* haulwynTab;
        bool session;
        Tab tab;
        bool loading;
        // Compared only in rows that load; in the others the value is a filler.
        desktop::Fetch kind;
    } cases[] = {
        {L"6", true, Tab::Profile, true, desktop::Fetch::Profile},
        {L"5", true, Tab::Company, true, desktop::Fetch::Company},
        {L"3", true, Tab::Logbook, false, desktop::Fetch::Company},
        {L"6", false, Tab::Profile, false, desktop::Fetch::Company},
        {L"5", false, Tab::Company, false, desktop::Fetch::Company},
        {L"7", true, Tab::Overview, false, desktop::Fetch::Company},
        {L"-1", false, Tab::Overview, false, desktop::Fetch::Company},
        {L"profile", true, Tab::Overview, false, desktop::Fetch::Company},
    };
    // A view that needs no load, such as 3, opens without one even with a session. Values outside
    // the range or not numbers ("7", "-1", "profile") fall back to Overview.
    for (const Case& c : cases) {
        SCOPED_TRACE(narrowUtf8(c.haulwynTab) + (c.session ? " with a session" : " without a session"));
        startView.set(std::wstring(c.haulwynTab));
        if (c.session) storeSession();
        createWindow();
        EXPECT_EQ(window->signinMode, !c.session);
        EXPECT_EQ(window->tab, c.tab);
        // The test runs no message loop between create and this check, so a load that was started
        // still counts as busy.
        EXPECT_EQ(window->deskBusy, c.loading);
        if (c.loading) {
            EXPECT_EQ(window->fetchKind, c.kind);
        }
        TearDown();
    }
}

// ---- the pointer ------------------------------------------------------------

// After Alt+Tab or a dialog mid-drag no button is held for us any more; the
// window must not go on following the pointer.
TEST_F(RealWindow, ACaptureLostMidDragEndsTheDrag) {
    createWindow();
    showWindow();
    const HWND other = plainWindow();
    ASSERT_NE(other, nullptr);
    // The first row tells the window directly. In the second, Windows itself sends
    // WM_CAPTURECHANGED to the window that loses the capture.
    struct Case {
        const char* name;
        std::function<void()> loseCapture;
    } cases[] = {
        {"WM_CANCELMODE", [&] { SendMessageW(hwnd, WM_CANCELMODE, 0, 0); }},
        {"another window takes the capture", [&] { SetCapture(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT frame = frameOf(hwnd);
        const POINT grab = clientToScreen(hwnd, static_cast<int>(400 * scale), static_cast<int>(10 * scale));
        // The real pointer is put where the message says it is, so the drag starts from the same
        // point whichever of the two the window reads.
        SetCursorPos(grab.x, grab.y);
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(400, 10));
        ASSERT_TRUE(window->dragging);
        ASSERT_EQ(GetCapture(), hwnd);

        c.loseCapture();
        EXPECT_FALSE(window->dragging);
        EXPECT_NE(GetCapture(), hwnd);
        // Pointer and message both move away from the grab point, by 60 and 40 at a scale of 1. A
        // drag still alive would shift the frame by that much.
        SetCursorPos(grab.x + 60, grab.y + 40);
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, at(460, 50));
        EXPECT_TRUE(sameRect(frameOf(hwnd), frame)) << "the window followed the pointer";
        // In the second row the other window still holds the capture here.
        ReleaseCapture();
    }
    DestroyWindow(other);
}

TEST_F(RealWindow, ThePointerLeavingTheWindowClearsTheHoverLooks) {
    createWindow();
    showWindow();
    // The centre of the close button.
    const int x = static_cast<int>(917 * scale);
    const int y = static_cast<int>(18 * scale);
    const POINT over = clientToScreen(hwnd, x, y);
    // The pointer itself has to be over the button, since leaving is judged by where it really is
    // and not by the message sent next.
    SetCursorPos(over.x, over.y);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ASSERT_TRUE(window->closeHover);

    const RECT frame = frameOf(hwnd);
    // Five pixels outside the frame. With the window at the screen's left edge, left - 5 would be
    // off the screen and the pointer would be held at the edge, still over the window, so the
    // lower right corner is used instead.
    const POINT away = frame.left > 0 ? POINT{frame.left - 5, frame.top + 5} : POINT{frame.right + 5, frame.bottom + 5};
    SetCursorPos(away.x, away.y);
    // The test sends no message for the leaving; it has to arrive through the loop.
    EXPECT_TRUE(pumpUntil([&] { return !window->closeHover; }, 10s)) << "the close button stays red";
    EXPECT_FALSE(window->minHover);
    EXPECT_FLOAT_EQ(window->mousePos.x, -1.0f);
}

// ---- the notification icon's menu ------------------------------------------

// Answers the next popup menu of this process with keys, as a user would.
class MenuAnswer {
public:
    // An open menu runs its own loop on the test's thread and keeps it there, so the keys must
    // come from a second thread. It answers one menu and ends; every further menu needs a new
    // object, made before the menu is asked for.
    MenuAnswer(DWORD thread, std::initializer_list<WPARAM> keys) : keys_(keys) {
        helper_ = std::thread([this, thread] {
            // 600 looks with 50 ms between them: the helper gives up after about 30 seconds.
            for (int i = 0; i < 600 && !done_; ++i) {
                // #32768 is the window class Windows gives popup menus. The thread check below
                // keeps the helper from answering another program's menu.
                const HWND menu = FindWindowW(L"#32768", nullptr);
                if (menu && IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == thread) {
                    // Set before the keys go out, so that once the menu has ended shown() is
                    // already true.
                    shown_ = true;
                    for (WPARAM key : keys_) PostMessageW(menu, WM_KEYDOWN, key, 0);
                    return;
                }
                Sleep(50);
            }
        });
    }
    ~MenuAnswer() {
        // Ends the search if no menu came, so the join waits for about one sleep and not for the
        // full 30 seconds.
        done_ = true;
        helper_.join();
    }
    bool shown() const { return shown_; }

private:
    // A copy for the helper thread, filled before it starts and not changed afterwards, so it
    // needs no lock.
    std::vector<WPARAM> keys_;
    std::atomic<bool> done_{false};
    std::atomic<bool> shown_{false};
    std::thread helper_;
};

TEST_F(RealWindow, TheTrayMenuOpensEndsWithAMessageAndOpenBringsTheWindowToTheFront) {
    storeSession();
    createWindow();
    showWindow();
    ASSERT_FALSE(window->signinMode);
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                       nullptr, nullptr);

    struct Case {
        const char* name;
        std::initializer_list<WPARAM> keys;
        bool shown;  // the window after the menu
    } cases[] = {
        {"dismissed", {VK_ESCAPE}, false},
        {"Open Haulwyn", {VK_DOWN, VK_RETURN}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After the dismissed row the window is already hidden behind its icon, and this second
        // close must leave it so.
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(window->inTray) << "no notification icon";
        ASSERT_FALSE(IsWindowVisible(hwnd));
        // Another window takes the foreground first; otherwise finding ours there after Open would
        // prove nothing.
        SetForegroundWindow(other);

        MenuAnswer answer(GetCurrentThreadId(), c.keys);
        PostMessageW(hwnd, kTrayMessage, 0, WM_RBUTTONUP);
        // The menu runs inside the dispatch of the tray message; what it
        // posts afterwards comes next.
        bool nullAfterMenu = false;
        // The condition takes messages from the queue itself, because it must see WM_NULL before
        // it is dispatched.
        pumpUntil(
            [&] {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    // Posting WM_NULL after the menu is the customary way to let a notification
                    // icon's menu close properly. One that came before the menu does not count.
                    if (msg.hwnd == hwnd && msg.message == WM_NULL && answer.shown()) nullAfterMenu = true;
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
                return nullAfterMenu;
            },
            30s);
        EXPECT_TRUE(answer.shown()) << "no menu";
        EXPECT_TRUE(nullAfterMenu) << "no message after the menu";
        EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, c.shown);
        EXPECT_EQ(window->inTray, !c.shown);
        if (c.shown) {
            EXPECT_EQ(GetForegroundWindow(), hwnd);
        }
    }

    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(window->inTray);
    {
        // The first Down selects Open, as in the table above, and the second moves on to Exit.
        MenuAnswer answer(GetCurrentThreadId(), {VK_DOWN, VK_DOWN, VK_RETURN});
        PostMessageW(hwnd, kTrayMessage, 0, WM_RBUTTONUP);
        EXPECT_TRUE(pumpUntilQuit(30s)) << "Exit did not end the window";
        EXPECT_TRUE(answer.shown());
    }
    EXPECT_FALSE(IsWindow(hwnd));
    DestroyWindow(other);
}

// ---- the private messages --------------------------------------------------

TEST_F(RealWindow, ATrayMessageCountsOnlyWhileTheIconIsThere) {
    storeSession();
    createWindow();
    showWindow();
    // Minimized but without an icon: the window could be restored, so a wrongly accepted tray
    // message would show.
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_FALSE(window->inTray);
    SendMessageW(hwnd, kTrayMessage, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsIconic(hwnd)) << "restored by a tray message without an icon";
    {
        // A menu that opened would hold this call in its loop until answered.
        MenuAnswer answer(GetCurrentThreadId(), {VK_ESCAPE});
        SendMessageW(hwnd, kTrayMessage, 0, WM_RBUTTONUP);
        EXPECT_FALSE(answer.shown()) << "the menu opened without an icon";
    }

    // The counterpart: once the icon is there, the same left click does bring the window back.
    ShowWindow(hwnd, SW_RESTORE);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(window->inTray);
    SendMessageW(hwnd, kTrayMessage, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_FALSE(window->inTray);
}

TEST_F(RealWindow, TheUpdateStateRepaintsOnlyAWindowOnScreen) {
    createWindow();
    showWindow();
    // Clearing the update region first means that whatever is found afterwards came from this
    // message. It stays to be read because no loop runs in between to paint it away.
    const auto repaintedBy = [&](UINT message) {
        ValidateRect(hwnd, nullptr);
        SendMessageW(hwnd, message, 0, 0);
        return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
    };
    EXPECT_TRUE(repaintedBy(kUpdateChangedMessage));
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_FALSE(repaintedBy(kUpdateChangedMessage));
    ShowWindow(hwnd, SW_RESTORE);
    // Only the flag is set and the window really is on the screen, so it is the flag alone that
    // must stop the repaint.
    window->inTray = true;  // hidden in the notification area
    EXPECT_FALSE(repaintedBy(kUpdateChangedMessage));
    window->inTray = false;
}

// The restart message ends the program only once the updater was launched:
// before that it is not ours.
TEST_F(RealWindow, TheRestartMessageEndsTheProgramOnlyWhenTheUpdaterWasLaunched) {
    haulwyn::testing::FakeLibrary fake;
    ASSERT_TRUE(fake.loaded()) << "the fake installer library must lie beside this program";
    fake.script(FakeVelopackScript{});
    createWindow();
    showWindow();

    SendMessageW(hwnd, kUpdateRestartMessage, 0, 0);
    EXPECT_FALSE(pumpUntilQuit(1500ms));
    EXPECT_TRUE(IsWindow(hwnd));
    // The caret is switched by the window's timer, so a change shows that both the timer and the
    // loop are still running.
    const bool caret = window->caretOn;
    EXPECT_TRUE(pumpUntil([&] { return window->caretOn != caret; }, 10s)) << "the timer stopped";

    FakeVelopackScript found;
    found.checkCode = 0;
    found.infoKind = 1;
    fake.script(found);
    window->updateChecker.checkNow();
    ASSERT_TRUE(pumpUntil(
        [&] { return window->updateChecker.snapshot().state == velopack::UpdateState::UpdateAvailable; }, 30s));
    // An update that is found but not yet launched is not enough either. SendMessageW returns
    // after the window has handled the message, so the next line can check at once.
    SendMessageW(hwnd, kUpdateRestartMessage, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    window->updateChecker.downloadAndApply();
    // Here the test sends no restart message; it has to come from the checker once the updater is
    // launched.
    EXPECT_TRUE(pumpUntilQuit(30s)) << "the launched updater's restart did not end the program";
    EXPECT_FALSE(IsWindow(hwnd));
    fake.script(FakeVelopackScript{});
}

// ---- exceptions ------------------------------------------------------------

// Nothing raised inside the window procedure may reach the message loop,
// which would end the client.
TEST_F(RealWindow, AnExceptionInsideAMessageIsContained) {
    createWindow();
    showWindow();

    window->clickAreas.clear();
    // The only area left, and the click at (60, 120) lies inside its 40 to 140 by 100 to 160.
    window->clickAreas.push_back(ClickArea{40.0f, 100.0f, 140.0f, 160.0f, [] { throw std::runtime_error("planted"); }});
    EXPECT_NO_THROW(SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(60, 120)));

    // A desk load whose reply is an exception, collected by the timer.
    std::promise<AppWindow::Reply> failed;
    // The future is ready at once and throws when its value is taken, which happens inside the
    // timer message and not here.
    failed.set_exception(std::make_exception_ptr(std::runtime_error("planted")));
    window->deskFuture = failed.get_future();
    window->deskBusy = true;
    EXPECT_NO_THROW(SendMessageW(hwnd, WM_TIMER, kTimerId, 0));

    // The window goes on: the timer ticks and a click is taken.
    EXPECT_TRUE(IsWindow(hwnd));
    const bool caret = window->caretOn;
    EXPECT_TRUE(pumpUntil([&] { return window->caretOn != caret; }, 10s));
    int clicks = 0;
    window->clickAreas.clear();
    window->clickAreas.push_back(ClickArea{40.0f, 100.0f, 140.0f, 160.0f, [&] { ++clicks; }});
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(60, 120));
    EXPECT_EQ(clicks, 1);
}

// Without LOCALAPPDATA and with no temporary folder to be had, there is no
// data folder: the settings and the sign-out write nothing elsewhere (a bare
// "config.json" is a file in the current folder), show no message, and the
// window goes on.
TEST_F(RealWindow, WithoutADataFolderTheSettingsAndTheSignOutTouchNoOtherFolder) {
    storeSession();
    createWindow();
    showWindow();
    ASSERT_FALSE(window->signinMode);

    // An empty folder made current, so that any file written under a bare name turns up in it.
    const haulwyn::testing::TempFolder current(L"shell-current");
    wchar_t previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(current.path().c_str()));
    std::atomic<bool> boxSeen{false};
    std::atomic<bool> stop{false};
    // A message box would hold the test's thread in its own loop. This thread notes the box and
    // presses OK, so the test fails with a message and does not hang.
    std::thread boxes([&] {
        while (!stop) {
            if (HWND box = FindWindowW(L"#32770", L"Haulwyn")) {
                boxSeen = true;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(50);
        }
    });
    {
        // 303 characters, more than MAX_PATH (260), so the system cannot hand out this folder.
        const std::wstring tooLong = L"C:\\" + std::wstring(300, L't');
        ScopedEnvironment local(L"LOCALAPPDATA", std::nullopt);
        ScopedEnvironment tmp(L"TMP", tooLong);
        ScopedEnvironment temp(L"TEMP", tooLong);
        wchar_t buffer[MAX_PATH + 2];
        const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
        // Confirms the premise: 0 means failure, and a value above 261 is the size that would have
        // been needed.
        ASSERT_TRUE(length == 0 || length > MAX_PATH + 1) << "the system took the long temporary folder";

        // Row 8 is the sign-out and comes last, so that the other rows are clicked while still
        // signed in.
        for (int row : {2, 9, 8}) {
            SCOPED_TRACE(row);
            window->clickAreas.clear();
            window->clickAreas.push_back(
                ClickArea{40.0f, 100.0f, 140.0f, 160.0f, [&, row] { window->onSettingsRowClick(row); }});
            EXPECT_NO_THROW(SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(60, 120)));
        }
        EXPECT_NO_THROW(SendMessageW(hwnd, WM_TIMER, kTimerId, 0));
        EXPECT_TRUE(IsWindow(hwnd));
    }
    stop = true;
    // Joined before boxSeen is read, so that the last look is counted too.
    boxes.join();
    // Back before the temporary folder goes: Windows does not remove a folder that is a process's
    // current one.
    SetCurrentDirectoryW(previous);
    EXPECT_FALSE(boxSeen) << "a message box was shown";
    // Names are gathered, not counted, so that a failure says which file was written.
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(current.path()))
        left += entry.path().filename().string() + " ";
    EXPECT_EQ(left, "") << "written into the current folder";
    // The session in the real data folder is untouched.
    EXPECT_TRUE(static_cast<bool>(readSession(serviceApiBase())));
}

}  // namespace
}  // namespace haulwyn::ui
