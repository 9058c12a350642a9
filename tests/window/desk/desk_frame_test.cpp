// The desk frame's click areas, in the order the keyboard walks them,
// painted on a window object that was never created: without a render
// target every drawing call does nothing, but the areas are registered as in
// a real paint.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "window/shell/app_window.h"

namespace haulwyn::ui {
namespace {

struct Box {
    float left, top, right, bottom;
};

void expectArea(const ClickArea& area, Box box) {
    EXPECT_FLOAT_EQ(area.left, box.left);
    EXPECT_FLOAT_EQ(area.top, box.top);
    EXPECT_FLOAT_EQ(area.right, box.right);
    EXPECT_FLOAT_EQ(area.bottom, box.bottom);
}

class DeskFrame : public ::testing::Test {
protected:
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};

    void paint() {
        window.clickAreas.clear();
        window.paintDesktop();
    }
};

TEST_F(DeskFrame, SidebarRowsThenRefreshThenTheAccountBlock) {
    paint();
    ASSERT_GE(window.clickAreas.size(), 9u);
    const float tops[7] = {101, 149, 197, 245, 333, 381, 554};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        expectArea(window.clickAreas[i], {13, tops[i], 183, tops[i] + 43});
    }
    expectArea(window.clickAreas[7], {792, 35, 912, 69});
    expectArea(window.clickAreas[8], {17, 632, 179, 695});
}

TEST_F(DeskFrame, EachRowOpensItsViewAndTheAccountBlockTheProfile) {
    const Tab expected[7] = {Tab::Overview, Tab::CurrentTrip, Tab::Logbook, Tab::Sync,
                             Tab::Company,  Tab::Profile,     Tab::Preferences};
    for (int i = 0; i < 7; ++i) {
        window.tab = Tab::Overview;
        window.deskBusy = false;
        paint();
        window.clickAreas[i].action();
        EXPECT_EQ(window.tab, expected[i]) << i;
    }
    window.tab = Tab::Sync;
    paint();
    window.clickAreas[8].action();
    EXPECT_EQ(window.tab, Tab::Profile);
}

TEST_F(DeskFrame, LoadingViewsShowTryAgainOnlyAfterAFailure) {
    for (const Tab tab : {Tab::Company, Tab::TripDetail, Tab::Profile}) {
        window.tab = tab;
        window.deskBusy = true;
        window.deskStale = false;
        paint();
        EXPECT_EQ(window.clickAreas.size(), 9u);  // "Loading…" only

        window.deskBusy = false;
        window.deskStale = true;
        paint();
        ASSERT_EQ(window.clickAreas.size(), 10u);
        expectArea(window.clickAreas[9], {224, 190, 394, 233});
    }
}

TEST_F(DeskFrame, CurrentTripWithoutAJobOffersTheLogbook) {
    window.tab = Tab::CurrentTrip;
    paint();
    ASSERT_EQ(window.clickAreas.size(), 10u);
    expectArea(window.clickAreas[9], {224, 250, 400, 294});
    window.clickAreas[9].action();
    EXPECT_EQ(window.tab, Tab::Logbook);
}

TEST_F(DeskFrame, ATabSelectionDrawsOverTheSameAreasItSelects) {
    // Tab walks the areas of the last paint; the next paint registers them
    // in the same order, so the selection stays on the same row.
    window.tab = Tab::Overview;
    paint();
    const std::size_t count = window.clickAreas.size();
    for (int i = 0; i < 4; ++i) window.handleDeskKey(WM_KEYDOWN, VK_TAB);
    paint();
    EXPECT_EQ(window.clickAreas.size(), count);
    EXPECT_EQ(window.selectedArea, 3);
    window.handleDeskKey(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(window.tab, Tab::Sync);  // the fourth row
}

// The paint cycle's privacy rule: a snapshot published for another account
// than the desk's is never drawn, in any view; the desk's own is.
TEST_F(DeskFrame, AnotherAccountsStateIsNeverDrawn) {
    const std::string mine = "https://api.haulwyn.app\nuser-1\ndevice-1\nclient-1";
    const std::string theirs = "https://api.haulwyn.app\nuser-2\ndevice-2\nclient-1";
    auto published = [](const std::string& owner) {
        StateSnapshot s;
        s.owner = owner;
        s.signedIn = true;
        s.online = true;
        s.username = L"Someone";
        s.historyLoaded = true;
        s.job.onJob = true;
        s.job.cargoName = L"Their cargo";
        for (int i = 0; i < 3; ++i) {
            HistoryEntry entry;
            entry.jobId = "job-" + std::to_string(i);
            entry.sourceCityName = L"Praha";
            entry.destinationCityName = L"Brno";
            entry.lifecycleStatus = L"delivered";
            s.history.push_back(entry);
        }
        return s;
    };
    const Box logbookButton{224, 250, 400, 294};  // Current trip without a job
    struct Case {
        const char* label;
        std::string owner;
        bool signinShown;
        bool drawn;
    } cases[] = {
        {"the desk's own account", mine, false, true},
        {"another account", theirs, false, false},
        {"signed out", "", false, false},
        {"the sign-in screen", mine, true, false},
    };
    window.DeskKey = mine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cell.publish(published(c.owner));
        window.signinMode = c.signinShown;

        window.tab = Tab::CurrentTrip;
        window.onPaint();
        EXPECT_EQ(window.snapshot == published(c.owner), c.drawn);
        if (!c.drawn) EXPECT_TRUE(window.snapshot == StateSnapshot{});
        if (c.signinShown) continue;
        // Their job would fill the view; without it the view offers the Logbook.
        ASSERT_GE(window.clickAreas.size(), 9u);
        const ClickArea& last = window.clickAreas.back();
        EXPECT_EQ(last.left == logbookButton.left && last.top == logbookButton.top, !c.drawn);

        // Their trips would be rows of the Logbook.
        window.tab = Tab::Logbook;
        window.onPaint();
        const std::size_t areas = window.clickAreas.size();
        window.tab = Tab::Logbook;
        cell.publish(StateSnapshot{});
        window.onPaint();
        EXPECT_EQ(areas - window.clickAreas.size(), c.drawn ? 3u : 0u);
    }
}

}  // namespace
}  // namespace haulwyn::ui
