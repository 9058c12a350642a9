// The client's entry point: installer hooks, COM and DPI, the shared state
// cell, the language, the main window and the overlay, then the one message
// loop of the process.
#include <windows.h>

#include <chrono>

#include "core/base/environment.h"
#include "core/recording/ui_state.h"
#include "overlay/overlay_window.h"
#include "setup/startup_hooks.h"
#include "window/shell/app_window.h"
#include "window/shell/detached_threads.h"
#include "window/shell/window_geometry.h"

namespace {

using namespace haulwyn;

// How long the end of the program waits for a sign-in or sign-out thread
// still talking to the service (a sign-out notice then still goes out).
constexpr std::chrono::milliseconds kDetachedThreadWait{3000};

// A step of the start that raises has failed: an exception out of wWinMain
// would end the client with a crash instead.
template <typename Step>
bool succeeded(Step step) noexcept {
    try {
        return step();
    } catch (...) {
        return false;
    }
}

int runClient(HINSTANCE instance) {
    ui::StateCell cell;
    const bool czech = ui::chooseCzech(detail::environmentVariable(L"HAULWYN_LANG"), GetUserDefaultUILanguage());
    const ui::i18n::Lang language = czech ? ui::i18n::Lang::Czech : ui::i18n::Lang::English;

    ui::AppWindow window(cell, language);
    if (!succeeded([&] { return window.create(instance); })) {
        MessageBoxW(nullptr, L"Haulwyn failed to initialize graphics.", L"Haulwyn", MB_ICONERROR);
        return 1;  // the window object, then the cell, go here
    }
    // Destroyed before the main window: the reverse of construction. Its
    // failure leaves the main window alone.
    ui::OverlayWindow overlay(cell, language);
    succeeded([&] { return overlay.create(instance); });

    return window.run();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Nothing here depends on the hooks' outcome.
    succeeded([] {
        velopack::runStartupHooks();
        return true;
    });
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    const int code = runClient(instance);
    // The window is gone; a detached thread that still runs must not meet
    // the static objects being destroyed: past the wait the process ends
    // here, which stops it first.
    if (!ui::detachedThreadsEnded(kDetachedThreadWait)) ExitProcess(static_cast<UINT>(code));
    return code;
}
