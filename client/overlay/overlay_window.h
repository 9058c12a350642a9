#pragma once
// The status overlay: a small layered, top-most, click-through window beside
// the game that shows the recording state, the route and, in full mode, a
// card for 20 s after each delivery. Mode and corner change only through two
// global hot keys and are kept in "overlay.pos". Everything runs on the UI
// thread; the only shared data is the state cell, copied on the 500 ms timer.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/recording/ui_state.h"
#include "drawing/i18n.h"
#include "drawing/ui_renderer.h"
#include "overlay/overlay_placement.h"
#include "overlay/overlay_tracking.h"

namespace haulwyn::ui {

class OverlayWindow {
public:
    static constexpr UINT_PTR kTimerId = 42;
    static constexpr UINT kTimerMs = 500;
    static constexpr int kHotKeyMode = 1;    // Shift+F9
    static constexpr int kHotKeyCorner = 2;  // Ctrl+Shift+F9
    static constexpr DWORD kExStyle =
        WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE;
    static constexpr COLORREF kColourKey = RGB(255, 0, 255);
    static constexpr BYTE kAlpha = 235;

    // Creates no window and touches no file.
    OverlayWindow(StateCell& cell, i18n::Lang lang);
    // Destroys the window when it still exists. The class and the hot keys
    // stay registered until the process ends.
    ~OverlayWindow();
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    // Class, window, layered attributes, renderer, placement, timer, hot keys,
    // saved mode and corner; logs to "overlay_debug.log". True when the window
    // and the renderer could be set up. Called once.
    bool create(HINSTANCE instance);

    void reposition();
    void applyMode();
    void cycleMode();
    void cycleCorner();
    void loadPrefs();
    void savePrefs() const;
    void onTimer();
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void applyState(const StateSnapshot& next);
    void onPaint();

    OverlayMode mode = OverlayMode::Full;
    OverlayCorner corner = OverlayCorner::TopRight;
    StateCell* cell;  // not owned
    i18n::Strings strings;
    Renderer renderer;
    HWND hwnd = nullptr;
    HINSTANCE hinstance = nullptr;
    std::uint64_t lastJobSequence = 0;
    bool cardShown = false;
    std::chrono::steady_clock::time_point cardShownAt{};
    std::wstring verdict;  // validation status of the delivered job, empty while unknown
    std::wstring cardRoute;
    std::wstring cardSourceCityId;
    std::wstring cardDestinationCityId;
    std::wstring route;  // of the job in progress, or of the last one that ran
    std::uint64_t lastVersion = 0;
    StateSnapshot state;
    // History entries already delivered when the card started: earlier trips,
    // never the source of this card's verdict.
    std::vector<SettledEntry> cardSettled;
    // No loaded history seen since the card started: cardSettled is not
    // known yet, and no verdict is looked for.
    bool cardSettling = false;
};

}  // namespace haulwyn::ui
