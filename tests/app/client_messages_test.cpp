// The client program and the private messages that any other program can
// post to its top-level window: strays neither crash nor close it, a sign-in
// in flight takes only its own reply, and closing while a sign-in still waits
// for the service ends the program with its code once the attempt's thread is
// done, or at the latest after a bounded wait.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/base/utf16.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "support/client_process.h"
#include "support/scoped_environment.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::waitFor;

// lParams of WM_APP+1 that no attempt of the client handed over.
constexpr LPARAM kStrayReplies[] = {0, 1, 0x10, static_cast<LPARAM>(0xDEADBEEF), 0x10000, 0x7FFE0000, -1};

class ClientMessages : public ::testing::Test {
protected:
    ClientMessages()
        : language_(L"HAULWYN_LANG", L"en"), tab_(L"HAULWYN_TAB", std::nullopt),
          device_(L"HAULWYN_DEVICE_ID", L"messages-client-device"),
          base_(L"HAULWYN_TEST_API_BASE", widen(service_.baseUrl())) {}

    static bool visible(HWND window) { return IsWindowVisible(window) != FALSE; }
    static bool answers(HWND window) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
    }
    static bool menuShown(DWORD processId) {
        const HWND menu = testing::windowOfClass(processId, L"#32768");
        return menu && visible(menu);
    }

    HWND shownWindow(const ChildProcess& client) {
        HWND window = nullptr;
        if (!waitFor([&] { return (window = client.window()) && visible(window); }, 60s)) return nullptr;
        // The sign-in form's rectangles come from its first paint.
        std::this_thread::sleep_for(1500ms);
        return window;
    }
    bool requested(const std::string& target) const {
        for (const auto& request : service_.requests())
            if (request.target == target) return true;
        return false;
    }
    bool sessionStored() const { return static_cast<bool>(readSession(service_.baseUrl())); }

    static void postStrays(HWND window) {
        for (LPARAM lParam : kStrayReplies) PostMessageW(window, kSigninResultMessage, 0, lParam);
        // No icon is shown: these come from elsewhere.
        PostMessageW(window, kTrayMessage, 0, WM_LBUTTONUP);
        PostMessageW(window, kTrayMessage, 0, WM_RBUTTONUP);
        // No updater was launched.
        PostMessageW(window, kUpdateRestartMessage, 0, 0);
        PostMessageW(window, kUpdateChangedMessage, 0, 0);
    }

    // Types the credentials into the sign-in form and submits them, with
    // messages as the keyboard and the mouse send them.
    static void signIn(HWND window) {
        const float scale = testing::canvasScale(window);
        testing::postClick(window, scale, 684, 253);
        for (wchar_t c : std::wstring(L"driver@example.com")) PostMessageW(window, WM_CHAR, c, 0);
        testing::postClick(window, scale, 650, 331);
        for (wchar_t c : std::wstring(L"demo")) PostMessageW(window, WM_CHAR, c, 0);
        PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    }
    void holdLoginReplies(std::chrono::milliseconds delay) {
        service_.alterReplies([delay](const fakes::RecordedRequest& request, fakes::FakeResponse& response) {
            if (request.target == "/api/v1/auth/login") response.delay = delay;
        });
    }

    haulwyn::testing::DataFolderScope data_;
    haulwyn::testing::ScopedEnvironment language_;
    haulwyn::testing::ScopedEnvironment tab_;
    haulwyn::testing::ScopedEnvironment device_;
    fakes::StandinService service_;
    haulwyn::testing::ScopedEnvironment base_;
};

TEST_F(ClientMessages, StrayPrivateMessagesNeitherCrashNorCloseTheClient) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "on the desk" : "on the sign-in screen");
        if (signedIn) {
            ASSERT_TRUE(static_cast<bool>(fakes::storeDemoSession(service_.baseUrl())));
        }
        ChildProcess client(L"haulwyn-client-test.exe");
        ASSERT_TRUE(client);
        const HWND window = shownWindow(client);
        ASSERT_TRUE(window) << "the client showed no window";
        if (signedIn) {
            ASSERT_TRUE(waitFor([&] { return requested("/api/v1/auth/me"); }, 60s));
        }

        postStrays(window);
        std::this_thread::sleep_for(2s);
        EXPECT_TRUE(client.running()) << "the client ended";
        ASSERT_TRUE(answers(window)) << "the client stopped answering";
        EXPECT_TRUE(visible(window));
        EXPECT_FALSE(menuShown(client.id())) << "a stray opened the icon's menu";
        EXPECT_EQ(sessionStored(), signedIn);

        // Still its own: closing from the sign-in screen ends it with 0.
        if (!signedIn) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            const auto code = client.waitExit(60s);
            ASSERT_TRUE(code) << "the client did not end";
            EXPECT_EQ(*code, 0u);
        }
    }
}

TEST_F(ClientMessages, ASignInInFlightTakesOnlyItsOwnReply) {
    ChildProcess client(L"haulwyn-client-test.exe");
    ASSERT_TRUE(client);
    const HWND window = shownWindow(client);
    ASSERT_TRUE(window);
    holdLoginReplies(4s);
    signIn(window);
    ASSERT_TRUE(waitFor([&] { return requested("/api/v1/auth/login"); }, 60s)) << "no sign-in started";

    for (LPARAM lParam : kStrayReplies) PostMessageW(window, kSigninResultMessage, 0, lParam);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(client.running());
    EXPECT_FALSE(sessionStored());

    // The attempt's own reply then opens the desk, and the engine takes the
    // new session.
    ASSERT_TRUE(waitFor([&] { return sessionStored(); }, 60s)) << "the sign-in did not complete";
    EXPECT_TRUE(waitFor([&] { return requested("/api/v1/auth/me"); }, 60s));
    EXPECT_TRUE(client.running());
    EXPECT_TRUE(answers(window));
}

// The sign-in thread is detached and may outlive the window: the program's
// end waits for it a bounded time, so that it never meets the static objects
// being destroyed, and ends the process with its code past that.
TEST_F(ClientMessages, ClosingWhileASignInWaitsEndsTheProgramAfterItOrAtTheBound) {
    // The wait begins once the window is gone, which takes about 2 s under
    // Wine; an answer 3 s after the request comes within it.
    struct Case {
        const char* name;
        std::chrono::milliseconds answerAfter;
        bool waitsForTheAnswer;
    } cases[] = {
        {"the answer comes within the wait", 3s, true},
        {"the answer comes long after", 20s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess client(L"haulwyn-client-test.exe");
        ASSERT_TRUE(client);
        const HWND window = shownWindow(client);
        ASSERT_TRUE(window);
        const std::size_t before = service_.requests().size();
        holdLoginReplies(c.answerAfter);
        signIn(window);
        ASSERT_TRUE(waitFor(
            [&] {
                const auto requests = service_.requests();
                for (std::size_t i = before; i < requests.size(); ++i)
                    if (requests[i].target == "/api/v1/auth/login") return true;
                return false;
            },
            60s))
            << "no sign-in started";
        const auto asked = std::chrono::steady_clock::now();

        // The sign-in screen: closing ends the program.
        PostMessageW(window, WM_CLOSE, 0, 0);
        const auto code = client.waitExit(60s);
        ASSERT_TRUE(code) << "the client did not end";
        EXPECT_EQ(*code, 0u);
        const auto took = std::chrono::steady_clock::now() - asked;
        if (c.waitsForTheAnswer) {
            EXPECT_GE(took, 2800ms) << "the program ended before its sign-in thread";
        } else {
            EXPECT_LT(took, 15s) << "the program waited for its sign-in thread past the bound";
        }
    }
}

}  // namespace
}  // namespace haulwyn::ui
