#include "window/kit/desk_layout.h"

#include <algorithm>

namespace haulwyn::ui::desk {

int activeRowTab(int tab) {
    return tab == kTabTripDetail ? kTabLogbook : tab;
}

int tabForDigitKey(std::uint32_t virtualKey) {
    if (virtualKey < '1' || virtualKey > '7') {
        return -1;
    }
    return kDeskTabOrder[virtualKey - '1'].tab;
}

int nextSelection(int selected, int count, bool backwards) {
    const int step = backwards ? count - 1 : 1;
    return (selected + step) % count;
}

bool selectionInRange(int selected, std::size_t count) {
    return selected >= 0 && static_cast<std::size_t>(selected) < count;
}

PagesLayout pagesLayout(int total, int perPage, int page) {
    PagesLayout layout;
    // Nothing to divide by: everything is one page (a list shown zero at a
    // time has no sensible paging, and the division must not happen).
    const int last = perPage > 0 ? (total - 1) / perPage : 0;
    layout.highestPage = std::max(last, 0);
    layout.page = std::clamp(page, 0, layout.highestPage);
    layout.drawn = last > 0;
    layout.previous = layout.drawn && layout.page > 0;
    layout.next = layout.drawn && layout.page < layout.highestPage;
    return layout;
}

std::wstring pagePosition(const PagesLayout& layout) {
    return std::to_wstring(layout.page + 1) + L" / " + std::to_wstring(layout.highestPage + 1);
}

}  // namespace haulwyn::ui::desk
