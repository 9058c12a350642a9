// The main window's lifecycle: construction, creation, the message loop and
// the window procedure that binds the object to its window.
#include "window/shell/app_window.h"

#include "core/service/client_config.h"
#include "core/service/device_identity.h"
#include "core/base/environment.h"
#include "core/base/utf16.h"
#include "core/service/service_addresses.h"
#include "core/service/session.h"
#include "drawing/i18n_translate.h"
#include "window/shell/service_base.h"
#include "ui/ui_handles.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui {

namespace {

HICON loadAppIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kAppIconResource), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

std::string narrow(const std::wstring& text) { return narrowUtf8(text); }

AppWindow::AppWindow(StateCell& stateCell, i18n::Lang language)
    : cell(&stateCell), strings(i18n::stringsFor(language)), lang(language), collector(&stateCell) {
    i18n::g_language = lang == i18n::Lang::Czech ? "cs" : "en";
}

AppWindow::~AppWindow() {
    photoBitmap.reset();
    brandBitmap.reset();
    collector.stop();
    updateChecker.stop();
}

bool AppWindow::create(HINSTANCE instance) {
    hinstance = instance;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &AppWindow::windowProc;
    windowClass.hInstance = instance;
    // The class and its icons live as long as the process.
    windowClass.hIcon = loadAppIcon(instance, 32);
    windowClass.hIconSm = loadAppIcon(instance, 16);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    // A second main window in one process (the tests make several) finds the
    // class already there; that class is this one.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    const RECT work = workArea();
    const WindowPlacement place =
        placeWindow(work.left, work.top, work.right - work.left, work.bottom - work.top, GetDpiForSystem());
    hwnd = CreateWindowExW(0, kWindowClassName, L"Haulwyn", WS_POPUP, place.x, place.y, place.width, place.height,
                           nullptr, nullptr, instance, this);
    if (!hwnd) return false;
    if (!renderer.init(hwnd)) return false;
    SetTimer(hwnd, kTimerId, kTimerMilliseconds, nullptr);

    const ClientConfig config = loadClientConfig();
    startWithWindows = config.startWithWindows;
    trayMinimize = config.trayMinimize;
    diagLogs = config.diagLogs;
    server = config.server.empty() ? "local" : config.server;
    if (!config.language.empty() && !haulwyn::detail::environmentVariable(L"HAULWYN_LANG")) {
        i18n::g_language = config.language;
        lang = config.language == "cs" ? i18n::Lang::Czech : i18n::Lang::English;
        strings = i18n::stringsFor(lang);
    }

    if (const auto start = startTab(haulwyn::detail::environmentVariable(L"HAULWYN_TAB"))) tab = static_cast<Tab>(*start);

    const Session session = readSession(serviceApiBase());
    signinMode = !session;
    signinFocus = 1;
    DeskKey = session.scope();
    if (session && (tab == Tab::Company || tab == Tab::Profile)) navigate(tab);

    CollectorOptions options;
    // Empty means the service's default endpoint; only a test build's
    // override differs from it.
    if (serviceApiBase() != kDefaultApiBase) options.apiBase = serviceApiBase();
    options.pollIntervalMs = 1000;
    options.samplesPerBatch = 10;
    collector.start(options);

    const HWND window = hwnd;
    updateChecker.start(
        webUrl("/updates/stable"),
        [window] {
            if (window) PostMessageW(window, kUpdateChangedMessage, 0, 0);
        },
        [window] {
            if (window) PostMessageW(window, kUpdateRestartMessage, 0, 0);
        });
    return true;
}

int AppWindow::run() {
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK AppWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<AppWindow*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd = window;
        return self->handleMessage(message, wParam, lParam);
    }
    auto* self = reinterpret_cast<AppWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // An exception must not unwind through the system's frames into the
    // message loop, which would end the client: the message that raised it
    // (a timer tick, a click, a paint) is dropped instead.
    try {
        return self->handleMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace haulwyn::ui
