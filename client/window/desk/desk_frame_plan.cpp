/*
 * Turns a snapshot of the window's state into an ordered list of scene items, and draws nothing
 * itself. deskFrame fills the list from back to front: backgrounds, sidebar rows, banner, header
 * controls, account block, the view chosen by addView and last the toast, so an item covers those
 * pushed before it. What cannot be told as shapes and text goes in as a numbered part for the
 * caller to paint. Buttons and click areas carry an action number and an argument instead of code.
 * Nothing is kept between calls, so a change shows only when the list is built again.
 */
#include "window/desk/desk_frame_plan.h"

#include <cmath>
#include <utility>

#include "window/kit/desk_format.h"
#include "window/kit/desk_layout.h"
#include "window/shell/window_geometry.h"

namespace haulwyn::ui::desk {

namespace {

using scene::Ink;
using scene::Item;
using scene::Items;
using scene::Kind;
using scene::Point;
using scene::Rect;
using scene::TextStyle;
using scene::box;
using scene::kOutlineButton;
using scene::kPrimaryButton;

// ---- the sidebar -----------------------------------------------------------
constexpr float kSidebarRight = 196.0f;
constexpr float kContentTop = 86.0f;  // the header band above it stays white
constexpr Rect kSidebar{0.0f, 0.0f, kSidebarRight, scene::kCanvasHeight};  // also covers the title bar's left part
constexpr Rect kContent{kSidebarRight, kContentTop, scene::kCanvasWidth, scene::kCanvasHeight};
constexpr Point kBrandAt{22.0f, 28.0f};
// box takes left, top, width and height, while a braced Rect takes four edges. This one therefore
// spans x 26 to 151 and y 73 to 91.
constexpr Rect kDrivingHeader = box(26.0f, 73.0f, 125.0f, 18.0f);
constexpr Rect kCommunityHeader = box(26.0f, 305.0f, 150.0f, 18.0f);
constexpr TextStyle kGroupHeaderStyle{12.0f, 700};
constexpr float kRowCorner = 8.0f;
// The icons reach x 45 at most, which leaves a gap of 12 before the label.
constexpr float kRowLabelLeft = 57.0f;
constexpr float kRowLabelWidth = 122.0f;
constexpr TextStyle kActiveLabelStyle{16.0f, 700};
constexpr TextStyle kLabelStyle{16.0f, 600};

// ---- the row icons, relative to t = row top + kIconDrop ----------------------
constexpr float kIconDrop = 13.0f;
constexpr float kIconStroke = 1.6f;   // outlines
constexpr float kIconLine = 1.65f;    // lines and circles
constexpr float kIconCorner = 1.2f;

// One stroke of an icon: an outline or a line from (x1, t + y1) to
// (x2, t + y2), or a circle of `radius` about (x1, t + y1).
struct IconStroke {
    // Decides which of the other fields count: a circle ignores x2 and y2, a line ignores radius.
    Kind kind;
    float x1, y1, x2, y2;
    float radius;  // the outline's corner or the circle's radius
    float width;
};

constexpr IconStroke outline(float x1, float y1, float x2, float y2) {
    return {Kind::StrokeRoundedRect, x1, y1, x2, y2, kIconCorner, kIconStroke};
}
constexpr IconStroke stroke(float x1, float y1, float x2, float y2) {
    return {Kind::Line, x1, y1, x2, y2, 0.0f, kIconLine};
}
constexpr IconStroke ring(float x, float y, float radius) {
    return {Kind::StrokeCircle, x, y, 0.0f, 0.0f, radius, kIconLine};
}

// In the icon tables x is a window coordinate but y counts from the icon's top, so a table fits a
// row at any height. Their strokes keep within x 28 to 45 and y 0 to 17; a wider one would come
// closer to the label at 57.
constexpr IconStroke kOverviewIcon[] = {
    outline(28.0f, 0.0f, 34.0f, 6.0f), outline(28.0f, 10.0f, 34.0f, 16.0f),
    outline(38.0f, 0.0f, 44.0f, 6.0f), outline(38.0f, 10.0f, 44.0f, 16.0f),
};
constexpr IconStroke kCurrentTripIcon[] = {
    outline(28.0f, 3.0f, 39.0f, 13.0f), outline(39.0f, 7.0f, 45.0f, 13.0f),
    ring(32.0f, 14.0f, 2.0f), ring(42.0f, 14.0f, 2.0f),
};
constexpr IconStroke kLogbookIcon[] = {
    outline(29.0f, 0.0f, 44.0f, 17.0f), stroke(33.0f, 0.0f, 33.0f, 17.0f),
    stroke(36.0f, 5.0f, 41.0f, 5.0f), stroke(36.0f, 9.0f, 40.0f, 9.0f),
};
// Two arrows: the upper one has its head at the right end (44, 5), the lower one at the left end
// (29, 13).
constexpr IconStroke kSyncIcon[] = {
    stroke(29.0f, 5.0f, 44.0f, 5.0f),   stroke(40.0f, 1.0f, 44.0f, 5.0f),   stroke(44.0f, 5.0f, 40.0f, 9.0f),
    stroke(44.0f, 13.0f, 29.0f, 13.0f), stroke(33.0f, 9.0f, 29.0f, 13.0f), stroke(29.0f, 13.0f, 33.0f, 17.0f),
};
constexpr IconStroke kCompanyIcon[] = {
    outline(29.0f, 0.0f, 39.0f, 16.0f), outline(39.0f, 6.0f, 45.0f, 16.0f),
    stroke(32.0f, 5.0f, 36.0f, 5.0f), stroke(32.0f, 9.0f, 36.0f, 9.0f),
};
// The second stroke is spelled out because outline() fixes the corner at 1.2 and the width at 1.6;
// here they are 3 and 1.65.
constexpr IconStroke kProfileIcon[] = {
    ring(36.0f, 4.0f, 4.0f),
    {Kind::StrokeRoundedRect, 29.0f, 11.0f, 43.0f, 17.0f, 3.0f, kIconLine},
};
// Only the two rings are in the table; addIcon computes the spokes and adds them for this tab.
constexpr IconStroke kPreferencesIcon[] = {
    ring(36.0f, 8.0f, 6.0f),
    ring(36.0f, 8.0f, 2.0f),
};
// The Preferences icon's eight spokes, k × 45° about its centre.
constexpr Point kSpokeCentre{36.0f, 8.0f};
// Equal to the outer ring's radius, so the spokes start on the ring and stick out by 3.
constexpr float kSpokeInner = 6.0f;
constexpr float kSpokeOuter = 9.0f;
constexpr int kSpokes = 8;
// 45° in radians. The last spoke is at 7 × 0.785398 = 5.497786, one step short of a full turn, so
// it does not fall on the first.
constexpr float kSpokeStep = 0.785398f;

// ---- the header --------------------------------------------------------------
constexpr float kTitleLeft = 224.0f;
// The title's box ends at x 618, before the connection dot, whose left edge is at 637.5.
constexpr float kTitleWidth = 394.0f;
constexpr float kTitleHeight = 44.0f;
constexpr float kTitleTop = 27.0f;
// With the banner the title moves down by 11, not by kBannerShift, and gets a smaller font. Its
// box then ends at 38 + 44 = 82, still above kContentTop at 86.
constexpr float kTitleTopUnderBanner = 38.0f;
constexpr TextStyle kTitleStyle{30.0f, 800};
constexpr TextStyle kTitleStyleUnderBanner{26.0f, 800};
// The header's items below the banner move down by this much.
constexpr float kBannerShift = 10.0f;
// Four edges, so it ends at y 34. The refresh button starts at 35 and moves to 45 while the banner
// is shown.
constexpr Rect kBanner{212.0f, 4.0f, 836.0f, 34.0f};
constexpr float kBannerCorner = 7.0f;
constexpr Rect kBannerText = box(226.0f, 4.0f, 410.0f, 30.0f);
constexpr TextStyle kBannerStyle{13.0f, 600};
// Starts at x 644, after the banner text's end at 636, and ends at 828, inside the banner's right
// edge at 836.
constexpr Rect kUpdateButton = box(644.0f, 7.0f, 184.0f, 24.0f);
constexpr Point kConnectionDot{642.0f, 52.0f};
constexpr float kConnectionDotRadius = 4.5f;
constexpr Rect kConnectionText = box(654.0f, 36.0f, 132.0f, 31.0f);
constexpr TextStyle kConnectionStyle{14.0f, 600};
constexpr Rect kRefreshButton = box(792.0f, 35.0f, 120.0f, 34.0f);

// ---- the sidebar's foot --------------------------------------------------------
constexpr Point kFootLineFrom{21.0f, 621.0f};
constexpr Point kFootLineTo{175.0f, 621.0f};
constexpr float kFootLineWidth = 1.0f;
constexpr Point kAvatar{40.0f, 661.0f};
constexpr float kAvatarRadius = 18.0f;
constexpr Rect kInitial = box(34.0f, 644.0f, 24.0f, 33.0f);
constexpr TextStyle kInitialStyle{18.0f, 700};
constexpr Rect kAccountName = box(66.0f, 639.0f, 113.0f, 24.0f);
constexpr TextStyle kAccountNameStyle{16.0f, 700};
constexpr Rect kAccountLink = box(66.0f, 662.0f, 114.0f, 19.0f);
constexpr TextStyle kFootStyle{13.0f, 500};
// Spans x 17 to 179 and y 632 to 695, so avatar, name and link act as one target. It ends above
// the version line at 700.
constexpr Rect kAccountArea = box(17.0f, 632.0f, 162.0f, 63.0f);
constexpr Rect kVersionLine = box(24.0f, 700.0f, 163.0f, 26.0f);

// ---- the view's states ---------------------------------------------------------
constexpr Rect kLoadMessage = box(224.0f, 136.0f, 688.0f, 32.0f);
constexpr TextStyle kLoadMessageStyle{20.0f, 600};
constexpr Rect kTryAgainButton = box(224.0f, 190.0f, 170.0f, 43.0f);
// Its right edge, 912, matches the messages, which start at 224 and are 688 wide.
constexpr Rect kJobPanel{224.0f, 99.0f, 912.0f, 730.0f};
constexpr float kJobPanelCorner = 12.0f;
constexpr Rect kNoJobTitle = box(224.0f, 130.0f, 688.0f, 50.0f);
constexpr TextStyle kNoJobTitleStyle{26.0f, 700};
constexpr Rect kNoJobNote = box(224.0f, 189.0f, 688.0f, 32.0f);
constexpr TextStyle kNoJobNoteStyle{17.0f, 500};
constexpr Rect kLogbookButton = box(224.0f, 250.0f, 176.0f, 44.0f);

// ---- the toast -------------------------------------------------------------------
constexpr Rect kToast{kToastLeft, kToastTop, kToastRight, kToastBottom};
constexpr float kToastCorner = 8.0f;
// Fixed numbers, while the toast's own edges come from shared constants: when those move, this box
// must be moved by hand.
constexpr Rect kToastText = box(242.0f, 682.0f, 652.0f, 47.0f);
constexpr TextStyle kToastStyle{16.0f, 600};

// Points into one of the constant tables above and owns nothing; the tables live as long as the
// program.
struct IconRows {
    const IconStroke* strokes;
    std::size_t count;
};

// Takes the array by reference so that its length is deduced. A stroke added to a table is drawn
// without a count to update.
template <std::size_t N>
constexpr IconRows rowsOf(const IconStroke (&strokes)[N]) {
    return {strokes, N};
}

IconRows iconOf(int tab) {
    switch (tab) {
    case kTabOverview: return rowsOf(kOverviewIcon);
    case kTabCurrentTrip: return rowsOf(kCurrentTripIcon);
    case kTabLogbook: return rowsOf(kLogbookIcon);
    case kTabSync: return rowsOf(kSyncIcon);
    case kTabCompany: return rowsOf(kCompanyIcon);
    case kTabProfile: return rowsOf(kProfileIcon);
    case kTabPreferences: return rowsOf(kPreferencesIcon);
    // A tab without an icon, such as Trip details, gives a count of 0, and addIcon's loop over the
    // strokes does not run.
    default: return {nullptr, 0};
    }
}

// Moves the tab's strokes to the row and appends them in one ink. For a row top of 100, t is 113,
// so a ring listed at y 4 is centred at 117.
void addIcon(Items& items, int tab, float rowTop, Ink ink) {
    const float t = rowTop + kIconDrop;
    const IconRows icon = iconOf(tab);
    for (std::size_t i = 0; i < icon.count; ++i) {
        const IconStroke& s = icon.strokes[i];
        switch (s.kind) {
        case Kind::StrokeRoundedRect:
            items.push_back(scene::strokeRounded(Rect{s.x1, t + s.y1, s.x2, t + s.y2}, s.radius, ink, s.width));
            break;
        case Kind::StrokeCircle:
            items.push_back(scene::strokeCircle(Point{s.x1, t + s.y1}, s.radius, ink, s.width));
            break;
        // Lines are the only other kind in the tables. A new kind needs its own case, or it would
        // be drawn as a line.
        default:
            items.push_back(scene::line(Point{s.x1, t + s.y1}, Point{s.x2, t + s.y2}, ink, s.width));
            break;
        }
    }
    if (tab == kTabPreferences) {
        for (int k = 0; k < kSpokes; ++k) {
            // For k = 1 cosine and sine are both about 0.707, so the spoke runs from about (40.24,
            // t + 12.24) to (42.36, t + 14.36).
            const float angle = static_cast<float>(k) * kSpokeStep;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            items.push_back(scene::line(
                Point{kSpokeCentre.x + kSpokeInner * c, t + kSpokeCentre.y + kSpokeInner * s},
                Point{kSpokeCentre.x + kSpokeOuter * c, t + kSpokeCentre.y + kSpokeOuter * s}, ink, kIconLine));
        }
    }
}

// Works on a copy, so the constants passed in stay as they are.
Rect shifted(Rect r, float dy) {
    r.top += dy;
    r.bottom += dy;
    return r;
}

// These tabs show data that has to be fetched. For the others busy and stale are ignored, and
// their view is shown at once.
bool viewNeedsLoad(int tab) { return tab == kTabCompany || tab == kTabTripDetail || tab == kTabProfile; }

// The updater's version text, one byte to one unit.
std::wstring widenBytes(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    // The step through unsigned char matters where char is signed: byte 0xE9 becomes 0x00E9 rather
    // than 0xFFE9.
    for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::wstring bannerText(const velopack::UpdateSnapshot& update, const Tr& tr) {
    const std::wstring version = widenBytes(update.availableVersion);
    // The default text is meant for Applying; deskFrame calls this only when bannerShown is true,
    // so no fourth state gets here.
    switch (update.state) {
    case velopack::UpdateState::UpdateAvailable:
        // The version sits inside the English sentence but ends the Czech one, hence the empty
        // Czech tail. Version 1.2.0 gives "Version 1.2.0 is available".
        return tr(L"Je dostupn\u00E1 nov\u00E1 verze ", L"Version ") + version + tr(L"", L" is available");
    case velopack::UpdateState::Downloading:
        return tr(L"Stahuji aktualizaci ", L"Downloading update ") + version + L" (" +
               std::to_wstring(update.progress) + L"%)";
    default: return tr(L"Instaluji aktualizaci a restartuji\u2026", L"Applying update and restarting\u2026");
    }
}

void addView(Items& items, const FrameState& state, const Tr& tr) {
    // Busy is tested before stale, so a reload after a failure shows the loading text and offers
    // no second "Try again".
    if (viewNeedsLoad(state.tab) && (state.busy || state.stale)) {
        if (state.busy) {
            items.push_back(
                scene::textLine(tr(L"Na\u010D\u00EDt\u00E1m\u2026", L"Loading\u2026"), kLoadMessage, kLoadMessageStyle,
                                Ink::Tx));
        } else {
            items.push_back(scene::textLine(tr(L"Data se nepoda\u0159ilo na\u010D\u00EDst.", L"Could not load data."),
                                            kLoadMessage, kLoadMessageStyle, Ink::Tx));
            // Runs AppWindow::refresh, which repeats the fetch of the tab that is open.
            items.push_back(scene::button(kTryAgainButton, tr(L"Zkusit znovu", L"Try again"), kPrimaryButton,
                                          kRefresh));
        }
        // Without a view part in the list the view's painter is not called, so it never runs on
        // data that is still loading or failed to load.
        return;
    }
    if (state.tab != kTabCurrentTrip) {
        Item view = scene::part(kViewPart);
        // The tab number travels in the argument; paintDesktop casts it to Tab to choose the
        // painter.
        view.argument = state.tab;
        items.push_back(view);
        return;
    }
    if (state.onJob) {
        // The white panel must come before the part, or it would cover the job drawing.
        items.push_back(scene::fillRounded(kJobPanel, kJobPanelCorner, Ink::White));
        items.push_back(scene::part(kJobPart, kJobArea));
        return;
    }
    items.push_back(scene::textLine(state.noActiveJob, kNoJobTitle, kNoJobTitleStyle, Ink::Tx));
    items.push_back(scene::textLine(tr(L"Po p\u0159evzet\u00ED n\u00E1kladu se tu zobraz\u00ED trasa a telemetrie.",
                                       L"Pick up a load to see your route and telemetry."),
                                    kNoJobNote, kNoJobNoteStyle, Ink::Mu));
    items.push_back(
        scene::button(kLogbookButton, tr(L"Kniha j\u00EDzd", L"Logbook"), kPrimaryButton, kNavigate, kTabLogbook));
}

}  // namespace

bool bannerShown(velopack::UpdateState state) {
    return state == velopack::UpdateState::UpdateAvailable || state == velopack::UpdateState::Downloading ||
           state == velopack::UpdateState::Applying;
}

// Builds the whole frame anew on each call. The banner test is made once, so the banner, the title
// and the moved header items agree within a frame.
Items deskFrame(const FrameState& state, const Tr& tr) {
    Items items;
    const bool banner = bannerShown(state.update.state);
    const float headerShift = banner ? kBannerShift : 0.0f;

    items.push_back(scene::fillRect(kSidebar, Ink::Sidebar));
    items.push_back(scene::fillRect(kContent, Ink::Mist));
    // An empty rectangle is enough here: paintDesktop reads only its left and top.
    items.push_back(scene::part(kBrandPart, Rect{kBrandAt.x, kBrandAt.y, kBrandAt.x, kBrandAt.y}));
    items.push_back(scene::textLine(tr(L"J\u00CDZDY", L"DRIVING"), kDrivingHeader, kGroupHeaderStyle, Ink::Muted));
    items.push_back(
        scene::textLine(tr(L"KOMUNITA", L"COMMUNITY"), kCommunityHeader, kGroupHeaderStyle, Ink::Muted));

    // The lit row can differ from the open tab, as Trip details has no icon of its own. The title
    // below therefore tests state.tab, not the row.
    const int activeTab = activeRowTab(state.tab);
    const Point p = state.pointer;
    for (const DeskRow& row : kDeskTabOrder) {
        const float y = row.top;
        const bool active = row.tab == activeTab;
        const Rect rowBox{kRowLeft, y, kRowRight, y + kRowHeight};
        if (active) {
            items.push_back(scene::fillRounded(rowBox, kRowCorner, Ink::Road));
        } else if (kRowLeft <= p.x && p.x < kRowRight && y <= p.y && p.y < y + kRowHeight) {
            items.push_back(scene::fillRounded(rowBox, kRowCorner, Ink::SidebarHover));
        }
        addIcon(items, row.tab, y, active ? Ink::White : Ink::Muted);
        // A row without a Czech text takes its label from settingsLabel, which is already
        // translated.
        const std::wstring label = row.czech != nullptr ? tr(row.czech, row.english) : state.settingsLabel;
        items.push_back(scene::textLine(label, box(kRowLabelLeft, y, kRowLabelWidth, kRowHeight),
                                        active ? kActiveLabelStyle : kLabelStyle, active ? Ink::White : Ink::Muted));
        // The active row is clickable too: it loads its view again, or leads back from Trip
        // details to the row's own tab.
        items.push_back(scene::clickArea(rowBox, kNavigate, row.tab));
        // The page title is pushed from here, so it appears only if activeRowTab names a tab in
        // kDeskTabOrder.
        if (active) {
            const std::wstring title =
                state.tab == kTabTripDetail ? tr(L"Detail j\u00EDzdy", L"Trip details") : label;
            items.push_back(scene::textLine(
                title, box(kTitleLeft, banner ? kTitleTopUnderBanner : kTitleTop, kTitleWidth, kTitleHeight),
                banner ? kTitleStyleUnderBanner : kTitleStyle, Ink::Tx));
        }
    }

    if (banner) {
        items.push_back(scene::fillRounded(kBanner, kBannerCorner, Ink::Sidebar));
        items.push_back(scene::textLine(bannerText(state.update, tr), kBannerText, kBannerStyle, Ink::White));
        // Once the download has started the banner has only its text, so the update cannot be
        // started again from here.
        if (state.update.state == velopack::UpdateState::UpdateAvailable) {
            items.push_back(scene::button(kUpdateButton, tr(L"Aktualizovat a restartovat", L"Update & restart"),
                                          kPrimaryButton, kUpdateAndRestart));
        }
    }

    items.push_back(scene::fillCircle(Point{kConnectionDot.x, kConnectionDot.y + headerShift}, kConnectionDotRadius,
                                      state.online ? Ink::Grn : Ink::Yel));
    items.push_back(scene::textLine(state.online ? tr(L"P\u0159ipojeno", L"Online") : tr(L"Bez spojen\u00ED", L"Offline"),
                                    shifted(kConnectionText, headerShift), kConnectionStyle, Ink::Mu));
    items.push_back(
        scene::button(shifted(kRefreshButton, headerShift), tr(L"Obnovit", L"Refresh"), kOutlineButton, kRefresh));

    items.push_back(scene::line(kFootLineFrom, kFootLineTo, Ink::SidebarSeparator, kFootLineWidth));
    items.push_back(scene::fillCircle(kAvatar, kAvatarRadius, Ink::Yel));
    // The fallback is chosen before the initial is taken, so a missing user name gives "Driver"
    // with the initial "D" in English.
    const std::wstring name = state.username.empty() ? tr(L"\u0158idi\u010D", L"Driver") : state.username;
    items.push_back(scene::textLine(firstCharacter(name), kInitial, kInitialStyle, Ink::Tx));
    items.push_back(scene::textLine(name, kAccountName, kAccountNameStyle, Ink::White));
    items.push_back(scene::textLine(tr(L"M\u016Fj profil", L"My profile"), kAccountLink, kFootStyle, Ink::Muted));
    items.push_back(scene::clickArea(kAccountArea, kNavigate, kTabProfile));
    items.push_back(
        scene::textLine(std::wstring(L"Haulwyn  ") + kClientVersion, kVersionLine, kFootStyle, Ink::Muted));

    addView(items, state, tr);

    // The end time is exclusive: with toastUntil at 5000 the toast is in the list at 4999 and gone
    // at 5000. It is pushed last to lie over the view.
    if (!state.toastText.empty() && state.now < state.toastUntil) {
        items.push_back(scene::fillRounded(kToast, kToastCorner, Ink::Sidebar));
        items.push_back(scene::textLine(state.toastText, kToastText, kToastStyle, Ink::White));
    }
    return items;
}

}  // namespace haulwyn::ui::desk
