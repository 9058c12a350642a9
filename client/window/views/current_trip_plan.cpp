/*
 * Lays out the Current trip view as a flat list of scene items, computed from a state snapshot,
 * the strings and the width of the area. The small functions each settle one piece of geometry or
 * text, tripView gathers their results with the formatted values, and tripScene turns that view
 * into items. Vertical positions are fixed constants, while horizontal ones follow the width and
 * the measured texts. The painter draws the items in list order, so a later item covers an earlier
 * one and the order of the push_back calls is part of the layout.
 */
#include "window/views/current_trip_plan.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "drawing/i18n_translate.h"

namespace haulwyn::ui::views {

namespace {

using scene::Align;
using scene::Items;
using scene::TextStyle;
using scene::VAlign;

// ---- the route line and the cargo ----------------------------------------
constexpr float kRouteTop = 95.0f;
// The y values grow downwards and are absolute within the view, not relative to the block above.
// Moving one block therefore means moving the constants of each block below it as well.
constexpr float kRouteBottom = 125.0f;
constexpr TextStyle kCityStyle{24.0f, 800, Align::Leading, VAlign::Top, FontFamily::Display};
constexpr float kFlagGap = 5.0f;   // after a flag
constexpr float kDashGap = 8.0f;   // on either side of the dash
constexpr float kDashBox = 30.0f;  // the dash's box, and its measure's limit
constexpr const wchar_t* kRouteDash = L"\u2014";
constexpr float kCargoTop = 129.0f;
constexpr float kCargoBottom = 149.0f;
constexpr TextStyle kCargoStyle{14.0f, 400};

// ---- the speed chart --------------------------------------------------------
constexpr float kChartCorner = 10.0f;
constexpr int kGridLines = 3;
constexpr float kGridPitch = 27.5f;
constexpr float kGridLeft = 20.0f;  // also the limit line's; both end kGridInset before the right edge
constexpr float kGridInset = 4.0f;
constexpr float kGridWidth = 0.8f;
constexpr float kLimitWidth = 1.4f;
constexpr float kLimitDash = 6.0f;
constexpr float kLimitGap = 5.0f;
// The current speed's tag: centred on the last point, kLabelRise above it but
// never above the panel's top plus kLabelTopInset.
constexpr float kLabelHalfWidth = 17.0f;
constexpr float kLabelHeight = 20.0f;
constexpr float kLabelRise = 34.0f;
constexpr float kLabelTopInset = 2.0f;
// Half of kLabelHeight, which gives the tag fully round ends.
constexpr float kLabelCorner = 10.0f;
constexpr TextStyle kLabelStyle{12.0f, 700, Align::Centre, VAlign::Centre};
constexpr float kCaptionTop = 273.0f;
constexpr float kCaptionBottom = 289.0f;
constexpr TextStyle kCaptionStyle{12.5f, 400};

// ---- the progress bar --------------------------------------------------------
constexpr float kTrackTop = 295.0f;
constexpr float kTrackBottom = 311.0f;
// Half of the track's height of 311 - 295 = 16, so the ends are half circles. kDoneMinimum is
// twice this corner, which leaves the shortest done part just enough room for both of its round
// ends.
constexpr float kTrackCorner = 8.0f;
constexpr float kDoneMinimum = 16.0f;  // the done part is never narrower
constexpr float kDoneFrom = 0.004f;    // of the route: below it no done part shows
// The middle of the track: (295 + 311) / 2 = 303. The post, from 293 to 313, is centred on it too
// and stands out 2 units above and below.
constexpr float kMarkingY = 303.0f;    // also the truck's centre
constexpr float kMarkingLeft = 26.0f;
constexpr float kMarkingInset = 10.0f;  // before the right edge
constexpr float kMarkingWidth = 2.0f;
constexpr float kMarkingDash = 11.0f;
constexpr float kMarkingGap = 9.0f;
constexpr float kTruckRadius = 9.0f;
constexpr float kTruckOutline = 2.0f;
constexpr float kPostX = 18.0f;
constexpr float kPostTop = 293.0f;
constexpr float kPostBottom = 313.0f;
constexpr float kPostWidth = 2.0f;
constexpr scene::Rect kLoadedLabel{22.0f, 313.0f, 142.0f, 328.0f};
constexpr TextStyle kLoadedStyle{12.0f, 400};

// ---- the city badges, companies and distances --------------------------------
constexpr float kBadgeTop = 333.0f;
constexpr float kBadgeBottom = 361.0f;
constexpr float kBadgePadding = 22.0f;  // wider than the text
constexpr float kBadgeCorner = 7.0f;
constexpr float kBadgeInset = 2.5f;  // the inner outline
constexpr float kBadgeInnerCorner = 5.0f;
constexpr float kBadgeInnerWidth = 1.3f;
constexpr float kBadgeMeasureLimit = 400.0f;
constexpr TextStyle kBadgeStyle{18.0f, 800, Align::Centre, VAlign::Centre, FontFamily::Display};
constexpr float kCompanyTop = 365.0f;
constexpr float kCompanyBottom = 382.0f;
constexpr TextStyle kCompanyStyle{13.5f, 400};
constexpr TextStyle kCompanyRightStyle{13.5f, 400, Align::Trailing};
constexpr float kDistanceLabelTop = 389.0f;
constexpr float kDistanceValueTop = 405.0f;
constexpr float kDistanceValueBottom = 425.0f;
constexpr TextStyle kDistanceLabelStyle{13.0f, 400};
constexpr TextStyle kDistanceLabelRightStyle{13.0f, 400, Align::Trailing};
constexpr TextStyle kDistanceValueStyle{16.0f, 700};
constexpr TextStyle kDistanceValueRightStyle{16.0f, 700, Align::Trailing};

// ---- the recording banner -----------------------------------------------------
constexpr float kBannerTop = 431.0f;
constexpr float kBannerBottom = 475.0f;
constexpr float kBannerCorner = 10.0f;
// The y is the middle of the banner, (431 + 475) / 2 = 453, and has to move with its edges.
constexpr scene::Point kBannerGlyph{40.0f, 453.0f};
constexpr float kBannerGlyphSize = 24.0f;
constexpr float kBannerTextLeft = 60.0f;
constexpr float kBannerTextRoom = 8.0f;  // the texts end at W + this
constexpr float kBannerTitleTop = 436.0f;
constexpr float kBannerTitleBottom = 454.0f;
constexpr TextStyle kBannerTitleStyle{14.5f, 700};
constexpr float kBannerLineTop = 455.0f;
constexpr float kBannerLineBottom = 471.0f;
constexpr TextStyle kBannerLineStyle{12.5f, 400};

// ---- the live values -----------------------------------------------------------
constexpr float kRightNowTop = 485.0f;
constexpr float kRightNowBottom = 501.0f;
constexpr TextStyle kRightNowStyle{13.0f, 400};
constexpr scene::Rect kSpeedBox{16.0f, 503.0f, 126.0f, 547.0f};
constexpr TextStyle kSpeedStyle{40.0f, 800, Align::Leading, VAlign::Top, FontFamily::Display};
constexpr scene::Rect kSpeedUnitBox{92.0f, 521.0f, 152.0f, 543.0f};
constexpr TextStyle kSpeedUnitStyle{16.0f, 600};
constexpr const wchar_t* kSpeedUnit = L"km/h";
constexpr float kSignFromRight = 30.0f;  // the sign's centre, left of the right edge
constexpr float kSignCentreY = 525.0f;
constexpr float kSignRadius = 24.0f;
constexpr float kSignInnerRadius = 18.5f;
// The text box runs from 513 to 537 and so is centred on kSignCentreY.
constexpr float kSignTextTop = 513.0f;
constexpr float kSignTextBottom = 537.0f;
constexpr TextStyle kSignStyle{15.0f, 800, Align::Centre, VAlign::Centre};

// ---- the tiles -----------------------------------------------------------------
constexpr float kTileGap = 10.0f;
constexpr float kTileTop = 555.0f;
constexpr float kTileHeight = 58.0f;
// The tile height of 58 plus a gap of 10, the same gap as kTileGap leaves between the columns. The
// second row therefore covers 623 to 681.
constexpr float kTilePitch = 68.0f;
constexpr float kTilePadding = 12.0f;
constexpr float kTileCorner = 10.0f;
constexpr float kTileLabelTop = 8.0f;  // below the tile's top, as the rest
constexpr float kTileLabelBottom = 23.0f;
constexpr float kTileValueBottom = 43.0f;
constexpr float kTileBarTop = 49.0f;
constexpr float kTileBarBottom = 53.0f;
constexpr float kTileBarCorner = 2.0f;
constexpr double kTileBarFrom = 0.01;  // of the upper end: below it no fill shows
constexpr TextStyle kTileLabelStyle{12.5f, 400};
constexpr TextStyle kTileValueStyle{16.0f, 700};

// One tile as data. The two member pointers say which caption and which snapshot value to read,
// and are applied to the actual objects in tripView, so the table itself can be constant. upperEnd
// is the value at which the bar is full; it does not limit the printed number.
struct TileRow {
    std::wstring i18n::Strings::*label;
    double JobSnapshot::*value;
    double upperEnd;
    const wchar_t* format;
};

// tripView walks view.tiles and uses the same index here, so both arrays need the same length. The
// order fills the grid row by row: engine speed and fuel above, cargo damage and truck wear below.
// Each format takes exactly one double, and its %% prints a single percent sign.
constexpr TileRow kTiles[4] = {
    {&i18n::Strings::engineSpeed, &JobSnapshot::engineRpm, 2500.0, L"%.0f rpm"},
    {&i18n::Strings::fuel, &JobSnapshot::fuelLitres, 400.0, L"%.0f l"},
    {&i18n::Strings::cargoDamage, &JobSnapshot::cargoDamagePercent, 100.0, L"%.1f %%"},
    {&i18n::Strings::truckWear, &JobSnapshot::chassisWearPercent, 100.0, L"%.1f %%"},
};

std::wstring formatted(const wchar_t* format, double value) {
    wchar_t text[64];
    // swprintf gives a negative number when the text and its terminator do not fit into 64 units
    // or the conversion fails. That becomes an empty string, so a partly written buffer is never
    // used.
    const int n = std::swprintf(text, 64, format, value);
    return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

// The height share of a speed on the chart, 0 … 1; NaN counts as 0.
double speedShare(double kmh) {
    const double share = kmh / kTripChartTopSpeedKmh;
    // Written as a negated comparison because each comparison with NaN is false: NaN, zero and
    // negative speeds such as reversing all end up on the chart's bottom line. Speeds above the
    // chart's top speed are held at the top edge by the next line.
    if (!(share > 0.0)) return 0.0;
    return std::min(1.0, share);
}

// Subtracts from the bottom because y grows downwards: share 0 lies on kTripChartBottom and share
// 1 lies kTripChartRise above it. The trace and the speed limit both go through here, which makes
// their heights comparable.
float chartY(double kmh) { return kTripChartBottom - static_cast<float>(speedShare(kmh)) * kTripChartRise; }

Rect inset(const Rect& r, float by) { return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// The order matters: the filled plate first, then the white outline 2.5 units inside it, then the
// name. The box must already be wide enough for the name, which is what cityBadge provides.
void addBadge(Items& items, const std::wstring& name, const Rect& box) {
    items.push_back(scene::fillRounded(box, kBadgeCorner, Ink::Road));
    items.push_back(scene::strokeRounded(inset(box, kBadgeInset), kBadgeInnerCorner, Ink::White, kBadgeInnerWidth));
    items.push_back(scene::text(name, box, Ink::White, kBadgeStyle));
}

}  // namespace

// Each x follows from the widths before it. With a flag of 30, a name of 100, a dash of 24 and a
// second flag of 30, the source name starts 35 right of kTripLeft, the dash 143, the second flag
// 175 and the destination name 210. A flag width of 0 means no flag, and then its gap is dropped
// too. destinationFlagX does not depend on the last argument, which tripScene relies on.
RouteLine routeLine(float sourceFlagWidth, float sourceNameWidth, float dashWidth, float destinationFlagWidth) {
    RouteLine route;
    route.sourceX = sourceFlagWidth > 0.0f ? kTripLeft + sourceFlagWidth + kFlagGap : kTripLeft;
    route.dashX = route.sourceX + sourceNameWidth + kDashGap;
    route.destinationFlagX = route.dashX + dashWidth + kDashGap;
    route.destinationX = destinationFlagWidth > 0.0f ? route.destinationFlagX + destinationFlagWidth + kFlagGap
                                                     : route.destinationFlagX;
    return route;
}

SpeedChart speedChart(const std::vector<std::pair<double, double>>& trace, double drivenKm, double plannedKm,
                      double speedLimitKmh, float width) {
    SpeedChart chart;
    const float w = width - 2.0f * kTripLeft;
    // One point makes no line, so with fewer than two the chart stays empty, and the limit line
    // and the speed tag are left out with it.
    if (trace.size() >= 2) {
        // The x axis covers the planned route, or the driven distance plus 1 km when that is
        // longer. With 100 km driven of 348, a point at km 100 lies at 100 / 348, about 29 % of
        // the width. Without a plan and with 50 km driven the span is 51, so the last point stays
        // just inside the right edge. The added kilometre also keeps the divisor above zero at the
        // start of a trip.
        const double span = std::max(drivenKm + 1.0, plannedKm);
        chart.line.reserve(trace.size());
        for (const auto& [km, kmh] : trace) {
            chart.line.push_back(Point{kTripLeft + static_cast<float>(km / span) * w, chartY(kmh)});
        }
        chart.area.reserve(trace.size() + 2);
        // The area is the line closed along the bottom edge: one corner before the first point and
        // one below the last, hence the two extra places reserved above. The right corner takes
        // the last point's x, so the fill ends where the driving has got to.
        chart.area.push_back(Point{kTripLeft, kTripChartBottom});
        chart.area.insert(chart.area.end(), chart.line.begin(), chart.line.end());
        chart.area.push_back(Point{chart.line.back().x, kTripChartBottom});

        const Point last = chart.line.back();
        // The tag's lower edge is normally 34 - 20 = 14 units above the last point. At high speeds
        // the upper bound wins and the tag moves closer to the point instead of leaving the panel.
        const float labelTop = std::max(last.y - kLabelRise, kTripChartTop + kLabelTopInset);
        chart.label = Rect{last.x - kLabelHalfWidth, labelTop, last.x + kLabelHalfWidth, labelTop + kLabelHeight};
        chart.labelText = formatted(L"%.0f", trace.back().second);

        // A limit of 1 km/h or less counts as no limit. tripView uses the same threshold for the
        // round sign, so the two have to be changed together.
        if (speedLimitKmh > 1.0) {
            chart.limitShown = true;
            chart.limitY = chartY(speedLimitKmh);
        }
    }
    return chart;
}

std::wstring speedCaption(const std::wstring& pattern, double drivenKm, double plannedKm) {
    // The record's text is also a pattern of the translation tables, with
    // "348" a literal in it: a filled English caption would match it only
    // for a plan of exactly 348 km. So the pattern itself is translated (its
    // "{n}" kept) and then filled; the renderer's translation leaves the
    // filled text as it is. Both places are found in that text, so a driven
    // distance that reads "348" is never taken for the planned one.
    const std::wstring text = i18n::translate(pattern);
    // A stretch of the translated text and what replaces it; an empty `with` deletes the stretch.
    // The places are collected first and applied afterwards, so both refer to the unchanged text.
    struct Cut {
        std::size_t at;
        std::size_t length;
        std::wstring with;
    };
    std::vector<Cut> cuts;
    // A pattern without "{n}" gives no cut, and likewise one without "348" below; that part of the
    // text then stays as it is.
    if (const std::size_t n = text.find(L"{n}"); n != std::wstring::npos) {
        cuts.push_back({n, 3, formatted(L"%.0f", drivenKm)});
    }
    if (const std::size_t planned = text.find(L"348"); planned != std::wstring::npos) {
        // A plan below 0.5 km would be printed as 0, so it is handled as no plan.
        if (plannedKm > 0.5) {
            cuts.push_back({planned, 3, formatted(L"%.0f", plannedKm)});
        } else {
            // Without a plan the number goes, with the word that ties it to
            // the sentence: the one before it when it ends the text (" of
            // 348", " z 348", " a 348-ból"), else the one after it (Turkish
            // "348 km'nin ").
            std::size_t from = planned;
            while (from > 0 && text[from - 1] != L' ') --from;
            // Together with the walk back above, this widens the place from the digits to the
            // whole blank-separated word, so that an ending attached to the number goes with it.
            std::size_t to = planned + 3;
            while (to < text.size() && text[to] != L' ') ++to;
            // In "{n} km of 348" the number ends the text, so the cut grows back over the blank,
            // "of" and the blank before it, and "{n} km" is left. In "348 km'nin {n} km" text
            // follows, so the cut grows forward over "km'nin" and the blank after it, and again
            // "{n} km" is left.
            if (to == text.size()) {
                while (from > 0 && text[from - 1] == L' ') --from;
                while (from > 0 && text[from - 1] != L' ') --from;
                while (from > 0 && text[from - 1] == L' ') --from;
            } else {
                while (to < text.size() && text[to] == L' ') ++to;
                while (to < text.size() && text[to] != L' ') ++to;
                while (to < text.size() && text[to] == L' ') ++to;
            }
            cuts.push_back({from, to - from, {}});
        }
    }
    // Replacing from the end backwards keeps the offsets of the cuts still to come valid, whatever
    // the length of the new text.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.at > b.at; });
    std::wstring caption = text;
    std::size_t limit = caption.size();
    for (const Cut& cut : cuts) {
        // `limit` is the start of the cut applied last. A cut reaching beyond it would touch text
        // that has already been replaced.
        if (cut.at + cut.length > limit) continue;  // overlapping places: keep the later one
        caption.replace(cut.at, cut.length, cut.with);
        limit = cut.at;
    }
    return caption;
}

TripProgress tripProgress(double drivenKm, double plannedKm, float width) {
    TripProgress progress;
    const float w = width - 2.0f * kTripLeft;
    // The division needs a real plan: at 1 km or less the share keeps its initial value. Driving
    // further than planned is held at 1, so the truck stops at the right end of the track.
    if (plannedKm > 1.0) progress.share = static_cast<float>(std::min(1.0, drivenKm / plannedKm));
    if (progress.share > kDoneFrom) {
        progress.doneShown = true;
        // The minimum widens only the drawn bar; truckX below uses the true share. On a track of
        // 400 with a share of 0.01 the bar is 16 wide while the truck's centre is 4 from the left
        // end.
        progress.done = Rect{kTripLeft, kTrackTop, kTripLeft + std::max(kDoneMinimum, w * progress.share), kTrackBottom};
    }
    progress.truckX = kTripLeft + w * progress.share;
    return progress;
}

// `x` is the badge's left edge, or its right edge when fromRight is set, so the destination's
// badge grows leftwards from the margin. A text of 80 gives a width of 102; from the right at x =
// 400 the badge covers 298 to 400.
Rect cityBadge(float x, bool fromRight, float textWidth) {
    const float w = kBadgePadding + textWidth;
    const float left = fromRight ? x - w : x;
    return Rect{left, kBadgeTop, left + w, kBadgeBottom};
}

TripView tripView(const StateSnapshot& snapshot, const i18n::Strings& strings, const desk::Tr& pick, float areaWidth) {
    const JobSnapshot& job = snapshot.job;
    TripView view;
    view.width = areaWidth - 2.0f * kTripLeft;
    view.right = view.left + view.width;

    view.cargoLine = job.cargoName;
    if (job.cargoMassTonnes > 0.01) view.cargoLine += formatted(L", %.0f t", job.cargoMassTonnes);
    if (!job.truckName.empty()) view.cargoLine += L" \u00B7 " + job.truckName;
    // Any game other than "ats", an empty one included, gets the second name. The weight and the
    // truck are left out together with their separators when they are missing, so no stray comma
    // or dot remains.
    view.cargoLine += snapshot.game == L"ats" ? L" \u00B7 American Truck Simulator" : L" \u00B7 Euro Truck Simulator 2";

    view.chart = speedChart(snapshot.speedTrace, job.drivenKm, job.plannedDistanceKm, job.speedLimitKmh, areaWidth);
    view.caption = speedCaption(strings.speedOverRoute, job.drivenKm, job.plannedDistanceKm);
    view.progress = tripProgress(job.drivenKm, job.plannedDistanceKm, areaWidth);

    view.drivenValue = formatted(L"%.0f km", job.drivenKm);
    // Held at zero: 360 km driven of a planned 348 shows "0 km" and not "-12 km". A trip without a
    // plan shows "0 km" too.
    view.toGoValue = formatted(L"%.0f km", std::max(0.0, job.plannedDistanceKm - job.drivenKm));

    view.recordedFromStart = job.recordedFromStart;
    if (job.recordedFromStart) {
        view.bannerFill = Ink::OkBg;
        view.glyphInk = Ink::Grn;
        view.bannerTitle = pick(L"Z\u00E1znam od za\u010D\u00E1tku j\u00EDzdy", L"Recording from pickup");
        view.bannerLine = pick(L"Z\u00E1znam za\u010Dal p\u0159i p\u0159evzet\u00ED n\u00E1kladu.",
                               L"Recording started at pickup.");
    } else {
        view.bannerFill = Ink::MissedBg;
        view.glyphInk = Ink::Yel;
        view.bannerTitle = pick(L"Za\u010D\u00E1tek nebyl zaznamen\u00E1n", L"Pickup was not recorded");
        view.bannerLine = pick(L"J\u00EDzdu ukl\u00E1d\u00E1me od p\u0159ipojen\u00ED klienta.",
                               L"Recording from the time the client connected.");
    }

    view.speedText = formatted(L"%.0f", job.speedKmh);
    if (job.speedLimitKmh > 1.0) {
        view.limitSign = true;
        view.limitCentre = Point{view.right - kSignFromRight, kSignCentreY};
        view.limitText = formatted(L"%.0f", job.speedLimitKmh);
    }

    // The width of one tile, two to a row with one gap between them. A view width of 400 gives
    // 195, and the right column then starts 205 from the left edge. The index splits into column i
    // % 2 and row i / 2, so tile 3 is the right one in the second row.
    const float t = (view.width - kTileGap) / 2.0f;
    for (std::size_t i = 0; i < view.tiles.size(); ++i) {
        const TileRow& row = kTiles[i];
        TripTile& tile = view.tiles[i];
        const float left = view.left + static_cast<float>(i % 2) * (t + kTileGap);
        const float top = kTileTop + static_cast<float>(i / 2) * kTilePitch;
        const double value = job.*row.value;
        tile.label = strings.*row.label;
        tile.value = formatted(row.format, value);
        tile.box = Rect{left, top, left + t, top + kTileHeight};
        tile.track = Rect{left + kTilePadding, top + kTileBarTop, left + t - kTilePadding, top + kTileBarBottom};
        // Only the bar is capped, the printed value is not: 600 l of fuel fills the bar and still
        // reads "600 l". With tiles 195 wide the track is 195 - 24 = 171, and 1250 rpm of 2500
        // fills 85.5 of it.
        const double ratio = std::min(1.0, value / row.upperEnd);
        if (ratio > kTileBarFrom) {
            tile.filled = true;
            tile.fill = tile.track;
            tile.fill.right = tile.track.left + (t - 2.0f * kTilePadding) * static_cast<float>(ratio);
        }
    }
    return view;
}

// Not a pure layout: drawFlag paints at once and returns the width it used, while everything else
// is only queued. The flags thus lie beneath the items, and the function has to run while the
// renderer is drawing, once for each paint. textWidth must measure with the same style the text is
// drawn in, or the neighbours will not line up.
TripScene tripScene(const StateSnapshot& snapshot, const i18n::Strings& strings, const desk::Tr& pick, float areaWidth,
                    const TextWidth& textWidth, const DrawFlag& drawFlag) {
    const JobSnapshot& job = snapshot.job;
    TripScene out;
    out.view = tripView(snapshot, strings, pick, areaWidth);
    const TripView& view = out.view;
    Items& items = out.items;
    const float left = view.left;
    const float w = view.width;
    const float right = view.right;
    const float middle = left + w / 2.0f;

    // Route line: flag, source, dash, flag, destination, each after the
    // width of what came before.
    const auto flag = [&](const std::wstring& cityId, float x) {
        // An empty city id draws nothing and reports width 0, which routeLine reads as "no flag,
        // no gap".
        return cityId.empty() ? 0.0f : drawFlag(cityId, x, kFlagTop, kFlagHeight);
    };
    const float sourceFlag = flag(job.sourceCityId, left);
    const float sourceWidth = textWidth(job.sourceCityName, kCityStyle, w);
    const float dashWidth = textWidth(kRouteDash, kCityStyle, kDashBox);
    // The flag must be placed before its width is known. The first routeLine call passes 0 for
    // that width and uses only destinationFlagX, which the width does not affect; the second call
    // then has all four widths and places the names.
    const float destinationFlag =
        flag(job.destinationCityId, routeLine(sourceFlag, sourceWidth, dashWidth, 0.0f).destinationFlagX);
    const RouteLine route = routeLine(sourceFlag, sourceWidth, dashWidth, destinationFlag);
    items.push_back(scene::text(job.sourceCityName, Rect{route.sourceX, kRouteTop, route.sourceX + w, kRouteBottom},
                                Ink::Tx, kCityStyle));
    items.push_back(
        scene::text(kRouteDash, Rect{route.dashX, kRouteTop, route.dashX + kDashBox, kRouteBottom}, Ink::Mu, kCityStyle));
    items.push_back(scene::text(job.destinationCityName, Rect{route.destinationX, kRouteTop, right, kRouteBottom},
                                Ink::Tx, kCityStyle));
    items.push_back(scene::text(view.cargoLine, Rect{left, kCargoTop, right, kCargoBottom}, Ink::Mu, kCargoStyle));

    // Speed chart.
    const Rect panel{left, kTripChartTop, right, kTripChartBottom};
    items.push_back(scene::fillRounded(panel, kChartCorner, Ink::Sub));
    for (int i = 1; i <= kGridLines; ++i) {
        const float y = kTripChartTop + kGridPitch * static_cast<float>(i);
        items.push_back(scene::line(Point{kGridLeft, y}, Point{right - kGridInset, y}, Ink::Line, kGridWidth));
    }
    const SpeedChart& chart = view.chart;
    if (!chart.line.empty()) {
        // A placeholder that marks the layer of the trace: the painter calls paintSpeedChart with
        // view.chart when it reaches this item. Its place in the list puts the trace above the
        // grid lines and below the limit line and the speed tag.
        items.push_back(scene::part(kSpeedChartPart, panel));
        if (chart.limitShown) {
            items.push_back(scene::dashedLine(kGridLeft, right - kGridInset, chart.limitY, Ink::Red, kLimitWidth,
                                              kLimitDash, kLimitGap));
        }
        items.push_back(scene::fillRounded(chart.label, kLabelCorner, Ink::Tx));
        items.push_back(scene::text(chart.labelText, chart.label, Ink::White, kLabelStyle));
    }
    items.push_back(scene::text(view.caption, Rect{left, kCaptionTop, right, kCaptionBottom}, Ink::Mu, kCaptionStyle));

    // Progress along the route.
    items.push_back(scene::fillRounded(Rect{left, kTrackTop, right, kTrackBottom}, kTrackCorner, Ink::Ahead));
    // The done part goes over the grey track and under the white dashes, which run along the whole
    // road. The truck comes after all three so that nothing cuts through it.
    if (view.progress.doneShown) items.push_back(scene::fillRounded(view.progress.done, kTrackCorner, Ink::Road));
    items.push_back(scene::dashedLine(kMarkingLeft, right - kMarkingInset, kMarkingY, Ink::White, kMarkingWidth,
                                      kMarkingDash, kMarkingGap));
    const Point truck{view.progress.truckX, kMarkingY};
    items.push_back(scene::fillCircle(truck, kTruckRadius, Ink::Yel));
    items.push_back(scene::strokeCircle(truck, kTruckRadius, Ink::Tx, kTruckOutline));
    items.push_back(scene::line(Point{kPostX, kPostTop}, Point{kPostX, kPostBottom}, Ink::Tx, kPostWidth));
    items.push_back(scene::text(strings.loaded, kLoadedLabel, Ink::Mu, kLoadedStyle));

    // City badges.
    addBadge(items, job.sourceCityName,
             cityBadge(left, false, textWidth(job.sourceCityName, kBadgeStyle, kBadgeMeasureLimit)));
    addBadge(items, job.destinationCityName,
             cityBadge(right, true, textWidth(job.destinationCityName, kBadgeStyle, kBadgeMeasureLimit)));

    // Companies and distances.
    items.push_back(scene::text(job.sourceCompanyName, Rect{left, kCompanyTop, middle, kCompanyBottom}, Ink::Mu,
                                kCompanyStyle));
    items.push_back(scene::text(job.destinationCompanyName, Rect{middle, kCompanyTop, right, kCompanyBottom}, Ink::Mu,
                                kCompanyRightStyle));
    items.push_back(scene::text(strings.driven, Rect{left, kDistanceLabelTop, middle, kDistanceValueTop}, Ink::Mu,
                                kDistanceLabelStyle));
    items.push_back(scene::text(view.drivenValue, Rect{left, kDistanceValueTop, middle, kDistanceValueBottom}, Ink::Tx,
                                kDistanceValueStyle));
    items.push_back(scene::text(strings.toGo, Rect{middle, kDistanceLabelTop, right, kDistanceValueTop}, Ink::Mu,
                                kDistanceLabelRightStyle));
    items.push_back(scene::text(view.toGoValue, Rect{middle, kDistanceValueTop, right, kDistanceValueBottom}, Ink::Tx,
                                kDistanceValueRightStyle));

    // Recording banner.
    items.push_back(scene::fillRounded(Rect{left, kBannerTop, right, kBannerBottom}, kBannerCorner, view.bannerFill));
    items.push_back(scene::glyph(view.recordedFromStart ? Glyph::CheckDiamond : Glyph::Warning, kBannerGlyph,
                                 kBannerGlyphSize, view.glyphInk));
    // Measured from the view's width and not from `right`, so both banner lines share an end that
    // moves with the area.
    const float bannerTextRight = w + kBannerTextRoom;
    items.push_back(scene::text(view.bannerTitle,
                                Rect{kBannerTextLeft, kBannerTitleTop, bannerTextRight, kBannerTitleBottom}, Ink::Tx,
                                kBannerTitleStyle));
    items.push_back(scene::text(view.bannerLine, Rect{kBannerTextLeft, kBannerLineTop, bannerTextRight, kBannerLineBottom},
                                Ink::Mu, kBannerLineStyle));

    // Live values.
    items.push_back(
        scene::text(strings.rightNow, Rect{left, kRightNowTop, right, kRightNowBottom}, Ink::Mu, kRightNowStyle));
    items.push_back(scene::text(view.speedText, kSpeedBox, Ink::Tx, kSpeedStyle));
    items.push_back(scene::text(kSpeedUnit, kSpeedUnitBox, Ink::Mu, kSpeedUnitStyle));
    if (view.limitSign) {
        const Point c = view.limitCentre;
        // The sign's red ring is what the smaller white disc leaves uncovered, 24 - 18.5 = 5.5
        // units wide, so the red disc has to come first.
        items.push_back(scene::fillCircle(c, kSignRadius, Ink::Red));
        items.push_back(scene::fillCircle(c, kSignInnerRadius, Ink::White));
        items.push_back(scene::text(view.limitText,
                                    Rect{c.x - kSignInnerRadius, kSignTextTop, c.x + kSignInnerRadius, kSignTextBottom},
                                    Ink::Tx, kSignStyle));
    }

    // Tiles.
    for (const TripTile& tile : view.tiles) {
        const Rect& box = tile.box;
        items.push_back(scene::fillRounded(box, kTileCorner, Ink::Sub));
        items.push_back(scene::text(tile.label,
                                    Rect{box.left + kTilePadding, box.top + kTileLabelTop, box.right - kTilePadding,
                                         box.top + kTileLabelBottom},
                                    Ink::Mu, kTileLabelStyle));
        items.push_back(scene::text(tile.value,
                                    Rect{box.left + kTilePadding, box.top + kTileLabelBottom, box.right - kTilePadding,
                                         box.top + kTileValueBottom},
                                    Ink::Tx, kTileValueStyle));
        // The full track is drawn for each tile and the fill over it, so a value near zero still
        // shows an empty bar.
        items.push_back(scene::fillRounded(tile.track, kTileBarCorner, Ink::Line));
        if (tile.filled) items.push_back(scene::fillRounded(tile.fill, kTileBarCorner, Ink::Road));
    }
    return out;
}

}  // namespace haulwyn::ui::views
