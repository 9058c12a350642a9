#pragma once
// The desk's layout as values: the sidebar rows, click areas and their hit
// test, the keyboard selection's walk, and the paging
// arithmetic. No Windows header, so all of it is tested without a window.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace haulwyn::ui::desk {

// The desk views (haulwyn::ui::Tab) by number.
inline constexpr int kTabOverview = 0;
inline constexpr int kTabCurrentTrip = 1;
inline constexpr int kTabSync = 2;
inline constexpr int kTabLogbook = 3;
inline constexpr int kTabPreferences = 4;
inline constexpr int kTabCompany = 5;
inline constexpr int kTabProfile = 6;
inline constexpr int kTabTripDetail = 7;

// A sidebar row; its position in kDeskTabOrder is also its key (1 to 7).
struct DeskRow {
    int tab;
    const wchar_t* czech;    // null: the row takes Strings::settings
    const wchar_t* english;
    float top;               // rows are 43 high
};

inline constexpr float kRowHeight = 43.0f;
inline constexpr float kRowLeft = 13.0f;
inline constexpr float kRowRight = 183.0f;

inline constexpr DeskRow kDeskTabOrder[7] = {
    {kTabOverview, L"P\u0159ehled", L"Overview", 101.0f},
    {kTabCurrentTrip, L"Aktu\u00E1ln\u00ED j\u00EDzda", L"Current trip", 149.0f},
    {kTabLogbook, L"Kniha j\u00EDzd", L"Logbook", 197.0f},
    {kTabSync, L"Synchronizace", L"Sync", 245.0f},
    {kTabCompany, L"Firma", L"Company", 333.0f},
    {kTabProfile, L"M\u016Fj profil", L"My profile", 381.0f},
    {kTabPreferences, nullptr, nullptr, 554.0f},
};

// The tab whose sidebar row is lit for a view: Trip details lights Logbook.
int activeRowTab(int tab);

// The view that key 1 to 7 opens (virtual-key codes '1' to '7'); -1 for
// any other key.
int tabForDigitKey(std::uint32_t virtualKey);

// Index of the area a point hits, testing the last registered first; -1 for
// none. Left and top edges are inside, right and bottom outside. Area is the
// window's ClickArea, or anything with the same four edges.
template <class Area>
int hitArea(const std::vector<Area>& areas, float x, float y) {
    for (std::size_t i = areas.size(); i-- > 0;) {
        const Area& area = areas[i];
        if (area.left <= x && x < area.right && area.top <= y && y < area.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Runs the action of area index; false when there is no such area. The
// action is copied first and the copy runs: an action may empty or refill the
// list (sign-out does), which would destroy the function while it runs.
template <class Area>
bool runAreaAction(const std::vector<Area>& areas, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= areas.size()) {
        return false;
    }
    auto action = areas[static_cast<std::size_t>(index)].action;
    if (action) {
        action();
    }
    return true;
}

// The keyboard selection after Tab (or Shift+Tab when backwards) over count
// areas: (selected + step) modulo count as a signed remainder, step being 1
// or count - 1. So Shift+Tab from no selection (-1) picks the second to last
// area, and a stale index from a longer frame wraps into range. count must be
// above 0.
int nextSelection(int selected, int count, bool backwards);

// Whether Enter has an area to run.
bool selectionInRange(int selected, std::size_t count);

// The keyboard selection is the index of an area of the last paint together
// with that area's rectangle, taken when Tab chose it. A later paint may
// register other areas ahead of it (the update banner's button comes before
// Refresh and the view's fields): the index then follows the rectangle, so
// the ring and Enter stay on the area that was chosen, and an area that is
// gone leaves nothing to run. The rectangles are compared exactly: a paint
// computes them from the same numbers every time.
template <class A, class B>
bool sameBox(const A& a, const B& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// While a paint registers its areas: whether the area registered after
// `earlier` is the selected one. A selection is held (selected is not
// below 0), the area has its rectangle, and no earlier area of this paint
// took the selection already.
template <class Area, class Box>
bool takesSelection(const std::vector<Area>& earlier, int selected, const Box& selectedBox, const Area& area) {
    if (selected < 0 || !sameBox(area, selectedBox)) {
        return false;
    }
    const std::size_t at = static_cast<std::size_t>(selected);
    return !(at < earlier.size() && sameBox(earlier[at], selectedBox));
}

// Whether Enter has the selected area to run: the area at `selected` in the
// last paint's list is the one that was chosen.
template <class Area, class Box>
bool selectionHolds(const std::vector<Area>& areas, int selected, const Box& selectedBox) {
    return selectionInRange(selected, areas.size()) &&
           sameBox(areas[static_cast<std::size_t>(selected)], selectedBox);
}

// The paging controls of a list of total items shown perPage at a time.
struct PagesLayout {
    int page = 0;         // the requested page clamped into 0 … highestPage
    int highestPage = 0;
    bool drawn = false;   // more than one page
    bool previous = false;
    bool next = false;
};

// A perPage below 1 counts as one page of everything: nothing to page.
PagesLayout pagesLayout(int total, int perPage, int page);

// "2 / 5" on the second of five pages.
std::wstring pagePosition(const PagesLayout& layout);

}  // namespace haulwyn::ui::desk
