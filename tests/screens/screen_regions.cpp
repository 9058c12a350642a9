#include "screen_regions.h"

#include <cmath>
#include <stdexcept>

#include "overlay/overlay_scene.h"
#include "ui/theme.h"
#include "window/kit/desk_colors.h"

namespace haulwyn::testing {
namespace {

std::uint32_t hex(const D2D1_COLOR_F& c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

namespace c = ui::theme::colors;

const std::uint32_t kBg = hex(c::bg), kSub = hex(c::sub), kRoad = hex(c::road), kOkBg = hex(c::okbg),
                    kAhead = hex(c::ahead), kYel = hex(c::yel), kMist = hex(ui::desk::mist),
                    kSidebar = hex(ui::desk::sidebar), kYelBg = hex(c::yelbg);

constexpr std::uint32_t kPanel = ui::overlay_colours::panel, kGreen = ui::overlay_colours::green,
                        kRed = ui::overlay_colours::red;

// The desk frame around every view, with the row of the active view.
std::vector<ColourRegion> desk(float activeRowTop, std::vector<ColourRegion> view) {
    std::vector<ColourRegion> regions{
        {186, 90, 195, 610, kSidebar, "sidebar right of the rows"},
        {199, 90, 221, 740, kMist, "content margin"},
        {630, 74, 930, 85, kBg, "header band"},
        {15, activeRowTop + 12, 26, activeRowTop + 31, kRoad, "active sidebar row"},
    };
    regions.insert(regions.end(), view.begin(), view.end());
    return regions;
}

// A trip row of the Overview or the Logbook whose top is at `top`: the card
// left of the chip, the game chip left of its label and the badge left of
// its text, which starts further left for a longer word.
std::vector<ColourRegion> tripRow(float top, bool verified = true) {
    return {
        {228, top + 6, 236, top + 58, kBg, "trip row"},
        {242, top + 18, 249, top + 46, kSub, "game chip"},
        verified ? ColourRegion{763, top + 19, 785, top + 45, kOkBg, "verified badge"}
                 : ColourRegion{763, top + 19, 775, top + 45, kYelBg, "unverified badge"},
    };
}

constexpr float kOverviewRow = 101, kCurrentRow = 149, kLogbookRow = 197, kSyncRow = 245, kCompanyRow = 333,
                kProfileRow = 381, kPreferencesRow = 554;

std::vector<TourScreen> makeScreens() {
    // Left of the form, the disabled submit button left of its label, and
    // the top of the photograph's sky.
    const std::vector<ColourRegion> signin{
        {432, 100, 485, 740, kBg, "form background"},
        {500, 375, 600, 405, kAhead, "submit button, disabled while empty"},
        {395, 245, 405, 255, kSidebar, "photograph's sky"},
    };
    const auto join = [](std::vector<ColourRegion> a, const std::vector<ColourRegion>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {"signin-cs", signin},
        {"signin-en", signin},
        // The job is drawn 228 right and 20 down of the canvas origin. The
        // speed badge, the trace and the truck marker move along the left
        // during a drive: the boxes keep to the right of them.
        {"current-trip", desk(kCurrentRow, {{896, 300, 908, 700, kBg, "trip panel right of the content"},
                                            {600, 212, 880, 255, kSub, "speed chart between its grid lines"},
                                            {850, 316, 885, 320, kAhead, "progress track ahead"},
                                            {700, 458, 880, 488, kOkBg, "recorded from pickup"}})},
        {"overlay-full-drive",
         {{300, 95, 338, 106, kPanel, "panel"}, {0, 40, 2, 106, kRed, "recording accent bar"}},
         340,
         108},
        {"overlay-full-card",
         {{300, 95, 338, 106, kPanel, "panel"},
          {0, 40, 2, 106, kGreen, "card accent bar"},
          // Below right of the tick: the system's tick reaches left of it.
          {31, 29, 35, 32, kGreen, "tick disc"}},
         340,
         108},
        {"overlay-compact", {{4, 2, 11, 38, kPanel, "strip left of the dot"}, {140, 33, 205, 38, kPanel, "strip"}}, 210, 40},
        {"logbook", desk(kLogbookRow, join(tripRow(198), {{552, 115, 590, 150, kRoad, "filter All, chosen"}}))},
        {"trip-detail", desk(kLogbookRow, {{228, 172, 238, 362, kBg, "header card"},
                                           {228, 390, 238, 610, kBg, "speed chart card"},
                                           {228, 638, 238, 722, kOkBg, "verdict card, verified"},
                                           {736, 116, 770, 146, kRoad, "Copy summary"}})},
        {"overview", desk(kOverviewRow, join(tripRow(514), {{228, 350, 238, 432, kBg, "status card"},
                                                            {249, 138, 273, 140, kYel, "hero accent"}}))},
        {"sync", desk(kSyncRow, {{228, 116, 238, 293, kBg, "service card"},
                                 {228, 325, 238, 522, kBg, "telemetry card"},
                                 {230, 301, 900, 317, kMist, "between the cards"}})},
        {"company-none", desk(kCompanyRow, {{228, 115, 238, 297, kBg, "join card"},
                                            {228, 328, 238, 587, kBg, "create card"},
                                            {703, 223, 770, 259, kRoad, "Join"}})},
        {"profile", desk(kProfileRow, {{228, 115, 238, 256, kBg, "account card"},
                                       {735, 199, 770, 233, kRoad, "Save name"},
                                       {228, 595, 912, 740, kMist, "below the achievements"}})},
        {"preferences", desk(kPreferencesRow, {{228, 110, 238, 314, kBg, "language and start card"},
                                               {230, 323, 900, 333, kMist, "between the cards"},
                                               {228, 382, 238, 474, kBg, "updates card"},
                                               {228, 542, 238, 656, kBg, "account card"}})},
        {"company", desk(kCompanyRow, {{228, 115, 238, 270, kBg, "company card"},
                                       {683, 130, 720, 164, kRoad, "Copy invite code"},
                                       {228, 346, 236, 396, kBg, "first member row"}})},
    };
}

// What a view shows when its data did not come.
std::vector<TourScreen> makeStateScreens() {
    // "Could not load data." at (224, 136) and "Try again" below it, the
    // button's label centred: its box left and right of the label, and
    // nothing else in the view.
    const auto loadFailed = [](float activeRowTop) {
        return desk(activeRowTop, {{232, 194, 262, 229, kRoad, "Try again, left of its label"},
                                   {360, 194, 386, 229, kRoad, "Try again, right of its label"},
                                   {600, 92, 908, 180, kMist, "right of the message"},
                                   {228, 245, 908, 670, kMist, "below Try again"}});
    };
    return {
        {"company-error", loadFailed(kCompanyRow)},
        {"profile-error", loadFailed(kProfileRow)},
        {"trip-detail-error", loadFailed(kLogbookRow)},
        // The card in place of the recent trips, above its title and below
        // its note, where a trip row or a second one would show.
        {"overview-empty", desk(kOverviewRow, {{234, 519, 902, 534, kBg, "empty card, above its title"},
                                               {234, 612, 902, 650, kBg, "empty card, below its note"},
                                               {228, 662, 908, 672, kMist, "below the empty card"}})},
        // A trip of a reply that lacked its status: a row all the same,
        // unverified.
        {"overview-unverified", desk(kOverviewRow, tripRow(514, false))},
        {"logbook-unverified", desk(kLogbookRow, tripRow(198, false))},
        // No rows under the line that tells the list is empty.
        {"logbook-empty", desk(kLogbookRow, {{552, 115, 590, 150, kRoad, "filter All, chosen"},
                                             {700, 200, 908, 258, kMist, "right of the empty-list text"},
                                             {228, 262, 908, 670, kMist, "where the rows would be"}})},
    };
}

}  // namespace

const std::vector<TourScreen>& tourScreens() {
    static const std::vector<TourScreen> screens = makeScreens();
    return screens;
}

const TourScreen& tourScreen(const std::string& name) {
    for (const TourScreen& screen : tourScreens())
        if (screen.name == name) return screen;
    throw std::out_of_range("no tour screen " + name);
}

const TourScreen& deskScreen(const std::string& name) {
    static const std::vector<TourScreen> states = makeStateScreens();
    for (const TourScreen& screen : states)
        if (screen.name == name) return screen;
    return tourScreen(name);
}

}  // namespace haulwyn::testing
