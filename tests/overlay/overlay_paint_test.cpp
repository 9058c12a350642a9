// The overlay as the screen shows it: solid colour regions of the full
// panel, the compact strip and the delivery card (no text is read). Runs in
// a prefix and an Xvfb of its own, whose frame buffer file HAULWYN_SCREEN_FILE
// names (see cmake/wine-run.sh.in).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/base/owner.h"
#include "overlay/overlay_scene.h"
#include "overlay/overlay_window.h"
#include "overlay_test_support.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;
namespace c = overlay_colours;

const bool kDpiAware = (haulwyn::testing::declarePerMonitorDpiAwareness(), true);

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// One screen pixel (0xRRGGBB) from the XWD frame buffer file; 0xDEAD00 when
// it cannot be read.
std::uint32_t screenPixel(int x, int y) {
    const char* path = std::getenv("HAULWYN_SCREEN_FILE");
    if (!path) return 0xDEAD00;
    const CFile f(std::fopen(path, "rb"));
    if (!f) return 0xDEAD00;
    std::vector<unsigned char> file;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) file.insert(file.end(), chunk, chunk + n);
    if (file.size() < 100) return 0xDEAD00;
    const std::uint32_t header = bigEndian(&file[0]);
    const std::uint32_t width = bigEndian(&file[16]);
    const std::uint32_t height = bigEndian(&file[20]);
    const std::uint32_t bits = bigEndian(&file[44]);
    const std::uint32_t line = bigEndian(&file[48]);
    const std::size_t image = header + static_cast<std::size_t>(bigEndian(&file[76])) * 12;
    if (bits != 32 || x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width ||
        static_cast<std::uint32_t>(y) >= height || file.size() < image + static_cast<std::size_t>(line) * height)
        return 0xDEAD00;
    const unsigned char* p = &file[image + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(x) * 4];
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}

// The window's alpha of 235 may blend with the black screen behind it.
bool closeTo(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -24 || d > 24) return false;
    }
    return true;
}

class OverlayPaint : public ::testing::Test {
protected:
    // Waits until the client point (x, y) shows the colour (present is
    // asynchronous and the machine may be loaded).
    bool shows(int x, int y, std::uint32_t colour) {
        POINT at{x, y};
        ClientToScreen(overlay.hwnd, &at);
        std::uint32_t seen = 0;
        const bool ok = haulwyn::testing::pumpUntil(
            [&] {
                seen = screenPixel(at.x, at.y);
                return closeTo(seen, colour);
            },
            20s);
        if (!ok) ADD_FAILURE() << "at (" << x << ", " << y << ") the screen shows " << std::hex << seen
                               << " instead of " << colour;
        return ok;
    }

    haulwyn::testing::OverlayFiles files;
    StateCell cell;
    OverlayWindow overlay{cell, i18n::Lang::English};
};

TEST_F(OverlayPaint, PanelStripAndCardShowTheirColours) {
    ASSERT_TRUE(kDpiAware);
    ASSERT_TRUE(overlay.create(GetModuleHandleW(nullptr)));
    ASSERT_EQ(GetDpiForWindow(overlay.hwnd), 96u) << "the points below are at 96 DPI";

    StateSnapshot s;
    s.status = 4;  // recording: red
    s.job.onJob = true;
    s.job.drivenKm = 35;
    s.job.plannedDistanceKm = 350;
    cell.publish(s);
    EXPECT_TRUE(shows(1, 54, c::red));        // accent bar
    EXPECT_TRUE(shows(20, 19, c::red));       // status dot
    EXPECT_TRUE(shows(334, 104, c::panel));   // background
    EXPECT_TRUE(shows(20, 71, c::red));       // progress fill (to 46.8)
    EXPECT_TRUE(shows(250, 71, c::track));    // the rest of the track

    SendMessageW(overlay.hwnd, WM_HOTKEY, OverlayWindow::kHotKeyMode, 0);  // compact
    ASSERT_EQ(overlay.mode, OverlayMode::Compact);
    EXPECT_TRUE(shows(1, 20, c::red));
    EXPECT_TRUE(shows(18, 20, c::red));
    EXPECT_TRUE(shows(206, 37, c::panel));

    SendMessageW(overlay.hwnd, WM_HOTKEY, OverlayWindow::kHotKeyMode, 0);  // hidden
    SendMessageW(overlay.hwnd, WM_HOTKEY, OverlayWindow::kHotKeyMode, 0);  // full again
    s.status = 3;
    s.job = {};
    s.lastJob.sequence = 1;
    s.lastJob.result = L"delivered";
    cell.publish(s);
    EXPECT_TRUE(shows(1, 54, c::green));     // the card's accent bar
    EXPECT_TRUE(shows(334, 104, c::panel));
    EXPECT_TRUE(overlay.cardShown);
}

}  // namespace
}  // namespace haulwyn::ui
