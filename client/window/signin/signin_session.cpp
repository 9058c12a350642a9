// Sign-in and sign-out: the one-shot sign-in thread and its reply, storing
// the session, signing out with the session file's check, the sign-in
// screen's keys, and opening the service's web pages.
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "core/base/utf16.h"
#include "core/service/device_identity.h"
#include "core/service/http_client.h"
#include "core/service/session.h"
#include "ui/ui_handles.h"
#include "window/shell/app_window.h"
#include "window/shell/detached_threads.h"
#include "window/shell/service_base.h"
#include "window/signin/signin_logic.h"

namespace haulwyn::ui {

static_assert(kSigninInputMax == signin::kInputMax);

namespace {

constexpr const wchar_t* kRemoveFailed = L"Session could not be removed.";
constexpr std::string_view kLogoutPath = "/api/v1/auth/logout";

// What the sign-in thread owns: its own copies, never a member of the window.
struct SigninRequest {
    HWND window;
    std::string apiBase;
    std::string email;     // UTF-8
    std::string password;  // UTF-8; wiped once sent
};

bool held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// Overwrites the whole buffer (a short text lives in the string's own bytes,
// which a clear() would leave as they were), then empties it.
void wipe(std::string& text) {
    SecureZeroMemory(text.data(), text.capacity());
    text.clear();
}

void wipe(std::wstring& text) {
    SecureZeroMemory(text.data(), text.capacity() * sizeof(wchar_t));
    text.clear();
}

void signinThread(DetachedThread, std::unique_ptr<SigninRequest> request, std::shared_ptr<SigninAttempt> attempt) {
    try {
        std::string body = signin::loginBody(request->email, request->password, deviceId());
        const HttpResult result = postLogin(request->apiBase, body);
        wipe(body);
        attempt->reply = signin::replyFromResult(result, request->apiBase, deviceId());
    } catch (...) {
        // Raised out of this thread it would end the client; the attempt ends
        // as one that got no answer.
        attempt->reply = SigninReply{};
    }
    wipe(request->password);
    attempt->answered.store(true, std::memory_order_release);
    // The address tells the window which attempt answers; the record stays
    // shared with it, so a window already gone leaves nothing behind.
    if (request->window)
        PostMessageW(request->window, kSigninResultMessage, 0, reinterpret_cast<LPARAM>(&attempt->reply));
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The clipboard's text into a field; nothing when it cannot be read.
void pasteClipboard(HWND owner, std::wstring& field) {
    ClipboardSession clipboard(owner);
    if (!clipboard) return;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) return;
    GlobalLockView view(data);
    if (view.data() == nullptr) return;
    signin::pasteInto(field, static_cast<const wchar_t*>(view.data()));
}

}  // namespace

void AppWindow::submitSignin() {
    if (signinBusy || email.empty() || password.empty()) return;
    signinBusy = true;
    signinError = false;
    repaint();
    std::unique_ptr<SigninRequest> request(
        new SigninRequest{hwnd, serviceApiBase(), narrow(email), narrow(password)});
    signinAttempt = std::make_shared<SigninAttempt>();
    try {
        std::thread(signinThread, DetachedThread(), std::move(request), signinAttempt).detach();
    } catch (const std::exception&) {
        // No thread for the attempt: it fails as one without an answer rather
        // than staying busy for ever.
        signinAttempt.reset();
        finishSignin(false, true);
    }
}

void AppWindow::onSigninResult(LPARAM lParam) {
    // Any program can post this message: only the answer of the attempt in
    // flight ends it, and another lParam is never read or freed.
    if (!signinBusy || !signinAttempt || lParam != reinterpret_cast<LPARAM>(&signinAttempt->reply) ||
        !signinAttempt->answered.load(std::memory_order_acquire))
        return;
    const std::shared_ptr<SigninAttempt> attempt = std::move(signinAttempt);
    const SigninReply& reply = attempt->reply;
    const bool ok = reply.session.apiBase == serviceApiBase() && saveSession(reply.session);
    finishSignin(ok, !reply.transportOk);
}

void AppWindow::finishSignin(bool ok, bool networkError) {
    signinBusy = false;
    if (!ok) {
        // The typed email and password stay for the next attempt.
        signinError = true;
        signinNetworkError = networkError;
        repaint();
        return;
    }
    signinError = false;
    signinMode = false;
    wipe(password);
    showPassword = false;
    DeskKey = readSession(serviceApiBase()).scope();
    navigate(Tab::Overview);
    collector.refreshAuth();
    repaint();
}

void AppWindow::logoutSessionFile() {
    // readSession takes the session lock itself: before the lock below.
    const Session current = readSession(serviceApiBase());
    bool removed = false;
    {
        std::lock_guard<std::mutex> lock(sessionMutex);
        const std::filesystem::path path = sessionFilePath();
        // Another sign-in may have stored its session meanwhile: that one stays.
        const bool ours = current.token.empty() || signin::fileHoldsToken(readWholeFile(path), current.token);
        if (ours && path.empty()) {
            removed = true;  // without a data folder nothing was stored
        } else if (ours) {
            std::error_code error;
            std::filesystem::remove(path, error);  // a missing file is no error
            removed = !error;
        }
    }
    if (!removed) {
        MessageBoxW(hwnd, kRemoveFailed, L"Haulwyn", MB_ICONERROR);
        return;
    }
    resetDesk();
    snapshot = StateSnapshot{};
    email.clear();
    wipe(password);
    signinMode = true;
    if (current) {
        // Tells the service; the local sign-out stands whatever it answers.
        try {
            std::thread([running = DetachedThread(), session = current] {
                try {
                    postJson(session.apiBase + std::string(kLogoutPath), "{}", session.token);
                } catch (...) {
                    // Raised out of this thread it would end the client.
                }
            }).detach();
        } catch (const std::exception&) {
            // No thread: the service is not told, as when the notice fails.
        }
    }
}

void AppWindow::onSigninKey(WPARAM key) {
    const desk::KeyModifiers modifiers{held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU)};
    switch (signin::keyDown(static_cast<std::uint32_t>(key), modifiers, signinFocus)) {
    case signin::KeyCommand::SwitchFocus:
        signinFocus = signin::nextFocus(signinFocus);
        repaint();
        break;
    case signin::KeyCommand::Submit:
        submitSignin();
        break;
    case signin::KeyCommand::Paste:
        pasteClipboard(hwnd, signinFocus == 1 ? email : password);
        repaint();
        break;
    case signin::KeyCommand::Escape:
        // Back to the desk only for an engine that is still signed in.
        if (snapshot.signedIn) {
            signinMode = false;
            repaint();
        }
        break;
    case signin::KeyCommand::None:
        break;
    }
}

void AppWindow::onSigninChar(WPARAM character) {
    if (signinFocus != 1 && signinFocus != 2) return;
    signin::typeInto(signinFocus == 1 ? email : password, static_cast<std::uint32_t>(character));
    repaint();
}

void openWebPage(const std::string& path) {
    const std::string url = webUrl(path);
    const std::wstring wide = widen(url);
    if (wide.empty()) return;
    ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace haulwyn::ui
