// The Overview, Logbook and Trip details clicks as members of a window that
// was never created: which areas each view registers, in what order, and what
// their actions change.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/shell/app_window.h"

namespace haulwyn::ui {
namespace {

HistoryEntry trip(const char* id, const wchar_t* lifecycle, const wchar_t* validation) {
    HistoryEntry e;
    e.jobId = id;
    e.game = L"ets2";
    e.sourceCityName = L"Praha";
    e.destinationCityName = L"Brno";
    e.cargoName = L"Apples";
    e.lifecycleStatus = lifecycle;
    e.validationStatus = validation;
    e.distanceKm = 210.0;
    e.when = L"2025-03-07T14:05:00Z";
    return e;
}

class ViewMembers : public ::testing::Test {
protected:
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};

    // Draws `paint` as a frame does: the areas of the last frame go first.
    template <typename Paint>
    void frame(Paint paint) {
        window.clickAreas.clear();
        paint();
    }
    void run(std::size_t index) {
        ASSERT_LT(index, window.clickAreas.size());
        auto action = window.clickAreas[index].action;
        action();
    }
    const ClickArea& area(std::size_t index) const { return window.clickAreas.at(index); }
};

TEST_F(ViewMembers, OverviewRegistersButtonsThenTheStatusCardThenAllTripsThenTheRows) {
    window.snapshot.history.assign(100, trip("0a", L"delivered", L"verified"));
    frame([&] { window.paintOverview(); });
    // Launch ETS2, Launch ATS, status card, All trips, three rows.
    ASSERT_EQ(window.clickAreas.size(), 7u);
    EXPECT_FLOAT_EQ(area(0).left, 248.0f);
    EXPECT_FLOAT_EQ(area(1).left, 403.0f);
    EXPECT_FLOAT_EQ(area(2).top, 340.0f);
    EXPECT_FLOAT_EQ(area(2).bottom, 442.0f);
    EXPECT_FLOAT_EQ(area(3).left, 764.0f);
    EXPECT_FLOAT_EQ(area(4).top, 514.0f);
    EXPECT_FLOAT_EQ(area(6).top, 654.0f);

    window.snapshot.gameRunning = true;
    window.snapshot.history.resize(2);
    frame([&] { window.paintOverview(); });
    ASSERT_EQ(window.clickAreas.size(), 5u);  // Recording status only, then two rows
    run(0);
    EXPECT_EQ(window.tab, Tab::Sync);
}

TEST_F(ViewMembers, OverviewTripDetailsOnAJobOpensTheCurrentTripAndTheCardOpensSync) {
    window.snapshot.job.onJob = true;
    frame([&] { window.paintOverview(); });
    ASSERT_EQ(window.clickAreas.size(), 4u);  // Trip details, Copy route, status card, All trips
    run(0);
    EXPECT_EQ(window.tab, Tab::CurrentTrip);
    frame([&] { window.paintOverview(); });
    run(2);
    EXPECT_EQ(window.tab, Tab::Sync);
    frame([&] { window.paintOverview(); });
    run(3);
    EXPECT_EQ(window.tab, Tab::Logbook);
}

TEST_F(ViewMembers, AChipGoesBackToTheFirstPageAndRowsArePagedBySeven) {
    window.tab = Tab::Logbook;
    for (int i = 0; i < 16; ++i) window.snapshot.history.push_back(trip("0a", L"delivered", L"verified"));
    window.snapshot.history.push_back(trip("0b", L"delivered", L"pending"));
    window.page = 9;
    frame([&] { window.paintHistory(); });
    EXPECT_EQ(window.page, 2);  // clamped to the last page of 17
    // Field, three chips, Previous, then the last page's three rows.
    ASSERT_EQ(window.clickAreas.size(), 8u);
    EXPECT_FLOAT_EQ(area(5).top, 198.0f);
    EXPECT_FLOAT_EQ(area(7).top, 338.0f);

    run(3);  // "Other"
    EXPECT_EQ(window.historyFilter, 2);
    EXPECT_EQ(window.page, 0);
    frame([&] { window.paintHistory(); });
    ASSERT_EQ(window.clickAreas.size(), 5u);  // one trip is Other: no paging
}

TEST_F(ViewMembers, OpeningAnActiveTripWhileDrivingGoesToTheCurrentTrip) {
    window.tab = Tab::Logbook;
    window.snapshot.job.onJob = true;
    window.openEntry(trip("0c", L"active", L""));
    EXPECT_EQ(window.tab, Tab::CurrentTrip);
    EXPECT_TRUE(window.openedEntry.jobId.empty());
}

TEST_F(ViewMembers, OpeningATripKeepsTheLogbookAndBackReturnsToItUnchanged) {
    window.tab = Tab::Logbook;
    window.searchText = L"praha";
    window.historyFilter = 1;
    for (int i = 0; i < 9; ++i) window.snapshot.history.push_back(trip(i == 8 ? "0f" : "0a", L"delivered", L"verified"));
    window.page = 1;
    frame([&] { window.paintHistory(); });
    // Field, chips, Previous, the second page's two rows.
    ASSERT_EQ(window.clickAreas.size(), 7u);
    window.collector.refreshRequested.store(false);
    window.snapshot.history.clear();  // a newer snapshot; the row keeps its own copy
    run(6);
    EXPECT_EQ(window.tab, Tab::TripDetail);
    EXPECT_EQ(window.openedEntry.jobId, "0f");
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_EQ(window.selectedArea, -1);
    EXPECT_EQ(window.page, 1);
    EXPECT_FALSE(window.collector.refreshRequested.load());

    window.desk.sampleCount = 12.0;
    frame([&] { window.paintDetail(); });
    ASSERT_EQ(window.clickAreas.size(), 2u);  // back and copy summary
    run(0);
    EXPECT_EQ(window.tab, Tab::Logbook);
    EXPECT_EQ(window.page, 1);
    EXPECT_EQ(window.historyFilter, 1);
    EXPECT_EQ(window.searchText, L"praha");
    EXPECT_EQ(window.desk.sampleCount, 0.0);
    EXPECT_FALSE(window.collector.refreshRequested.load());
}

}  // namespace
}  // namespace haulwyn::ui
