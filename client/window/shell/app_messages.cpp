// The main window towards Windows: message dispatch, the 500 ms timer, the
// paint cycle, the title bar, the notification-area icon and the toast.
#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>

#include "core/service/session.h"
#include "setup/update_state.h"
#include "ui/theme.h"
#include "ui/ui_handles.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"
#include "window/shell/session_watch.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui {

namespace {

namespace colors = theme::colors;
constexpr D2D1_COLOR_F kCloseHover = theme::rgb(0xC42B1C);

// Sent by the shell to every top-level window when the taskbar is made anew
// (Explorer restarted); every icon it showed is gone by then.
UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

bool inRect(const RECT& rect, int x, int y) {
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

RECT toRect(const PixelRect& p) { return RECT{p.left, p.top, p.right, p.bottom}; }

}  // namespace

void AppWindow::repaint() {
    // With no window InvalidateRect(nullptr, ...) would repaint every window.
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT AppWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        tray(false);
        KillTimer(hwnd, kTimerId);
        collector.stop();
        updateChecker.stop();
        PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        PaintDc paint(hwnd);
        onPaint();
        return 0;
    }
    case WM_CLOSE:
        closeWindow();
        return 0;
    case WM_KEYDOWN:
        if (signinMode) {
            onSigninKey(wParam);
        } else {
            handleDeskKey(WM_KEYDOWN, wParam);
        }
        return 0;
    case WM_CHAR:
        if (signinMode) {
            onSigninChar(wParam);
        } else {
            handleDeskKey(WM_CHAR, wParam);
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTimerId) onTimer();
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        onClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        dragging = false;
        ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        // Alt+Tab or a dialog took the pointer mid-drag: no button is held
        // for us any more, so the window must stop following it.
        if (reinterpret_cast<HWND>(lParam) != hwnd) dragging = false;
        return 0;
    case WM_CANCELMODE:
        dragging = false;
        break;  // DefWindowProcW releases the capture
    case WM_MOUSELEAVE:
        closeHover = false;
        minHover = false;
        mousePos = D2D1_POINT_2F{-1.0f, -1.0f};
        repaint();
        return 0;
    case WM_MOUSEWHEEL:
        if (!signinMode && (tab == Tab::Logbook || tab == Tab::Company || tab == Tab::Profile)) {
            page = pageAfterWheel(page, GET_WHEEL_DELTA_WPARAM(wParam));
            repaint();
        }
        return 0;
    case kSigninResultMessage:
        onSigninResult(lParam);
        return 0;
    case kTrayMessage:
        // The shell sends it only while our icon is there.
        if (!inTray) return 0;
        if (lParam == WM_LBUTTONUP) {
            tray(false);
            ShowWindow(hwnd, SW_RESTORE);
            SetForegroundWindow(hwnd);
        } else if (lParam == WM_RBUTTONUP) {
            onTrayMenu();
        }
        return 0;
    case kUpdateRestartMessage:
        // Posted only once the updater was launched (Applying); at any other
        // time it came from elsewhere and must not end the program.
        if (updateChecker.snapshot().state != velopack::UpdateState::Applying) return 0;
        tray(false);
        KillTimer(hwnd, kTimerId);
        collector.stop();
        DestroyWindow(hwnd);
        return 0;
    case kUpdateChangedMessage:
        if (!inTray && !IsIconic(hwnd)) repaint();
        return 0;
    default:
        break;
    }
    if (message == taskbarCreatedMessage() && message != 0) {
        restoreTrayIcon();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void AppWindow::onTimer() {
    // Unprotecting the file twice a second would be most of what a hidden
    // window costs; the watch reads it again only when it changed.
    static SessionWatch watch;
    const Session session = watch.read(serviceApiBase());
    if (!signinMode) {
        const bool valid = static_cast<bool>(session);
        const std::string scope = session.scope();
        if (!valid || scope != DeskKey) {
            resetDesk();
            signinMode = !valid;
            DeskKey = scope;
            signinFocus = 1;
            tab = Tab::Overview;
        }
    }
    checkInbox();
    caretOn = !caretOn;
    if (!inTray && !IsIconic(hwnd)) repaint();
}

void AppWindow::onPaint() {
    StateSnapshot copied;
    {
        std::lock_guard<std::mutex> lock(cell->mutex);
        copied = cell->snapshot;
    }
    snapshot = std::move(copied);
    // No view ever shows another account's state.
    if (signinMode || snapshot.owner != DeskKey) snapshot = StateSnapshot{};

    clickAreas.clear();
    renderer.beginDraw();
    renderer.clear(colors::bg);
    paintTitlebar(kCanvasWidth);
    if (signinMode) {
        paintSigninArt();
        paintSigninScreen(kCanvasWidth, kCanvasHeight);
    } else {
        paintDesktop();
    }
    if (!renderer.endDraw()) {
        // They belong to the old render target; decoded again when next used.
        photoBitmap.reset();
        brandBitmap.reset();
    }
}

void AppWindow::paintTitlebar(float width) {
    renderer.fillRect(D2D1_RECT_F{0.0f, 0.0f, width, kTitlebarHeight}, colors::bg);
    const float x0 = width - 2.0f * kTitleButtonWidth;
    if (minHover) renderer.fillRect(D2D1_RECT_F{x0, 0.0f, x0 + kTitleButtonWidth, kTitlebarHeight}, colors::line);
    renderer.line(x0 + 18.0f, 18.0f, x0 + 28.0f, 18.0f, minHover ? colors::tx : colors::mu, 1.4f);
    const float x1 = width - kTitleButtonWidth;
    if (closeHover) renderer.fillRect(D2D1_RECT_F{x1, 0.0f, x1 + kTitleButtonWidth, kTitlebarHeight}, kCloseHover);
    const D2D1_COLOR_F cross = closeHover ? colors::bg : colors::mu;
    renderer.line(x1 + 18.5f, 13.5f, x1 + 27.5f, 22.5f, cross, 1.4f);
    renderer.line(x1 + 18.5f, 22.5f, x1 + 27.5f, 13.5f, cross, 1.4f);
}

RECT AppWindow::minButtonRect() const {
    return toRect(minimiseButtonPixels(static_cast<int>(clientRect(hwnd).right), renderer.scale));
}

RECT AppWindow::closeButtonRect() const {
    return toRect(closeButtonPixels(static_cast<int>(clientRect(hwnd).right), renderer.scale));
}

void AppWindow::onMouseMove(int x, int y) {
    if (dragging) {
        const POINT cursor = cursorPos();
        SetWindowPos(hwnd, nullptr, cursor.x - dragOffset.x, cursor.y - dragOffset.y, 0, 0,
                     SWP_NOZORDER | SWP_NOSIZE);
        return;
    }
    // WM_MOUSELEAVE clears the hover looks once the pointer leaves the window.
    TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&leave);
    const float s = renderer.scale;
    mousePos = D2D1_POINT_2F{static_cast<float>(x) / s, static_cast<float>(y) / s};
    closeHover = inRect(closeButtonRect(), x, y);
    minHover = inRect(minButtonRect(), x, y);
    bool hot = closeHover || minHover;
    for (const ClickArea& area : clickAreas) {
        if (hot) break;
        hot = area.left <= mousePos.x && mousePos.x < area.right && area.top <= mousePos.y &&
              mousePos.y < area.bottom;
    }
    if (signinMode) {
        hot = hot || inRect(submitRect, x, y) || inRect(showToggleRect, x, y) || inRect(forgotRect, x, y) ||
              inRect(registerRect, x, y);
    }
    SetCursor(LoadCursorW(nullptr, hot ? IDC_HAND : IDC_ARROW));
    repaint();
}

void AppWindow::onClick(int x, int y) {
    if (inRect(closeButtonRect(), x, y)) {
        closeWindow();
        return;
    }
    if (inRect(minButtonRect(), x, y)) {
        ShowWindow(hwnd, SW_MINIMIZE);
        return;
    }
    // The toast lies above the view: a click on it must not reach the button
    // it hides (in Preferences that is Quit).
    if (toastTakesClick(!signinMode, !toastText.empty(), GetTickCount64(), toastUntil,
                        static_cast<float>(x) / renderer.scale, static_cast<float>(y) / renderer.scale))
        return;
    if (dispatchClick(x, y)) return;
    if (0 <= y && y < titlebarPixels(renderer.scale)) {
        const POINT cursor = cursorPos();
        const RECT frame = windowRect(hwnd);
        dragOffset = POINT{cursor.x - frame.left, cursor.y - frame.top};
        SetCapture(hwnd);
        // After the capture: the WM_CAPTURECHANGED it causes ends no drag.
        dragging = true;
        return;
    }
    if (!signinMode) return;
    if (inRect(emailRect, x, y)) {
        signinFocus = 1;
    } else if (inRect(showToggleRect, x, y)) {
        showPassword = !showPassword;
        signinFocus = 2;
    } else if (inRect(passwordRect, x, y)) {
        signinFocus = 2;
    } else if (inRect(submitRect, x, y)) {
        submitSignin();
    } else if (inRect(forgotRect, x, y)) {
        openWebPage("/forgot");
    } else if (inRect(registerRect, x, y)) {
        openWebPage("/register");
    } else {
        signinFocus = 0;
    }
    repaint();
}

namespace {

NOTIFYICONDATAW trayIconData(HWND window, HINSTANCE instance) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kAppIconResource));
    lstrcpynW(data.szTip, L"Haulwyn", ARRAYSIZE(data.szTip));
    return data;
}

}  // namespace

void AppWindow::restoreTrayIcon() {
    if (!inTray) return;
    NOTIFYICONDATAW data = trayIconData(hwnd, hinstance);
    // A new taskbar has no icon of ours; one that still has it (the message
    // came without a restart) takes the change instead.
    if (Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data)) return;
    // Hidden without an icon the window could never be reached again.
    inTray = false;
    ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
}

void AppWindow::tray(bool show) {
    if (show == inTray) return;
    NOTIFYICONDATAW data = trayIconData(hwnd, hinstance);
    if (!show) {
        Shell_NotifyIconW(NIM_DELETE, &data);
        inTray = false;
    } else {
        inTray = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    }
}

void AppWindow::closeWindow() {
    if (!trayMinimize || signinMode) {
        DestroyWindow(hwnd);
        return;
    }
    if (!inTray) {
        tray(true);
        if (!inTray) {
            DestroyWindow(hwnd);
            return;
        }
    }
    ShowWindow(hwnd, SW_HIDE);
}

void AppWindow::notify(const std::wstring& text) {
    toastText = text;
    toastUntil = GetTickCount64() + kToastMilliseconds;
    repaint();
}

void AppWindow::onTrayMenu() {
    MenuHandle menu(CreatePopupMenu());
    if (!menu) return;
    const std::wstring open = tr(L"Otev\u0159\u00EDt Haulwyn", L"Open Haulwyn");
    const std::wstring exit = tr(L"Ukon\u010Dit", L"Exit");
    AppendMenuW(menu.get(), MF_STRING, kTrayMenuOpen, open.c_str());
    AppendMenuW(menu.get(), MF_STRING, kTrayMenuExit, exit.c_str());
    const POINT cursor = cursorPos();
    SetForegroundWindow(hwnd);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd, nullptr));
    // TrackPopupMenu's documentation: without a message after it, the next
    // menu of a notification icon can close as soon as it opens.
    PostMessageW(hwnd, WM_NULL, 0, 0);
    menu.reset();
    if (command == kTrayMenuOpen) {
        tray(false);
        ShowWindow(hwnd, SW_RESTORE);
        SetForegroundWindow(hwnd);  // as a left click on the icon does
    } else if (command == kTrayMenuExit) {
        DestroyWindow(hwnd);
    }
}

}  // namespace haulwyn::ui
