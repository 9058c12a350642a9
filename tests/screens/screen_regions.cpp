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

template <typename T>
std::vector<T> join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The desk frame around every view, with the row of the active view and
// the view's title in the header.
TourScreen desk(std::string name, float activeRowTop, std::vector<ColourRegion> view,
                std::vector<TextEdge> texts = {}) {
    std::vector<ColourRegion> regions{
        {186, 90, 195, 610, kSidebar, "sidebar right of the rows"},
        {199, 90, 221, 740, kMist, "content margin"},
        {630, 74, 930, 85, kBg, "header band"},
        {15, activeRowTop + 12, 26, activeRowTop + 31, kRoad, "active sidebar row"},
    };
    regions.insert(regions.end(), view.begin(), view.end());
    texts.insert(texts.begin(), TextEdge{224, 27, 71, kBg, "view title"});
    return {std::move(name), std::move(regions), 0, 0, std::move(texts)};
}

// A trip row of the Overview or the Logbook whose top is at `top`: the card
// left of the chip, the game chip left of its label and the badge below its
// text (a long word, as Russian's, fills the badge from side to side).
std::vector<ColourRegion> tripRow(float top, bool verified = true) {
    return {
        {228, top + 6, 236, top + 58, kBg, "trip row"},
        {242, top + 18, 249, top + 46, kSub, "game chip"},
        verified ? ColourRegion{790, top + 44, 840, top + 46, kOkBg, "verified badge"}
                 : ColourRegion{790, top + 44, 840, top + 46, kYelBg, "unverified badge"},
    };
}

// The route and the line under it of that trip row, and its distance.
std::vector<TextEdge> tripRowTexts(float top) {
    return {{310, top + 6, top + 34, kBg, "trip row route"},
            {310, top + 32, top + 55, kBg, "trip row subline"},
            {736, top + 16, top + 48, kBg, "trip row distance", TextEdge::Trailing}};
}

// The Current trip view's left-aligned texts during a drive, by their boxes
// in the view's own units: the frame draws the view 228 right and 20 down.
std::vector<TextEdge> jobTexts() {
    const auto onJob = [](float x, float top, float bottom, std::uint32_t background, const char* what,
                          TextEdge::Side side = TextEdge::Leading) {
        return TextEdge{228 + x, 20 + top, 20 + bottom, background, what, side};
    };
    std::vector<TextEdge> texts{
        onJob(16, 129, 149, kBg, "cargo line"),
        onJob(16, 273, 289, kBg, "chart caption"),
        onJob(22, 313, 328, kBg, "Loaded under the start post"),
        onJob(16, 365, 382, kBg, "source company"),
        onJob(664, 365, 382, kBg, "destination company", TextEdge::Trailing),
        onJob(16, 389, 405, kBg, "Driven"),
        onJob(16, 405, 425, kBg, "distance driven"),
        onJob(664, 389, 405, kBg, "To go", TextEdge::Trailing),
        onJob(664, 405, 425, kBg, "distance to go", TextEdge::Trailing),
        onJob(60, 436, 454, kOkBg, "recording banner's title"),
        onJob(60, 455, 471, kOkBg, "recording banner's line"),
        onJob(16, 485, 501, kBg, "Right now"),
        onJob(16, 503, 547, kBg, "speed"),
        onJob(92, 521, 543, kBg, "km/h"),
    };
    // The four tiles in two columns of 319, 10 apart, rows 68 apart.
    static const char* const kTiles[][2] = {{"engine speed label", "engine speed"},
                                             {"fuel label", "fuel"},
                                             {"cargo damage label", "cargo damage"},
                                             {"truck wear label", "truck wear"}};
    for (int i = 0; i < 4; ++i) {
        const float left = 16 + static_cast<float>(i % 2) * 329 + 12, top = 555 + static_cast<float>(i / 2) * 68;
        texts.push_back(onJob(left, top + 8, top + 23, kSub, kTiles[i][0]));
        texts.push_back(onJob(left, top + 23, top + 43, kSub, kTiles[i][1]));
    }
    return texts;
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
    // Left of the overlay's dot and disc: its texts on the panel.
    const std::vector<TextEdge> overlayDrive{{33, 10, 27, kPanel, "status and game"},
                                             {16, 32, 58, kPanel, "route"},
                                             {16, 82, 99, kPanel, "distance line"}};
    const std::vector<TextEdge> overlayCard{{48, 14, 32, kPanel, "card title"},
                                            {48, 36, 60, kPanel, "card route"},
                                            {48, 66, 86, kPanel, "verdict"}};
    return {
        {"signin-cs", signin},
        {"signin-en", signin},
        {"signin-ru", signin},
        // The job is drawn 228 right and 20 down of the canvas origin. The
        // speed badge, the trace and the truck marker move along the left
        // during a drive: the boxes keep to the right of them, and to either
        // side of the chart's middle grid line.
        desk("current-trip", kCurrentRow,
             {{896, 300, 908, 700, kBg, "trip panel right of the content"},
              {600, 209, 880, 231, kSub, "speed chart above its middle grid line"},
              {600, 237, 880, 258, kSub, "speed chart below its middle grid line"},
              {850, 316, 885, 320, kAhead, "progress track ahead"},
              {700, 458, 880, 488, kOkBg, "recorded from pickup"}},
             jobTexts()),
        {"overlay-full-drive",
         {{300, 95, 338, 106, kPanel, "panel"}, {0, 40, 2, 106, kRed, "recording accent bar"}},
         340,
         108,
         overlayDrive},
        {"overlay-full-card",
         {{300, 95, 338, 106, kPanel, "panel"},
          {0, 40, 2, 106, kGreen, "card accent bar"},
          // Below right of the tick: the system's tick reaches left of it.
          {31, 29, 35, 32, kGreen, "tick disc"}},
         340,
         108,
         overlayCard},
        {"overlay-compact",
         {{4, 2, 11, 38, kPanel, "strip left of the dot"}, {140, 33, 205, 38, kPanel, "strip"}},
         210,
         40,
         {{30, 0, 40, kPanel, "status word"}}},
        desk("logbook", kLogbookRow, join(tripRow(198), {{552, 115, 590, 150, kRoad, "filter All, chosen"}}),
             join(tripRowTexts(198), {{224, 163, 190, kMist, "count of trips"}})),
        desk("trip-detail", kLogbookRow,
             {{228, 172, 238, 362, kBg, "header card"},
              {228, 390, 238, 610, kBg, "speed chart card"},
              {228, 638, 238, 722, kOkBg, "verdict card, verified"},
              {736, 116, 770, 146, kRoad, "Copy summary"}}),
        desk("overview", kOverviewRow,
             join(tripRow(514), {{228, 350, 238, 432, kBg, "status card"}, {249, 138, 273, 140, kYel, "hero accent"}}),
             join(tripRowTexts(514), {{224, 459, 504, kMist, "Recent trips"}})),
        desk("sync", kSyncRow,
             {{228, 116, 238, 293, kBg, "service card"},
              {228, 325, 238, 522, kBg, "telemetry card"},
              {230, 301, 900, 317, kMist, "between the cards"}}),
        desk("company-none", kCompanyRow,
             {{228, 115, 238, 297, kBg, "join card"},
              {228, 328, 238, 587, kBg, "create card"},
              {703, 223, 770, 259, kRoad, "Join"}}),
        desk("profile", kProfileRow,
             {{228, 115, 238, 256, kBg, "account card"},
              {735, 199, 770, 233, kRoad, "Save name"},
              {228, 595, 912, 740, kMist, "below the achievements"}}),
        desk("preferences", kPreferencesRow,
             {{228, 110, 238, 314, kBg, "language and start card"},
              {230, 323, 900, 333, kMist, "between the cards"},
              {228, 382, 238, 474, kBg, "updates card"},
              {228, 542, 238, 656, kBg, "account card"}}),
        desk("company", kCompanyRow,
             {{228, 115, 238, 270, kBg, "company card"},
              {683, 130, 720, 164, kRoad, "Copy invite code"},
              {228, 346, 236, 396, kBg, "first member row"}}),
    };
}

// What a view shows when its data did not come.
std::vector<TourScreen> makeStateScreens() {
    // "Could not load data." at (224, 136) and "Try again" below it, the
    // button's label centred: its box left and right of the label, and
    // nothing else in the view.
    const auto loadFailed = [](std::string name, float activeRowTop) {
        return desk(std::move(name), activeRowTop,
                    {{232, 194, 262, 229, kRoad, "Try again, left of its label"},
                     {360, 194, 386, 229, kRoad, "Try again, right of its label"},
                     {600, 92, 908, 180, kMist, "right of the message"},
                     {228, 245, 908, 670, kMist, "below Try again"}});
    };
    return {
        loadFailed("company-error", kCompanyRow),
        loadFailed("profile-error", kProfileRow),
        loadFailed("trip-detail-error", kLogbookRow),
        // The card in place of the recent trips, above its title and below
        // its note, where a trip row or a second one would show.
        desk("overview-empty", kOverviewRow,
             {{234, 519, 902, 534, kBg, "empty card, above its title"},
              {234, 612, 902, 650, kBg, "empty card, below its note"},
              {228, 662, 908, 672, kMist, "below the empty card"}}),
        // A trip of a reply that lacked its status: a row all the same,
        // unverified.
        desk("overview-unverified", kOverviewRow, tripRow(514, false)),
        desk("logbook-unverified", kLogbookRow, tripRow(198, false)),
        // No rows under the line that tells the list is empty.
        desk("logbook-empty", kLogbookRow,
             {{552, 115, 590, 150, kRoad, "filter All, chosen"},
              {700, 200, 908, 258, kMist, "right of the empty-list text"},
              {228, 262, 908, 670, kMist, "where the rows would be"}}),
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
