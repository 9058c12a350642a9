// The speed chart's kept geometries, drawn into a real window under Wine and
// Xvfb and read back from the screen: a chart whose points change is drawn
// anew, and one drawn before a lost target or by another renderer (another
// factory) is drawn again, not left out or taken from the old one.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <vector>

#include "drawing/ui_renderer.h"
#include "support/screen_pixels.h"
#include "window/views/current_trip_plan.h"
#include "window/views/speed_chart_paint.h"

namespace haulwyn::ui::views {
namespace {

using testing::ScreenProbe;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRoad = 0x0B57E3;
// Road blue at 0.3 over white.
constexpr std::uint32_t kArea = 0xB6CDF7;

// A borderless window 940 wide, so that the renderer's scale is 1.
class ChartWindow {
public:
    ChartWindow() {
        static const wchar_t* kClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"HaulwynSpeedChartTest";
            RegisterClassW(&wc);
            return L"HaulwynSpeedChartTest";
        }();
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"speed chart", WS_POPUP, 0, 0, 940, 300, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        testing::pumpThreadMessages();
    }
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;
    ~ChartWindow() { DestroyWindow(hwnd); }

    HWND hwnd = nullptr;
};

// 60 km/h (y 218) from the start, `km` of a 100 km span.
SpeedChart chartTo(double km) { return speedChart({{0.0, 60.0}, {km, 60.0}}, 99.0, 0.0, 0.0, 680.0f); }

class SpeedChartPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        ASSERT_TRUE(screen.available()) << "no HAULWYN_SCREEN_FILE: run through the Wine runner";
        open();
    }

    void open() {
        renderer.reset();  // its window first loses the renderer, then goes
        window = std::make_unique<ChartWindow>();
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->init(window->hwnd));
        ASSERT_FLOAT_EQ(renderer->scale, 1.0f);
    }

    bool paint(const SpeedChart& chart) {
        renderer->beginDraw();
        renderer->clear(D2D1_COLOR_F{1.0f, 1.0f, 1.0f, 1.0f});
        paintSpeedChart(*renderer, chart);
        return renderer->endDraw();
    }

    // The area below the line at x 200 and the line itself, or white.
    void expectChartAt200(bool drawn) {
        POINT origin{0, 0};
        ClientToScreen(window->hwnd, &origin);
        const std::vector<ScreenProbe> probes = {
            {origin.x + 200, origin.y + 240, drawn ? kArea : kWhite},
            {origin.x + 200, origin.y + 217, drawn ? kRoad : kWhite},
            {origin.x + 10, origin.y + 240, kWhite},  // left of the chart
        };
        const testing::ProbeWait wait = testing::waitForProbes(screen, probes, testing::pumpThreadMessages);
        EXPECT_TRUE(wait.ok) << "probe " << wait.wrong << " shows " << std::hex << wait.seen;
    }

    testing::ScreenFile screen;
    std::unique_ptr<ChartWindow> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SpeedChartPaint, FollowsItsPointsAcrossPaints) {
    ASSERT_TRUE(paint(chartTo(60.0)));  // reaches x 16 + 60/100 × 648 = 404.8
    expectChartAt200(true);
    ASSERT_TRUE(paint(chartTo(60.0)));  // the same points again
    expectChartAt200(true);
    ASSERT_TRUE(paint(chartTo(10.0)));  // ends at x 80.8: nothing at 200
    expectChartAt200(false);
    ASSERT_TRUE(paint(chartTo(60.0)));
    expectChartAt200(true);
    ASSERT_TRUE(paint(SpeedChart{}));  // no points: nothing
    expectChartAt200(false);
}

TEST_F(SpeedChartPaint, IsDrawnAgainAfterALostTargetAndByAnotherRenderer) {
    ASSERT_TRUE(paint(chartTo(60.0)));
    expectChartAt200(true);

    renderer->beginDraw();
    renderer->target->EndDraw();
    ASSERT_FALSE(renderer->finishFrame(D2DERR_RECREATE_TARGET));  // a new target, the same factory
    ASSERT_TRUE(paint(chartTo(60.0)));
    expectChartAt200(true);

    // Another renderer has another factory, whose targets cannot draw the
    // first one's geometries: Windows fails the frame (D2DERR_WRONG_FACTORY),
    // which paint() reports; Wine draws them all the same.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(paint(chartTo(60.0)));
    expectChartAt200(true);
}

}  // namespace
}  // namespace haulwyn::ui::views
