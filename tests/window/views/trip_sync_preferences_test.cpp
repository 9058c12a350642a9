// The Current trip, Sync and Preferences views as values: geometry and
// texts from a snapshot, with no window and no renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "drawing/i18n_translate.h"
#include "setup/velopack_binding.h"
#include "window/views/current_trip_plan.h"
#include "window/views/preferences_plan.h"
#include "window/views/sync_plan.h"

namespace haulwyn::ui::views {
namespace {

const desk::Tr english = [](const wchar_t*, const wchar_t* en) { return std::wstring(en); };
const desk::Tr czech = [](const wchar_t* cs, const wchar_t*) { return std::wstring(cs); };

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid and later calls hand out the same object. Tests share it and must not change it,
// which the const return enforces.
const i18n::Strings& englishStrings() {
    static const i18n::Strings strings = i18n::stringsFor(i18n::Lang::English);
    return strings;
}
const i18n::Strings& czechStrings() {
    static const i18n::Strings strings = i18n::stringsFor(i18n::Lang::Czech);
    return strings;
}

// A job on the road with 248 of 348 km still to go. Speed, limit, engine values, company names,
// city ids and the speed trace keep their defaults, so a test that depends on one of them sets it
// on its own copy. Changing a number here moves the expected texts and positions of many tests
// below.
StateSnapshot onJob() {
    StateSnapshot s;
    s.game = L"ets2";
    s.job.onJob = true;
    s.job.cargoName = L"Apples";
    s.job.sourceCityName = L"Prague";
    s.job.destinationCityName = L"Berlin";
    s.job.cargoMassTonnes = 18.0;
    s.job.truckName = L"Scania S";
    s.job.plannedDistanceKm = 348.0;
    s.job.drivenKm = 100.0;
    return s;
}

// ---- Current trip --------------------------------------------------------

TEST(TripRoute, NamesFollowWhatWasDrawnBeforeThem) {
    // The line is laid out from left to right by adding widths: 5 after a flag, 8 after the source
    // name and 8 after the dash. A flag of width 0 loses its gap of 5 too, otherwise a city
    // without a flag would leave a hole in the line.
    struct Case {
        float sourceFlag, sourceName, dash, destinationFlag;
        RouteLine expected;
    };
    // The last row traced: 16 + 25.5 + 5 = 46.5 for the source name, + 100 + 8 = 154.5 for the
    // dash, + 22 + 8 = 184.5 for the destination flag, + 30 + 5 = 219.5 for the destination name.
    const Case cases[] = {
        // No flags: the source starts at the left edge; no gap where a flag would be.
        {0, 80, 20, 0, {16, 104, 132, 132}},
        {25.5f, 80, 20, 0, {46.5f, 134.5f, 162.5f, 162.5f}},
        {0, 80, 20, 25.5f, {16, 104, 132, 162.5f}},
        {25.5f, 100, 22, 30, {46.5f, 154.5f, 184.5f, 219.5f}},
    };
    for (const Case& c : cases) {
        const RouteLine r = routeLine(c.sourceFlag, c.sourceName, c.dash, c.destinationFlag);
        EXPECT_FLOAT_EQ(r.sourceX, c.expected.sourceX);
        EXPECT_FLOAT_EQ(r.dashX, c.expected.dashX);
        EXPECT_FLOAT_EQ(r.destinationFlagX, c.expected.destinationFlagX);
        EXPECT_FLOAT_EQ(r.destinationX, c.expected.destinationX);
    }
}

// One point gives no segment to draw, so the chart stays empty as a whole. The limit of 80 is
// passed on purpose: even a valid limit draws no line without a trace beside it.
TEST(TripChart, OnePointDrawsNoLineAreaOrLabel) {
    const SpeedChart chart = speedChart({{0.0, 50.0}}, 0.0, 348.0, 80.0, 680.0f);
    EXPECT_TRUE(chart.line.empty());
    EXPECT_TRUE(chart.area.empty());
    EXPECT_FALSE(chart.limitShown);
    EXPECT_TRUE(chart.labelText.empty());
}

TEST(TripChart, PointsSpanTheDrivenOrPlannedDistance) {
    // Planned 348, driven 100: the span is 348.
    const SpeedChart chart = speedChart({{0.0, 60.0}, {174.0, 90.0}}, 100.0, 348.0, 80.0, 680.0f);
    // The x axis maps 0 to 348 km onto 16 to 664, so 174 km is half of 648, or 324 from the left.
    // The y axis rises 0.85 for each km/h from the bottom at 269: 60 km/h is 51 up (218) and 90
    // km/h is 76.5 up (192.5).
    ASSERT_EQ(chart.line.size(), 2u);
    EXPECT_FLOAT_EQ(chart.line[0].x, 16.0f);
    EXPECT_FLOAT_EQ(chart.line[0].y, 218.0f);
    EXPECT_FLOAT_EQ(chart.line[1].x, 16.0f + 324.0f);
    EXPECT_FLOAT_EQ(chart.line[1].y, 192.5f);
    // The area is the line's points closed by two more on the bottom edge, one under the first
    // point and one under the last, so its size is the line's plus 2. It ends at x 340 where the
    // trace ends, not at the panel's right edge.
    ASSERT_EQ(chart.area.size(), 4u);
    EXPECT_EQ(chart.area.front(), (Point{16.0f, 269.0f}));
    EXPECT_EQ(chart.area.back(), (Point{340.0f, 269.0f}));
    EXPECT_TRUE(chart.limitShown);
    // The limit uses the same scale as the line: 269 - 80 × 0.85 = 201. A different scale would
    // make a truck that keeps to the limit look too fast or too slow.
    EXPECT_FLOAT_EQ(chart.limitY, 201.0f);
    EXPECT_EQ(chart.labelText, L"90");
    // The label is 34 wide, centred on the last point (340 ± 17), and 20 high. Its top is normally
    // 34 above the point.
    EXPECT_EQ(chart.label, (Rect{323.0f, 161.0f, 357.0f, 181.0f}));  // 192.5 - 34 is above 161

    // Driven beyond the plan: the span grows with it (driven + 1).
    const SpeedChart beyond = speedChart({{0.0, 30.0}, {400.0, 30.0}}, 400.0, 348.0, 0.0, 680.0f);
    // With 400 km driven the span is 401, not 348, so the last point lands just short of the right
    // edge (about 662.4) instead of running out of the panel.
    EXPECT_FLOAT_EQ(beyond.line[1].x, 16.0f + 400.0f / 401.0f * 648.0f);
    // 30 km/h is 25.5 above the bottom, so the label's top is 209.5. That is below the upper bound
    // of 161, and the plain offset of 34 holds.
    EXPECT_FLOAT_EQ(beyond.label.top, 269.0f - 25.5f - 34.0f);
    EXPECT_FALSE(beyond.limitShown);  // a limit of 0 draws no line
}

// Speeds come from outside and may be negative (reversing), huge or not numbers at all. Those
// below 0 land on the bottom edge, those above 120 stay at the height of 120 km/h (269 - 102 =
// 167), and NaN is drawn as 0. NaN needs care of its own, since std::clamp would hand it back
// unchanged.
TEST(TripChart, EveryPointStaysInsideThePanel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double kmh;
        float y;
    };
    const Case cases[] = {{-15.0, 269.0f}, {-inf, 269.0f}, {nan, 269.0f}, {0.0, 269.0f},
                          {120.0, 167.0f}, {500.0, 167.0f}, {1e300, 167.0f}, {inf, 167.0f}};
    for (const Case& c : cases) {
        // The first point is an ordinary 50 km/h and the odd value comes last, because the label
        // follows the last point. One chart thus checks both the clamped line and the label at its
        // extremes.
        const SpeedChart chart = speedChart({{0.0, 50.0}, {1.0, c.kmh}}, 1.0, 0.0, 0.0, 680.0f);
        ASSERT_EQ(chart.line.size(), 2u);
        EXPECT_FLOAT_EQ(chart.line[1].y, c.y) << c.kmh;
        // At y 167 the label would start at 133, above the panel, and is held at 161. At y 269 it
        // runs from 235 to 255 and needs no correction.
        EXPECT_GE(chart.label.top, 161.0f) << c.kmh;
        EXPECT_LE(chart.label.bottom, 269.0f) << c.kmh;
    }
}

TEST(TripCaption, FillsTheDistancesAndDropsAMissingPlan) {
    const std::wstring en = englishStrings().speedOverRoute;
    const std::wstring cs = czechStrings().speedOverRoute;
    // Guards the rest of the test: the caption is made by replacing "{n}" and the literal 348 in
    // this text, so a reworded table entry should fail here first, where the cause is plain.
    ASSERT_EQ(en, L"Speed over the route, recorded up to kilometre {n} of 348");
    EXPECT_EQ(speedCaption(en, 57.2, 300.0), L"Speed over the route, recorded up to kilometre 57 of 300");
    EXPECT_EQ(speedCaption(en, 57.2, 0.0), L"Speed over the route, recorded up to kilometre 57");
    // A plan of half a kilometre counts as no plan, the same as 0. The words around the number go
    // with it, so the caption does not end in a dangling "of".
    EXPECT_EQ(speedCaption(en, 57.2, 0.5), L"Speed over the route, recorded up to kilometre 57");
    EXPECT_EQ(speedCaption(cs, 12.0, 0.0), L"Rychlost na trase, zaznamenáno do kilometru 12");
    EXPECT_EQ(speedCaption(cs, 12.0, 410.0), L"Rychlost na trase, zaznamenáno do kilometru 12 z 410");
    // A driven distance that reads 348 is not taken for the planned one.
    EXPECT_EQ(speedCaption(en, 348.0, 400.0), L"Speed over the route, recorded up to kilometre 348 of 400");
    // A pattern with neither place in it comes back as it was, without an error and without
    // numbers appended.
    EXPECT_EQ(speedCaption(L"no places here", 1.0, 2.0), L"no places here");
}

TEST(TripCaption, EveryLanguageShowsItsCaptionForAnyPlan) {
    // The tables hold the caption as a pattern whose "348" is a literal: the
    // caption is the translated pattern filled, for 300 km and without a
    // plan, and the renderer's translation at drawing leaves it as it is.
    struct Case {
        // The language code is written to i18n::g_language; the two texts are the whole captions
        // expected with a plan of 300 km and with none. Word order differs between languages: in
        // Turkish the plan stands before the driven distance, so the part to drop is not simply
        // the end of the sentence.
        const char* language;
        const wchar_t* planned;
        const wchar_t* withoutPlan;
    } cases[] = {
        {"de", L"Tempo auf der Route, aufgezeichnet bis Kilometer 57 von 300",
         L"Tempo auf der Route, aufgezeichnet bis Kilometer 57"},
        {"hu", L"Sebesség az útvonalon, rögzítve 57 km-ig a 300-ból", L"Sebesség az útvonalon, rögzítve 57 km-ig"},
        {"pl", L"Prędkość na trasie, nagrana do kilometra 57 z 300", L"Prędkość na trasie, nagrana do kilometra 57"},
        {"ro", L"Viteza pe traseu, înregistrată până la kilometrul 57 din 300",
         L"Viteza pe traseu, înregistrată până la kilometrul 57"},
        {"ru", L"Скорость на маршруте, записано до 57-го километра из 300",
         L"Скорость на маршруте, записано до 57-го километра"},
        {"sk", L"Rýchlosť na trase, zaznamenané do kilometra 57 z 300", L"Rýchlosť na trase, zaznamenané do kilometra 57"},
        {"tr", L"Rota boyunca hız, 300 km'nin 57. kilometresine kadar kaydedildi",
         L"Rota boyunca hız, 57. kilometresine kadar kaydedildi"},
        {"ua", L"Швидкість на маршруті, записано до 57-го кілометра з 300",
         L"Швидкість на маршруті, записано до 57-го кілометра"},
        {"en", L"Speed over the route, recorded up to kilometre 57 of 300",
         L"Speed over the route, recorded up to kilometre 57"},
    };
    // The English pattern is the input for every language here; speedCaption finds the translated
    // pattern itself from g_language.
    const std::wstring pattern = englishStrings().speedOverRoute;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // This global outlives the test, so it is put back to "en" at the end. The checks in this
        // test are EXPECT and not ASSERT, so that a failed one still reaches that reset and does
        // not leave later tests in another language.
        i18n::g_language = c.language;
        const std::wstring planned = speedCaption(pattern, 57.2, 300.0);
        EXPECT_EQ(planned, c.planned);
        // The finished caption goes through the translation once more when it is drawn. It must
        // come out unchanged, or the filled-in numbers would be replaced or the sentence altered
        // on screen.
        EXPECT_EQ(i18n::translate(planned), planned);
        const std::wstring withoutPlan = speedCaption(pattern, 57.2, 0.0);
        EXPECT_EQ(withoutPlan, c.withoutPlan);
        EXPECT_EQ(i18n::translate(withoutPlan), withoutPlan);
        // The plan of exactly 348 km, the one the tables matched before.
        EXPECT_EQ(speedCaption(pattern, 57.2, 348.0), std::wstring(c.planned).replace(
                                                          std::wstring(c.planned).find(L"300"), 3, L"348"));
    }
    // The view takes the caption in the interface language.
    i18n::g_language = "de";
    StateSnapshot s = onJob();
    s.job.drivenKm = 120.0;
    s.job.plannedDistanceKm = 512.0;
    EXPECT_EQ(tripView(s, englishStrings(), english, 680.0f).caption,
              L"Tempo auf der Route, aufgezeichnet bis Kilometer 120 von 512");
    i18n::g_language = "en";
}

// The share is driven / planned held to 0..1, and the truck stands at 16 + 648 × share. The done
// part is drawn along the same track but has a least width, so on a short drive its end and the
// truck do not coincide.
TEST(TripProgressBar, ShareTruckAndDonePart) {
    struct Case {
        double driven, planned;
        float share;
        bool done;
        float doneRight, truckX;
    };
    // The last two rows show the two sides of the smallest done part. 1 of 348 km would be about
    // 1.9 wide and is left out; 3.48 of 348 km would be 6.48 wide, is drawn, and is widened to 16,
    // so it ends at 32 while the truck is at 22.48.
    const Case cases[] = {
        {174.0, 348.0, 0.5f, true, 340.0f, 340.0f},
        {500.0, 348.0, 1.0f, true, 664.0f, 664.0f},  // beyond the plan: the truck stays at the end
        {50.0, 0.0, 0.0f, false, 0.0f, 16.0f},       // no plan: empty track, truck at the start
        {1.0, 1.0, 0.0f, false, 0.0f, 16.0f},        // a plan of 1 km or less counts as none
        {1.0, 348.0, 1.0f / 348.0f, false, 0.0f, 16.0f + 648.0f / 348.0f},
        {3.48, 348.0, 0.01f, true, 32.0f, 16.0f + 6.48f},  // at least 16 wide
    };
    for (const Case& c : cases) {
        const TripProgress p = tripProgress(c.driven, c.planned, 680.0f);
        EXPECT_FLOAT_EQ(p.share, c.share) << c.driven;
        EXPECT_EQ(p.doneShown, c.done) << c.driven;
        // The right edge is compared only where the part is drawn; the 0 in the other rows is a
        // filler, not an expected position.
        if (c.done) {
            EXPECT_FLOAT_EQ(p.done.right, c.doneRight) << c.driven;
        }
        EXPECT_NEAR(p.truckX, c.truckX, 1e-3) << c.driven;
    }
}

// The given x is the left edge of the source badge but the right edge of the destination badge.
// With a text 70 wide the badge is 92: 16 + 92 = 108 from the left, and 664 - 92 = 572 from the
// right.
TEST(TripBadge, TwentyTwoWiderThanItsTextFromEitherSide) {
    EXPECT_EQ(cityBadge(16.0f, false, 70.0f), (Rect{16.0f, 333.0f, 108.0f, 361.0f}));
    EXPECT_EQ(cityBadge(664.0f, true, 70.0f), (Rect{572.0f, 333.0f, 664.0f, 361.0f}));
}

// Parts that are missing disappear together with their separator. A mass of 0.01 t counts as no
// mass, while 0.02 t is shown although it rounds to "0 t". An empty truck name leaves no double
// dot, and a game other than "ats" is named as Euro Truck Simulator 2, as the "unknown" row shows.
TEST(TripView, CargoLine) {
    struct Case {
        double mass;
        const wchar_t* truck;
        const wchar_t* game;
        const wchar_t* line;
    };
    const Case cases[] = {
        {18.0, L"Scania S", L"ets2", L"Apples, 18 t \u00B7 Scania S \u00B7 Euro Truck Simulator 2"},
        {0.01, L"Scania S", L"ats", L"Apples \u00B7 Scania S \u00B7 American Truck Simulator"},
        {0.02, L"", L"unknown", L"Apples, 0 t \u00B7 Euro Truck Simulator 2"},
    };
    for (const Case& c : cases) {
        StateSnapshot s = onJob();
        s.job.cargoMassTonnes = c.mass;
        s.job.truckName = c.truck;
        s.game = c.game;
        EXPECT_EQ(tripView(s, englishStrings(), english, 680.0f).cargoLine, c.line);
    }
}

TEST(TripView, DistancesBannerAndLiveValues) {
    StateSnapshot s = onJob();
    // More than the planned 348 km, so the distance to go would be -52.4; it must read 0 km and
    // not go negative.
    s.job.drivenKm = 400.4;
    s.job.speedKmh = 83.6;
    s.job.speedLimitKmh = 90.0;
    TripView v = tripView(s, englishStrings(), english, 680.0f);
    EXPECT_FLOAT_EQ(v.width, 648.0f);
    EXPECT_FLOAT_EQ(v.right, 664.0f);
    EXPECT_EQ(v.drivenValue, L"400 km");
    EXPECT_EQ(v.toGoValue, L"0 km");
    // 83.6 is rounded to the nearest whole number, not cut off to 83.
    EXPECT_EQ(v.speedText, L"84");
    EXPECT_TRUE(v.limitSign);
    // The sign is centred 30 in from the right edge (664 - 30), so it moves with the width of the
    // view.
    EXPECT_EQ(v.limitCentre, (Point{634.0f, 525.0f}));
    EXPECT_EQ(v.limitText, L"90");
    EXPECT_EQ(v.bannerFill, Ink::OkBg);
    EXPECT_EQ(v.glyphInk, Ink::Grn);
    EXPECT_EQ(v.bannerTitle, L"Recording from pickup");

    // A limit of 1 km/h is too small to be a real sign and is treated like no limit at all.
    s.job.speedLimitKmh = 1.0;
    s.job.recordedFromStart = false;
    v = tripView(s, czechStrings(), czech, 680.0f);
    EXPECT_FALSE(v.limitSign);
    EXPECT_EQ(v.bannerFill, Ink::MissedBg);
    EXPECT_EQ(v.glyphInk, Ink::Yel);
    EXPECT_EQ(v.bannerTitle, L"Za\u010D\u00E1tek nebyl zaznamen\u00E1n");
    EXPECT_EQ(v.bannerLine, L"J\u00EDzdu ukl\u00E1d\u00E1me od p\u0159ipojen\u00ED klienta.");
}

// Two tiles with a gap of 10 share the 648 of the view: (648 - 10) / 2 = 319 each. The second
// column starts at 16 + 319 + 10 = 345, and the second row is 68 below the first, which is the
// height of 58 and the same gap.
TEST(TripView, TilesInTwoColumnsWithTheirBars) {
    StateSnapshot s = onJob();
    s.job.engineRpm = 1250.0;
    s.job.fuelLitres = 2.0;  // 0.5 % of 400: no bar
    s.job.cargoDamagePercent = 12.34;
    // Only the bar is held to its track; the text still reads 250.0 %, so an odd value stays
    // visible to the driver.
    s.job.chassisWearPercent = 250.0;  // at most the whole track
    const TripView v = tripView(s, englishStrings(), english, 680.0f);
    const float t = 319.0f;
    struct Expected {
        const wchar_t* label;
        const wchar_t* value;
        float left, top;
        bool filled;
        float fillRight;
    };
    // The track is 295 wide, the tile less 12 on either side. The engine speed fills half of it at
    // 1250, so the full track stands for 2500 rpm; 12.34 % damage fills 295 × 0.1234, about 36.4,
    // while its text is rounded to 12.3.
    const Expected expected[] = {
        {L"Engine speed", L"1250 rpm", 16.0f, 555.0f, true, 28.0f + 295.0f * 0.5f},
        {L"Fuel", L"2 l", 16.0f + t + 10.0f, 555.0f, false, 0.0f},
        {L"Cargo damage", L"12.3 %", 16.0f, 623.0f, true, 28.0f + 295.0f * 0.1234f},
        {L"Truck wear", L"250.0 %", 16.0f + t + 10.0f, 623.0f, true, 345.0f + 12.0f + 295.0f},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const TripTile& tile = v.tiles[i];
        const Expected& e = expected[i];
        EXPECT_EQ(tile.label, e.label);
        EXPECT_EQ(tile.value, e.value);
        EXPECT_EQ(tile.box, (Rect{e.left, e.top, e.left + t, e.top + 58.0f}));
        // The track runs from 49 to 53 below the tile's top, which makes it 4 high and leaves 5 to
        // the lower edge.
        EXPECT_EQ(tile.track, (Rect{e.left + 12.0f, e.top + 49.0f, e.left + t - 12.0f, e.top + 53.0f}));
        EXPECT_EQ(tile.filled, e.filled) << i;
        if (e.filled) {
            EXPECT_NEAR(tile.fill.right, e.fillRight, 1e-3) << i;
        }
    }
}

// ---- Current trip: the drawing items -------------------------------------

// Every unit of a text 10 wide, whatever its style; the limit holds.
float tenEach(const std::wstring& text, const scene::TextStyle&, float limit) {
    // A width fixed per unit makes the expected positions plain sums, independent of the fonts on
    // the machine: "Prague" is 60 and "Berlin" is 60. The limit caps the result, as a real
    // measurement inside a bounded box would.
    return std::min(limit, 10.0f * static_cast<float>(text.size()));
}

struct DrawnFlag {
    std::wstring cityId;
    float x, top, height;
};

// The flags drawn: 25.5 wide for a known city, none for "nowhere".
struct Flags {
    std::vector<DrawnFlag> drawn;
    // The returned function holds a pointer to this object, so the Flags must outlive the scene
    // call and stay where it is. A call is recorded even when the width returned is 0, which lets
    // a test tell a city that was asked for and has no flag from one that was not asked for.
    DrawFlag drawer() {
        return [this](const std::wstring& cityId, float x, float top, float height) {
            drawn.push_back({cityId, x, top, height});
            return cityId == L"nowhere" ? 0.0f : 25.5f;
        };
    }
};

// Returns copies in drawing order, so the result stays valid after the scene is gone and an index
// into it tells what is painted first.
std::vector<scene::Item> itemsOf(const scene::Items& items, scene::Kind kind) {
    std::vector<scene::Item> found;
    for (const scene::Item& item : items) {
        if (item.kind == kind) found.push_back(item);
    }
    return found;
}

// Gives the first item with exactly this text, or null. The pointer leads into the items passed
// in, so they must outlive it; a text that occurs twice on the view finds only the earlier one.
const scene::Item* textItem(const scene::Items& items, const std::wstring& text) {
    for (const scene::Item& item : items) {
        if (item.kind == scene::Kind::Text && item.text == text) return &item;
    }
    return nullptr;
}

TEST(TripScene, TheRouteLineFollowsTheFlagsAndTheMeasuredNames) {
    struct Case {
        const wchar_t* source;
        const wchar_t* destination;
        // How many times the flag drawer must be called, not how many flags appear: "nowhere"
        // counts although it draws nothing, an empty id does not.
        std::size_t flags;
        float sourceX, dashX, destinationFlagX, destinationX;
    } cases[] = {
        // "Prague" 60 wide, the dash 10: 16 + 25.5 + 5, + 60 + 8, + 10 + 8, + 25.5 + 5.
        {L"prague", L"berlin", 2, 46.5f, 114.5f, 132.5f, 163.0f},
        // No source id: no flag, the name starts at the left edge.
        {L"", L"berlin", 1, 16.0f, 84.0f, 102.0f, 132.5f},
        // A city without a known country: asked, nothing drawn, no gap.
        {L"prague", L"nowhere", 2, 46.5f, 114.5f, 132.5f, 132.5f},
        {L"", L"", 0, 16.0f, 84.0f, 102.0f, 102.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source, c.source + std::wcslen(c.source)));
        StateSnapshot s = onJob();
        s.job.sourceCityId = c.source;
        s.job.destinationCityId = c.destination;
        Flags flags;
        const TripScene trip = tripScene(s, englishStrings(), english, 680.0f, tenEach, flags.drawer());
        ASSERT_EQ(flags.drawn.size(), c.flags);
        // Only with both cities asked is it certain that the first call is the source and the
        // second the destination.
        if (c.flags == 2) {
            EXPECT_FLOAT_EQ(flags.drawn[0].x, 16.0f);
            EXPECT_FLOAT_EQ(flags.drawn[1].x, c.destinationFlagX);
        }
        for (const DrawnFlag& flag : flags.drawn) {
            EXPECT_FLOAT_EQ(flag.top, 100.0f);
            EXPECT_FLOAT_EQ(flag.height, 17.0f);
        }
        const scene::Item* source = textItem(trip.items, L"Prague");
        const scene::Item* dash = textItem(trip.items, L"\u2014");
        const scene::Item* destination = textItem(trip.items, L"Berlin");
        ASSERT_TRUE(source && dash && destination);
        // The source name's box is the full 648 wide from wherever it starts, the dash's is 30,
        // and the destination's ends at the right edge of 664. The positions come from the
        // measured widths and not from these boxes, so a wide box does not push the next part
        // away.
        EXPECT_EQ(source->box, (Rect{c.sourceX, 95.0f, c.sourceX + 648.0f, 125.0f}));
        EXPECT_EQ(dash->box, (Rect{c.dashX, 95.0f, c.dashX + 30.0f, 125.0f}));
        EXPECT_EQ(destination->box, (Rect{c.destinationX, 95.0f, 664.0f, 125.0f}));
        EXPECT_EQ(dash->ink, Ink::Mu);
        for (const scene::Item* name : {source, dash, destination}) {
            EXPECT_EQ(name->style, (scene::TextStyle{24.0f, 800, scene::Align::Leading, scene::VAlign::Top,
                                                     FontFamily::Display}));
        }
    }
}

TEST(TripScene, TheChartIsDrawnFromTwoPointsOnAndTheCaptionAlways) {
    struct Case {
        std::size_t points;
        double limit;
        bool chart;
        bool limitLine;
    } cases[] = {{0, 80.0, false, false}, {1, 80.0, false, false}, {2, 80.0, true, true}, {600, 0.0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        StateSnapshot s = onJob();
        s.job.speedLimitKmh = c.limit;
        // Points 0.1 km apart at a steady 60 km/h. Even 600 of them reach only 59.9 km, inside the
        // planned 348, so the span stays the same in all the cases.
        for (std::size_t i = 0; i < c.points; ++i) s.speedTrace.push_back({0.1 * static_cast<double>(i), 60.0});
        Flags flags;
        const TripScene trip = tripScene(s, englishStrings(), english, 680.0f, tenEach, flags.drawer());
        // The panel and its three grid lines, whatever the trace.
        const auto panel = std::find_if(trip.items.begin(), trip.items.end(), [](const scene::Item& item) {
            // The top of 159 sets this panel apart from other rounded boxes in the same ink, such
            // as the tiles.
            return item.kind == scene::Kind::FillRoundedRect && item.ink == Ink::Sub && item.box.top == 159.0f;
        });
        ASSERT_NE(panel, trip.items.end());
        EXPECT_EQ(panel->box, (Rect{16.0f, 159.0f, 664.0f, 269.0f}));
        // Reads the three items straight after the panel, so the drawing order is part of the
        // check: the grid must lie over the panel and under the chart. The lines divide the height
        // of 110 into quarters of 27.5, at y 186.5, 214 and 241.5, and stop 4 short of either
        // side.
        for (int i = 1; i <= 3; ++i) {
            const scene::Item& grid = *(panel + i);
            EXPECT_EQ(grid.kind, scene::Kind::Line);
            EXPECT_EQ(grid.box, (Rect{20.0f, 159.0f + 27.5f * i, 660.0f, 159.0f + 27.5f * i}));
            EXPECT_FLOAT_EQ(grid.width, 0.8f);
        }
        // The curve and its area are not items of their own. The scene holds one Part with the
        // panel's box to mark their place in the drawing order, and the points themselves travel
        // in trip.view.chart.
        const auto parts = itemsOf(trip.items, scene::Kind::Part);
        ASSERT_EQ(parts.size(), c.chart ? 1u : 0u);
        if (c.chart) {
            EXPECT_EQ(parts[0].part, kSpeedChartPart);
            EXPECT_EQ(parts[0].box, panel->box);
            // All 600 points are kept; the chart does not thin out a long trace.
            EXPECT_EQ(trip.view.chart.line.size(), c.points);
            const scene::Item* label = textItem(trip.items, L"60");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->box, trip.view.chart.label);
            EXPECT_EQ(label->ink, Ink::White);
        }
        bool limitLine = false;
        for (const scene::Item& item : itemsOf(trip.items, scene::Kind::DashedLine)) {
            // Other dashed lines may be in the scene; the red ink is what marks the limit. Its
            // height of 201 is that of 80 km/h on the chart's scale.
            if (item.ink == Ink::Red) {
                limitLine = true;
                EXPECT_EQ(item.box, (Rect{20.0f, 201.0f, 660.0f, 201.0f}));
                EXPECT_FLOAT_EQ(item.width, 1.4f);
                EXPECT_FLOAT_EQ(item.dash, 6.0f);
                EXPECT_FLOAT_EQ(item.gap, 5.0f);
            }
        }
        EXPECT_EQ(limitLine, c.limitLine);
        const scene::Item* caption = textItem(trip.items, L"Speed over the route, recorded up to kilometre 100 of 348");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->box, (Rect{16.0f, 273.0f, 664.0f, 289.0f}));
    }
}

TEST(TripScene, ProgressBadgesDistancesBannerAndLiveValuesInPlace) {
    StateSnapshot s = onJob();  // 100 of 348 km
    s.job.sourceCompanyName = L"Tradeaux";
    s.job.destinationCompanyName = L"Posped";
    s.job.speedKmh = 79.4;
    s.job.speedLimitKmh = 80.0;
    s.job.recordedFromStart = false;
    Flags flags;
    const TripScene trip = tripScene(s, englishStrings(), english, 680.0f, tenEach, flags.drawer());
    const scene::Items& items = trip.items;

    // The truck sits at the share of the route on the road marking.
    const float truckX = 16.0f + 648.0f * static_cast<float>(100.0 / 348.0);
    int truck = 0;
    for (const scene::Item& item : items) {
        // The truck is a yellow disc with an outline of the same centre and radius. It is found by
        // its height of 303, because the limit sign is made of circles too.
        if ((item.kind == scene::Kind::FillCircle || item.kind == scene::Kind::StrokeCircle) &&
            item.centre.y == 303.0f) {
            ++truck;
            EXPECT_FLOAT_EQ(item.centre.x, truckX);
            EXPECT_FLOAT_EQ(item.radius, 9.0f);
            EXPECT_EQ(item.ink, item.kind == scene::Kind::FillCircle ? Ink::Yel : Ink::Tx);
        }
    }
    EXPECT_EQ(truck, 2);
    EXPECT_EQ(textItem(items, L"Loaded")->box, (Rect{22.0f, 313.0f, 142.0f, 328.0f}));

    // Badges: 22 wider than the name, from the left edge and to the right one,
    // with an outline 2.5 inside.
    std::vector<Rect> badges;
    for (const scene::Item& item : items) {
        if (item.kind == scene::Kind::FillRoundedRect && item.box.top == 333.0f) badges.push_back(item.box);
    }
    // "Prague" and "Berlin" are both 60 wide here, so both badges are 82: 16 to 98 and 582 to 664.
    // The source must come first in the list, as it is drawn first.
    EXPECT_EQ(badges, (std::vector<Rect>{{16.0f, 333.0f, 98.0f, 361.0f}, {582.0f, 333.0f, 664.0f, 361.0f}}));
    bool inner = false;
    for (const scene::Item& item : itemsOf(items, scene::Kind::StrokeRoundedRect)) {
        if (item.box == Rect{18.5f, 335.5f, 95.5f, 358.5f}) inner = true;
    }
    EXPECT_TRUE(inner);

    // Companies and distances, the right half right-aligned.
    EXPECT_EQ(textItem(items, L"Tradeaux")->box, (Rect{16.0f, 365.0f, 340.0f, 382.0f}));
    EXPECT_EQ(textItem(items, L"Posped")->box, (Rect{340.0f, 365.0f, 664.0f, 382.0f}));
    EXPECT_EQ(textItem(items, L"Posped")->style.align, scene::Align::Trailing);
    EXPECT_EQ(textItem(items, L"100 km")->box, (Rect{16.0f, 405.0f, 340.0f, 425.0f}));
    // What is left to drive: 348 - 100.
    EXPECT_EQ(textItem(items, L"248 km")->box, (Rect{340.0f, 405.0f, 664.0f, 425.0f}));

    // The banner of a missed pickup.
    const auto glyphs = itemsOf(items, scene::Kind::Glyph);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].glyph, Glyph::Warning);
    EXPECT_EQ(glyphs[0].centre, (Point{40.0f, 453.0f}));
    EXPECT_FLOAT_EQ(glyphs[0].size, 24.0f);
    EXPECT_EQ(glyphs[0].ink, Ink::Yel);
    EXPECT_EQ(textItem(items, L"Pickup was not recorded")->box, (Rect{60.0f, 436.0f, 656.0f, 454.0f}));

    // The speed and the limit sign at the right edge.
    EXPECT_EQ(textItem(items, L"79")->box, (Rect{16.0f, 503.0f, 126.0f, 547.0f}));
    EXPECT_EQ(textItem(items, L"km/h")->box, (Rect{92.0f, 521.0f, 152.0f, 543.0f}));
    // The number's box is as wide as the white disc, 634 ± 18.5, and centred on the same height of
    // 525, so the digits sit in the middle of the sign.
    EXPECT_EQ(textItem(items, L"80")->box, (Rect{615.5f, 513.0f, 652.5f, 537.0f}));
    int sign = 0;
    for (const scene::Item& item : itemsOf(items, scene::Kind::FillCircle)) {
        if (item.centre == Point{634.0f, 525.0f}) {
            // The red disc of 24 must come before the white one of 18.5. What stays visible of the
            // red is a ring 5.5 wide; in the other order the red would cover the white.
            EXPECT_EQ(item.radius, sign == 0 ? 24.0f : 18.5f);
            EXPECT_EQ(item.ink, sign == 0 ? Ink::Red : Ink::White);
            ++sign;
        }
    }
    EXPECT_EQ(sign, 2);

    // The tiles' texts inside their boxes, 12 in from either side.
    const scene::Item* fuel = textItem(items, L"Fuel");
    ASSERT_NE(fuel, nullptr);
    // The second column starts at 345, so its text runs from 357 to 652, the same span as the bar
    // below it. The label begins 8 under the tile's top of 555, and the value follows directly at
    // 578.
    EXPECT_EQ(fuel->box, (Rect{357.0f, 563.0f, 652.0f, 578.0f}));
    EXPECT_EQ(textItem(items, L"0 l")->box, (Rect{357.0f, 578.0f, 652.0f, 598.0f}));
}

// ---- Sync ------------------------------------------------------------------

TEST(SyncView, TitleAndDotFollowTheConnection) {
    struct Case {
        bool online;
        std::uint64_t queued;
        Ink dot;
        const wchar_t* title;
    };
    const Case cases[] = {
        {true, 0, Ink::Grn, L"Queue is empty"},
        {true, 3, Ink::Grn, L"Uploading saved trips"},
        {false, 0, Ink::Yel, L"Waiting for connection"},
        {false, 7, Ink::Yel, L"Waiting for connection"},
    };
    for (const Case& c : cases) {
        StateSnapshot s;
        s.online = c.online;
        s.queuedBatches = c.queued;
        const SyncView v = syncView(s, 0, english);
        EXPECT_EQ(v.dot, c.dot);
        EXPECT_EQ(v.title, c.title);
    }
}

// Each row drops one more flag, from the strongest to none, so the rows together fix the order of
// the tests: active, then found, then running. Only the active state is green; the other three are
// muted and none of them counts as an error.
TEST(SyncView, TelemetryWordByTheFirstConditionThatHolds) {
    struct Case {
        bool active, found, running;
        const wchar_t* en;
        const wchar_t* cs;
        Ink ink;
    };
    const Case cases[] = {
        {true, true, true, L"Active", L"Aktivn\u00ED", Ink::Grn},
        {false, true, true, L"Paused", L"Pozastaveno", Ink::Mu},
        {false, false, true, L"Waiting for plugin", L"\u010Cek\u00E1m na plugin", Ink::Mu},
        {false, false, false, L"Game not running", L"Hra neb\u011B\u017E\u00ED", Ink::Mu},
    };
    for (const Case& c : cases) {
        StateSnapshot s;
        s.telemetryActive = c.active;
        s.telemetryFound = c.found;
        s.gameRunning = c.running;
        EXPECT_EQ(telemetryWord(s, english).text, c.en);
        EXPECT_EQ(telemetryWord(s, czech).text, c.cs);
        EXPECT_EQ(telemetryWord(s, english).ink, c.ink);
    }
}

TEST(SyncView, BatchBarCountersUploadLineAndProblem) {
    StateSnapshot s;
    s.batchSamples = 3;
    s.samplesPerBatch = 10;
    s.recordedSamples = 1234;
    s.queuedBatches = 2;
    s.rejectedBatches = 1;
    SyncView v = syncView(s, 5'000'000'000, english);
    // The bar is 644 wide at most: 3 of 10 samples fill 0.3 × 644 = 193.2.
    EXPECT_FLOAT_EQ(v.batchFill, 193.2f);
    EXPECT_EQ(v.batch, L"3 / 10");
    EXPECT_EQ(v.samples, L"1234");
    EXPECT_EQ(v.queued, L"2");
    EXPECT_EQ(v.rejected, L"1");
    // The time passed in plays no part here, because hasUploaded is still false and there is no
    // moment to count from.
    EXPECT_EQ(v.uploadLine, L"No uploads yet this session.");
    EXPECT_EQ(v.problem, L"Saved batches upload automatically when you reconnect.");
    EXPECT_EQ(v.problemInk, Ink::Mu);

    // A batch size of 0 would divide by zero. Taken as 1, the 3 samples make a share of 3, which
    // is then held to the full bar.
    s.samplesPerBatch = 0;  // counts as 1: full
    EXPECT_FLOAT_EQ(syncView(s, 0, english).batchFill, 644.0f);
    s.batchSamples = 1;
    // 1 of 1000 would be 0.644 wide and hardly visible, so a batch that has begun gets at least 6.
    // With no samples the least width does not apply and the bar is empty.
    s.samplesPerBatch = 1000;  // still 6 units
    EXPECT_FLOAT_EQ(syncView(s, 0, english).batchFill, 6.0f);
    s.batchSamples = 0;
    EXPECT_FLOAT_EQ(syncView(s, 0, english).batchFill, 0.0f);

    s.hasUploaded = true;
    s.lastUploadAt = 1'000'000'000;
    // A message from the program takes the place of the hint about saved batches and turns the
    // line red.
    s.message = L"Haulwyn is already recording.";
    // Times are in nanoseconds. The difference is 42,999,999,999, one short of 43 seconds, so the
    // 42 shows that seconds are cut off and not rounded.
    v = syncView(s, 43'999'999'999, english);
    EXPECT_EQ(v.uploadLine, L"Last upload 42 s ago");
    EXPECT_EQ(v.problem, L"Haulwyn is already recording.");
    EXPECT_EQ(v.problemInk, Ink::Red);
    EXPECT_EQ(syncView(s, 43'999'999'999, czech).uploadLine, L"Posledn\u00ED p\u0159enos p\u0159ed 42 s");
}

TEST(SyncSummary, SixLinesWithTheShownWordAndUntranslatedApiState) {
    StateSnapshot s;
    s.online = true;
    s.telemetryActive = true;
    s.queuedBatches = 4;
    s.rejectedBatches = 2;
    s.uploadedBatches = 17;
    // The SDK line repeats the word shown on the view and so follows the language, while the
    // labels and the API state stay English in both summaries. The lines are parted by \r\n, with
    // none after the last.
    EXPECT_EQ(syncView(s, 0, english).summary,
              L"Haulwyn 0.2.0\r\nAPI: online\r\nSDK: Active\r\nQueue: 4\r\nRejected: 2\r\nUploaded: 17");
    s.online = false;
    EXPECT_EQ(syncView(s, 0, czech).summary,
              L"Haulwyn 0.2.0\r\nAPI: offline\r\nSDK: Aktivn\u00ED\r\nQueue: 4\r\nRejected: 2\r\nUploaded: 17");
}

TEST(SyncSummary, HoldsNothingOfTheAccountDeviceOrSession) {
    StateSnapshot s;
    const std::string token(64, 'T');
    // The owner joins service, user, device and token with line breaks. Should it slip into the
    // summary, both the search for its pieces and the line count below would notice.
    s.owner = "https://api.example\nuser-77\ndevice-42\n" + token;
    s.username = L"Jana Nov\u00E1kov\u00E1";
    s.message = L"Session for user-77 expired";
    s.job.onJob = true;
    s.job.truckName = L"Scania S";
    s.history.resize(3);
    const std::wstring summary = syncView(s, 0, english).summary;
    // Eight letters of the token are enough to catch a shortened copy of it. The backslash and
    // "C:" stand for file paths, which could carry the name of the Windows user.
    for (const wchar_t* secret : {L"TTTTTTTT", L"user-77", L"device-42", L"api.example", L"Jana", L"Scania",
                                  L"Session", L"\\", L"C:"}) {
        EXPECT_EQ(summary.find(secret), std::wstring::npos) << std::string(secret, secret + wcslen(secret));
    }
    // Six lines have five breaks between them; a further line, whatever it held, would change the
    // count.
    EXPECT_EQ(std::count(summary.begin(), summary.end(), L'\n'), 5);
}

// ---- Preferences -------------------------------------------------------

velopack::UpdateSnapshot update(velopack::UpdateState state, std::string available = "", int progress = 0,
                                std::string error = "") {
    velopack::UpdateSnapshot u;
    u.state = state;
    u.currentVersion = "0.2.0";
    u.availableVersion = std::move(available);
    u.progress = progress;
    u.error = std::move(error);
    return u;
}

TEST(PreferencesUpdateCard, StatusColourAndButtonByState) {
    using S = velopack::UpdateState;
    // The expected card for one state: text and ink of the status, and what the button does, says
    // and looks like. An empty button text goes with UpdateAction::None, for the states in which
    // the update is already under way.
    struct Case {
        velopack::UpdateSnapshot update;
        const wchar_t* status;
        Ink ink;
        UpdateAction action;
        const wchar_t* button;
        int style;
    };
    const Case cases[] = {
        {update(S::Idle), L"You have the latest version", Ink::Mu, UpdateAction::CheckNow, L"Check for updates",
         kOutline},
        {update(S::Checking), L"Checking for updates\u2026", Ink::Mu, UpdateAction::CheckNow, L"Checking\u2026",
         kOutline},
        {update(S::UpToDate), L"You have the latest version", Ink::Mu, UpdateAction::CheckNow, L"Check for updates",
         kOutline},
        {update(S::UpdateAvailable, "0.3.1"), L"Version 0.3.1 is available", Ink::Road,
         UpdateAction::DownloadAndApply, L"Update & restart", kPrimary},
        {update(S::Downloading, "0.3.1", 37), L"Downloading update\u2026 37%", Ink::Road, UpdateAction::None, L"",
         kOutline},
        {update(S::Applying, "0.3.1", 100), L"Applying update and restarting\u2026", Ink::Road, UpdateAction::None,
         L"", kOutline},
        {update(S::Failed, "", 0, "Download failed"), L"Check failed: Download failed", Ink::Red,
         UpdateAction::CheckNow, L"Check for updates", kOutline},
        {update(static_cast<S>(42)), L"You have the latest version", Ink::Mu, UpdateAction::CheckNow,
         L"Check for updates", kOutline},
    };
    for (const Case& c : cases) {
        // The last row passes a state outside the enumeration, 42. It must give the same card as
        // Idle, with a working button, so that an unknown value does not leave the card blank.
        const UpdateCard card = updateCard(c.update, englishStrings(), english, velopack::utf8ToWide);
        const int state = static_cast<int>(c.update.state);
        EXPECT_EQ(card.version, L"Version 0.2.0") << state;
        EXPECT_EQ(card.status, c.status) << state;
        EXPECT_EQ(card.statusInk, c.ink) << state;
        EXPECT_EQ(card.action, c.action) << state;
        EXPECT_EQ(card.button, c.button) << state;
        EXPECT_EQ(card.buttonStyle, c.style) << state;
    }
}

// The status is built around the version, and the languages differ in what follows it: English
// adds "is available", Czech ends with the number. In the error text below, the literal is split
// after \xBE because the next letter, e, is a hex digit and would otherwise be read as part of the
// escape.
TEST(PreferencesUpdateCard, VersionsInBothLanguagesAndTheErrorAsUtf8) {
    velopack::UpdateSnapshot u = update(velopack::UpdateState::UpdateAvailable, "0.3.1");
    // With no version reported by the library, the card falls back to 0.2.0 instead of showing the
    // word alone.
    u.currentVersion.clear();
    EXPECT_EQ(updateCard(u, englishStrings(), english, velopack::utf8ToWide).version, L"Version 0.2.0");
    const UpdateCard cs = updateCard(u, czechStrings(), czech, velopack::utf8ToWide);
    EXPECT_EQ(cs.version, L"Verze 0.2.0");
    EXPECT_EQ(cs.status, L"Je dostupn\u00E1 verze 0.3.1");  // nothing after the version

    // The library's own words: "Stažení selhalo" in UTF-8 comes out whole.
    const UpdateCard failed = updateCard(update(velopack::UpdateState::Failed, "", 0, "Sta\xC5\xBE" "en\xC3\xAD selhalo"),
                                         czechStrings(), czech, velopack::utf8ToWide);
    // The bytes C5 BE and C3 AD each become one letter. The error goes through the UTF-8
    // conversion passed in, unlike the versions, which are widened byte by byte.
    EXPECT_EQ(failed.status, L"Kontrola selhala: Sta\u017Een\u00ED selhalo");
}

TEST(PreferencesUpdateCard, VersionBytesWidenOneToOneAsSignedChars) {
    EXPECT_EQ(widenBytes("1.2.3-beta"), L"1.2.3-beta");
    // As a signed char, 0xC3 is -61, and widened to the 16 bits of wchar_t it becomes 0xFFC3,
    // which is 65280 + 0xC3. Two bytes therefore give two units and not one accented letter.
    // Version numbers in plain ASCII are not affected.
    EXPECT_EQ(widenBytes("\xC3\xA9"), std::wstring({static_cast<wchar_t>(65280 + 0xC3), static_cast<wchar_t>(65280 + 0xA9)}));
    EXPECT_EQ(widenBytes(""), L"");
}

TEST(PreferencesView, SwitchesAccountAndServer) {
    PreferencesInput input;
    input.startWithWindows = true;
    input.trayMinimize = false;
    input.apiBase = "https://api.haulwyn.example";
    input.update = update(velopack::UpdateState::Idle);
    PreferencesView v = preferencesView(input, englishStrings(), english, velopack::utf8ToWide);
    EXPECT_EQ(v.autostart.label, L"Start when I sign in to Windows");
    EXPECT_EQ(v.autostart.button, L"On");
    EXPECT_EQ(v.autostart.style, kPrimary);
    EXPECT_EQ(v.autostart.settingsRow, 1);
    // The settings rows are 72 apart, 190 and 262; the buttons' click areas use the same tops, so
    // moving a row moves both.
    EXPECT_FLOAT_EQ(v.autostart.top, 190.0f);
    EXPECT_EQ(v.keepRunning.label, L"Keep running when closed");
    EXPECT_EQ(v.keepRunning.button, L"Off");
    EXPECT_EQ(v.keepRunning.style, kOutline);
    EXPECT_EQ(v.keepRunning.settingsRow, 2);
    EXPECT_FLOAT_EQ(v.keepRunning.top, 262.0f);
    EXPECT_EQ(v.updatesHeading, L"Updates");
    // No user name has been set yet, so a general name stands in its place and the account line is
    // not empty.
    EXPECT_EQ(v.accountName, L"Driver account");
    EXPECT_EQ(v.serverLine, L"Server   https://api.haulwyn.example");
    EXPECT_EQ(v.quit, L"Quit Haulwyn");

    // Only these fields change; the service address and the update state carry over from the first
    // view. Both switches are turned the other way, so that each is seen on and off and a mix-up
    // of the two would show.
    input.username = L"Jana";
    input.startWithWindows = false;
    input.trayMinimize = true;
    v = preferencesView(input, czechStrings(), czech, velopack::utf8ToWide);
    EXPECT_EQ(v.autostart.button, L"Vypnuto");
    EXPECT_EQ(v.keepRunning.button, L"Zapnuto");
    EXPECT_EQ(v.accountName, L"Jana");
    EXPECT_EQ(v.signOut, L"Odhl\u00E1sit se");
    EXPECT_EQ(v.languageLabel, L"Jazyk klienta");
}

}  // namespace
}  // namespace haulwyn::ui::views
