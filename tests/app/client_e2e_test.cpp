// The client as a user meets it: started as a program, its window on the
// screen at its computed size, closed to the notification area from the desk,
// and ended with code 0 from the sign-in screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>

#include "core/base/utf16.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "support/client_process.h"
#include "support/scoped_environment.h"
#include "window/shell/app_window.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::waitFor;

class ClientProgram : public ::testing::Test {
protected:
    ClientProgram()
        : language_(L"HAULWYN_LANG", L"en"), tab_(L"HAULWYN_TAB", std::nullopt),
          device_(L"HAULWYN_DEVICE_ID", L"e2e-client-device"),
          base_(L"HAULWYN_TEST_API_BASE", widen(service_.baseUrl())) {}

    // Signs in to the stand-in as the client would and stores the session in
    // the data folder the child will read.
    void storeSession() {
        ASSERT_TRUE(fakes::storeDemoSession(service_.baseUrl()));
    }

    static RECT frameOf(HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }

    static bool visible(HWND window) { return IsWindowVisible(window) != FALSE; }

    haulwyn::testing::DataFolderScope data_;
    haulwyn::testing::ScopedEnvironment language_;
    haulwyn::testing::ScopedEnvironment tab_;
    haulwyn::testing::ScopedEnvironment device_;
    fakes::StandinService service_;
    haulwyn::testing::ScopedEnvironment base_;
};

TEST_F(ClientProgram, ShowsItsWindowAtTheComputedSizeAndEndsWithZeroFromTheSignInScreen) {
    ChildProcess client(L"haulwyn-client-test.exe");
    ASSERT_TRUE(client);
    HWND window = nullptr;
    ASSERT_TRUE(waitFor([&] { return (window = client.window()) && visible(window); }, 60s));

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const WindowPlacement expected =
        placeWindow(work.left, work.top, work.right - work.left, work.bottom - work.top, GetDpiForSystem());
    const RECT frame = frameOf(window);
    EXPECT_EQ(frame.left, expected.x);
    EXPECT_EQ(frame.top, expected.y);
    EXPECT_EQ(frame.right - frame.left, expected.width);
    EXPECT_EQ(frame.bottom - frame.top, expected.height);
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    EXPECT_STREQ(title, L"Haulwyn");
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);

    // A press on the title bar and a move drag the window with the offset of
    // the press kept; the release ends the drag.
    const int grabX = 400;
    const int grabY = 10;
    // The press is sent, not posted: a busy client must take it, and the
    // offset of the pointer, before the pointer moves.
    SetCursorPos(frame.left + grabX, frame.top + grabY);
    SendMessageTimeoutW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grabX, grabY), SMTO_NORMAL, 10000, nullptr);
    SetCursorPos(frame.left + grabX + 60, frame.top + grabY + 40);
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grabX + 60, grabY + 40));
    EXPECT_TRUE(waitFor([&] { return frameOf(window).left == frame.left + 60; }, 10s));
    const RECT dragged = frameOf(window);
    EXPECT_EQ(dragged.left, frame.left + 60);
    EXPECT_EQ(dragged.top, frame.top + 40);
    EXPECT_EQ(dragged.right - dragged.left, expected.width);
    SendMessageTimeoutW(window, WM_LBUTTONUP, 0, MAKELPARAM(grabX, grabY), SMTO_NORMAL, 10000, nullptr);
    SetCursorPos(dragged.left + grabX + 100, dragged.top + grabY + 100);
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(grabX + 100, grabY + 100));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(frameOf(window).left, dragged.left) << "the window followed the pointer after the release";

    // No session: the sign-in screen, where closing always quits.
    PostMessageW(window, WM_CLOSE, 0, 0);
    const auto code = client.waitExit(60s);
    ASSERT_TRUE(code) << "the client did not end";
    EXPECT_EQ(*code, 0u);
}

TEST_F(ClientProgram, ClosesToTheNotificationAreaFromTheDeskAndComesBackFromIt) {
    storeSession();
    ChildProcess client(L"haulwyn-client-test.exe");
    ASSERT_TRUE(client);
    HWND window = nullptr;
    ASSERT_TRUE(waitFor([&] { return (window = client.window()) && visible(window); }, 60s));
    // The engine took the same session: it asks the service who signed in.
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& request : service_.requests())
                if (request.target == "/api/v1/auth/me") return true;
            return false;
        },
        60s));

    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitFor([&] { return !visible(window); }, 30s)) << "closing the desk did not hide the window";
    // Hidden, not ended; a second close request while hidden changes nothing.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(client.running());
    PostMessageW(window, WM_CLOSE, 0, 0);
    std::this_thread::sleep_for(1000ms);
    EXPECT_TRUE(client.running());
    EXPECT_FALSE(visible(window));

    // The shell's taskbar made anew (Explorer restarted): the icon is put
    // back and the window stays where it was.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    PostMessageW(window, taskbarCreated, 0, 0);
    std::this_thread::sleep_for(1000ms);
    EXPECT_TRUE(client.running());
    EXPECT_FALSE(visible(window));

    // A left click on the icon brings it back.
    PostMessageW(window, kTrayMessage, 0, WM_LBUTTONUP);
    ASSERT_TRUE(waitFor([&] { return visible(window); }, 30s));

    // The session goes while the desk shows: the sign-in screen within a
    // tick, and from there closing ends the program.
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitFor([&] { return !visible(window); }, 30s));
    {
        std::lock_guard<std::mutex> lock(sessionMutex);
        std::filesystem::remove(sessionFilePath());
    }
    // Until the timer has seen it, a close request still hides the desk; the
    // tick may come late (adding the icon can hold the UI thread for a while
    // under Wine). Ask again until the program ends.
    std::optional<DWORD> code;
    waitFor(
        [&] {
            PostMessageW(window, WM_CLOSE, 0, 0);
            return (code = client.waitExit(500ms)).has_value();
        },
        60s);
    ASSERT_TRUE(code) << "the client did not end";
    EXPECT_EQ(*code, 0u);
}

}  // namespace
}  // namespace haulwyn::ui
