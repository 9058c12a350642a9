// The desk's update banner with a real update checker over the fake
// installer library that lies beside this program: its button comes ahead
// of Refresh in the click areas, the header moves down under it, and a
// keyboard selection stays on the area it chose when the banner appears.
// Those cases paint a window object that was never created: without a
// render target the paint draws nothing, but it registers its areas as a
// real one does. The banner's texts are read off the screen of a real
// window: its line must be the very pixels that the same renderer draws
// for the expected text.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "setup/setup_test_support.h"
#include "support/scoped_environment.h"
#include "support/window_driver.h"
#include "support/screen_pixels.h"
#include "ui/theme.h"
#include "window/kit/desk_colors.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;
using velopack::UpdateState;

constexpr char kFeed[] = "https://haulwyn.app/updates/stable";

struct Box {
    float left, top, right, bottom;
};

constexpr Box kBannerButton{644, 7, 828, 31};
constexpr Box kRefresh{792, 35, 912, 69};
constexpr Box kRefreshUnderBanner{792, 45, 912, 79};
constexpr Box kAccountBlock{17, 632, 179, 695};
constexpr Box kDisplayNameField{244, 195, 713, 237};

::testing::AssertionResult isArea(const ClickArea& area, Box box) {
    if (area.left == box.left && area.top == box.top && area.right == box.right && area.bottom == box.bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the area is (" << area.left << ", " << area.top << ")-(" << area.right
                                         << ", " << area.bottom << ")";
}

template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class DeskBanner : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake.loaded()) << "the fake installer library must lie beside this program";
        fake.script(FakeVelopackScript{});
        fake.clearLog();
        haulwyn::testing::setKeyModifiers(false, false, false);
    }
    void TearDown() override {
        fake.release();
        window.updateChecker.stop();
    }

    // An update found through a check the user asked for; the banner and
    // its button show from the next paint.
    void offerUpdate(bool holdTheDownload = false) {
        FakeVelopackScript found;
        found.checkCode = 0;
        found.infoKind = 1;
        found.holdInDownload = holdTheDownload ? 1 : 0;
        fake.script(found);
        window.updateChecker.start(kFeed, [] {}, [this] { ++restarts; });
        window.updateChecker.checkNow();
        ASSERT_TRUE(waitFor([&] { return state() == UpdateState::UpdateAvailable; }));
    }
    UpdateState state() const { return window.updateChecker.snapshot().state; }
    bool downloadStarted() const { return fake.log().find("download_updates") != std::string::npos; }

    void paint() {
        window.clickAreas.clear();
        window.paintDesktop();
    }
    bool key(WPARAM virtualKey) { return window.handleDeskKey(WM_KEYDOWN, virtualKey); }
    // Tab until the area with that box is selected; false when no area has it.
    bool selectArea(Box box) {
        for (std::size_t i = 0; i < window.clickAreas.size(); ++i) {
            key(VK_TAB);
            if (isArea(window.clickAreas[static_cast<std::size_t>(window.selectedArea)], box)) return true;
        }
        return false;
    }

    haulwyn::testing::FakeLibrary fake;
    haulwyn::testing::DataFolderScope folder{L"-banner"};
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
    int restarts = 0;
};

TEST_F(DeskBanner, ItsButtonComesAheadOfRefreshAndTheHeaderMovesDown) {
    window.tab = Tab::Sync;
    paint();
    ASSERT_GE(window.clickAreas.size(), 9u);
    EXPECT_TRUE(isArea(window.clickAreas[7], kRefresh));
    EXPECT_TRUE(isArea(window.clickAreas[8], kAccountBlock));
    const std::size_t without = window.clickAreas.size();

    offerUpdate();
    paint();
    ASSERT_EQ(window.clickAreas.size(), without + 1);
    EXPECT_TRUE(isArea(window.clickAreas[7], kBannerButton));
    EXPECT_TRUE(isArea(window.clickAreas[8], kRefreshUnderBanner));
    EXPECT_TRUE(isArea(window.clickAreas[9], kAccountBlock));  // the sidebar does not move

    // "Update & restart" downloads and applies, and the updater then asks
    // for the restart.
    window.clickAreas[7].action();
    ASSERT_TRUE(waitFor([&] { return restarts == 1; }));
    EXPECT_EQ(state(), UpdateState::Applying);
    EXPECT_TRUE(downloadStarted());
    paint();
    ASSERT_EQ(window.clickAreas.size(), without);  // applying: the banner has no button
    EXPECT_TRUE(isArea(window.clickAreas[7], kRefreshUnderBanner));
}

TEST_F(DeskBanner, WhileTheUpdateDownloadsTheBannerHasNoButton) {
    window.tab = Tab::Sync;
    offerUpdate(true);
    window.updateChecker.downloadAndApply();
    ASSERT_TRUE(waitFor([&] { return fake.heldCalls() == 1; }));
    EXPECT_EQ(state(), UpdateState::Downloading);
    paint();
    ASSERT_GE(window.clickAreas.size(), 9u);
    EXPECT_TRUE(isArea(window.clickAreas[7], kRefreshUnderBanner));
    EXPECT_TRUE(isArea(window.clickAreas[8], kAccountBlock));
    fake.release();
    ASSERT_TRUE(waitFor([&] { return restarts == 1; }));
}

TEST_F(DeskBanner, NoBannerWithoutAnUpdateToShow) {
    // Idle before any check, and a check that found nothing.
    window.tab = Tab::Sync;
    paint();
    EXPECT_TRUE(isArea(window.clickAreas[7], kRefresh));
    FakeVelopackScript none;
    none.checkCode = 0;
    none.infoKind = 0;
    fake.script(none);
    window.updateChecker.start(kFeed, [] {}, [] {});
    window.updateChecker.checkNow();
    ASSERT_TRUE(waitFor([&] { return state() != UpdateState::Idle && state() != UpdateState::Checking; }));
    EXPECT_NE(state(), UpdateState::UpdateAvailable);
    paint();
    EXPECT_TRUE(isArea(window.clickAreas[7], kRefresh));
}

TEST_F(DeskBanner, EnterOnTheNameFieldStillFocusesItOnceTheBannerShows) {
    // Before the banner the name field follows the sign-out button; the
    // banner's button, registered ahead of both, would hand the field's
    // index to "Sign out".
    window.tab = Tab::Profile;
    paint();
    ASSERT_TRUE(selectArea(kDisplayNameField));
    offerUpdate();
    paint();
    ASSERT_TRUE(isArea(window.clickAreas[7], kBannerButton));
    EXPECT_TRUE(isArea(window.clickAreas[static_cast<std::size_t>(window.selectedArea)], kDisplayNameField));
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_EQ(window.focusedField, 4);
    EXPECT_FALSE(window.signinMode);
    EXPECT_EQ(window.tab, Tab::Profile);
}

TEST_F(DeskBanner, EnterOnRefreshDoesNotStartTheUpdateOnceTheBannerShows) {
    // Refresh moves down under the banner: its old index is the banner's
    // button now, and the area chosen is gone, so Enter runs nothing.
    window.tab = Tab::Sync;
    paint();
    ASSERT_TRUE(selectArea(kRefresh));
    EXPECT_EQ(window.selectedArea, 7);
    offerUpdate();
    paint();
    ASSERT_TRUE(isArea(window.clickAreas[7], kBannerButton));
    EXPECT_FALSE(key(VK_RETURN));
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(downloadStarted());
    EXPECT_EQ(state(), UpdateState::UpdateAvailable);
    EXPECT_TRUE(window.toastText.empty());  // Refresh's own toast did not show either
}

// The banner of a created window, on the screen of this test's prefix.
class DeskBannerOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        ASSERT_TRUE(screen.available()) << "HAULWYN_SCREEN_FILE is not set: run through wine-run.sh";
        ASSERT_TRUE(fake.loaded()) << "the fake installer library must lie beside this program";
        fake.script(FakeVelopackScript{});
        // create() starts the window's own checker (its first check is 20 s
        // away): no session is stored, the timer is stopped, the desk shown.
        ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
        KillTimer(window.hwnd, kTimerId);
        window.signinMode = false;
        window.tab = Tab::Sync;
        int x = 0, y = 0;
        ASSERT_TRUE(haulwyn::testing::showAtScaleOne(window.hwnd, x, y));
        origin = POINT{x, y};
    }
    void TearDown() override {
        fake.release();
        if (window.hwnd) DestroyWindow(window.hwnd);
        haulwyn::testing::pumpMessages();
    }

    // An update found by a check, with its download held when asked.
    void offerUpdate(bool holdTheDownload) {
        FakeVelopackScript found;
        found.checkCode = 0;
        found.infoKind = 1;
        found.holdInDownload = holdTheDownload ? 1 : 0;
        fake.script(found);
        window.updateChecker.checkNow();
        ASSERT_TRUE(waitFor([&] { return state() == UpdateState::UpdateAvailable; }));
    }
    UpdateState state() const { return window.updateChecker.snapshot().state; }

    // The pixels of the banner's text line, canvas (226, 4) to (636, 34),
    // from one read of the screen.
    std::optional<std::vector<std::uint32_t>> textPixels() {
        if (!screen.read()) return std::nullopt;
        std::vector<std::uint32_t> pixels;
        for (int y = 4; y < 34; ++y) {
            for (int x = 226; x < 636; ++x) pixels.push_back(screen.at(origin.x + x, origin.y + y));
        }
        return pixels;
    }
    static std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += !haulwyn::testing::closeTo(a[i], b[i]);
        return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }
    // Waits for the text line to hold still with some text drawn in it
    // (a loaded machine may show a frame half presented).
    std::vector<std::uint32_t> settledLine() {
        std::vector<std::uint32_t> last;
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(100ms);
            const auto now = textPixels();
            if (!now) continue;
            const bool written = differing(*now, std::vector<std::uint32_t>(now->size(), kSidebar)) > 20;
            if (written && !last.empty() && differing(*now, last) == 0) return *now;
            last = *now;
        }
        ADD_FAILURE() << "the banner's text line did not settle";
        return last;
    }
    // Draws the line as the banner does, with `text` (nothing for an empty
    // one), straight onto the window, and waits until the screen shows it.
    std::vector<std::uint32_t> drawnLine(const std::wstring& text) {
        ValidateRect(window.hwnd, nullptr);  // no paint of the desk in between
        window.renderer.beginDraw();
        window.renderer.fillRect(D2D1::RectF(226, 4, 636, 34), desk::sidebar);
        window.textLine(text, 226, 4, 410, 30, 13, 600, theme::colors::bg, false);
        window.renderer.endDraw();
        const std::vector<std::uint32_t> blank(410 * 30, kSidebar);
        if (text.empty()) {
            const bool shown = waitFor([&] {
                const auto now = textPixels();
                return now && differing(*now, blank) == 0;
            });
            EXPECT_TRUE(shown) << "the blank line did not show";
            return blank;
        }
        return settledLine();
    }
    // The window paints itself; its banner line must be the pixels of the
    // expected text drawn alone.
    ::testing::AssertionResult bannerReads(const std::wstring& expected) {
        InvalidateRect(window.hwnd, nullptr, FALSE);
        UpdateWindow(window.hwnd);  // the paint now, without the posted messages
        const std::vector<std::uint32_t> painted = settledLine();
        drawnLine(L"");  // so that the next line is surely the one drawn next
        const std::vector<std::uint32_t> reference = drawnLine(expected);
        const std::size_t n = differing(painted, reference);
        if (n == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << n << " pixels of the banner's line differ from the text expected";
    }

    static constexpr std::uint32_t kSidebar = 0x0C1E36;

    haulwyn::testing::ScreenFile screen;
    haulwyn::testing::FakeLibrary fake;
    haulwyn::testing::DataFolderScope folder{L"-banner-screen"};
    haulwyn::testing::ScopedEnvironment language{L"HAULWYN_LANG", L"en"};
    haulwyn::testing::ScopedEnvironment startTab{L"HAULWYN_TAB", std::nullopt};
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
    POINT origin{0, 0};
};

TEST_F(DeskBannerOnScreen, TellsTheVersionTheDownloadAndTheRestart) {
    offerUpdate(true);
    EXPECT_TRUE(bannerReads(L"Version 1.3.0 is available"));
    // The check itself does not tell: the line differs from a wrong text.
    EXPECT_FALSE(bannerReads(L"Version 1.3.1 is available"));
    window.lang = i18n::Lang::Czech;
    EXPECT_TRUE(bannerReads(L"Je dostupn\u00E1 nov\u00E1 verze 1.3.0"));
    window.lang = i18n::Lang::English;

    window.updateChecker.downloadAndApply();
    ASSERT_TRUE(waitFor([&] { return fake.heldCalls() == 1; }));
    EXPECT_TRUE(bannerReads(L"Downloading update 1.3.0 (0%)"));
    window.lang = i18n::Lang::Czech;
    EXPECT_TRUE(bannerReads(L"Stahuji aktualizaci 1.3.0 (0%)"));
    window.lang = i18n::Lang::English;

    // Applying ends in the restart message, which stays unread here: the
    // window would close on it.
    fake.release();
    ASSERT_TRUE(waitFor([&] { return state() == UpdateState::Applying; }));
    EXPECT_TRUE(bannerReads(L"Applying update and restarting\u2026"));
}

}  // namespace
}  // namespace haulwyn::ui
