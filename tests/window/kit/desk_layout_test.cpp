#include "window/kit/desk_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace desk = haulwyn::ui::desk;

namespace {

// The window's ClickArea has these fields; the hit test takes any such type.
struct ClickArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    std::function<void()> action;
};

}  // namespace

TEST(DeskRows, SidebarOrderAndKeysMatchTheViews) {
    // Keys 1 to 7: Overview, Current trip, Logbook, Sync, Company, My profile, Preferences.
    const int expectedTabs[7] = {0, 1, 3, 2, 5, 6, 4};
    const float expectedTops[7] = {101, 149, 197, 245, 333, 381, 554};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(desk::kDeskTabOrder[i].tab, expectedTabs[i]) << i;
        EXPECT_EQ(desk::kDeskTabOrder[i].top, expectedTops[i]) << i;
        EXPECT_EQ(desk::tabForDigitKey('1' + i), expectedTabs[i]) << i;
    }
    EXPECT_EQ(desk::tabForDigitKey('0'), -1);
    EXPECT_EQ(desk::tabForDigitKey('8'), -1);
    EXPECT_EQ(desk::tabForDigitKey(0x61), -1);  // VK_NUMPAD1 is not a row key
}

TEST(DeskRows, TripDetailsLightsTheLogbookRow) {
    EXPECT_EQ(desk::activeRowTab(desk::kTabTripDetail), desk::kTabLogbook);
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_EQ(desk::activeRowTab(tab), tab);
    }
}

namespace {

ClickArea area(float left, float top, float right, float bottom) {
    return ClickArea{left, top, right, bottom, {}};
}

}  // namespace

TEST(DeskHitTest, LastRegisteredWinsAndEdgesAreHalfOpen) {
    const std::vector<ClickArea> areas = {area(0, 0, 100, 100), area(50, 50, 150, 150)};
    struct Case {
        float x, y;
        int expected;
    } cases[] = {
        {75, 75, 1},     // inside both: the later one
        {10, 10, 0},     {120, 120, 1},
        {0, 0, 0},       // left and top edges inside
        {100, 20, -1},   // right edge of the first, left of the second only at 50..150 y
        {20, 100, -1},   // bottom edge outside
        {150, 149, -1},  {149.9f, 149.9f, 1},
        {-1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desk::hitArea(areas, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(desk::hitArea(std::vector<ClickArea>{}, 1, 1), -1);
}

TEST(DeskHitTest, OnlyTheLaterOfTwoOverlappingAreasRuns) {
    std::vector<int> ran;
    std::vector<ClickArea> areas = {{0, 0, 100, 100, [&] { ran.push_back(0); }},
                                    {50, 50, 150, 150, [&] { ran.push_back(1); }}};
    EXPECT_TRUE(desk::runAreaAction(areas, desk::hitArea(areas, 75, 75)));
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(desk::runAreaAction(areas, desk::hitArea(areas, 200, 200)));
    EXPECT_EQ(ran, std::vector<int>{1});
}

TEST(DeskHitTest, AnActionMayClearAndRefillTheAreasWhileItRuns) {
    std::vector<ClickArea> areas;
    int after = 0;
    std::string captured = "kept after the areas are gone";
    std::string seen;
    areas.push_back({0, 0, 10, 10, [&areas, &after, &seen, captured] {
                         areas.clear();  // as sign-out does: the running function's own area goes
                         areas.push_back({0, 0, 1, 1, {}});
                         areas.shrink_to_fit();
                         seen = captured;  // its captures are still alive: it runs as a copy
                         ++after;
                     }});
    EXPECT_TRUE(desk::runAreaAction(areas, desk::hitArea(areas, 5, 5)));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(seen, captured);
    EXPECT_EQ(areas.size(), 1u);
    // An area without an action is still a hit.
    EXPECT_TRUE(desk::runAreaAction(areas, 0));
    EXPECT_FALSE(desk::runAreaAction(areas, 1));
    EXPECT_FALSE(desk::runAreaAction(areas, -1));
}

TEST(DeskSelection, TabAndShiftTabWalkModuloTheAreas) {
    struct Case {
        int selected, count;
        bool backwards;
        int expected;
    } cases[] = {
        {-1, 5, false, 0}, {0, 5, false, 1}, {4, 5, false, 0},
        {-1, 5, true, 3},  // no selection: Shift+Tab picks the second to last
        {0, 5, true, 4},   {3, 5, true, 2},
        {-1, 1, true, 0},  {-1, 1, false, 0}, {0, 1, true, 0}, {0, 1, false, 0},
        {9, 4, false, 2},  {9, 4, true, 0},  // a stale index from a longer frame wraps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desk::nextSelection(c.selected, c.count, c.backwards), c.expected)
            << c.selected << " of " << c.count << (c.backwards ? " back" : "");
    }
}

TEST(DeskSelection, EnterNeedsAnIndexInRange) {
    EXPECT_FALSE(desk::selectionInRange(-1, 3));
    EXPECT_TRUE(desk::selectionInRange(0, 3));
    EXPECT_TRUE(desk::selectionInRange(2, 3));
    EXPECT_FALSE(desk::selectionInRange(3, 3));
    EXPECT_FALSE(desk::selectionInRange(0, 0));
}

namespace {

struct Box {
    float left, top, right, bottom;
};

// One paint registering `next` while the selection is (selected, box), as
// the window's clickArea does: where the ring goes and what selected
// becomes. Fails the test when two areas take the ring in one paint.
struct Registered {
    int ring = -1;
    int selected = -1;
};

Registered registerFrame(const std::vector<ClickArea>& next, int selected, Box box) {
    std::vector<ClickArea> areas;
    Registered result;
    for (const ClickArea& area : next) {
        if (desk::takesSelection(areas, selected, box, area)) {
            EXPECT_EQ(result.ring, -1) << "a second ring at " << areas.size();
            selected = static_cast<int>(areas.size());
            result.ring = selected;
        }
        areas.push_back(area);
    }
    result.selected = selected;
    return result;
}

}  // namespace

TEST(DeskSelection, TheSelectionStaysOnItsAreaWhenAPaintRegistersOthersAheadOfIt) {
    const ClickArea row0 = area(13, 101, 183, 144), row1 = area(13, 149, 183, 192);
    const ClickArea banner = area(644, 7, 828, 31);
    const ClickArea refresh = area(792, 35, 912, 69), shiftedRefresh = area(792, 45, 912, 79);
    const ClickArea nameField = area(244, 195, 713, 237);
    const Box refreshBox{792, 35, 912, 69}, nameBox{244, 195, 713, 237}, row1Box{13, 149, 183, 192};
    struct Case {
        const char* label;
        std::vector<ClickArea> next;
        int selected;
        Box box;
        int expectedRing;
        int expectedSelected;
    } cases[] = {
        {"the same areas", {row0, row1, refresh, nameField}, 3, nameBox, 3, 3},
        {"the banner's button ahead of the field", {row0, row1, banner, shiftedRefresh, nameField}, 3, nameBox, 4, 4},
        {"the banner gone again", {row0, row1, refresh, nameField}, 4, nameBox, 3, 3},
        // Refresh moved down with the header: another rectangle, so nothing
        // is ringed and the stale index names no area (Enter runs nothing).
        {"the area moved", {row0, row1, banner, shiftedRefresh, nameField}, 2, refreshBox, -1, 2},
        {"the area gone", {row0, row1}, 3, nameBox, -1, 3},
        {"no selection", {row0, row1, refresh, nameField}, -1, nameBox, -1, -1},
        {"two areas alike: the first", {row0, row1, row1, refresh}, 1, row1Box, 1, 1},
        {"two areas alike, moved", {row0, banner, row1, row1, refresh}, 1, row1Box, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Registered r = registerFrame(c.next, c.selected, c.box);
        EXPECT_EQ(r.ring, c.expectedRing);
        EXPECT_EQ(r.selected, c.expectedSelected);
        // Enter runs an area exactly when one is ringed.
        EXPECT_EQ(desk::selectionHolds(c.next, r.selected, c.box), c.expectedRing >= 0);
    }
}

TEST(DeskSelection, EnterRunsOnlyTheChosenArea) {
    const std::vector<ClickArea> areas = {area(0, 0, 10, 10), area(0, 10, 10, 20)};
    EXPECT_TRUE(desk::selectionHolds(areas, 1, Box{0, 10, 10, 20}));
    EXPECT_FALSE(desk::selectionHolds(areas, 0, Box{0, 10, 10, 20}));  // another area at that index now
    EXPECT_FALSE(desk::selectionHolds(areas, 2, Box{0, 10, 10, 20}));
    EXPECT_FALSE(desk::selectionHolds(areas, -1, Box{0, 0, 10, 10}));
    EXPECT_FALSE(desk::selectionHolds(std::vector<ClickArea>{}, 0, Box{0, 0, 0, 0}));
}

TEST(DeskPages, ClampsAndShowsOnlyTheButtonsThatLeadSomewhere) {
    struct Case {
        int total, perPage, page;
        int expectedPage, highest;
        bool drawn, previous, next;
        const wchar_t* position;
    } cases[] = {
        {0, 7, 0, 0, 0, false, false, false, L"1 / 1"},
        {7, 7, 0, 0, 0, false, false, false, L"1 / 1"},
        {8, 7, 0, 0, 1, true, false, true, L"1 / 2"},
        {8, 7, 1, 1, 1, true, true, false, L"2 / 2"},
        {15, 7, 9, 2, 2, true, true, false, L"3 / 3"},  // the wheel went past the end
        {15, 7, 1, 1, 2, true, true, true, L"2 / 3"},
        {15, 7, -3, 0, 2, true, false, true, L"1 / 3"},
        {0, 7, 4, 0, 0, false, false, false, L"1 / 1"},
        {-5, 7, 2, 0, 0, false, false, false, L"1 / 1"},
        // Zero or negative per page: one page, no division.
        {15, 0, 3, 0, 0, false, false, false, L"1 / 1"},
        {15, -2, 0, 0, 0, false, false, false, L"1 / 1"},
    };
    for (const Case& c : cases) {
        const desk::PagesLayout layout = desk::pagesLayout(c.total, c.perPage, c.page);
        SCOPED_TRACE(testing::Message() << c.total << " items, " << c.perPage << " a page, page " << c.page);
        EXPECT_EQ(layout.page, c.expectedPage);
        EXPECT_EQ(layout.highestPage, c.highest);
        EXPECT_EQ(layout.drawn, c.drawn);
        EXPECT_EQ(layout.previous, c.previous);
        EXPECT_EQ(layout.next, c.next);
        EXPECT_EQ(desk::pagePosition(layout), c.position);
    }
}
