#include <gtest/gtest.h>

#include "window/shell/window_geometry.h"

namespace haulwyn::ui {
namespace {

struct PlacementCase {
    int left, top, width, height;
    unsigned dpi;
    int x, y, w, h;
};

TEST(WindowPlacement, IsCentredAndScaledByTheSmallestLimit) {
    const PlacementCase cases[] = {
        // A laptop: the height limits.
        {0, 0, 1366, 728, 96, 236, 8, 894, 712},
        // Full HD: the system DPI limits.
        {0, 0, 1920, 1040, 96, 490, 146, 940, 748},
        // 150 %.
        {0, 0, 3840, 2120, 144, 1215, 499, 1410, 1122},
        // A work area that does not start at the origin (taskbar left/top).
        {100, 40, 1920, 1040, 96, 590, 186, 940, 748},
        // The width limits.
        {0, 0, 800, 1200, 96, 8, 288, 784, 624},
    };
    for (const auto& c : cases) {
        const WindowPlacement p = placeWindow(c.left, c.top, c.width, c.height, c.dpi);
        EXPECT_EQ(p.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, c.w) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, c.h) << c.width << "x" << c.height;
        EXPECT_GT(p.scale, 0.0f);
    }
}

TEST(WindowPlacement, TheHeightIsRoundedAndTheWidthTruncated) {
    const WindowPlacement p = placeWindow(0, 0, 1366, 728, 96);
    EXPECT_FLOAT_EQ(p.scale, 712.0f / 748.0f);
    EXPECT_EQ(p.width, static_cast<int>(940.0f * p.scale));  // 894.76 -> 894
    EXPECT_EQ(p.height, 712);
}

TEST(WindowPlacement, ATinyWorkAreaStillGivesAPositiveScaleAndAClientArea) {
    const int sizes[][2] = {{16, 16}, {0, 0}, {10, 900}, {900, 10}, {-50, -50}, {20, 20}};
    for (const auto& size : sizes) {
        const WindowPlacement p = placeWindow(0, 0, size[0], size[1], 96);
        EXPECT_GE(p.scale, kMinimumScale) << size[0] << "x" << size[1];
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
    }
    EXPECT_GE(placeWindow(0, 0, 1920, 1080, 0).scale, kMinimumScale);
}

TEST(TitleBarButtons, SitAtTheRightEdgeInClientPixels) {
    EXPECT_EQ(closeButtonPixels(940, 1.0f), (PixelRect{894, 0, 940, 36}));
    EXPECT_EQ(minimiseButtonPixels(940, 1.0f), (PixelRect{848, 0, 894, 36}));
    // 0.95187: int(46 s) = 43, int(36 s) = 34.
    const float s = 712.0f / 748.0f;
    EXPECT_EQ(closeButtonPixels(894, s), (PixelRect{851, 0, 894, 34}));
    EXPECT_EQ(minimiseButtonPixels(894, s), (PixelRect{808, 0, 851, 34}));
    EXPECT_EQ(closeButtonPixels(1410, 1.5f), (PixelRect{1341, 0, 1410, 54}));
    EXPECT_EQ(titlebarPixels(1.5f), 54);
}

TEST(TitleBarButtons, HitTestIsHalfOpen) {
    const PixelRect close = closeButtonPixels(940, 1.0f);
    struct {
        int x, y;
        bool inside;
    } const points[] = {{894, 0, true}, {939, 35, true}, {940, 10, false}, {893, 10, false},
                        {900, 36, false}, {900, -1, false}};
    for (const auto& p : points) EXPECT_EQ(close.contains(p.x, p.y), p.inside) << p.x << "," << p.y;
    // The two buttons share an edge and never a pixel.
    const PixelRect minimise = minimiseButtonPixels(940, 1.0f);
    for (int x = 840; x < 900; ++x) EXPECT_FALSE(close.contains(x, 5) && minimise.contains(x, 5)) << x;
}

TEST(Toast, TakesTheClicksOnItselfWhileTheDeskShowsIt) {
    struct {
        bool desk, has;
        std::uint64_t now, until;
        float x, y;
        bool taken;
    } const cases[] = {
        {true, true, 1000, 4700, 800, 700, true},     // over Quit in Preferences
        {true, true, 1000, 4700, 224, 682, true},     // the corner belongs to the box
        {true, true, 1000, 4700, 912, 700, false},    // right edge is outside
        {true, true, 1000, 4700, 500, 729, false},    // bottom edge is outside
        {true, true, 1000, 4700, 223.9f, 700, false}, // left of it
        {true, true, 4700, 4700, 800, 700, false},    // expired
        {true, false, 1000, 4700, 800, 700, false},   // no text, nothing drawn
        {false, true, 1000, 4700, 800, 700, false},   // the sign-in screen draws no toast
    };
    for (const auto& c : cases)
        EXPECT_EQ(toastTakesClick(c.desk, c.has, c.now, c.until, c.x, c.y), c.taken) << c.x << "," << c.y;
}

TEST(Wheel, TowardsTheUserIsTheNextPageAndNeverBelowZero) {
    EXPECT_EQ(pageAfterWheel(0, -120), 1);
    EXPECT_EQ(pageAfterWheel(3, 0), 4);
    EXPECT_EQ(pageAfterWheel(3, 120), 2);
    EXPECT_EQ(pageAfterWheel(0, 120), 0);
}

TEST(StartLanguage, TheVariableWinsOverTheUserLanguage) {
    const std::uint16_t czechUi = 0x0405;
    const std::uint16_t englishUi = 0x0409;
    EXPECT_TRUE(chooseCzech(std::wstring(L"cs"), englishUi));
    EXPECT_TRUE(chooseCzech(std::wstring(L"cs-CZ"), englishUi));
    EXPECT_TRUE(chooseCzech(std::wstring(L"csx"), englishUi));
    EXPECT_FALSE(chooseCzech(std::wstring(L"c"), czechUi));
    EXPECT_FALSE(chooseCzech(std::wstring(L"CS"), czechUi));
    EXPECT_FALSE(chooseCzech(std::wstring(L""), czechUi));
    EXPECT_FALSE(chooseCzech(std::wstring(L"de"), czechUi));
    EXPECT_TRUE(chooseCzech(std::nullopt, czechUi));
    EXPECT_TRUE(chooseCzech(std::nullopt, 0x0805));  // another sublanguage, still Czech
    EXPECT_FALSE(chooseCzech(std::nullopt, englishUi));
}

TEST(StartTab, OnlyZeroToSixAsAtoiReadsThem) {
    struct {
        const wchar_t* text;
        std::optional<int> tab;
    } const cases[] = {{L"6", 6}, {L"0", 0}, {L" 5", 5}, {L"3abc", 3}, {L"+2", 2}, {L"7", std::nullopt},
                       {L"-1", std::nullopt}, {L"abc", 0}, {L"", 0}, {L"99999999999999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(startTab(std::wstring(c.text)), c.tab) << std::wstring(c.text).size();
    EXPECT_EQ(startTab(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace haulwyn::ui
