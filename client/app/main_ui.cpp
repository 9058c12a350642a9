// The client's entry point: installer hooks, COM and DPI, the shared state
// cell, the language, the main window and the overlay, then the one message
// loop of the process.
#include <windows.h>

#include "core/base/environment.h"
#include "core/recording/ui_state.h"
#include "overlay/overlay_window.h"
#include "setup/startup_hooks.h"
#include "window/shell/app_window.h"
#include "window/shell/window_geometry.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace haulwyn;
    velopack::runStartupHooks();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    ui::StateCell cell;
    const bool czech = ui::chooseCzech(detail::environmentVariable(L"HAULWYN_LANG"), GetUserDefaultUILanguage());
    const ui::i18n::Lang language = czech ? ui::i18n::Lang::Czech : ui::i18n::Lang::English;

    ui::AppWindow window(cell, language);
    if (!window.create(instance)) {
        MessageBoxW(nullptr, L"Haulwyn failed to initialize graphics.", L"Haulwyn", MB_ICONERROR);
        return 1;  // the window object, then the cell, go here
    }
    // Destroyed before the main window: the reverse of construction.
    ui::OverlayWindow overlay(cell, language);
    overlay.create(instance);

    const int code = window.run();
    return code;
}
