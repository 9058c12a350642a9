// The Overview, Logbook and Trip details as values: what each draws for a
// snapshot or an opened trip, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <limits>
#include <string>
#include <vector>

#include "window/views/detail_plan.h"
#include "window/views/logbook_plan.h"
#include "window/views/overview_plan.h"

namespace haulwyn::ui {
namespace {

// English as the window shows it in English (no translation table needed).
const desk::Tr english = [](const wchar_t*, const wchar_t* en) { return std::wstring(en); };
// Hands back the first argument, the Czech text, so a test can tell that planOverview, countLine
// and noteText pass both languages in the order Czech, English.
const desk::Tr czech = [](const wchar_t* cs, const wchar_t*) { return std::wstring(cs); };
// Stands in for the lower-casing that keptTrips takes as a parameter. It maps one wchar_t at a
// time, so the length stays the same, and the text arrives by value, so the caller's string is
// untouched.
const views::Lower lower = [](std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
};

// Builds a history entry whose texts vary by test while id, distance and time stay fixed. Two
// trips made here therefore differ just in the six arguments, which the comparisons of whole
// entries below rely on.
HistoryEntry trip(const wchar_t* from, const wchar_t* to, const wchar_t* cargo, const wchar_t* game,
                  const wchar_t* lifecycle, const wchar_t* validation) {
    HistoryEntry e;
    e.jobId = "0a1b";
    e.sourceCityName = from;
    e.destinationCityName = to;
    e.cargoName = cargo;
    e.game = game;
    e.lifecycleStatus = lifecycle;
    e.validationStatus = validation;
    // The half shows rounding: 351.5 km has to appear as 352 km, where cutting off the fraction
    // would give 351.
    e.distanceKm = 351.5;
    // An ISO time in UTC; the row and detail tests expect its date part back as 07. 03. 2025, day
    // first.
    e.when = L"2025-03-07T14:05:00Z";
    return e;
}

// ---- Overview -------------------------------------------------------------

struct HeroCase {
    const char* name;
    // The three flags are tested in this order: a job wins over active telemetry, which wins over
    // a game that merely runs.
    bool onJob, telemetryActive, gameRunning;
    const wchar_t* kicker;
    const wchar_t* title;
    const wchar_t* subtitle;
    views::HeroButtons buttons;
};

TEST(OverviewPlan, HeroTextsAndButtonsFollowTheFirstMatchingState) {
    // The first row sets all three flags, so it passes only if the job is looked at first. The
    // second has telemetry without a running game and still says ready to drive, so telemetry
    // alone is enough for that title.
    const HeroCase cases[] = {
        {"job", true, true, true, L"CURRENT TRIP", L"Praha  \u2192  Brno", L"Apples  \u00B7  13 km / 350 km",
         views::HeroButtons::Job},
        {"telemetry", false, true, false, L"ON THE ROAD", L"Ready to drive", L"Waiting for a pickup.",
         views::HeroButtons::RecordingStatus},
        {"game without telemetry", false, false, true, L"ON THE ROAD", L"Choose a game", L"Waiting for game telemetry.",
         views::HeroButtons::RecordingStatus},
        {"nothing runs", false, false, false, L"ON THE ROAD", L"Choose a game", L"Recording begins at pickup.",
         views::HeroButtons::Launch},
    };
    for (const HeroCase& c : cases) {
        StateSnapshot s;
        // The job's cities, cargo and distances below are filled in for the rows without a job
        // too. Their expected texts hold none of them, so the hero has to go by onJob and not by
        // whether the fields are empty.
        s.job.onJob = c.onJob;
        s.job.sourceCityName = L"Praha";
        s.job.destinationCityName = L"Brno";
        s.job.cargoName = L"Apples";
        // 12.5 becomes 13 km in the subtitle: a half is rounded away from zero, whereas rounding
        // to the even neighbour would give 12.
        s.job.drivenKm = 12.5;
        s.job.plannedDistanceKm = 350.0;
        s.telemetryActive = c.telemetryActive;
        s.gameRunning = c.gameRunning;
        const views::OverviewPlan plan = views::planOverview(s, english);
        EXPECT_EQ(plan.kicker, c.kicker) << c.name;
        EXPECT_EQ(plan.title, c.title) << c.name;
        EXPECT_EQ(plan.subtitle, c.subtitle) << c.name;
        EXPECT_EQ(plan.buttons, c.buttons) << c.name;
    }
}

struct MetricCase {
    const char* name;
    std::uint64_t rejected;
    const wchar_t* message;
    // Holds the raw integer that the snapshot carries, so rows can use plain numbers as well as
    // cast CollectorStatus values.
    std::int32_t status;
    bool onJob, telemetryActive, online;
    std::uint64_t queued;
    std::int32_t batchSamples;
    const wchar_t* recording;
    // The second metric changes its meaning with onJob: the speed during a job, otherwise the
    // number of queued batches.
    const wchar_t* second;
    const wchar_t* sync;
};

TEST(OverviewPlan, TheWarningWinsOverPausedAndRecordingAndTheSyncStateFollowsIt) {
    const std::int32_t paused = static_cast<std::int32_t>(CollectorStatus::Paused);
    const std::int32_t recording = static_cast<std::int32_t>(CollectorStatus::RecordingJob);
    // Rows set competing conditions together to pin the order. The problem text row is offline
    // with 4 batches queued and still reads Warning, so a problem beats Offline; the uploading row
    // has 2 queued batches and 3 samples, so Uploading beats Saving.
    const MetricCase cases[] = {
        {"rejected batch on a job", 1, L"", recording, true, true, true, 0, 0, L"Check status", L"88 km/h", L"Warning"},
        {"problem text", 0, L"Disk full", recording, false, true, false, 4, 0, L"Check status", L"4", L"Warning"},
        {"paused on a job", 0, L"", paused, true, true, false, 0, 0, L"Paused", L"88 km/h", L"Offline"},
        {"recording, uploading", 0, L"", recording, true, true, true, 2, 3, L"Recording", L"88 km/h", L"Uploading"},
        {"ready, saving", 0, L"", 3, false, true, true, 0, 3, L"Ready", L"0", L"Saving"},
        {"waiting, up to date", 0, L"", 1, false, false, true, 0, 0, L"Waiting", L"0", L"Up to date"},
    };
    for (const MetricCase& c : cases) {
        StateSnapshot s;
        s.rejectedBatches = c.rejected;
        s.message = c.message;
        s.status = c.status;
        s.job.onJob = c.onJob;
        // Set for rows without a job as well, where 88 km/h must not show up; 87.6 rounds to 88.
        s.job.speedKmh = 87.6;
        s.telemetryActive = c.telemetryActive;
        s.online = c.online;
        s.queuedBatches = c.queued;
        s.batchSamples = c.batchSamples;
        const views::OverviewPlan plan = views::planOverview(s, english);
        EXPECT_EQ(plan.recording, c.recording) << c.name;
        EXPECT_EQ(plan.secondLabel, c.onJob ? L"Speed" : L"Queued batches") << c.name;
        EXPECT_EQ(plan.secondValue, c.second) << c.name;
        EXPECT_EQ(plan.sync, c.sync) << c.name;
    }
}

TEST(OverviewPlan, ASpeedOfAnySizeIsShownAsAWholeNumber) {
    StateSnapshot s;
    s.job.onJob = true;
    // Covers the edges of turning a double into a whole number: -0.4 rounds to zero and must lose
    // its minus sign, not a number counts as 0, and 1e300 and infinity stop at 1000000000000000.
    const struct {
        double speed;
        const wchar_t* shown;
    } cases[] = {{-0.4, L"0 km/h"}, {-3.5, L"-4 km/h"}, {1e300, L"1000000000000000 km/h"},
                 {std::numeric_limits<double>::quiet_NaN(), L"0 km/h"}, {HUGE_VAL, L"1000000000000000 km/h"}};
    for (const auto& c : cases) {
        s.job.speedKmh = c.speed;
        EXPECT_EQ(views::planOverview(s, english).secondValue, c.shown) << c.speed;
    }
    // The speed is still infinite from the last case, but without a job the metric switches to the
    // queue and ignores it.
    s.job.onJob = false;
    // The largest 64-bit unsigned value. A detour through double would turn it into
    // 18446744073709551616, and a signed type would make it negative, so the count has to be
    // printed as the integer it is; the limit used for speeds does not apply.
    s.queuedBatches = 18446744073709551615ull;
    EXPECT_EQ(views::planOverview(s, english).secondValue, L"18446744073709551615");
}

TEST(OverviewPlan, RecentTripsAreAtMostThreeAndAnEmptyHistorySaysWhy) {
    // A default snapshot has no history and is not marked as loaded, which is a different state
    // from a loaded history without trips.
    StateSnapshot s;
    EXPECT_EQ(views::planOverview(s, english).recentRows, 0u);
    EXPECT_EQ(views::planOverview(s, english).emptyTitle, L"Loading trips");
    EXPECT_EQ(views::planOverview(s, english).emptyNote, L"Connect to the server to load trip history.");
    s.historyLoaded = true;
    EXPECT_EQ(views::planOverview(s, english).emptyTitle, L"No trips yet");
    EXPECT_EQ(views::planOverview(s, czech).emptyTitle, L"Zat\u00EDm \u017E\u00E1dn\u00E1 j\u00EDzda");
    // The entries are blank because the plan is checked just for how many rows it gives; with at
    // least one row the empty title has to be blank, or both would be drawn.
    s.history.resize(2);
    EXPECT_EQ(views::planOverview(s, english).recentRows, 2u);
    EXPECT_TRUE(views::planOverview(s, english).emptyTitle.empty());
    s.history.resize(100);
    EXPECT_EQ(views::planOverview(s, english).recentRows, 3u);
}

// ---- Logbook --------------------------------------------------------------

TEST(LogbookPlan, BadgesFollowLifecycleFirstThenValidation) {
    // The first two rows are verified yet get the badge of their lifecycle, so validation counts
    // only after active and cancelled are ruled out. Unknown or empty words end as Unverified with
    // the Attention look.
    const struct {
        const wchar_t* lifecycle;
        const wchar_t* validation;
        const wchar_t* text;
        views::BadgeLook look;
    } cases[] = {
        {L"active", L"verified", L"On the road", views::BadgeLook::OnTheRoad},
        {L"cancelled", L"verified", L"Cancelled", views::BadgeLook::Cancelled},
        {L"delivered", L"verified", L"Verified", views::BadgeLook::Verified},
        {L"delivered", L"flagged", L"Flagged", views::BadgeLook::Attention},
        {L"delivered", L"rejected", L"Rejected", views::BadgeLook::Attention},
        {L"delivered", L"pending", L"Pending", views::BadgeLook::Attention},
        {L"delivered", L"", L"Unverified", views::BadgeLook::Attention},
        {L"Delivered", L"Verified", L"Unverified", views::BadgeLook::Attention},  // exact words only
        {L"lost", L"odd", L"Unverified", views::BadgeLook::Attention},
    };
    for (const auto& c : cases) {
        const views::Badge badge = views::badgeOf(trip(L"A", L"B", L"C", L"ets2", c.lifecycle, c.validation));
        // The badge text is a C string, so the characters are compared; EXPECT_EQ would compare
        // the two pointers.
        EXPECT_STREQ(badge.english, c.text) << c.lifecycle << "/" << c.validation;
        EXPECT_EQ(badge.look, c.look) << c.lifecycle << "/" << c.validation;
    }
}

TEST(LogbookPlan, OnlyADeliveredVerifiedTripIsInTheVerifiedChip) {
    // Three of the four trips carry the word verified, but two of those are active or cancelled. A
    // filter that looked at validation alone would keep three instead of one.
    const std::vector<HistoryEntry> history = {
        trip(L"Praha", L"Brno", L"Apples", L"ets2", L"delivered", L"verified"),
        trip(L"Praha", L"Brno", L"Apples", L"ets2", L"delivered", L"pending"),
        trip(L"Praha", L"Brno", L"Apples", L"ets2", L"active", L"verified"),
        trip(L"Praha", L"Brno", L"Apples", L"ets2", L"cancelled", L"verified"),
    };
    EXPECT_EQ(views::keptTrips(history, views::kFilterAll, L"", lower).size(), 4u);
    const auto verified = views::keptTrips(history, views::kFilterVerified, L"", lower);
    // An ASSERT, since the next line reads element 0 and must not run on an empty result.
    ASSERT_EQ(verified.size(), 1u);
    EXPECT_EQ(verified[0], history[0]);
    const auto other = views::keptTrips(history, views::kFilterOther, L"", lower);
    // Verified and other split the history with no trip lost or counted twice: 1 and 3 make the 4
    // that the unfiltered list holds.
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[0], history[1]);  // the snapshot's order is kept
    EXPECT_EQ(other[2], history[3]);
}

// The needle is looked up in one joined text: source, destination, cargo and game key, with blanks
// between. A match may therefore run across two neighbouring fields, as apples ets2 does, but
// fields in another order do not match.
TEST(LogbookPlan, TheSearchIsOnePieceOfCitiesCargoAndGame) {
    const std::vector<HistoryEntry> history = {
        trip(L"Praha", L"Brno", L"Apples", L"ets2", L"delivered", L"verified"),  // 0
        trip(L"Denver", L"Reno", L"Wood", L"ats", L"delivered", L"verified"),    // 1
        trip(L"Kattowitz", L"Linz", L"Oats", L"ets2", L"delivered", L"verified"),  // 2: "ats" in the cargo
    };
    const struct {
        const wchar_t* needle;
        // Positions in the history above, in rising order, because the kept trips are compared as
        // a sequence.
        std::vector<std::size_t> kept;
    } cases[] = {
        {L"", {0, 1, 2}},
        {L"ats", {1, 2}},           // the game key, and a cargo that holds it
        {L"ATS", {1, 2}},           // both sides lower-cased
        {L"praha br", {0}},         // source, blank, start of destination
        {L"brno praha", {}},        // the other order is not one piece
        {L"apples ets2", {0}},
        {L"zzz", {}},
    };
    for (const auto& c : cases) {
        const auto kept = views::keptTrips(history, views::kFilterAll, c.needle, lower);
        std::vector<HistoryEntry> expected;
        for (const std::size_t i : c.kept) expected.push_back(history[i]);
        EXPECT_EQ(kept, expected) << std::wstring(c.needle).size();
    }
}

TEST(LogbookPlan, CountLineAndEmptyTexts) {
    EXPECT_EQ(views::countLine(0, english), L"From your latest 100 trips   \u00B7   0");
    // The 100 belongs to the fixed sentence; the number passed in appears just at the end of the
    // line.
    EXPECT_EQ(views::countLine(42, czech), L"Z posledn\u00EDch 100 j\u00EDzd   \u00B7   42");
    EXPECT_EQ(views::emptyListText(true, english), L"No matching trips.");
    EXPECT_EQ(views::emptyListText(false, english), L"Trip history unavailable.");
}

TEST(LogbookPlan, RowTextsAndPositions) {
    HistoryEntry e = trip(L"Praha", L"Brno", L"Apples", L"ats", L"delivered", L"verified");
    EXPECT_STREQ(views::gameLabel(e), L"ATS");
    e.game = L"ets2";
    EXPECT_STREQ(views::gameLabel(e), L"ETS2");
    // A game key that is not known falls back to ETS2, so the chip has a label even then.
    e.game = L"unknown";
    EXPECT_STREQ(views::gameLabel(e), L"ETS2");
    EXPECT_EQ(views::rowSubline(e), L"Apples   \u00B7   07. 03. 2025");
    EXPECT_FLOAT_EQ(views::rowTop(0), 198.0f);
    // Rows are 70 units apart: 198 + 6 * 70 = 618.
    EXPECT_FLOAT_EQ(views::rowTop(6), 618.0f);
}

TEST(LogbookPlan, ADistanceNotAboveZeroIsShownAsMissing) {
    // The test against zero comes before rounding: 0.3 is above zero and stays 0 km, while 0.0 is
    // missing. Not a number fails that comparison as well and gets the dash, and infinity is cut
    // to the largest shown number.
    const struct {
        double km;
        const wchar_t* shown;
    } cases[] = {{351.5, L"352 km"},
                 {0.0, L"\u2014"},
                 {-5.0, L"\u2014"},
                 {std::numeric_limits<double>::quiet_NaN(), L"\u2014"},
                 {HUGE_VAL, L"1000000000000000 km"},
                 {0.3, L"0 km"}};
    for (const auto& c : cases) EXPECT_EQ(views::distanceText(c.km), c.shown) << c.km;
}

// ---- Trip details -----------------------------------------------------------

TEST(DetailPlan, ChartPointsSpanTheWidthAndScaleByThePeakOfAtLeastOne) {
    EXPECT_TRUE(views::chartPoints({}).empty());
    // A line needs two ends, so a single sample gives no points at all.
    EXPECT_TRUE(views::chartPoints({50.0f}).empty());

    // The plot runs from x 245 to 891 and from y 589 at the bottom to 457 at the top. With a peak
    // of 20, the sample 10 lies halfway up the 132 units: 589 - 66 = 523.
    const auto two = views::chartPoints({10.0f, 20.0f});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0].x, 245.0f);
    EXPECT_FLOAT_EQ(two[1].x, 891.0f);
    EXPECT_FLOAT_EQ(two[0].y, 523.0f);
    EXPECT_FLOAT_EQ(two[1].y, 457.0f);

    for (const auto& p : views::chartPoints({60.0f, 60.0f, 60.0f})) EXPECT_FLOAT_EQ(p.y, 457.0f);  // constant speed

    // The peak used for scaling is at least 1, so 0.4 rises 0.4 * 132 = 52.8 units to 536.2.
    // Divided by its own peak it would reach the top and make a crawl look like full speed.
    const auto slow = views::chartPoints({0.4f, 0.0f});
    EXPECT_NEAR(slow[0].y, 536.2f, 1e-3f);  // scaled by 1, not by its peak
    EXPECT_FLOAT_EQ(slow[1].y, 589.0f);

    // Negative speeds are drawn on the bottom line. The middle one of three points lies at 245 +
    // 646 / 2 = 568.
    const auto reversing = views::chartPoints({-12.0f, 30.0f, -0.5f});
    EXPECT_FLOAT_EQ(reversing[0].y, 589.0f);
    EXPECT_FLOAT_EQ(reversing[1].x, 568.0f);
    EXPECT_FLOAT_EQ(reversing[2].y, 589.0f);
}

TEST(DetailPlan, ChartPointsStayInsideThePlotForValuesThatAreNotNumbersOrHuge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    // Infinity must not become the peak, as dividing by it would flatten the finite samples; the
    // peak is the largest finite value.
    const std::vector<float> samples = {nan, inf, -inf, huge, 50.0f};
    const auto points = views::chartPoints(samples);
    // Bad samples keep their place instead of being dropped, so the x positions of the others do
    // not shift.
    ASSERT_EQ(points.size(), samples.size());
    for (const auto& p : points) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GE(p.y, 457.0f);
        EXPECT_LE(p.y, 589.0f);
    }
    EXPECT_FLOAT_EQ(points[0].y, 589.0f);  // not a number: bottom
    EXPECT_FLOAT_EQ(points[1].y, 457.0f);  // +inf: top
    EXPECT_FLOAT_EQ(points[2].y, 589.0f);
    EXPECT_FLOAT_EQ(points[3].y, 457.0f);  // the finite peak
    EXPECT_DOUBLE_EQ(views::chartPeak(samples), static_cast<double>(huge));

    desktop::DeskData data;
    data.speedsKmh = samples;
    EXPECT_EQ(views::planDetail(HistoryEntry{}, data, english).chartCaption, L"Chart peak   1000000000000000 km/h");
    // Without a finite sample the caption says 0, not the 1 that the scaling uses as its least
    // peak.
    data.speedsKmh = {nan, nan};
    EXPECT_EQ(views::planDetail(HistoryEntry{}, data, english).chartCaption, L"Chart peak   0 km/h");
}

TEST(DetailPlan, DamageAndXpAreMissingWhenNegativeOrNotANumber) {
    // One value goes through both formatters. Damage is a fraction shown in percent, 0.034 giving
    // 3 %, while XP is rounded as it is, 0.5 giving 1. Infinity counts as missing here, unlike in
    // distanceText, but a huge finite value is cut to the limit.
    const struct {
        double value;
        const wchar_t* damage;
        const wchar_t* xp;
    } cases[] = {
        {0.034, L"3 %", L"0"},
        {0.0, L"0 %", L"0"},
        {0.5, L"50 %", L"1"},
        {420.4, L"42040 %", L"420"},
        {-1.0, L"\u2014", L"\u2014"},
        {std::numeric_limits<double>::quiet_NaN(), L"\u2014", L"\u2014"},
        {HUGE_VAL, L"\u2014", L"\u2014"},
        {1e300, L"1000000000000000 %", L"1000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(views::damageText(c.value), c.damage) << c.value;
        EXPECT_EQ(views::xpText(c.value), c.xp) << c.value;
    }
}

TEST(DetailPlan, VerdictFollowsTheFirstMatchingRow) {
    // Cancelled and active win over verified, as with the badges, but the remaining validation
    // words share one verdict. Only the delivered and verified row gets the verified card.
    const struct {
        const wchar_t* lifecycle;
        const wchar_t* validation;
        const wchar_t* verdict;
        bool okCard;
    } cases[] = {
        {L"delivered", L"verified", L"Trip verified", true},
        {L"cancelled", L"verified", L"Job cancelled", false},
        {L"active", L"verified", L"Trip in progress", false},
        {L"delivered", L"flagged", L"Trip unverified", false},
        {L"delivered", L"", L"Trip unverified", false},
    };
    for (const auto& c : cases) {
        const HistoryEntry e = trip(L"A", L"B", L"C", L"ets2", c.lifecycle, c.validation);
        // Empty desk data is enough, because the verdict and its card come from the history entry.
        const views::DetailPlan plan = views::planDetail(e, desktop::DeskData{}, english);
        EXPECT_EQ(plan.verdict, c.verdict) << c.lifecycle << "/" << c.validation;
        EXPECT_EQ(plan.verifiedCard, c.okCard) << c.lifecycle << "/" << c.validation;
    }
}

TEST(DetailPlan, NoteIsTheServiceReasonTheLateStartTextOrTheEventCount) {
    desktop::DeskData data;
    // 12.6 is rounded to 13; the count stays set while the messages below are tried, so a message
    // has to win over it.
    data.eventCount = 12.6;
    EXPECT_EQ(views::noteText(data, english), L"13 trip events");
    EXPECT_EQ(views::noteText(data, czech), L"13 ud\u00E1lost\u00ED z j\u00EDzdy");
    // This particular message is replaced by a text of the window's own, while the other reason
    // below is shown word for word.
    data.validationMessage = L"job start was never recorded by the client";
    EXPECT_EQ(views::noteText(data, english), L"Recording started after pickup.");
    data.validationMessage = L"Speeding near Brno";
    EXPECT_EQ(views::noteText(data, english), L"Speeding near Brno");
    // With the message gone the note falls back to the event count, which is cut to the same limit
    // as the other numbers.
    data.validationMessage.clear();
    data.eventCount = std::numeric_limits<double>::infinity();
    EXPECT_EQ(views::noteText(data, english), L"1000000000000000 trip events");
}

TEST(DetailPlan, HeaderTextsMetricsAndSummary) {
    HistoryEntry e = trip(L"Praha", L"Brno", L"Apples", L"ets2", L"delivered", L"verified");
    // Damage and XP are left at their defaults, which have to show as the dash and not as zero.
    desktop::DeskData data;
    data.sampleCount = 159.5;
    views::DetailPlan plan = views::planDetail(e, data, english);
    EXPECT_EQ(plan.title, L"Praha  \u2192  Brno");
    EXPECT_EQ(plan.subtitle, L"Apples   \u00B7   07. 03. 2025");  // no companies: no company part
    EXPECT_EQ(plan.distance, L"352 km");
    EXPECT_EQ(plan.damage, L"\u2014");
    EXPECT_EQ(plan.xp, L"\u2014");
    EXPECT_EQ(plan.samples, L"160");
    EXPECT_EQ(plan.summary, L"Praha  \u2192  Brno \u00B7 Apples \u00B7 352 km \u00B7 07. 03. 2025");

    // One known company is enough to add the company part; the empty one gets a dash, so the arrow
    // keeps both its sides.
    data.sourceCompany = L"Tradeaux";
    data.destinationCompany = L"";
    plan = views::planDetail(e, data, english);
    EXPECT_EQ(plan.subtitle, L"Apples   \u00B7   07. 03. 2025   \u00B7   Tradeaux  \u2192  \u2014");

    // Without a distance every place shows it the same way as the Logbook.
    e.distanceKm = 0.0;
    // The plan is a value made from its arguments, so it has to be built again after the entry
    // changes.
    plan = views::planDetail(e, data, english);
    EXPECT_EQ(plan.distance, L"\u2014");
    EXPECT_EQ(plan.summary, L"Praha  \u2192  Brno \u00B7 Apples \u00B7 \u2014 \u00B7 07. 03. 2025");
}

}  // namespace
}  // namespace haulwyn::ui
