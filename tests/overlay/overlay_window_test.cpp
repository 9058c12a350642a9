// The overlay window itself: its class, styles and layered attributes, the
// creation log, the timer, the hot keys with "overlay.pos", and the saved
// mode and corner at start.
#include <gtest/gtest.h>

#include <windows.h>
#include <d2d1.h>

#include <mutex>
#include <optional>
#include <regex>
#include <string>

#include "overlay/overlay_placement.h"
#include "overlay/overlay_window.h"
#include "overlay_test_support.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;
using haulwyn::testing::pumpUntil;
using haulwyn::testing::readFile;
using haulwyn::testing::windowRect;
using haulwyn::testing::workArea;

// The comma expression runs the declaration while the program's globals are initialised, before a
// test makes a window: the awareness has to be set before windows that depend on it exist.
const bool kDpiAware = (haulwyn::testing::declarePerMonitorDpiAwareness(), true);

// This process's debugger output while it lives: OutputDebugString raises
// DBG_PRINTEXCEPTION_C with the text (on Windows after the wide one, which
// Wine does not raise), which a vectored handler sees before anyone else.
class DebugOutput {
public:
    // The pointer is set before the handler is added, so the first exception already finds its
    // object. The argument 1 puts the handler at the front of the chain.
    DebugOutput() {
        current() = this;
        handler_ = AddVectoredExceptionHandler(1, &DebugOutput::onException);
    }
    // In the reverse order: once the handler is gone, nothing looks for the object any more and
    // the pointer can be cleared.
    ~DebugOutput() {
        RemoveVectoredExceptionHandler(handler_);
        current() = nullptr;
    }
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;
    // Returns a copy made under the lock, because the handler runs on whichever thread writes
    // debugger output.
    std::string text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    // A vectored handler gets no context argument, so it finds its object through this one
    // pointer. That allows one DebugOutput at a time: a second would take over the text and clear
    // the pointer at its end.
    static DebugOutput*& current() {
        static DebugOutput* instance = nullptr;
        return instance;
    }
    static LONG CALLBACK onException(EXCEPTION_POINTERS* e) {
        const EXCEPTION_RECORD& r = *e->ExceptionRecord;
        DebugOutput* self = current();
        // The second parameter of this exception is the address of the text, which ends in a null
        // character. Exceptions of any other kind add nothing.
        if (self && r.ExceptionCode == DBG_PRINTEXCEPTION_C && r.NumberParameters >= 2 && r.ExceptionInformation[1]) {
            std::lock_guard lock(self->mutex_);
            self->text_ += reinterpret_cast<const char*>(r.ExceptionInformation[1]);
        }
        // The exception is only listened to: passing it on lets OutputDebugString finish as usual.
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* handler_ = nullptr;
    std::mutex mutex_;
    std::string text_;
};

// A Direct2D factory that makes no render target: every call fails, and the
// target's creation leaves ERROR_NOT_ENOUGH_MEMORY as the last error.
class RefusingFactory : public ID2D1Factory {
public:
    // COM asks for a null result along with E_NOINTERFACE, so that a caller cannot go on with an
    // old pointer.
    STDMETHOD(QueryInterface)(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references; }
    // Counts but never deletes, so the factory can be a static object and its count can still be
    // read after the last release.
    STDMETHOD_(ULONG, Release)() override { return --references; }
    STDMETHOD(ReloadSystemMetrics)() override { return E_NOTIMPL; }
    STDMETHOD_(void, GetDesktopDpi)(FLOAT* x, FLOAT* y) override { *x = *y = 96.0f; }
    STDMETHOD(CreateRectangleGeometry)(const D2D1_RECT_F*, ID2D1RectangleGeometry**) override { return E_NOTIMPL; }
    STDMETHOD(CreateRoundedRectangleGeometry)(const D2D1_ROUNDED_RECT*, ID2D1RoundedRectangleGeometry**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreateEllipseGeometry)(const D2D1_ELLIPSE*, ID2D1EllipseGeometry**) override { return E_NOTIMPL; }
    STDMETHOD(CreateGeometryGroup)(D2D1_FILL_MODE, ID2D1Geometry**, UINT, ID2D1GeometryGroup**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreateTransformedGeometry)(ID2D1Geometry*, const D2D1_MATRIX_3X2_F*, ID2D1TransformedGeometry**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreatePathGeometry)(ID2D1PathGeometry**) override { return E_NOTIMPL; }
    STDMETHOD(CreateStrokeStyle)(const D2D1_STROKE_STYLE_PROPERTIES*, const FLOAT*, UINT, ID2D1StrokeStyle**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreateDrawingStateBlock)(const D2D1_DRAWING_STATE_DESCRIPTION*, IDWriteRenderingParams*,
                                       ID2D1DrawingStateBlock**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreateWicBitmapRenderTarget)(IWICBitmap*, const D2D1_RENDER_TARGET_PROPERTIES*,
                                           ID2D1RenderTarget**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreateHwndRenderTarget)(const D2D1_RENDER_TARGET_PROPERTIES*, const D2D1_HWND_RENDER_TARGET_PROPERTIES*,
                                      ID2D1HwndRenderTarget** out) override {
        // Counted so that the test can tell that create really reached this factory, and asked it
        // just once.
        ++targetsAsked;
        *out = nullptr;
        // Set as the last step before the return, so that no call in between changes it; this is
        // the number the overlay's log line must show.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return E_OUTOFMEMORY;
    }
    STDMETHOD(CreateDxgiSurfaceRenderTarget)(IDXGISurface*, const D2D1_RENDER_TARGET_PROPERTIES*,
                                             ID2D1RenderTarget**) override {
        return E_NOTIMPL;
    }
    STDMETHOD(CreateDCRenderTarget)(const D2D1_RENDER_TARGET_PROPERTIES*, ID2D1DCRenderTarget**) override {
        return E_NOTIMPL;
    }

    // Starts at zero; the test sets it to 1 for the reference it hands over without an AddRef.
    ULONG references = 0;
    int targetsAsked = 0;
};

// Refuses the creation of every overlay window on this thread, as a system
// out of window resources would.
class RefuseOverlayWindows {
public:
    // A hook limited to the current thread needs no module handle. It sees only windows made on
    // the thread that runs the test, so overlays have to be created there.
    RefuseOverlayWindows() : hook_(SetWindowsHookExW(WH_CBT, &RefuseOverlayWindows::cbt, nullptr, GetCurrentThreadId())) {}
    ~RefuseOverlayWindows() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    RefuseOverlayWindows(const RefuseOverlayWindows&) = delete;
    RefuseOverlayWindows& operator=(const RefuseOverlayWindows&) = delete;
    // Installing the hook can fail, and then nothing would be refused; the test asserts this
    // before it relies on the refusal.
    explicit operator bool() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK cbt(int code, WPARAM wParam, LPARAM lParam) {
        // This hook code comes before the window is finished, with its handle in wParam, and the
        // class name can already be asked for. A return value other than zero stops the creation;
        // windows of other classes go on to the next hook.
        if (code == HCBT_CREATEWND) {
            wchar_t name[64] = {};
            GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
            if (std::wstring(name) == L"HaulwynOverlayWindow") return 1;  // refused
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

// Both hot keys are free: the overlay did not register them.
void expectHotKeysFree() {
    // A key combination can be registered only once in the whole system, so success here shows
    // that nobody holds it. Both are given back below, or the next overlay in this process could
    // not get them.
    EXPECT_TRUE(RegisterHotKey(nullptr, 77, MOD_SHIFT | MOD_NOREPEAT, VK_F9));
    EXPECT_TRUE(RegisterHotKey(nullptr, 78, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, VK_F9));
    UnregisterHotKey(nullptr, 77);
    UnregisterHotKey(nullptr, 78);
}

// The files object stands first, so the old preferences are gone and the current directory is the
// test's own before the overlay exists, and both last until it is destroyed.
class OverlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kDpiAware); }

    // Where the window must stand for its corner, at its current size.
    void expectPlacedAt(OverlayCorner c) {
        // Measures the window and asks cornerOrigin for the place that fits that size, so the
        // check holds for each mode and DPI. The size itself is the business of expectSize.
        const RECT r = windowRect(overlay.hwnd);
        const RECT w = workArea();
        const PixelPoint at =
            cornerOrigin(c, WorkArea{w.left, w.top, w.right, w.bottom}, r.right - r.left, r.bottom - r.top);
        EXPECT_EQ(r.left, at.x) << "corner " << int(c);
        EXPECT_EQ(r.top, at.y) << "corner " << int(c);
    }
    void expectSize(int width, int height) {
        const RECT r = windowRect(overlay.hwnd);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
        RECT client{};
        GetClientRect(overlay.hwnd, &client);
        EXPECT_EQ(client.right, width);  // a popup: no frame
    }
    // Sends the message as Windows would after a key press. SendMessage returns once it has been
    // handled, so the result can be checked on the next line. The key part is the same for each
    // id, so the id alone picks the action.
    void hotKey(int id) { SendMessageW(overlay.hwnd, WM_HOTKEY, static_cast<WPARAM>(id), MAKELPARAM(MOD_SHIFT, VK_F9)); }
    // Read in text mode, where Windows turns a carriage return and line feed into a plain line
    // feed; the expected texts can therefore end in "\n".
    std::string prefsText() { return readFile(files.prefs()); }

    haulwyn::testing::OverlayFiles files;
    StateCell cell;
    OverlayWindow overlay{cell, i18n::Lang::English};
};

TEST_F(OverlayWindowTest, CreateMakesALayeredTopMostClickThroughToolWindow) {
    EXPECT_EQ(overlay.hwnd, nullptr);  // the constructor makes no window
    ASSERT_TRUE(overlay.create(GetModuleHandleW(nullptr)));
    ASSERT_NE(overlay.hwnd, nullptr);

    wchar_t name[64] = {};
    GetClassNameW(overlay.hwnd, name, 64);
    EXPECT_STREQ(name, L"HaulwynOverlayWindow");
    GetWindowTextW(overlay.hwnd, name, 64);
    EXPECT_STREQ(name, L"Haulwyn Overlay");
    // These two bits are left out of the comparison: showing the window sets the first, and the
    // system may add the second to a top-level window by itself.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(overlay.hwnd, GWL_STYLE)) & ~(WS_VISIBLE | WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(overlay.hwnd, GWL_EXSTYLE)), 0x080800A8u);
    EXPECT_EQ(GetClassLongPtrW(overlay.hwnd, GCL_STYLE), 0u);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(overlay.hwnd, GCLP_HCURSOR)), LoadCursorW(nullptr, IDC_ARROW));

    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(overlay.hwnd, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(255, 0, 255));
    EXPECT_EQ(alpha, 235);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

    EXPECT_TRUE(IsWindowVisible(overlay.hwnd));
    EXPECT_NE(GetForegroundWindow(), overlay.hwnd);
    // Clicks pass through to whatever is below.
    const RECT shown = windowRect(overlay.hwnd);
    // The window is visible and on top at its own centre, yet the hit test must find something
    // else there or nothing.
    EXPECT_NE(WindowFromPoint(POINT{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2}), overlay.hwnd);
    const UINT dpi = GetDpiForWindow(overlay.hwnd);
    const PixelSize full = overlayWindowSize(OverlayMode::Full, dpi);
    expectSize(full.width, full.height);
    // With no preferences file the overlay starts in full mode at the top right corner.
    expectPlacedAt(OverlayCorner::TopRight);
    EXPECT_FLOAT_EQ(overlay.renderer.scale, unitScaleForDpi(dpi));

    // Read in binary so that the line ends are compared as well: a plain line feed after each
    // entry.
    EXPECT_EQ(readFile(files.log(), true),
              "overlay: create enter err=0\noverlay: window created err=0\noverlay: renderer ok err=0\n");

    // Both hot keys belong to the overlay now: nobody else gets them.
    EXPECT_FALSE(RegisterHotKey(nullptr, 77, MOD_SHIFT | MOD_NOREPEAT, VK_F9));
    EXPECT_EQ(GetLastError(), 1409u);
    EXPECT_FALSE(RegisterHotKey(nullptr, 78, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, VK_F9));

    // Painting every mode keeps the window and its renderer.
    for (int i = 0; i < 3; ++i) {
        // Has a pending paint done at once, so each mode is really drawn before the key moves on.
        // Three presses go from full to compact to hidden and back to full.
        UpdateWindow(overlay.hwnd);
        hotKey(OverlayWindow::kHotKeyMode);
    }
    EXPECT_TRUE(overlay.renderer.target);

    // The timer copies what the engine publishes.
    StateSnapshot next;
    next.status = 4;
    next.queuedBatches = 2;
    cell.publish(next);
    // Timer messages arrive only while messages are dispatched, hence the pump. Version 1 stands
    // for the first publish into this cell.
    EXPECT_TRUE(pumpUntil([&] { return overlay.lastVersion == 1 && overlay.state.status == 4; }, 20s));

    // A second overlay appends its own lines and cannot take the hot keys.
    {
        OverlayWindow second{cell, i18n::Lang::Czech};
        ASSERT_TRUE(second.create(GetModuleHandleW(nullptr)));
        // Both overlays write to the same file because they share the current directory; twice the
        // length of one run shows that the second appended and did not start over.
        const std::string log = readFile(files.log(), true);
        EXPECT_EQ(log.size(), 2 * std::string("overlay: create enter err=0\noverlay: window created err=0\n"
                                              "overlay: renderer ok err=0\n")
                                      .size())
            << log;
        EXPECT_EQ(second.mode, OverlayMode::Full);  // "0 0", as the three presses above left it
        hotKey(OverlayWindow::kHotKeyMode);         // sent to the first one
        EXPECT_EQ(overlay.mode, OverlayMode::Compact);
        EXPECT_EQ(second.mode, OverlayMode::Full);
    }

    // Keeps the handle, since the overlay sets its own to null when the window is destroyed and
    // IsWindow still needs it.
    const HWND window = overlay.hwnd;
    DestroyWindow(window);
    EXPECT_EQ(overlay.hwnd, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(OverlayWindowTest, AWindowThatCannotBeMadeIsLoggedAndLeavesNoOverlay) {
    DebugOutput debug;
    RefuseOverlayWindows refuse;
    ASSERT_TRUE(refuse);
    EXPECT_FALSE(overlay.create(GetModuleHandleW(nullptr)));
    EXPECT_EQ(overlay.hwnd, nullptr);
    EXPECT_EQ(FindWindowW(L"HaulwynOverlayWindow", nullptr), nullptr);
    expectHotKeysFree();

    const std::string log = readFile(files.log(), true);
    // The error number is left open because the hook refuses without setting a code of its own.
    // The match covers the whole log, so no further line may follow the failure.
    EXPECT_TRUE(std::regex_match(log, std::regex("overlay: create enter err=0\noverlay: CreateWindowEx failed err=[0-9]+\n")))
        << log;
    // Each line goes to the debugger as well as to the file, with the same text.
    EXPECT_EQ(debug.text(), log);
}

TEST_F(OverlayWindowTest, ARendererThatCannotBeBoundIsLoggedAndTheWindowStaysHidden) {
    static RefusingFactory factory;  // outlives the overlay that holds it
    factory.references = 1;
    // Held in an optional so that the test can destroy the overlay itself and then look at the
    // window and the reference count.
    std::optional<OverlayWindow> failing;
    failing.emplace(cell, i18n::Lang::English);
    // Put in place before create, which then uses this factory instead of making one. The holder
    // takes over the single reference set above.
    failing->renderer.d2dFactory.reset(&factory);
    DebugOutput debug;
    EXPECT_FALSE(failing->create(GetModuleHandleW(nullptr)));
    EXPECT_EQ(factory.targetsAsked, 1);
    const HWND window = failing->hwnd;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(failing->renderer.target);
    expectHotKeysFree();
    // No timer: a published state is never copied.
    cell.publish(StateSnapshot{});
    // The condition never holds, so this simply dispatches messages for a second and a half: time
    // enough for a timer, if one were running, to copy the published state and move the version
    // off 0.
    pumpUntil([] { return false; }, 1500ms);
    EXPECT_EQ(failing->lastVersion, 0u);

    const std::string expected =
        "overlay: create enter err=0\noverlay: window created err=0\noverlay: renderer init failed err=8\n";
    EXPECT_EQ(readFile(files.log(), true), expected);
    EXPECT_EQ(debug.text(), expected);

    failing.reset();  // the destructor takes the hidden window away
    EXPECT_FALSE(IsWindow(window));
    // Exactly one release for the one reference handed over. One too many would wrap the unsigned
    // count round to a huge value and fail as well.
    EXPECT_EQ(factory.references, 0u);
}

TEST_F(OverlayWindowTest, HotKeysCycleModeAndCornerAndRewriteThePrefsFile) {
    ASSERT_TRUE(overlay.create(GetModuleHandleW(nullptr)));
    const UINT dpi = GetDpiForWindow(overlay.hwnd);
    const PixelSize full = overlayWindowSize(OverlayMode::Full, dpi);
    const PixelSize compact = overlayWindowSize(OverlayMode::Compact, dpi);
    EXPECT_FALSE(std::filesystem::exists(files.prefs()));  // nothing written until a key

    struct Step {
        int key;
        OverlayMode mode;
        OverlayCorner corner;
        const char* file;
    };
    // Each step starts from the state the previous one left, so their order matters. The file
    // holds mode, space, corner: from "2 0" key 2 moves the hidden overlay to corner 1 and writes
    // "2 1", and key 1 then wraps the mode round to 0, "0 1". The corners run 0, 1, 2, 3 and back
    // to 0.
    const Step steps[] = {
        {1, OverlayMode::Compact, OverlayCorner::TopRight, "1 0\n"},
        {1, OverlayMode::Hidden, OverlayCorner::TopRight, "2 0\n"},
        {2, OverlayMode::Hidden, OverlayCorner::BottomRight, "2 1\n"},  // a hidden overlay moves
        {1, OverlayMode::Full, OverlayCorner::BottomRight, "0 1\n"},
        {2, OverlayMode::Full, OverlayCorner::BottomLeft, "0 2\n"},
        {2, OverlayMode::Full, OverlayCorner::TopLeft, "0 3\n"},
        {2, OverlayMode::Full, OverlayCorner::TopRight, "0 0\n"},
        {1, OverlayMode::Compact, OverlayCorner::TopRight, "1 0\n"},
        {2, OverlayMode::Compact, OverlayCorner::BottomRight, "1 1\n"},
        {3, OverlayMode::Compact, OverlayCorner::BottomRight, "1 1\n"},  // another id does nothing
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "key " << s.key << " to " << s.file);
        hotKey(s.key);
        EXPECT_EQ(overlay.mode, s.mode);
        EXPECT_EQ(overlay.corner, s.corner);
        EXPECT_EQ(prefsText(), s.file);
        EXPECT_EQ(IsWindowVisible(overlay.hwnd) != FALSE, s.mode != OverlayMode::Hidden);
        // A hidden overlay has the size of the full panel, so only compact differs.
        const PixelSize size = s.mode == OverlayMode::Compact ? compact : full;
        expectSize(size.width, size.height);
        expectPlacedAt(s.corner);
    }
}

TEST_F(OverlayWindowTest, SavedModeAndCornerAreAppliedAtCreate) {
    struct Case {
        const char* file;  // null: no file
        OverlayMode mode;
        OverlayCorner corner;
    };
    // A number out of range falls back by itself: "2 9" keeps the hidden mode and gets the default
    // corner, "5 1" gets the full mode and keeps corner 1. With "1" the corner is missing, and
    // then the mode is not used either.
    const Case cases[] = {
        {"1 3\n", OverlayMode::Compact, OverlayCorner::TopLeft},
        {"2 9\n", OverlayMode::Hidden, OverlayCorner::TopRight},
        {"5 1\n", OverlayMode::Full, OverlayCorner::BottomRight},
        {"-1 2\n", OverlayMode::Full, OverlayCorner::BottomLeft},
        {"1", OverlayMode::Full, OverlayCorner::TopRight},
        {nullptr, OverlayMode::Full, OverlayCorner::TopRight},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file ? k.file : "no file");
        // Clears what the case before wrote, so that the last one really starts without a file.
        std::filesystem::remove(files.prefs());
        if (k.file) files.writePrefs(k.file);
        OverlayWindow o{cell, i18n::Lang::English};
        ASSERT_TRUE(o.create(GetModuleHandleW(nullptr)));
        EXPECT_EQ(o.mode, k.mode);
        EXPECT_EQ(o.corner, k.corner);
        EXPECT_EQ(IsWindowVisible(o.hwnd) != FALSE, k.mode != OverlayMode::Hidden);
        const PixelSize size = overlayWindowSize(k.mode, GetDpiForWindow(o.hwnd));
        const RECT r = windowRect(o.hwnd);
        EXPECT_EQ(r.right - r.left, size.width);
        const RECT w = workArea();
        // Worked out from the expected size, not the measured one, so a window of the wrong size
        // cannot pass by standing in the place that fits it.
        const PixelPoint at = cornerOrigin(k.corner, WorkArea{w.left, w.top, w.right, w.bottom}, size.width,
                                           size.height);
        EXPECT_EQ(r.left, at.x);
        EXPECT_EQ(r.top, at.y);
    }
}

}  // namespace
}  // namespace haulwyn::ui
