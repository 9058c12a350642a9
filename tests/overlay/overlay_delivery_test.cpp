// A delivery seen end to end: the fake game drives the real plug-in, the
// recording engine publishes into the state cell, the stand-in service
// validates the job, and the overlay on that cell shows the delivery card
// with the service's verdict. A second trip on the same route waits for its
// own verdict instead of showing the first trip's.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>

#include "overlay/overlay_scene.h"
#include "overlay/overlay_window.h"
#include "overlay_test_support.h"
#include "support/engine_harness.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;

const bool kDpiAware = (haulwyn::testing::declarePerMonitorDpiAwareness(), true);

class OverlayDelivery : public haulwyn::testing::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kDpiAware);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        overlay.reset();
    }

    // Game frames, window messages (the overlay's timer among them) and
    // refresh requests that cut the uploader's waits short, until `done`.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, bool holdCard = false) {
        return haulwyn::testing::pumpUntil(
            [&] {
                if (drive.running) drive.frame();
                collector.refreshRequested.exchange(true);
                // On a loaded machine the service's answer may take longer
                // than the card's 20 s; the test is about what the card shows.
                if (holdCard && overlay->cardShown) overlay->cardShownAt = std::chrono::steady_clock::now();
                return done();
            },
            timeout);
    }

    // The verdict line as the card draws it.
    DrawItem verdictLine() const {
        OverlayView v;
        v.mode = overlay->mode;
        v.state = &overlay->state;
        v.cardShown = overlay->cardShown;
        v.verdict = overlay->verdict;
        v.cardRoute = overlay->cardRoute;
        for (const DrawItem& d : overlayScene(v))
            if (d.kind == ShapeKind::Text && d.left == 48 && d.top == 66) return d;
        return {};
    }

    std::size_t deliveredOnRoute(const StateSnapshot& s) const {
        std::size_t n = 0;
        for (const HistoryEntry& e : s.history)
            n += e.sourceCityId == L"plzen" && e.destinationCityId == L"brno" && e.lifecycleStatus == L"delivered";
        return n;
    }

    void driveAJob(bool withFine) {
        drive.offerJob();
        ASSERT_TRUE(runUntil([&] { return overlay->state.job.onJob && countOf("job_started") > jobsStarted; }, 30s));
        ++jobsStarted;
        if (withFine) {
            drive.fine();
            ASSERT_TRUE(runUntil([&] { return serviceHas("player_fined"); }, 30s));
        }
        runUntil([] { return false; }, 300ms);
    }

    haulwyn::testing::OverlayFiles files;
    std::unique_ptr<OverlayWindow> overlay = std::make_unique<OverlayWindow>(cell, i18n::Lang::English);
    std::size_t jobsStarted = 0;
};

TEST_F(OverlayDelivery, TheCardShowsTheVerdictOfThisDeliveryFromTheService) {
    ASSERT_TRUE(overlay->create(GetModuleHandleW(nullptr)));
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(runUntil([&] { return overlay->state.telemetryActive && overlay->state.signedIn; }, 30s));

    // A clean first trip: the service verifies it.
    driveAJob(false);
    EXPECT_FALSE(overlay->cardShown);
    drive.deliver();
    ASSERT_TRUE(runUntil([&] { return overlay->cardShown; }, 30s));
    EXPECT_EQ(overlay->cardRoute, L"Plzen \u2192 Brno");
    EXPECT_EQ(overlay->cardSourceCityId, L"plzen");
    ASSERT_TRUE(runUntil([&] { return !overlay->verdict.empty(); }, 60s, true));
    EXPECT_EQ(overlay->verdict, L"verified");
    EXPECT_EQ(verdictLine().text, L"\u2713 verified \u2014 clean drive");
    EXPECT_EQ(verdictLine().colour, overlay_colours::green);
    const std::uint64_t firstSequence = overlay->lastJobSequence;

    // The same route again, with a fine; the service holds its verdict.
    service.holdValidation(true);
    driveAJob(true);
    drive.deliver();
    ASSERT_TRUE(runUntil([&] { return overlay->lastJobSequence != firstSequence; }, 30s));
    ASSERT_TRUE(overlay->cardShown);
    EXPECT_EQ(overlay->verdict, L"");
    // Both trips are in the history now, the new one still pending: the
    // older trip's "verified" is not this delivery's verdict.
    ASSERT_TRUE(runUntil([&] { return deliveredOnRoute(overlay->state) == 2; }, 60s, true));
    runUntil([] { return false; }, 1500ms, true);
    EXPECT_EQ(overlay->verdict, L"");
    EXPECT_EQ(verdictLine().text, L"validating\u2026");
    EXPECT_EQ(verdictLine().colour, overlay_colours::muted);

    service.holdValidation(false);
    ASSERT_TRUE(runUntil([&] { return !overlay->verdict.empty(); }, 60s, true));
    EXPECT_EQ(overlay->verdict, L"flagged");
    EXPECT_EQ(verdictLine().text, L"\u26A0 flagged");
    EXPECT_EQ(verdictLine().colour, overlay_colours::amber);
    EXPECT_TRUE(IsWindowVisible(overlay->hwnd));
}

}  // namespace
}  // namespace haulwyn::ui
