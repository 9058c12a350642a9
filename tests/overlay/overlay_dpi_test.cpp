// The overlay at the screen's DPI (run in prefixes set to 120 and 144): the
// window sizes of each mode, the unscaled margin, and a renderer whose unit
// is one pixel at 96 DPI and whose target follows every size change.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <map>

#include "overlay/overlay_window.h"
#include "overlay_test_support.h"

namespace haulwyn::ui {
namespace {

const bool kDpiAware = (haulwyn::testing::declarePerMonitorDpiAwareness(), true);

struct Sizes {
    PixelSize full, compact;
};

TEST(OverlayDpi, WindowAndRendererFollowTheDpi) {
    ASSERT_TRUE(kDpiAware);
    const char* expected = std::getenv("HAULWYN_EXPECT_DPI");
    ASSERT_NE(expected, nullptr) << "run through ctest, which sets the DPI it should see";
    const UINT dpi = static_cast<UINT>(std::atoi(expected));
    const std::map<UINT, Sizes> sizes = {
        {96, {{340, 108}, {210, 40}}},
        {120, {{425, 135}, {262, 50}}},
        {144, {{510, 162}, {315, 60}}},
    };
    ASSERT_TRUE(sizes.count(dpi));
    ASSERT_EQ(GetDpiForSystem(), dpi) << "the prefix's screen";

    haulwyn::testing::OverlayFiles files;
    StateCell cell;
    OverlayWindow overlay{cell, i18n::Lang::English};
    ASSERT_TRUE(overlay.create(GetModuleHandleW(nullptr)));
    EXPECT_EQ(GetDpiForWindow(overlay.hwnd), dpi);

    const PixelSize steps[] = {sizes.at(dpi).full, sizes.at(dpi).compact, sizes.at(dpi).full};
    for (const PixelSize& size : steps) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        RECT client{};
        GetClientRect(overlay.hwnd, &client);
        EXPECT_EQ(client.right, size.width);
        EXPECT_EQ(client.bottom, size.height);
        const RECT r = haulwyn::testing::windowRect(overlay.hwnd);
        const RECT work = haulwyn::testing::workArea();
        EXPECT_EQ(work.right - r.right, 20);  // top-right, the margin unscaled
        EXPECT_EQ(r.top - work.top, 20);

        EXPECT_FLOAT_EQ(overlay.renderer.scale, static_cast<float>(dpi) / 96.0f);
        ASSERT_TRUE(overlay.renderer.target);
        const D2D1_SIZE_U pixels = overlay.renderer.target->GetPixelSize();
        EXPECT_EQ(pixels.width, static_cast<UINT32>(size.width));
        EXPECT_EQ(pixels.height, static_cast<UINT32>(size.height));
        float dpiX = 0, dpiY = 0;
        overlay.renderer.target->GetDpi(&dpiX, &dpiY);
        EXPECT_FLOAT_EQ(dpiX, static_cast<float>(dpi));
        UpdateWindow(overlay.hwnd);

        // Shift+F9 twice from compact gives hidden, then full again.
        SendMessageW(overlay.hwnd, WM_HOTKEY, OverlayWindow::kHotKeyMode, 0);
        if (overlay.mode == OverlayMode::Hidden) SendMessageW(overlay.hwnd, WM_HOTKEY, OverlayWindow::kHotKeyMode, 0);
    }
}

}  // namespace
}  // namespace haulwyn::ui
