/*
 * Builds the overlay's picture as a list of shapes and texts in overlay units, without drawing
 * anything itself. overlayScene chooses between the compact strip, the delivery card and the
 * status panel, and the chosen builder appends its items behind the background. Words and colours
 * for a status come from one table, so the status bar, dot and label agree. Coordinates are
 * written out for panels of 340 x 108 and 210 x 40, so a change to the sizes in
 * overlay_placement.h has to be carried through here by hand.
 */
#include "overlay/overlay_scene.h"

#include <cmath>
#include <cwchar>

#include "overlay/overlay_tracking.h"

namespace haulwyn::ui {
namespace {

namespace c = overlay_colours;

// One status as shown in both layouts and both languages. The compact words are shorter where the
// strip lacks room, and the single colour serves both layouts.
struct StatusWords {
    const wchar_t* fullEn;
    const wchar_t* fullCs;
    const wchar_t* compactEn;
    const wchar_t* compactCs;
    std::uint32_t colour;
};

// By status 0..8; the last row is any other value.
constexpr StatusWords kStatusWords[] = {
    {L"SIGNED OUT", L"NEP\u0158IHL\u00C1\u0160EN", L"SIGNED OUT", L"ODHL\u00C1\u0160EN", c::grey},
    {L"GAME NOT RUNNING", L"HRA NEB\u011A\u017D\u00CD", L"NO GAME", L"HRA OFF", c::grey},
    {L"PLUGIN MISSING", L"PLUGIN CHYB\u00CD", L"PLUGIN?", L"PLUGIN?", c::grey},
    {L"READY", L"P\u0158IPRAVEN", L"READY", L"P\u0158IPRAVEN", c::green},
    {L"REC", L"REC", L"REC", L"REC", c::red},
    {L"PAUSED", L"PAUZA", L"PAUSED", L"PAUZA", c::amber},
    {L"SYNCING", L"SYNCHRONIZACE", L"SYNC", L"SYNC", c::blue},
    {L"OFFLINE", L"OFFLINE", L"OFFLINE", L"OFFLINE", c::orange},
    {L"SIGNED OUT", L"NEP\u0158IHL\u00C1\u0160EN", L"SIGNED OUT", L"ODHL\u00C1\u0160EN", c::grey},
    {L"WAITING", L"\u010CEK\u00C1M", L"--", L"--", c::grey},
};

// The range test comes before the indexing, so -1 or 12 reads row 9 (WAITING) instead of memory
// outside the table. A new status needs its row before the last one and both numbers here raised.
const StatusWords& wordsFor(std::int32_t status) {
    return status >= 0 && status <= 8 ? kStatusWords[status] : kStatusWords[9];
}

const wchar_t* pick(bool czech, const wchar_t* en, const wchar_t* cs) { return czech ? cs : en; }

// Fixed texts; the English ones are also the keys of the translation tables.
constexpr const wchar_t* kSeparator = L"  \u00B7  ";      // "  ·  "
constexpr const wchar_t* kQueuedMark = L" \u2398";       // " ⎘"
constexpr const wchar_t* kTick = L"\u2713";              // "✓"
constexpr const wchar_t* kSynced = L"\u2713 synced";     // "✓ synced"
constexpr const wchar_t* kWarning = L"\u26A0 ";          // "⚠ "
constexpr const wchar_t* kNoValue = L"\u2014";           // "—"

// Base for roundedRect and text, which change the kind and add their own fields; what is not set
// here keeps DrawItem's defaults.
DrawItem rect(float l, float t, float r, float b, std::uint32_t colour) {
    DrawItem d;
    d.kind = ShapeKind::Rect;
    d.left = l;
    d.top = t;
    d.right = r;
    d.bottom = b;
    d.colour = colour;
    return d;
}

DrawItem roundedRect(float l, float t, float r, float b, float radius, std::uint32_t colour) {
    DrawItem d = rect(l, t, r, b, colour);
    d.kind = ShapeKind::RoundedRect;
    d.radius = radius;
    return d;
}

// Placed by centre and radius alone; the box fields stay at their defaults.
DrawItem circle(float cx, float cy, float radius, std::uint32_t colour) {
    DrawItem d;
    d.kind = ShapeKind::Circle;
    d.cx = cx;
    d.cy = cy;
    d.radius = radius;
    d.colour = colour;
    return d;
}

// The box is what align and valign refer to, so trailing text ends at r and centred text sits
// midway between top and b.
DrawItem text(std::wstring t, float l, float top, float r, float b, std::uint32_t colour, float size, int weight,
              TextAlign align, TextVAlign valign, TextFace face) {
    DrawItem d = rect(l, top, r, b, colour);
    d.kind = ShapeKind::Text;
    d.text = std::move(t);
    d.size = size;
    d.weight = weight;
    d.align = align;
    d.valign = valign;
    d.face = face;
    return d;
}

// Reads the state without a null check; overlayScene has already returned when there is none.
void compactStrip(const OverlayView& v, std::vector<DrawItem>& out) {
    const StateSnapshot& s = *v.state;
    const std::uint32_t status = statusColour(s.status);
    out.push_back(rect(0, 0, 210, 40, c::panel));
    out.push_back(rect(0, 0, 3, 40, status));
    out.push_back(circle(18, 20, 5, status));
    out.push_back(text(compactStatusWord(s.status, v.czech), 30, 0, 130, 40, status, 12, 800, TextAlign::Leading,
                       TextVAlign::Centre, TextFace::Display));

    std::wstring value;
    std::uint32_t colour = 0;
    // There is room for one value, so the first match wins: 3 queued batches during a job show the
    // amber queue count and not the kilometres. The tick appears only with an empty queue and no
    // job.
    if (s.queuedBatches > 0) {
        value = std::to_wstring(s.queuedBatches) + kQueuedMark;
        colour = c::amber;
    } else if (s.job.onJob) {
        value = fmtKm(s.job.drivenKm) + L" km";
        colour = c::light;
    } else if (s.hasUploaded) {
        value = kTick;
        colour = c::green;
    }
    // With nothing queued, no job and no upload the right side stays empty, and the placeholder
    // colour 0 never reaches an item.
    if (!value.empty())
        out.push_back(text(std::move(value), 124, 0, 202, 40, colour, 12, 700, TextAlign::Trailing,
                           TextVAlign::Centre, TextFace::Body));
}

// Uses only the language, route and verdict of the view, not the state, so the card does not
// change with the live status.
void deliveryCard(const OverlayView& v, std::vector<DrawItem>& out) {
    out.push_back(rect(0, 0, 3, 108, c::green));
    out.push_back(circle(28, 26, 11, c::green));
    // The box 17..39 by 13..39 has its middle at (28, 26), the circle's centre; move the two
    // together.
    out.push_back(text(kTick, 17, 13, 39, 39, c::white, 16, 800, TextAlign::Centre, TextVAlign::Centre,
                       TextFace::Body));
    out.push_back(text(pick(v.czech, L"JOB DELIVERED", L"ZAK\u00C1ZKA DORU\u010CENA"), 48, 14, 328, 32, c::green, 12,
                       800, TextAlign::Leading, TextVAlign::Top, TextFace::Display));
    if (!v.cardRoute.empty())
        out.push_back(text(v.cardRoute, 48, 36, 328, 60, c::light, 17, 800, TextAlign::Leading, TextVAlign::Top,
                           TextFace::Display));

    std::wstring line;
    std::uint32_t colour = 0;
    // An empty verdict means the result is still awaited. Only the exact text "verified" turns
    // green; anything else is shown as it came, behind the warning sign in amber.
    if (v.verdict.empty()) {
        line = pick(v.czech, L"validating\u2026", L"validace prob\u00EDh\u00E1\u2026");
        colour = c::muted;
    } else if (v.verdict == L"verified") {
        line = pick(v.czech, L"\u2713 verified \u2014 clean drive", L"\u2713 verified \u2014 \u010Dist\u00E1 j\u00EDzda");
        colour = c::green;
    } else {
        line = kWarning + v.verdict;
        colour = c::amber;
    }
    out.push_back(text(std::move(line), 48, 66, 328, 86, colour, 13.5f, 600, TextAlign::Leading, TextVAlign::Top,
                       TextFace::Body));
}

// The header row is built for any state; below it come either route, progress bar and distance, or
// two lines of advice when there is no job. Like compactStrip it relies on v.state being set.
void statusPanel(const OverlayView& v, std::vector<DrawItem>& out) {
    const StateSnapshot& s = *v.state;
    const std::uint32_t status = statusColour(s.status);
    out.push_back(rect(0, 0, 3, 108, status));
    out.push_back(circle(20, 19, 5, status));
    std::wstring header = fullStatusWord(s.status, v.czech);
    if (!s.game.empty()) header += kSeparator + s.game;
    out.push_back(text(std::move(header), 33, 10, 253, 27, status, 11.5f, 800, TextAlign::Leading, TextVAlign::Top,
                       TextFace::Display));

    // A waiting queue takes precedence over the synced mark, so the two never share the corner.
    if (s.queuedBatches > 0)
        out.push_back(text(pick(v.czech, L"queue ", L"fronta ") + std::to_wstring(s.queuedBatches), 210, 11, 328, 26,
                           c::amber, 11, 700, TextAlign::Trailing, TextVAlign::Top, TextFace::Body));
    else if (s.hasUploaded)
        out.push_back(text(kSynced, 210, 11, 328, 26, c::green, 11, 700, TextAlign::Trailing, TextVAlign::Top,
                           TextFace::Body));

    if (s.job.onJob) {
        out.push_back(text(routeText(s.job.sourceCityName, s.job.destinationCityName), 16, 32, 324, 58, c::light, 19,
                           800, TextAlign::Leading, TextVAlign::Top, TextFace::Display));
        // The track spans the whole bar and is listed before the fill that lies over it. Radius
        // 3.5 is half the height of 7, which makes the ends round.
        out.push_back(roundedRect(16, 68, 324, 75, 3.5f, c::track));
        const float fill = progressFillRight(s.job.drivenKm, s.job.plannedDistanceKm);
        // A negative result means there is no fill to show, and the bare track remains.
        if (fill >= 0) out.push_back(roundedRect(16, 68, fill, 75, 3.5f, status));
        std::wstring distance = fmtKm(s.job.drivenKm) + L" / " + fmtKm(s.job.plannedDistanceKm) + L" km";
        if (!s.job.cargoName.empty()) distance += kSeparator + s.job.cargoName;
        out.push_back(text(std::move(distance), 16, 82, 324, 99, c::muted, 12.5f, 600, TextAlign::Leading,
                           TextVAlign::Top, TextFace::Body));
    } else {
        out.push_back(text(pick(v.czech, L"no active job", L"\u017E\u00E1dn\u00E1 aktivn\u00ED zak\u00E1zka"), 16, 36,
                           324, 60, c::light, 16, 700, TextAlign::Leading, TextVAlign::Top, TextFace::Display));
        // 3 and 4 are the READY and REC rows of kStatusWords; renumbering the table means changing
        // them here too.
        const bool live = s.status == 3 || s.status == 4;
        const wchar_t* hint = live ? pick(v.czech, L"telemetry live \u2014 take a job",
                                          L"telemetrie b\u011B\u017E\u00ED \u2014 vem si zak\u00E1zku")
                                   : pick(v.czech, L"start the game and drive", L"spus\u0165 hru a rozje\u010F se");
        out.push_back(text(hint, 16, 72, 324, 90, c::muted, 12.5f, 500, TextAlign::Leading, TextVAlign::Top,
                           TextFace::Body));
    }
}

}  // namespace

// The language is inferred from a translated word: one exact spelling means Czech, anything else
// English.
bool speaksCzech(const std::wstring& jobWord) { return jobWord == L"Zak\u00E1zka"; }

std::uint32_t statusColour(std::int32_t status) { return wordsFor(status).colour; }

std::wstring fullStatusWord(std::int32_t status, bool czech) {
    const StatusWords& w = wordsFor(status);
    return czech ? w.fullCs : w.fullEn;
}

std::wstring compactStatusWord(std::int32_t status, bool czech) {
    const StatusWords& w = wordsFor(status);
    return czech ? w.compactCs : w.compactEn;
}

// Rounds to whole kilometres, so 12.6 gives "13"; infinities and NaN give a dash. The unit is left
// to the caller.
std::wstring fmtKm(double km) {
    if (!std::isfinite(km)) return kNoValue;
    wchar_t buffer[64];
    // swprintf reports a text that does not fit as a negative count, and the
    // buffer is then not to be read: 1e70 km would need 71 units.
    const int n = std::swprintf(buffer, 64, L"%.0f", km);
    if (n < 0 || n >= 64) return kNoValue;
    return std::wstring(buffer, static_cast<std::size_t>(n));
}

// Gives the x of the fill's right end, not its width: 150 of 300 km is 16 + 308 * 0.5 = 170. The
// 16 and 308 repeat the track's left edge and width in statusPanel and must change with it.
float progressFillRight(double drivenKm, double plannedKm) {
    // Written as a negated comparison so that NaN is refused along with zero and negative plans,
    // before the division.
    if (!(plannedKm > 0.5)) return -1.0f;
    double fraction = drivenKm / plannedKm;
    // Driving 350 of 300 km stops at 1, so the fill ends at 324, level with the track.
    if (fraction > 1.0) fraction = 1.0;
    // 1 of 300 km is about 0.0033 and draws nothing; 2 of 300 is about 0.0067 and ends near 18.05.
    if (!(fraction > 0.005)) return -1.0f;  // negative, too small or not a number
    return 16.0f + 308.0f * static_cast<float>(fraction);
}

std::vector<DrawItem> overlayScene(const OverlayView& view) {
    std::vector<DrawItem> items;
    // No state gives an empty list, without even the background, and a pending card is dropped as
    // well.
    if (!view.state) return items;
    // Leaves before cardShown is looked at, so a delivery card never appears in the compact strip.
    // Hidden mode falls through and gets the full panel's items.
    if (view.mode == OverlayMode::Compact) {
        compactStrip(view, items);
        return items;
    }
    items.push_back(rect(0, 0, 340, 108, c::panel));
    if (view.cardShown)
        deliveryCard(view, items);
    else
        statusPanel(view, items);
    return items;
}

}  // namespace haulwyn::ui
