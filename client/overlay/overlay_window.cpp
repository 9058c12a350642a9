#include "overlay/overlay_window.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>
#include <filesystem>
#include <mutex>
#include <optional>

#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "overlay/overlay_prefs.h"
#include "overlay/overlay_scene.h"
#include "ui/ui_handles.h"

namespace haulwyn::ui {
namespace {

constexpr const wchar_t* kClassName = L"HaulwynOverlayWindow";
constexpr const wchar_t* kTitle = L"Haulwyn Overlay";

// One line "overlay: <message> err=<error>\n" to the debugger and appended to
// "overlay_debug.log" in the current directory.
void overlayLog(const wchar_t* message, std::uint32_t error) {
    wchar_t line[256];
    const int n = std::swprintf(line, 256, L"overlay: %ls err=%lu\n", message, static_cast<unsigned long>(error));
    if (n < 0) return;  // a message too long for the line; ours are fixed and short
    OutputDebugStringW(line);
    const win::KernelHandle file(CreateFileW(L"overlay_debug.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    // Written only when it fits 256 bytes with its terminator.
    const std::string utf8 = narrowUtf8(line);
    if (utf8.empty() || utf8.size() >= 256) return;
    DWORD written = 0;
    WriteFile(file.get(), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// "<local application data>\Haulwyn\overlay.pos"; nothing when the shell
// cannot name the folder.
std::optional<std::filesystem::path> prefsPath() {
    win::CoTaskMemory<wchar_t> folder;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, folder.put())) || !folder.get())
        return std::nullopt;
    return std::filesystem::path(std::wstring(folder.get()) + L"\\Haulwyn\\overlay.pos");
}

D2D1_COLOR_F colourOf(std::uint32_t rgb) {
    return D2D1::ColorF(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

DWRITE_TEXT_ALIGNMENT alignmentOf(TextAlign a) {
    switch (a) {
        case TextAlign::Trailing: return DWRITE_TEXT_ALIGNMENT_TRAILING;
        case TextAlign::Centre: return DWRITE_TEXT_ALIGNMENT_CENTER;
        default: return DWRITE_TEXT_ALIGNMENT_LEADING;
    }
}

void draw(Renderer& r, const DrawItem& d) {
    const D2D1_RECT_F box = D2D1::RectF(d.left, d.top, d.right, d.bottom);
    const D2D1_COLOR_F colour = colourOf(d.colour);
    switch (d.kind) {
        case ShapeKind::Rect: r.fillRect(box, colour); break;
        case ShapeKind::RoundedRect: r.fillRoundedRect(box, d.radius, colour); break;
        case ShapeKind::Circle: r.fillCircle(d.cx, d.cy, d.radius, colour); break;
        case ShapeKind::Text:
            r.text(d.text, box, colour, d.size, d.weight, alignmentOf(d.align),
                   d.valign == TextVAlign::Centre ? DWRITE_PARAGRAPH_ALIGNMENT_CENTER : DWRITE_PARAGRAPH_ALIGNMENT_NEAR,
                   d.face == TextFace::Display ? FontFamily::Display : FontFamily::Body);
            break;
    }
}

void invalidate(HWND window) {
    if (window) InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

OverlayWindow::OverlayWindow(StateCell& stateCell, i18n::Lang lang)
    : cell(&stateCell), strings(i18n::stringsFor(lang)) {}

OverlayWindow::~OverlayWindow() {
    if (hwnd) DestroyWindow(hwnd);
}

bool OverlayWindow::create(HINSTANCE instance) {
    overlayLog(L"create enter", 0);
    hinstance = instance;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &OverlayWindow::windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);  // a failure shows as a failed CreateWindowExW

    const UINT systemDpi = GetDpiForSystem();
    const PixelSize size = overlayWindowSize(OverlayMode::Full, systemDpi);
    const HWND created = CreateWindowExW(kExStyle, kClassName, kTitle, WS_POPUP, 0, 0, size.width, size.height,
                                         nullptr, nullptr, instance, this);
    if (!created) {
        const DWORD error = GetLastError();
        overlayLog(L"CreateWindowEx failed", error);
        return false;
    }
    hwnd = created;
    overlayLog(L"window created", 0);
    SetLayeredWindowAttributes(hwnd, kColourKey, kAlpha, LWA_COLORKEY | LWA_ALPHA);

    if (!renderer.init(hwnd, unitScaleForDpi(systemDpi))) {
        const DWORD error = GetLastError();
        overlayLog(L"renderer init failed", error);
        return false;  // the window stays hidden until the destructor
    }
    overlayLog(L"renderer ok", 0);

    reposition();
    SetTimer(hwnd, kTimerId, kTimerMs, nullptr);
    // Another program may hold a combination: that key then never arrives.
    RegisterHotKey(hwnd, kHotKeyMode, MOD_SHIFT | MOD_NOREPEAT, VK_F9);
    RegisterHotKey(hwnd, kHotKeyCorner, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, VK_F9);

    loadPrefs();
    applyMode();
    return true;
}

void OverlayWindow::reposition() {
    if (!hwnd) return;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    const PixelPoint at = cornerOrigin(corner, WorkArea{work.left, work.top, work.right, work.bottom},
                                       outer.right - outer.left, outer.bottom - outer.top);
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void OverlayWindow::applyMode() {
    if (!hwnd) return;
    const UINT dpi = GetDpiForWindow(hwnd);
    const PixelSize size = overlayWindowSize(mode, dpi);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOACTIVATE);
    // The panel of the mode fills the new client area.
    renderer.resize(unitScaleForDpi(dpi));
    reposition();
    ShowWindow(hwnd, mode == OverlayMode::Hidden ? SW_HIDE : SW_SHOWNOACTIVATE);
    invalidate(hwnd);
}

void OverlayWindow::cycleMode() {
    mode = nextMode(mode);
    savePrefs();
    applyMode();
}

void OverlayWindow::cycleCorner() {
    corner = nextCorner(corner);
    savePrefs();
    reposition();  // a hidden overlay stays hidden and is moved
}

void OverlayWindow::loadPrefs() {
    if (const auto path = prefsPath()) readPrefsFile(*path, mode, corner);
}

void OverlayWindow::savePrefs() const {
    // The change still takes effect when the file cannot be written.
    if (const auto path = prefsPath()) writePrefsFile(*path, mode, corner);
}

void OverlayWindow::applyState(const StateSnapshot& next) {
    trackOverlayState(*this, next, std::chrono::steady_clock::now());
}

void OverlayWindow::onTimer() {
    StateSnapshot copy;
    std::uint64_t version = 0;
    {
        // One hold, so that the counter belongs to the copied snapshot.
        std::lock_guard<std::mutex> lock(cell->mutex);
        copy = cell->snapshot;
        version = cell->version;
    }
    applyState(copy);
    if (mode != OverlayMode::Hidden && hwnd)
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    if (cardShown) {
        if (cardTimeLeft(cardShownAt, std::chrono::steady_clock::now())) {
            lastVersion = version;
            invalidate(hwnd);  // every tick while the card lasts
            return;
        }
        cardShown = false;
        invalidate(hwnd);
    }
    if (version != lastVersion) {
        lastVersion = version;
        invalidate(hwnd);
    }
}

LRESULT OverlayWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            KillTimer(hwnd, kTimerId);
            hwnd = nullptr;
            return 0;
        case WM_PAINT:
            onPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole window
        case WM_TIMER:
            onTimer();
            return 0;
        case WM_HOTKEY:
            if (wParam == kHotKeyMode)
                cycleMode();
            else if (wParam == kHotKeyCorner)
                cycleCorner();
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK OverlayWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<OverlayWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd = window;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<OverlayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // After WM_DESTROY hwnd is null; the last messages still need the handle.
    if (!self->hwnd) return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

void OverlayWindow::onPaint() {
    const PaintDc paint(hwnd);
    renderer.beginDraw();
    renderer.clear(colourOf(overlay_colours::key));
    OverlayView view;
    view.mode = mode;
    view.czech = speaksCzech(strings.job);
    view.state = &state;
    view.cardShown = cardShown;
    view.verdict = verdict;
    view.cardRoute = cardRoute;
    for (const DrawItem& item : overlayScene(view)) draw(renderer, item);
    renderer.endDraw();  // a lost frame stays lost until the next repaint
}

}  // namespace haulwyn::ui
