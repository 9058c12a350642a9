#pragma once
// The main window: one instance on the entry point's stack for the whole run.
// It owns the recording engine, the update checker, its renderer and texts,
// and every piece of state of the sign-in screen and the desk.
//
// The member functions are grouped by the source file that defines them; each
// group's file is named beside it. Painters draw in canvas units (940 x 748)
// and register their click areas anew at every paint.
#include <windows.h>
#include <d2d1.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/recording/collector.h"
#include "core/recording/ui_state.h"
#include "drawing/i18n.h"
#include "drawing/ui_renderer.h"
#include "setup/update_checker.h"
#include "window/data/desk_load_task.h"
#include "window/data/desktop_data.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui {

// The desk's views. The sidebar's order is the desk frame's business.
enum class Tab : std::int32_t {
    Overview = 0,
    CurrentTrip = 1,
    Sync = 2,
    Logbook = 3,
    Preferences = 4,
    Company = 5,
    Profile = 6,
    TripDetail = 7,
};

// One clickable rectangle of the last paint, in canvas units; left and top
// inside, right and bottom outside.
struct ClickArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    std::function<void()> action;
};

// The int last argument of AppWindow::button.
struct ButtonStyle {
    enum : int { Outline = 0, Primary = 1, Accent = 2, Danger = 3 };
};

inline constexpr const wchar_t* kWindowClassName = L"HaulwynClientWindow";
inline constexpr float kCanvasWidth = 940.0f;
inline constexpr float kCanvasHeight = 748.0f;
inline constexpr float kTitlebarHeight = 36.0f;
inline constexpr float kTitleButtonWidth = 46.0f;

// Private messages; wParam is always 0. Any program can post them to a
// top-level window: each is taken only in the state in which this program
// posts it.
inline constexpr UINT kSigninResultMessage = WM_APP + 1;   // lParam: the attempt's heap SigninReply
inline constexpr UINT kTrayMessage = WM_APP + 2;           // lParam: the mouse message on the icon
inline constexpr UINT kUpdateRestartMessage = WM_APP + 3;  // the updater is about to restart us
inline constexpr UINT kUpdateChangedMessage = WM_APP + 4;  // the update state changed

inline constexpr UINT_PTR kTimerId = 1;
inline constexpr UINT kTimerMilliseconds = 500;
inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayMenuOpen = 1;
inline constexpr UINT kTrayMenuExit = 2;
inline constexpr std::uint64_t kToastMilliseconds = 3700;
inline constexpr std::size_t kSigninInputMax = 120;

// The toast box that the desk frame draws, in canvas units. Clicks inside it
// while it shows belong to the toast, not to what it covers
// (toastTakesClick, window_geometry.h).
inline constexpr D2D1_RECT_F kToastRect{kToastLeft, kToastTop, kToastRight, kToastBottom};

// Built-in resources.
inline constexpr int kAppIconResource = 101;
inline constexpr int kPhotoResource = 210;
inline constexpr int kBrandResource = 211;

// One sign-in attempt (signin_logic.h).
struct SigninAttempt;

class AppWindow {
public:
    // What a desk load hands back (desk_load_task.h).
    using Reply = DeskReply;

    AppWindow(StateCell& stateCell, i18n::Lang language);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // ---- app_window.cpp: lifecycle -------------------------------------
    bool create(HINSTANCE instance);
    int run();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- app_messages.cpp: messages, timer, paint cycle, title bar, tray --
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onTimer();
    void onPaint();
    void onMouseMove(int x, int y);
    void onClick(int x, int y);
    void paintTitlebar(float width);
    RECT minButtonRect() const;
    RECT closeButtonRect() const;
    void tray(bool show);
    void closeWindow();
    void notify(const std::wstring& text);
    void onTrayMenu();
    // "TaskbarCreated": the shell's new taskbar has none of the old icons.
    void restoreTrayIcon();
    // InvalidateRect of the whole client area without erasing; nothing
    // before the window exists.
    void repaint();

    // ---- settings.cpp: settings file, autostart, settings rows -----------
    void persistConfig();
    LSTATUS applyRunKey(bool enable);
    void onSettingsRowClick(int row);

    // ---- signin_session.cpp: sign-in and sign-out ------------------------
    void submitSignin();
    void finishSignin(bool ok, bool networkError);
    void logoutSessionFile();
    // WM_APP+1: ends the attempt in flight when lParam is the address of its
    // reply; any other lParam is ignored, and nothing behind it is touched.
    void onSigninResult(LPARAM reply);
    // WM_KEYDOWN and WM_CHAR while the sign-in screen is shown.
    void onSigninKey(WPARAM key);
    void onSigninChar(WPARAM character);

    // ---- signin_screen.cpp: the sign-in screen ---------------------------
    void paintSigninArt();
    void paintSigninScreen(float width, float height);
    void paintPhoto(float x, float y, float w, float h, float focusX);
    void paintBrand(float x, float y);

    // ---- language_picker.cpp: language flags ----------------------------
    void languageFlags(float x, float y);

    // ---- desk_frame.cpp: desk frame and navigation ----------------------
    void paintDesktop();
    void navigate(Tab target);
    void refresh();
    void resetDesk();

    // ---- desk_widgets.cpp: widgets and click areas -----------------------
    void clickArea(float x, float y, float w, float h, std::function<void()> action);
    bool dispatchClick(int px, int py);
    void button(float x, float y, float w, float h, const std::wstring& label, std::function<void()> action,
                int style);
    void textLine(const std::wstring& text, float x, float y, float w, float h, float size, int weight,
                  D2D1_COLOR_F colour, bool rightAligned);
    void metric(float x, float y, float w, const std::wstring& label, const std::wstring& value);
    void pages(int total, int perPage, float y);
    void field(int index, float x, float y, float w, const std::wstring& placeholder);
    std::wstring tr(const wchar_t* czech, const wchar_t* english) const;
    void copy(const std::wstring& text);
    std::wstring km(double kilometres) const;
    std::wstring date(const std::wstring& isoTime) const;
    std::wstring route(const std::wstring& from, const std::wstring& to) const;

    // ---- desk_keyboard.cpp: desk keyboard ------------------------------
    bool handleDeskKey(unsigned message, unsigned long long key);

    // ---- desk_loads.cpp: background desk loads ---------------------------
    void fetch(desktop::Fetch kind, std::string argument);
    void checkInbox();

    // ---- views/*_paint.cpp: the desk's views -----------------------------
    void paintPreferences();                      // preferences_paint.cpp
    void paintJobTab(float width, float height);  // current_trip_paint.cpp
    void paintSync();                             // sync_paint.cpp
    void paintOverview();                         // overview_paint.cpp
    void paintHistory();                          // logbook_paint.cpp
    void paintJobRow(const HistoryEntry& entry, float y);
    void openEntry(const HistoryEntry& entry);
    void paintDetail();   // detail_paint.cpp
    void paintCompany();  // company_paint.cpp
    void paintProfile();  // profile_paint.cpp

    // ---- members, in this order (it also fixes the order of destruction) -
    std::vector<ClickArea> clickAreas;
    std::future<Reply> deskFuture;
    desktop::DeskData desk;
    desktop::Fetch fetchKind = desktop::Fetch::Company;
    HistoryEntry openedEntry;
    std::wstring searchText;
    std::wstring companyNameInput;
    std::wstring companyTagInput;
    std::wstring inviteCodeInput;
    std::wstring displayNameInput;
    std::wstring toastText;
    std::uint64_t toastUntil = 0;  // GetTickCount64 milliseconds
    std::int32_t focusedField = 0;  // 0 none, 1 company name, 2 tag, 3 invite code, 4 display name, 5 search
    std::int32_t page = 0;
    std::int32_t historyFilter = 0;  // 0 All, 1 Verified, 2 Other
    std::int32_t selectedArea = -1;
    // The rectangle of the area that Tab selected: a paint that registers
    // other areas ahead of it moves selectedArea with it (desk_layout.h).
    D2D1_RECT_F selectedBox{};
    D2D1_POINT_2F mousePos{-1.0f, -1.0f};  // canvas units
    bool deskBusy = false;
    bool deskStale = false;
    bool inTray = false;
    ComPtr<ID2D1Bitmap> photoBitmap;     // owned
    ComPtr<ID2D1Bitmap> brandBitmap;     // owned
    std::string DeskKey;                 // Session::scope of the account whose desk is shown
    StateCell* cell;
    i18n::Strings strings;
    Renderer renderer;
    HWND hwnd = nullptr;
    HINSTANCE hinstance = nullptr;
    Tab tab = Tab::Overview;
    StateSnapshot snapshot;
    bool closeHover = false;
    bool minHover = false;
    bool dragging = false;
    POINT dragOffset{0, 0};
    bool signinMode = false;
    std::wstring email;
    std::wstring password;
    std::int32_t signinFocus = 0;  // 0 none, 1 email, 2 password
    bool showPassword = false;
    bool signinBusy = false;
    std::shared_ptr<SigninAttempt> signinAttempt;  // the attempt in flight, while signinBusy
    bool signinError = false;
    bool signinNetworkError = false;
    bool caretOn = true;
    RECT emailRect{};  // client pixels, written by the sign-in painter
    RECT passwordRect{};
    RECT showToggleRect{};
    RECT submitRect{};
    RECT forgotRect{};
    RECT registerRect{};
    bool startWithWindows = false;
    bool trayMinimize = true;
    bool diagLogs = false;
    std::string server = "local";
    i18n::Lang lang;
    Collector collector;
    velopack::UpdateChecker updateChecker;
};

// UTF-16 to UTF-8 through the one converter (core/base/utf16); empty for
// empty. `narrow` belongs to the window module (app_window.cpp), `utf8` to
// the desk module (desk_widgets.cpp).
std::string narrow(const std::wstring& text);
std::string utf8(const std::wstring& text);

// Opens a page of the service's web site in the default browser
// (signin_session.cpp).
void openWebPage(const std::string& path);

// Draws the flag of a city's country with its top at y and the given height;
// returns the flag's width, 0 when nothing was drawn (language_picker.cpp).
float drawCityFlag(Renderer& renderer, const std::wstring& cityId, float x, float y, float height);

}  // namespace haulwyn::ui
