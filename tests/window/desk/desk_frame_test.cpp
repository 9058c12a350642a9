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

}  // namespace
}  // namespace haulwyn::ui
