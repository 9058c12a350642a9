// Sign-in and sign-out as members of a window object that was never created
// (no renderer target, no engine running), against the stand-in service on
// loopback. The sign-in thread posts its reply to a message-only window that
// the test reads, as the window procedure would. Each test has its own data
// folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"
#include "drawing/i18n_translate.h"
#include "fakes/standin_service.h"
#include "support/scoped_environment.h"
#include "support/window_driver.h"
#include "ui/ui_handles.h"
#include "window/shell/app_window.h"
#include "window/shell/detached_threads.h"
#include "window/shell/service_base.h"
#include "window/signin/signin_logic.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;

// Sets only status and body. Delay and dropped connections keep their defaults, and a test that
// needs them sets them afterwards.
fakes::FakeResponse response(int status, std::string body) {
    fakes::FakeResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so a
// test that looks for the absence of a text must prove separately that the file exists.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window object gets a message-only window as its hwnd, so the sign-in thread has somewhere to
// post. Replies are then taken from that queue on the test's own thread, and keys, characters and
// clicks are passed in by direct calls.
class SigninMembers : public ::testing::Test {
protected:
    // The window's API base is fixed at its first use: the stand-in must be
    // up and named before any test runs.
    static void SetUpTestSuite() {
        service = new fakes::StandinService();
        SetEnvironmentVariableW(L"HAULWYN_TEST_API_BASE", widen(service->baseUrl()).c_str());
        // This call is the one that fixes the base for the process. If something had asked for it
        // earlier, the variable would come too late, and the check stops the suite before requests
        // go elsewhere.
        ASSERT_EQ(serviceApiBase(), service->baseUrl());
    }
    static void TearDownTestSuite() {
        delete service;
        service = nullptr;
    }

    void SetUp() override {
        setModifiers(false, false, false);
        // STATIC is a class the system already registers, so the test needs none of its own. A
        // child of HWND_MESSAGE is never visible but still has a message queue.
        owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        window.hwnd = owner;
        window.signinMode = true;
        window.signinFocus = 1;
        i18n::g_language = "en";
    }
    void TearDown() override {
        service->alterReplies(nullptr);
        setModifiers(false, false, false);
        // Cleared before the handle is destroyed, so the window object is never left holding a
        // dead one.
        window.hwnd = nullptr;
        DestroyWindow(owner);
        i18n::g_language = "en";
    }

    static void setModifiers(bool ctrl, bool shift, bool alt) { haulwyn::testing::setKeyModifiers(ctrl, shift, alt); }

    // Waits for the sign-in thread's WM_APP+1 and hands it to the window.
    bool deliverReply() {
        // Gives up after 60 seconds so that a lost message fails the test instead of hanging it.
        const ULONGLONG deadline = GetTickCount64() + 60000;
        MSG msg;
        while (GetTickCount64() < deadline) {
            // The same value as lower and upper bound takes out only the sign-in message and
            // leaves others in the queue.
            if (PeekMessageW(&msg, owner, kSigninResultMessage, kSigninResultMessage, PM_REMOVE)) {
                window.onSigninResult(msg.lParam);
                return true;
            }
            Sleep(20);
        }
        return false;
    }

    // Requests pile up over the whole suite, so a single count says little. Tests take one before
    // the action and compare it with a later one.
    std::size_t requestsTo(const std::string& target) const {
        std::size_t n = 0;
        for (const auto& request : service->requests()) n += request.target == target ? 1 : 0;
        return n;
    }

    // Sends characters only, without the key presses that go with them on a real keyboard. A tab
    // in the text therefore does not move the focus.
    void type(const std::wstring& text) {
        for (wchar_t c : text) window.onSigninChar(c);
    }

    // Returns once the reply has been handled, so the caller can check the outcome at once. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void signInAs(const std::wstring& email, const std::wstring& password) {
        window.email = email;
        window.password = password;
        window.submitSignin();
        ASSERT_TRUE(window.signinBusy);
        ASSERT_TRUE(deliverReply()) << "no reply from the sign-in thread";
    }

    static void putClipboard(const std::wstring& text) {
        const ClipboardSession clipboard(nullptr);
        ASSERT_TRUE(clipboard);
        EmptyClipboard();
        // One unit more than the text for the terminating zero, which CF_UNICODETEXT requires.
        const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
        win::GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes));
        {
            // The inner scope unlocks the block before it is handed to the clipboard.
            const GlobalLockView view(block.get());
            std::memcpy(view.data(), text.c_str(), bytes);
        }
        // After a successful call the system owns the memory, and freeing it here too would
        // release it twice. When the call fails, the wrapper keeps the block and frees it.
        if (SetClipboardData(CF_UNICODETEXT, block.get())) block.release();  // the system's now
    }

    static fakes::StandinService* service;
    // Members are built in this order, so the data folder and both variables are in place before
    // the window is constructed. Keep the window last.
    haulwyn::testing::DataFolderScope data;
    haulwyn::testing::ScopedEnvironment device{L"HAULWYN_DEVICE_ID", L"members-device"};
    haulwyn::testing::ScopedEnvironment language{L"HAULWYN_LANG", L"en"};
    HWND owner = nullptr;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
};

fakes::StandinService* SigninMembers::service = nullptr;

TEST_F(SigninMembers, ASuccessfulSigninSendsTheBodyStoresTheSessionAndOpensTheDesk) {
    // Marks where this test's requests begin in the shared list, so requests[before] is the login
    // and not one from an earlier test.
    const std::size_t before = service->requests().size();
    signInAs(L"driver@example.com", L"pa\"ss\\w\u00F6rd");

    const auto requests = service->requests();
    ASSERT_GT(requests.size(), before);
    const auto& login = requests[before];
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.target, "/api/v1/auth/login");
    // The typed text is wide, and the expected body has the accented letter as its two UTF-8
    // bytes, so the conversion is checked along with the escaping.
    EXPECT_EQ(login.body, signin::loginBody("driver@example.com", "pa\"ss\\w\xC3\xB6rd", "members-device"));
    EXPECT_FALSE(login.header("Authorization").has_value());

    EXPECT_FALSE(window.signinBusy);
    EXPECT_FALSE(window.signinError);
    EXPECT_FALSE(window.signinMode);
    EXPECT_TRUE(window.password.empty());
    EXPECT_EQ(window.email, L"driver@example.com");
    EXPECT_EQ(window.tab, Tab::Overview);
    // Read back from disk, so this proves the file was written. The searches further down would
    // also pass on a missing file.
    const Session stored = readSession(serviceApiBase());
    ASSERT_TRUE(static_cast<bool>(stored));
    EXPECT_EQ(stored.token, service->account().token);
    EXPECT_EQ(stored.userId, service->account().userId);
    EXPECT_EQ(stored.clientDeviceId, "members-device");
    EXPECT_EQ(window.DeskKey, stored.scope());
    // Nothing of the token or the password in clear in the data folder.
    const std::string file = readFile(sessionFilePath());
    EXPECT_EQ(file.find(service->account().token), std::string::npos);
    EXPECT_EQ(file.find("pa\"ss"), std::string::npos);
}

TEST_F(SigninMembers, AnswersWithoutAUsableSessionShowTheCredentialsMessageAndNoAnswerTheNetworkOne) {
    struct Case {
        const char* name;
        fakes::FakeResponse response;
        bool networkError;
    } cases[] = {
        {"401", response(401, R"({"error":"invalid_credentials"})"), false},
        {"200 without a token", response(200, R"({"userId":"u","deviceId":"d"})"), false},
        {"500", response(500, ""), false},
        {"no answer", response(200, ""), true},
    };
    // Set after the table because the helper takes only a status and a body. Closing the
    // connection without an answer is what makes this case a transport failure, whatever its
    // status says.
    cases[3].response.closeWithoutResponse = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted anew in each round. The attempt after the loop has no script and gets the
        // normal answer again.
        service->scriptReply("POST", "/api/v1/auth/login", c.response);
        signInAs(L"driver@example.com", L"wrong");
        EXPECT_FALSE(window.signinBusy);
        EXPECT_TRUE(window.signinError);
        EXPECT_EQ(window.signinNetworkError, c.networkError);
        EXPECT_TRUE(window.signinMode);
        // The typed texts stay for the next attempt.
        EXPECT_EQ(window.email, L"driver@example.com");
        EXPECT_EQ(window.password, L"wrong");
        EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
    }
    // The next attempt clears the error when it starts, and succeeds.
    window.submitSignin();
    // Checked before the reply is delivered: the old error must vanish when the attempt starts,
    // not when it ends.
    EXPECT_FALSE(window.signinError);
    ASSERT_TRUE(deliverReply());
    EXPECT_FALSE(window.signinMode);
}

TEST_F(SigninMembers, AReplyForAnotherServiceIsNotStored) {
    auto attempt = std::make_shared<SigninAttempt>();
    attempt->reply.transportOk = true;
    attempt->reply.session = Session{service->account().token, "http://127.0.0.1:1", "u", "d", deviceId()};
    // Without this mark the window would treat the record as still being written and ignore the
    // message.
    attempt->answered = true;
    window.signinBusy = true;
    window.signinAttempt = attempt;
    window.onSigninResult(reinterpret_cast<LPARAM>(&attempt->reply));
    EXPECT_FALSE(window.signinBusy);
    // The failure is reported as a credentials error, not a network one, because the transport did
    // succeed.
    EXPECT_TRUE(window.signinError);
    EXPECT_FALSE(window.signinNetworkError);
    EXPECT_EQ(window.signinAttempt, nullptr);
    EXPECT_TRUE(window.signinMode);
    EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
}

// Any program can post WM_APP+1 to a top-level window. Only the reply of the
// attempt in flight ends it; nothing behind another lParam is read or freed
// (freeing the test's own records below would corrupt the heap).
TEST_F(SigninMembers, OnlyTheReplyOfTheAttemptInFlightEndsIt) {
    // Marked as a successful transport so that a window which wrongly read it would have something
    // to act on.
    SigninReply onTheStack;
    onTheStack.transportOk = true;
    auto onTheHeap = std::make_unique<SigninReply>();
    // Hands over one foreign value and checks that it leaves neither an error nor a session file.
    // The same values are used without an attempt and again during one.
    const auto stray = [&](LPARAM lParam) {
        SCOPED_TRACE(static_cast<long long>(lParam));
        window.onSigninResult(lParam);
        EXPECT_FALSE(window.signinError);
        EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
    };
    const LPARAM strays[] = {0, 1, static_cast<LPARAM>(0xDEADBEEF), reinterpret_cast<LPARAM>(&onTheStack),
                             reinterpret_cast<LPARAM>(onTheHeap.get())};

    // No attempt at all.
    for (LPARAM lParam : strays) stray(lParam);
    EXPECT_FALSE(window.signinBusy);
    EXPECT_TRUE(window.signinMode);

    // An attempt whose answer the service holds back a while.
    service->alterReplies([](const fakes::RecordedRequest& request, fakes::FakeResponse& reply) {
        // Keeps the attempt open while the stray values are passed in; without the delay the real
        // answer could arrive first.
        if (request.target == "/api/v1/auth/login") reply.delay = 3s;
    });
    window.email = L"driver@example.com";
    window.password = L"demo";
    window.submitSignin();
    ASSERT_TRUE(window.signinBusy);
    ASSERT_NE(window.signinAttempt, nullptr);
    // The address is kept as a plain number, so it can still be sent after the attempt is gone,
    // without the test reading through it.
    const LPARAM own = reinterpret_cast<LPARAM>(&window.signinAttempt->reply);
    for (LPARAM lParam : strays) stray(lParam);
    // Its own address before its thread has answered: the record is still
    // being written.
    stray(own);
    EXPECT_TRUE(window.signinBusy);
    EXPECT_TRUE(window.signinMode);

    ASSERT_TRUE(deliverReply()) << "no reply from the sign-in thread";
    service->alterReplies(nullptr);
    EXPECT_FALSE(window.signinBusy);
    EXPECT_FALSE(window.signinMode);
    EXPECT_EQ(window.signinAttempt, nullptr);
    ASSERT_TRUE(static_cast<bool>(readSession(serviceApiBase())));

    // The same address again, once the attempt is over, ends nothing.
    window.signinMode = true;
    // The screen is put back into sign-in mode first, so that an accepted reply would show as a
    // change. With no attempt left there is nothing for the address to match.
    window.onSigninResult(own);
    EXPECT_TRUE(window.signinMode);
    EXPECT_FALSE(window.signinError);
    EXPECT_TRUE(onTheStack.transportOk);
}

// The end of the program waits for these two threads (wWinMain): each counts
// from before it starts until it has ended.
TEST_F(SigninMembers, TheSigninAndSignoutThreadsCountUntilTheyEnd) {
    // The count is shared by the whole process. A leftover thread would make the 0 ms checks below
    // pass without proving anything about this test's threads.
    ASSERT_TRUE(detachedThreadsEnded(60s)) << "a thread of an earlier test still runs";
    service->alterReplies([](const fakes::RecordedRequest& request, fakes::FakeResponse& reply) {
        // Two seconds of delay hold each thread in its request, long enough for the check made
        // right after the call to find it running.
        if (request.target == "/api/v1/auth/login" || request.target == "/api/v1/auth/logout") reply.delay = 2s;
    });
    window.email = L"driver@example.com";
    window.password = L"demo";
    window.submitSignin();
    EXPECT_FALSE(detachedThreadsEnded(0ms));
    ASSERT_TRUE(deliverReply());
    // The reply is posted by the thread itself, which may need a moment more to end, so this waits
    // instead of expecting the count to be down already.
    EXPECT_TRUE(detachedThreadsEnded(30s));

    const std::size_t before = requestsTo("/api/v1/auth/logout");
    window.logoutSessionFile();
    ASSERT_TRUE(window.signinMode);
    EXPECT_FALSE(detachedThreadsEnded(0ms));
    // Waits for the request first: this shows that the thread did its work, and did not simply end
    // early.
    ASSERT_TRUE(fakes::StandinService::waitUntil([&] { return requestsTo("/api/v1/auth/logout") > before; }, 60s));
    EXPECT_TRUE(detachedThreadsEnded(30s));
}

TEST_F(SigninMembers, SubmitIsRefusedWithAnEmptyFieldOrWhileAnAttemptRuns) {
    const std::size_t before = requestsTo("/api/v1/auth/login");
    window.email = L"driver@example.com";
    window.submitSignin();
    EXPECT_FALSE(window.signinBusy);
    window.email.clear();
    window.password = L"pw";
    window.submitSignin();
    EXPECT_FALSE(window.signinBusy);
    window.email = L"driver@example.com";
    window.signinBusy = true;
    // A marker: a submit that starts clears the error, so finding it still set shows that the call
    // returned before changing anything.
    window.signinError = true;
    window.submitSignin();
    EXPECT_TRUE(window.signinError);  // untouched: nothing started
    // Gives a wrongly started thread time to reach the service, since an immediate count could
    // miss its request.
    Sleep(300);
    EXPECT_EQ(requestsTo("/api/v1/auth/login"), before);
}

TEST_F(SigninMembers, SignOutRemovesTheSessionAndTellsTheService) {
    signInAs(L"driver@example.com", L"demo");
    ASSERT_FALSE(window.signinMode);
    window.email = L"driver@example.com";
    const std::size_t before = requestsTo("/api/v1/auth/logout");

    // The session file and both fields are gone as soon as the call returns. The service hears of
    // it later, from another thread, hence the wait below.
    window.logoutSessionFile();
    EXPECT_TRUE(window.signinMode);
    EXPECT_TRUE(window.email.empty());
    EXPECT_TRUE(window.password.empty());
    EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
    ASSERT_TRUE(fakes::StandinService::waitUntil([&] { return requestsTo("/api/v1/auth/logout") > before; }, 60s));
    for (const auto& request : service->requests()) {
        if (request.target != "/api/v1/auth/logout") continue;
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, "{}");
        // The token has to be taken from the session before the file is removed, as the request
        // needs it afterwards.
        EXPECT_EQ(request.header("Authorization").value_or(""), "Bearer " + service->account().token);
    }
}

TEST_F(SigninMembers, SignOutWithoutAStoredSessionGoesToTheSigninScreenQuietly) {
    window.signinMode = false;
    const std::size_t before = requestsTo("/api/v1/auth/logout");
    window.logoutSessionFile();  // a message box here would hold the test
    EXPECT_TRUE(window.signinMode);
    Sleep(500);
    EXPECT_EQ(requestsTo("/api/v1/auth/logout"), before);
}

// Signing out must not look done while the session is still on disk, so the desk and the email
// stay. The folder inside keeps the obstacle from being deleted as an empty folder.
TEST_F(SigninMembers, ASessionFileThatCannotBeRemovedKeepsTheDeskAndSaysSo) {
    // A folder where the file should be: it cannot be removed as a file.
    std::filesystem::create_directories(sessionFilePath() / "inside");
    window.signinMode = false;
    window.email = L"kept@example.com";
    window.hwnd = nullptr;  // the box has no owner, so a helper can find it
    std::atomic<bool> answered{false};
    std::atomic<bool> seen{false};
    // The message box blocks the calling thread until it is answered, so a second thread has to
    // press OK. The two flags are atomic because both threads use them.
    std::thread answer([&] {
        // 600 rounds of 100 ms give the box a minute to appear.
        for (int i = 0; i < 600 && !answered; ++i) {
            // #32770 is the system's window class for dialogs, message boxes included.
            if (HWND box = FindWindowW(L"#32770", L"Haulwyn")) {
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                seen = true;
                answered = true;
            }
            Sleep(100);
        }
    });
    window.logoutSessionFile();
    answered = true;  // ends the helper should the box never have shown
    answer.join();
    EXPECT_TRUE(seen) << "no message box";
    EXPECT_FALSE(window.signinMode);
    EXPECT_EQ(window.email, L"kept@example.com");
    EXPECT_TRUE(std::filesystem::exists(sessionFilePath()));
}

TEST_F(SigninMembers, TypingTabAndTheFocus) {
    // The literal is split before "c" because a hex escape takes every hex digit that follows, and
    // \x16c would be a single character. Tab, Enter and 0x16 are dropped as characters, which
    // leaves "abc".
    type(L"a\tb\r\x16" L"c");
    EXPECT_EQ(window.email, L"abc");
    window.onSigninKey(VK_TAB);
    EXPECT_EQ(window.signinFocus, 2);
    // The two backspaces remove "pw" again, so only "xy" is left, and the email is untouched
    // because the focus is on field 2.
    type(L"pw\b\bxy");
    EXPECT_EQ(window.password, L"xy");
    window.onSigninKey(VK_TAB);
    EXPECT_EQ(window.signinFocus, 1);
    // With no field focused the characters go nowhere, and Tab then starts at the email field.
    window.signinFocus = 0;
    type(L"zzz");
    EXPECT_EQ(window.email, L"abc");
    window.onSigninKey(VK_TAB);
    EXPECT_EQ(window.signinFocus, 1);
}

TEST_F(SigninMembers, CtrlVPastesButAltGrVTypesItsCharacter) {
    putClipboard(L"secret\r\nclipboard");
    window.email = L"driver";
    // AltGr+V on a Czech keyboard: Windows reports Ctrl and Alt, then "@".
    setModifiers(true, false, true);
    // The key press must do nothing here, since its character follows as a separate message.
    // Pasting as well would put both the clipboard and the "@" into the field.
    window.onSigninKey('V');
    window.onSigninChar(L'@');
    setModifiers(false, false, false);
    EXPECT_EQ(window.email, L"driver@");

    setModifiers(true, false, false);
    // Here the key press does the pasting, and the 0x16 that follows must add nothing. The line
    // break in the clipboard is dropped, which joins the two words.
    window.onSigninKey('V');
    window.onSigninChar(0x16);  // the character Ctrl+V then sends
    setModifiers(false, false, false);
    EXPECT_EQ(window.email, L"driver@secretclipboard");

    putClipboard(std::wstring(200, L'p'));
    window.signinFocus = 2;
    setModifiers(true, false, false);
    window.onSigninKey('V');
    setModifiers(false, false, false);
    EXPECT_EQ(window.password, std::wstring(120, L'p'));
}

TEST_F(SigninMembers, TheLanguageFlagsRegisterOneAreaEachAndAClickSwitchesAndSaves) {
    window.languageFlags(495.0f, 52.0f);
    // One area per flag. The second is the frame at 495 + 38 = 533, 34 wide and from 54 to 78, the
    // same rectangle the picker layout gives.
    ASSERT_EQ(window.clickAreas.size(), 10u);
    EXPECT_FLOAT_EQ(window.clickAreas[1].left, 533.0f);
    EXPECT_FLOAT_EQ(window.clickAreas[1].top, 54.0f);
    EXPECT_FLOAT_EQ(window.clickAreas[1].right, 567.0f);
    EXPECT_FLOAT_EQ(window.clickAreas[1].bottom, 78.0f);

    ASSERT_TRUE(window.dispatchClick(550, 66));  // the Czech flag
    EXPECT_EQ(i18n::g_language, "cs");
    EXPECT_EQ(window.lang, i18n::Lang::Czech);
    EXPECT_EQ(window.strings.signIn, i18n::stringsFor(i18n::Lang::Czech).signIn);
    // Read from the file itself, as the choice has to outlast the program and not just change the
    // current texts.
    const std::string config = readFile(data.dataFolder() / "config.json");
    EXPECT_NE(config.find("\"language\":\"cs\""), std::string::npos) << config;

    // x = 809 lies in the ninth frame, 799 to 833. This language has no built-in strings of its
    // own: the code becomes "ua" while the window's texts fall back to English.
    ASSERT_TRUE(window.dispatchClick(495 + 38 * 8 + 10, 60));  // the Ukrainian bands
    EXPECT_EQ(i18n::g_language, "ua");
    EXPECT_EQ(window.lang, i18n::Lang::English);
    EXPECT_EQ(window.strings.signIn, i18n::stringsFor(i18n::Lang::English).signIn);

    // 529 is the first frame's right edge, which no longer belongs to it, and the next frame
    // starts at 533. The click is reported as unhandled and the language stays.
    EXPECT_FALSE(window.dispatchClick(495 + 34, 66));  // the gap after the first flag
    EXPECT_EQ(i18n::g_language, "ua");
}

TEST(CityFlag, DrawsNothingWithoutATargetOrForAnUnknownCity) {
    // A renderer that was never given a target. The returned width of 0 tells the caller that no
    // space was used.
    Renderer renderer;
    EXPECT_FLOAT_EQ(drawCityFlag(renderer, L"praha", 10.0f, 100.0f, 17.0f), 0.0f);
    EXPECT_FLOAT_EQ(drawCityFlag(renderer, L"no-such-city", 10.0f, 100.0f, 17.0f), 0.0f);
}

}  // namespace
}  // namespace haulwyn::ui
