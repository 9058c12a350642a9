// The desk frame as a value: where the sidebar, header, banner, account
// block, the view's states and the toast go, in which colours, and which
// click areas the frame registers in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/desk/desk_frame_plan.h"
#include "window/kit/desk_layout.h"

namespace haulwyn::ui::desk {
namespace {

using scene::Ink;
using scene::Item;
using scene::Items;
using scene::Kind;
using scene::Point;
using scene::Rect;
using velopack::UpdateState;

std::wstring english(const wchar_t*, const wchar_t* en) { return en; }
std::wstring czech(const wchar_t* cs, const wchar_t*) { return cs; }

// The connection is left at its default, which the frame shows as offline, and no banner appears.
// The settings label and the no-job text are set here because the frame takes them as ready
// strings from the state, not from the translator.
FrameState baseState(int tab = kTabOverview) {
    FrameState state;
    state.tab = tab;
    state.settingsLabel = L"Preferences";
    state.noActiveJob = L"No active job";
    return state;
}

// Copies the matches in frame order. Tests index into the result, for example parts[0] for the
// brand and parts[1] for the view, so the order must be kept.
std::vector<Item> ofKind(const Items& items, Kind kind) {
    std::vector<Item> found;
    for (const Item& item : items) {
        if (item.kind == kind) found.push_back(item);
    }
    return found;
}

// The first item with this text; fails the test when there is none.
Item withText(const Items& items, const std::wstring& text) {
    // The order of the items matters here: a view's name can stand both on its sidebar row and in
    // the title. The row comes first in the frame, so "Overview" gives the row's label; the tests
    // look up the title by its position instead.
    for (const Item& item : items) {
        if (item.text == text) return item;
    }
    // The failure is not fatal, and the test goes on with the default item returned below. The
    // text is narrowed character by character, for the message only, so letters outside ASCII do
    // not survive in it.
    ADD_FAILURE() << "no item reads \"" << std::string(text.begin(), text.end()) << "\"";
    return {};
}

// Unlike withText, this records no failure when nothing matches, so the caller can decide what
// absence means.
bool hasText(const Items& items, const std::wstring& text) {
    for (const Item& item : items) {
        if (item.text == text) return true;
    }
    return false;
}

// What the buttons and click areas do, in the order they are registered.
struct Click {
    Rect box;
    // One of the frame's action codes, such as kNavigate, kRefresh or kUpdateAndRestart.
    int action;
    // The tab to open when the action is kNavigate; the tests expect 0 for kRefresh and
    // kUpdateAndRestart.
    int argument;
    // Compares the box too, and exactly, so one EXPECT_EQ checks place, action and argument
    // together.
    bool operator==(const Click&) const = default;
};

// Buttons and bare click areas share one sequence, so an index here is the position in
// registration order. A button added early in the frame moves each later entry up by one.
std::vector<Click> clicks(const Items& items) {
    std::vector<Click> found;
    for (const Item& item : items) {
        if (item.kind == Kind::Button || item.kind == Kind::ClickArea) {
            found.push_back({item.box, item.action, item.argument});
        }
    }
    return found;
}

// The sidebar's row fills: rounded boxes inside the sidebar below the brand.
std::vector<Item> rowFills(const Items& items) {
    // Rows are told from the other rounded boxes by both side edges, 13 and 183. The banner's box
    // (212 to 836) and the toast's (224 to 912) do not match, so neither is counted as a row.
    std::vector<Item> found;
    for (const Item& item : ofKind(items, Kind::FillRoundedRect)) {
        if (item.box.left == kRowLeft && item.box.right == kRowRight) found.push_back(item);
    }
    return found;
}

// Fixes the frame's basic skeleton: the nine click areas in order, the label beside each row, the
// group headings and the first three items.
TEST(DeskFramePlan, SevenRowsInTheSidebarEachOpeningItsView) {
    const Items items = deskFrame(baseState(), english);
    const std::vector<Click> all = clicks(items);
    ASSERT_EQ(all.size(), 9u);  // seven rows, Refresh, the account block
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Row positions come from the shared layout table, while the labels below are a list in
        // the same order; reordering the table means reordering that list as well.
        const float top = kDeskTabOrder[i].top;
        EXPECT_EQ(all[i], (Click{Rect{13.0f, top, 183.0f, top + 43.0f}, kNavigate, kDeskTabOrder[i].tab}));
        const Item label = withText(items, std::vector<std::wstring>{L"Overview", L"Current trip", L"Logbook", L"Sync",
                                                                     L"Company", L"My profile", L"Preferences"}[i]);
        EXPECT_EQ(label.kind, Kind::TextLine);
        EXPECT_EQ(label.box, (Rect{57.0f, top, 179.0f, top + 43.0f}));
        // baseState opens the Overview, which is row 0, so this row alone has the heavier white
        // label.
        EXPECT_EQ(label.style.weight, i == 0 ? 700 : 600);
        EXPECT_EQ(label.ink, i == 0 ? Ink::White : Ink::Muted);
    }
    EXPECT_EQ(all[7], (Click{Rect{792.0f, 35.0f, 912.0f, 69.0f}, kRefresh, 0}));
    // The account block opens the same tab as the "My profile" row, so two click areas lead to the
    // profile.
    EXPECT_EQ(all[8], (Click{Rect{17.0f, 632.0f, 179.0f, 695.0f}, kNavigate, kTabProfile}));

    EXPECT_EQ(withText(items, L"DRIVING").box, (Rect{26.0f, 73.0f, 151.0f, 91.0f}));
    EXPECT_EQ(withText(items, L"COMMUNITY").box, (Rect{26.0f, 305.0f, 176.0f, 323.0f}));
    // Fixed indices pin the order as well as the boxes: sidebar, then content background, then
    // brand. An item inserted ahead of them breaks these checks even if the picture looks the
    // same.
    EXPECT_EQ(items[0].box, (Rect{0.0f, 0.0f, 196.0f, 748.0f}));
    EXPECT_EQ(items[0].ink, Ink::Sidebar);
    EXPECT_EQ(items[1].box, (Rect{196.0f, 86.0f, 940.0f, 748.0f}));
    EXPECT_EQ(items[1].ink, Ink::Mist);
    EXPECT_EQ(items[2].kind, Kind::Part);
    EXPECT_EQ(items[2].part, kBrandPart);
    EXPECT_EQ(items[2].box.left, 22.0f);
    EXPECT_EQ(items[2].box.top, 28.0f);
}

// A row's hit box includes its top edge but not its right or bottom edge. The Logbook row spans
// 197 to 240: a pointer at y = 197 shades it, while y = 240 falls in the gap before the Sync row
// at 245, and x = 183 is already outside.
TEST(DeskFramePlan, TheActiveRowIsLitAndTheHoveredOneShaded) {
    struct Case {
        const char* name;
        int tab;
        Point pointer;
        // Trip details has no row of its own, so it lights the Logbook row at 197 while the title
        // still reads "Trip details".
        float litTop;
        float hoverTop;  // 0: none
        std::wstring title;
    } cases[] = {
        {"overview, pointer away", kTabOverview, {-1.0f, -1.0f}, 101.0f, 0.0f, L"Overview"},
        {"sync, pointer on logbook", kTabSync, {100.0f, 197.0f}, 245.0f, 197.0f, L"Sync"},
        {"pointer on the lit row", kTabSync, {13.0f, 250.0f}, 245.0f, 0.0f, L"Sync"},
        {"right edge is outside", kTabSync, {183.0f, 200.0f}, 245.0f, 0.0f, L"Sync"},
        {"bottom edge is outside", kTabSync, {50.0f, 240.0f}, 245.0f, 0.0f, L"Sync"},
        {"trip details lights the logbook", kTabTripDetail, {20.0f, 560.0f}, 197.0f, 554.0f, L"Trip details"},
        {"preferences", kTabPreferences, {-1.0f, -1.0f}, 554.0f, 0.0f, L"Preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameState state = baseState(c.tab);
        state.pointer = c.pointer;
        const Items items = deskFrame(state, english);
        const std::vector<Item> fills = rowFills(items);
        // Hovering the lit row adds no second fill, which is why that case expects one fill
        // although the pointer is inside a row.
        ASSERT_EQ(fills.size(), c.hoverTop > 0.0f ? 2u : 1u);
        for (const Item& fill : fills) {
            EXPECT_FLOAT_EQ(fill.radius, 8.0f);
            if (fill.ink == Ink::Road) {
                EXPECT_EQ(fill.box, (Rect{13.0f, c.litTop, 183.0f, c.litTop + 43.0f}));
            } else {
                EXPECT_EQ(fill.ink, Ink::SidebarHover);
                EXPECT_EQ(fill.box, (Rect{13.0f, c.hoverTop, 183.0f, c.hoverTop + 43.0f}));
            }
        }
        // The title is the last text with the title's box.
        Item title;
        // Searched by corner rather than by text, because the same word also stands on the sidebar
        // row, at left 57.
        for (const Item& item : ofKind(items, Kind::TextLine)) {
            if (item.box.left == 224.0f && item.box.top == 27.0f) title = item;
        }
        EXPECT_EQ(title.text, c.title);
        EXPECT_EQ(title.box, (Rect{224.0f, 27.0f, 618.0f, 71.0f}));
        EXPECT_FLOAT_EQ(title.style.size, 30.0f);
        EXPECT_EQ(title.style.weight, 800);
    }
    // A search by text is enough here, since no sidebar row is called "Trip details".
    FrameState czechDetail = baseState(kTabTripDetail);
    EXPECT_TRUE(hasText(deskFrame(czechDetail, czech), L"Detail j\u00EDzdy"));
}

// The banner shows in three of the seven states, and only UpdateAvailable gives it a button. Each
// case checks the banner and also what it does to the header and to the click order.
TEST(DeskFramePlan, TheUpdateBannerMovesTheHeaderDown) {
    struct Case {
        UpdateState state;
        bool banner;
        bool button;
        std::wstring text;
    } cases[] = {
        {UpdateState::Idle, false, false, L""},
        {UpdateState::Checking, false, false, L""},
        {UpdateState::UpToDate, false, false, L""},
        {UpdateState::UpdateAvailable, true, true, L"Version 0.3.0 is available"},
        {UpdateState::Downloading, true, false, L"Downloading update 0.3.0 (42%)"},
        {UpdateState::Applying, true, false, L"Applying update and restarting\u2026"},
        {UpdateState::Failed, false, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        FrameState state = baseState(kTabSync);
        state.update.state = c.state;
        state.update.availableVersion = "0.3.0";
        // Set in every case, but only the Downloading text shows it, as "(42%)".
        state.update.progress = 42;
        state.online = true;
        const Items items = deskFrame(state, english);
        // bannerShown is asked separately, so that it and the frame cannot disagree about a state.
        EXPECT_EQ(bannerShown(c.state), c.banner);
        // The header's controls all move by the same 10: Refresh goes from 35 to 45, the
        // connection label from 36 to 46 and the dot's centre from 52 to 62. The title follows its
        // own rule below.
        const float shift = c.banner ? 10.0f : 0.0f;
        if (c.banner) {
            const Item text = withText(items, c.text);
            EXPECT_EQ(text.box, (Rect{226.0f, 4.0f, 636.0f, 34.0f}));
            EXPECT_EQ(text.ink, Ink::White);
            bool box = false;
            for (const Item& item : ofKind(items, Kind::FillRoundedRect)) {
                if (item.box == Rect{212.0f, 4.0f, 836.0f, 34.0f} && item.ink == Ink::Sidebar) box = true;
            }
            EXPECT_TRUE(box);
        }
        const std::vector<Click> all = clicks(items);
        ASSERT_EQ(all.size(), c.button ? 10u : 9u);
        if (c.button) {
            // The banner's button takes index 7 and pushes Refresh to 8, so an index remembered
            // from a frame without the button points at a different action.
            EXPECT_EQ(all[7], (Click{Rect{644.0f, 7.0f, 828.0f, 31.0f}, kUpdateAndRestart, 0}));
            EXPECT_EQ(withText(items, L"Update & restart").buttonStyle, scene::kPrimaryButton);
        }
        EXPECT_EQ(all[c.button ? 8 : 7], (Click{Rect{792.0f, 35.0f + shift, 912.0f, 69.0f + shift}, kRefresh, 0}));
        EXPECT_EQ(withText(items, L"Online").box, (Rect{654.0f, 36.0f + shift, 786.0f, 67.0f + shift}));
        Item title;
        for (const Item& item : ofKind(items, Kind::TextLine)) {
            // The sidebar row also reads "Sync"; the left edge at 224 singles out the title.
            if (item.text == L"Sync" && item.box.left == 224.0f) title = item;
        }
        // The title moves by 11, not 10, and shrinks from 30 to 26 under the banner.
        EXPECT_FLOAT_EQ(title.box.top, c.banner ? 38.0f : 27.0f);
        EXPECT_FLOAT_EQ(title.style.size, c.banner ? 26.0f : 30.0f);
        // The flag makes a missing dot fail the test; the checks inside the loop run only if a
        // circle stands at that centre.
        bool dot = false;
        for (const Item& item : ofKind(items, Kind::FillCircle)) {
            if (item.centre == Point{642.0f, 52.0f + shift}) {
                dot = true;
                EXPECT_FLOAT_EQ(item.radius, 4.5f);
                EXPECT_EQ(item.ink, Ink::Grn);
            }
        }
        EXPECT_TRUE(dot);
    }
}

TEST(DeskFramePlan, TheConnectionDotIsYellowOffline) {
    // baseState never sets online, so this is the offline frame; the Czech translator checks the
    // label's other language at the same time.
    const Items items = deskFrame(baseState(), czech);
    EXPECT_TRUE(hasText(items, L"Bez spojen\u00ED"));
    for (const Item& item : ofKind(items, Kind::FillCircle)) {
        if (item.centre == Point{642.0f, 52.0f}) {
            EXPECT_EQ(item.ink, Ink::Yel);
        }
    }
}

// An empty username falls back to the translated word for a driver, and the initial is taken from
// whichever name is shown. Its case is kept: "anna" gives "a", not "A".
TEST(DeskFramePlan, TheAccountBlockNamesTheDriverAndItsInitial) {
    struct Case {
        std::wstring username;
        bool czech;
        std::wstring name;
        std::wstring initial;
    } cases[] = {
        {L"", false, L"Driver", L"D"},
        {L"", true, L"\u0158idi\u010D", L"\u0158"},
        {L"anna", false, L"anna", L"a"},
    };
    for (const Case& c : cases) {
        FrameState state = baseState();
        state.username = c.username;
        const Items items = deskFrame(state, c.czech ? Tr(czech) : Tr(english));
        const Item name = withText(items, c.name);
        EXPECT_EQ(name.box, (Rect{66.0f, 639.0f, 179.0f, 663.0f}));
        EXPECT_EQ(name.ink, Ink::White);
        Item initial;
        for (const Item& item : ofKind(items, Kind::TextLine)) {
            // Found by its box, since a single letter is a weak thing to search for by text.
            if (item.box == Rect{34.0f, 644.0f, 58.0f, 677.0f}) initial = item;
        }
        EXPECT_EQ(initial.text, c.initial);
        EXPECT_EQ(initial.ink, Ink::Tx);
    }
    const Items items = deskFrame(baseState(), english);
    // The text must match exactly, including the two spaces before the version.
    EXPECT_EQ(withText(items, L"Haulwyn  0.2.0").box, (Rect{24.0f, 700.0f, 187.0f, 726.0f}));
    EXPECT_EQ(withText(items, L"My profile").ink, Ink::Muted);
    bool avatar = false;
    for (const Item& item : ofKind(items, Kind::FillCircle)) {
        if (item.centre == Point{40.0f, 661.0f} && item.radius == 18.0f && item.ink == Ink::Yel) avatar = true;
    }
    EXPECT_TRUE(avatar);
    const std::vector<Item> lines = ofKind(items, Kind::Line);
    bool separator = false;
    for (const Item& item : lines) {
        // A line keeps its two end points in the box, so a horizontal one has equal top and
        // bottom, here 621.
        if (item.box == Rect{21.0f, 621.0f, 175.0f, 621.0f} && item.ink == Ink::SidebarSeparator) separator = true;
    }
    EXPECT_TRUE(separator);
}

// A running load wins over stale data: the profile with both flags set shows "Loading", not the
// failure. Both flags count only for views that wait for their data; the Overview and the current
// trip are drawn as usual while a load runs.
TEST(DeskFramePlan, TheViewAreaFollowsTheTabAndTheLoad) {
    enum Shows { ViewPart, Loading, Failed, Job, NoJob };
    struct Case {
        const char* name;
        int tab;
        bool busy;
        bool stale;
        bool onJob;
        Shows shows;
    } cases[] = {
        {"company loading", kTabCompany, true, false, false, Loading},
        {"profile loading and stale", kTabProfile, true, true, false, Loading},
        {"trip details failed", kTabTripDetail, false, true, false, Failed},
        {"company loaded", kTabCompany, false, false, false, ViewPart},
        {"overview while a load runs", kTabOverview, true, true, false, ViewPart},
        {"logbook", kTabLogbook, false, false, false, ViewPart},
        {"current trip on a job", kTabCurrentTrip, false, false, true, Job},
        {"current trip while a load runs", kTabCurrentTrip, true, false, true, Job},
        {"current trip without a job", kTabCurrentTrip, false, false, false, NoJob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameState state = baseState(c.tab);
        state.busy = c.busy;
        state.stale = c.stale;
        state.onJob = c.onJob;
        const Items items = deskFrame(state, english);
        const std::vector<Click> all = clicks(items);
        const std::vector<Item> parts = ofKind(items, Kind::Part);
        ASSERT_GE(parts.size(), 1u);
        // The brand is drawn through a part of its own, so it comes first in every case, and a
        // view that draws only text and buttons leaves a count of one.
        EXPECT_EQ(parts[0].part, kBrandPart);
        switch (c.shows) {
        case ViewPart:
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_EQ(parts[1].part, kViewPart);
            EXPECT_EQ(parts[1].argument, c.tab);
            EXPECT_EQ(all.size(), 9u);
            break;
        case Loading:
            EXPECT_EQ(parts.size(), 1u);
            EXPECT_EQ(withText(items, L"Loading\u2026").box, (Rect{224.0f, 136.0f, 912.0f, 168.0f}));
            EXPECT_EQ(all.size(), 9u);
            break;
        case Failed:
            EXPECT_EQ(parts.size(), 1u);
            EXPECT_EQ(withText(items, L"Could not load data.").box, (Rect{224.0f, 136.0f, 912.0f, 168.0f}));
            ASSERT_EQ(all.size(), 10u);
            // The frame's own nine areas are registered first, so a button belonging to the view
            // is the tenth, at index 9. This one repeats the load through the same action as
            // Refresh.
            EXPECT_EQ(all[9], (Click{Rect{224.0f, 190.0f, 394.0f, 233.0f}, kRefresh, 0}));
            break;
        case Job:
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_EQ(parts[1].part, kJobPart);
            EXPECT_EQ(parts[1].box, (Rect{228.0f, 20.0f, 908.0f, 738.0f}));
            // The white card comes right before the job part, which is the last item because no
            // toast is set; in the other order the card would cover the job. The part's box is
            // taller than the card, 20 to 738 against 99 to 730.
            EXPECT_EQ(items[items.size() - 2].box, (Rect{224.0f, 99.0f, 912.0f, 730.0f}));
            EXPECT_EQ(items[items.size() - 2].ink, Ink::White);
            EXPECT_FLOAT_EQ(items[items.size() - 2].radius, 12.0f);
            EXPECT_EQ(all.size(), 9u);
            break;
        case NoJob:
            EXPECT_EQ(parts.size(), 1u);
            EXPECT_EQ(withText(items, L"No active job").box, (Rect{224.0f, 130.0f, 912.0f, 180.0f}));
            EXPECT_EQ(withText(items, L"Pick up a load to see your route and telemetry.").ink, Ink::Mu);
            ASSERT_EQ(all.size(), 10u);
            EXPECT_EQ(all[9], (Click{Rect{224.0f, 250.0f, 400.0f, 294.0f}, kNavigate, kTabLogbook}));
            break;
        }
    }
}

// The end time is exclusive: with until = 4700 the toast shows at 4699 and is gone at 4700. An
// empty text shows nothing, however much time is left.
TEST(DeskFramePlan, TheToastShowsUntilItsTimeAboveTheView) {
    struct Case {
        std::wstring text;
        std::uint64_t now;
        std::uint64_t until;
        bool shown;
    } cases[] = {
        {L"Copied", 1000, 4700, true},
        {L"Copied", 4699, 4700, true},
        {L"Copied", 4700, 4700, false},
        {L"", 1000, 4700, false},
    };
    for (const Case& c : cases) {
        FrameState state = baseState(kTabCurrentTrip);
        // On a job the view ends with a part, so without a toast the last item is known to be of
        // kind Part.
        state.onJob = true;
        state.toastText = c.text;
        state.now = c.now;
        state.toastUntil = c.until;
        const Items items = deskFrame(state, english);
        if (!c.shown) {
            EXPECT_EQ(items.back().kind, Kind::Part);
            continue;
        }
        ASSERT_GE(items.size(), 2u);
        // The box and its text must be the last two items, in that order, so that the toast lies
        // over the view and the text over the box. The text is inset by 18 on both sides: 242 to
        // 894 within 224 to 912.
        const Item& box = items[items.size() - 2];
        EXPECT_EQ(box.box, (Rect{224.0f, 682.0f, 912.0f, 729.0f}));
        EXPECT_EQ(box.ink, Ink::Sidebar);
        EXPECT_EQ(items.back().text, c.text);
        EXPECT_EQ(items.back().box, (Rect{242.0f, 682.0f, 894.0f, 729.0f}));
        EXPECT_EQ(items.back().ink, Ink::White);
    }
}

// An icon starts 13 below its row's top, so the Overview row at 101 has its icon from 114 to 130.
// The two icons checked are the first row's and the last row's.
TEST(DeskFramePlan, RowIconsStandThirteenBelowTheirRowTop) {
    const Items items = deskFrame(baseState(), english);
    // Overview, the lit row: four white squares.
    std::vector<Rect> squares;
    for (const Item& item : ofKind(items, Kind::StrokeRoundedRect)) {
        // The range holds the first row's icon alone; the next row starts at 149, so its icon
        // begins at 162.
        if (item.box.top >= 114.0f && item.box.bottom <= 130.0f) {
            squares.push_back(item.box);
            EXPECT_EQ(item.ink, Ink::White);
            EXPECT_FLOAT_EQ(item.radius, 1.2f);
            EXPECT_FLOAT_EQ(item.width, 1.6f);
        }
    }
    // Compared as a sequence, so the drawing order counts too: the left column from top to bottom,
    // then the right one.
    EXPECT_EQ(squares, (std::vector<Rect>{{28.0f, 114.0f, 34.0f, 120.0f},
                                          {28.0f, 124.0f, 34.0f, 130.0f},
                                          {38.0f, 114.0f, 44.0f, 120.0f},
                                          {38.0f, 124.0f, 44.0f, 130.0f}}));
    // Preferences (row top 554, t = 567): two rings and eight spokes.
    std::vector<Item> rings;
    for (const Item& item : ofKind(items, Kind::StrokeCircle)) {
        // The icon's centre is 8 right of and below its corner: 28 + 8 = 36 and 567 + 8 = 575.
        if (item.centre == Point{36.0f, 575.0f}) rings.push_back(item);
    }
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_FLOAT_EQ(rings[0].radius, 6.0f);
    EXPECT_FLOAT_EQ(rings[1].radius, 2.0f);
    EXPECT_EQ(rings[0].ink, Ink::Muted);
    std::vector<Item> spokes;
    for (const Item& item : ofKind(items, Kind::Line)) {
        // The band keeps the lines of the Preferences icon and leaves out the separator at 621
        // above the account block.
        if (item.box.top > 560.0f && item.box.top < 590.0f) spokes.push_back(item);
    }
    ASSERT_EQ(spokes.size(), 8u);
    // The first spoke points right, from 6 to 9 away from the centre: 36 + 6 = 42 and 36 + 9 = 45.
    EXPECT_FLOAT_EQ(spokes[0].box.left, 42.0f);
    EXPECT_FLOAT_EQ(spokes[0].box.right, 45.0f);
    EXPECT_FLOAT_EQ(spokes[0].box.top, 575.0f);
    // Eight spokes stand 45 degrees apart, so the third is at 90 degrees, which is down because y
    // grows downwards; it ends at 575 + 9 = 584. A tolerance is used since the cosine of a right
    // angle does not come out as exactly zero in floating point.
    EXPECT_NEAR(spokes[2].box.left, 36.0f, 1e-4);  // straight down
    EXPECT_NEAR(spokes[2].box.bottom, 584.0f, 1e-4);
    EXPECT_FLOAT_EQ(spokes[0].width, 1.65f);
}

}  // namespace
}  // namespace haulwyn::ui::desk
