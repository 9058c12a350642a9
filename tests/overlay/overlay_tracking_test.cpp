// What the overlay keeps of each published state, on an overlay whose window
// was never created: route, delivery card, verdict, and the tick's card time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "overlay/overlay_window.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;

// Builds one history row from ids alone; fields not set here keep their defaults. The time is the
// same fixed one unless a caller passes its own, as the tests do that tell an older trip from a
// later one.
HistoryEntry entry(const char* jobId, const wchar_t* src, const wchar_t* dst, const wchar_t* lifecycle,
                   const wchar_t* validation, const wchar_t* when = L"2026-12-31T10:00:00Z") {
    HistoryEntry e;
    e.jobId = jobId;
    e.sourceCityId = src;
    e.destinationCityId = dst;
    e.lifecycleStatus = lifecycle;
    e.validationStatus = validation;
    e.when = when;
    return e;
}

// A snapshot whose last job has ended with the given result. The job in progress, the history and
// historyLoaded keep their defaults, so a test that wants a loaded history sets the flag itself.
// The sequence marks one finished job from the next: applying the same number again starts no
// second card.
StateSnapshot finished(std::uint64_t sequence, const wchar_t* result, const wchar_t* srcId = L"plzen",
                       const wchar_t* dstId = L"brno", const wchar_t* srcName = L"Plze\u0148",
                       const wchar_t* dstName = L"Brno") {
    StateSnapshot s;
    s.status = 3;
    s.lastJob.sequence = sequence;
    s.lastJob.result = result;
    s.lastJob.sourceCityId = srcId;
    s.lastJob.destinationCityId = dstId;
    s.lastJob.sourceCityName = srcName;
    s.lastJob.destinationCityName = dstName;
    return s;
}

// The overlay has no window here: tests hand snapshots straight to applyState, and just the tick
// test goes through the cell and onTimer. The cell is declared first because the overlay's
// initialiser takes it, which also makes the overlay go first at the end.
class Tracking : public ::testing::Test {
protected:
    StateCell cell;
    OverlayWindow overlay{cell, i18n::Lang::English};
};

TEST_F(Tracking, RouteFollowsTheJobInProgressAndIsKeptAfterIt) {
    StateSnapshot s;
    s.job.onJob = true;
    s.job.sourceCityName = L"Plze\u0148";
    // An empty destination does not hold the route back: the arrow is written with nothing after
    // it. An empty source, further down, does leave the route as it was.
    s.job.destinationCityName = L"";
    overlay.applyState(s);
    EXPECT_EQ(overlay.route, L"Plze\u0148 \u2192 ");
    s.job.sourceCityName.clear();
    s.job.destinationCityName = L"Brno";
    overlay.applyState(s);  // on a job without a source name: unchanged
    EXPECT_EQ(overlay.route, L"Plze\u0148 \u2192 ");
    // Back to a default job, so no job is in progress. The route has to outlive it, because a
    // finished job that comes without a source name takes its card's route from here.
    s.job = {};
    overlay.applyState(s);
    EXPECT_EQ(overlay.route, L"Plze\u0148 \u2192 ");
    EXPECT_EQ(overlay.state, s);
    EXPECT_FALSE(overlay.cardShown);
}

TEST_F(Tracking, ADeliveryStartsTheCardWithItsRouteAndIdentity) {
    // Taken before the call, so the card's start time cannot lie before it; the steady clock never
    // runs backwards.
    const auto before = std::chrono::steady_clock::now();
    StateSnapshot s = finished(1, L"delivered");
    // This row is verified but runs from a to b, not from plzen to brno, so the verdict below
    // stays empty.
    s.history = {entry("j1", L"a", L"b", L"delivered", L"verified")};
    s.speedTrace = {{1.0, 50.0}};
    overlay.applyState(s);
    EXPECT_TRUE(overlay.cardShown);
    EXPECT_GE(overlay.cardShownAt, before);
    EXPECT_EQ(overlay.lastJobSequence, 1u);
    EXPECT_EQ(overlay.cardRoute, L"Plze\u0148 \u2192 Brno");
    EXPECT_EQ(overlay.cardSourceCityId, L"plzen");
    EXPECT_EQ(overlay.cardDestinationCityId, L"brno");
    EXPECT_EQ(overlay.verdict, L"");
    EXPECT_EQ(overlay.state, s);
}

TEST_F(Tracking, AFinishedJobWithoutASourceNameShowsTheRouteKeptFromTheJob) {
    // The finished job lacks its source name and this overlay has seen no earlier snapshot. The
    // expected text can come only from the job in the same snapshot, so the route must be updated
    // before the card copies it.
    StateSnapshot s = finished(1, L"delivered", L"plzen", L"brno", L"", L"Brno");
    s.job.onJob = true;  // the same snapshot still names the job
    s.job.sourceCityName = L"Plze\u0148";
    s.job.destinationCityName = L"Brno";
    overlay.applyState(s);
    EXPECT_EQ(overlay.cardRoute, L"Plze\u0148 \u2192 Brno");
}

TEST_F(Tracking, OnlyAnExactlyDeliveredResultStartsACard) {
    for (const wchar_t* result : {L"cancelled", L"Delivered", L"delivered ", L""}) {
        // A fresh overlay for each result, so that sequence 4 is new to it each time and only the
        // result decides about the card.
        OverlayWindow o{cell, i18n::Lang::English};
        o.applyState(finished(4, result));
        // The message gives the length of the result instead of its text: 10 points to the one
        // with the trailing space and 0 to the empty one, while the first two both have 9.
        EXPECT_FALSE(o.cardShown) << "result '" << std::wstring(result).size() << "'";
        // The sequence is taken over even when no card starts, so the same finished job is not
        // looked at again on the next tick.
        EXPECT_EQ(o.lastJobSequence, 4u);
    }
    overlay.applyState(finished(0, L"delivered"));  // the sequence of a default snapshot
    EXPECT_FALSE(overlay.cardShown);
}

TEST_F(Tracking, ACancelDuringACardLeavesTheCardAsItWas) {
    StateSnapshot first = finished(1, L"delivered");
    first.historyLoaded = true;  // loaded, without the delivery yet
    overlay.applyState(first);
    // The loaded history of the tick before was empty, so j1 is new since the card started and
    // counts as this delivery's own row.
    first.history = {entry("j1", L"plzen", L"brno", L"delivered", L"verified", L"t2")};
    overlay.applyState(first);
    ASSERT_EQ(overlay.verdict, L"verified");
    const auto shownAt = overlay.cardShownAt;

    // Every city differs from the delivery's, so a cancel that overwrote any part of the card
    // would show in the checks below. Only the sequence may move on, from 1 to 2.
    StateSnapshot cancel = finished(2, L"cancelled", L"praha", L"wien", L"Praha", L"Wien");
    cancel.history = first.history;
    overlay.applyState(cancel);
    EXPECT_EQ(overlay.lastJobSequence, 2u);
    EXPECT_TRUE(overlay.cardShown);
    EXPECT_EQ(overlay.cardShownAt, shownAt);
    EXPECT_EQ(overlay.verdict, L"verified");
    EXPECT_EQ(overlay.cardRoute, L"Plze\u0148 \u2192 Brno");
    EXPECT_EQ(overlay.cardSourceCityId, L"plzen");
}

TEST_F(Tracking, ASecondDeliveryRestartsTheCardAndSearchesItsOwnVerdict) {
    StateSnapshot first = finished(1, L"delivered");
    first.historyLoaded = true;  // loaded, without the delivery yet
    overlay.applyState(first);
    first.history = {entry("j1", L"plzen", L"brno", L"delivered", L"verified", L"t1")};
    overlay.applyState(first);
    ASSERT_EQ(overlay.verdict, L"verified");
    // Makes the first card ten seconds old. Without a restart its start time would fail the check
    // below, which allows at most five seconds.
    overlay.cardShownAt -= 10s;

    StateSnapshot second = finished(2, L"delivered", L"brno", L"wien", L"Brno", L"Wien");
    // The second delivery arrives while the history still holds just j1, the first trip. Its
    // "verified" belongs to the old card, so the verdict has to be empty again until a row for
    // brno to wien turns up.
    second.history = first.history;
    overlay.applyState(second);
    EXPECT_TRUE(overlay.cardShown);
    EXPECT_GT(overlay.cardShownAt, std::chrono::steady_clock::now() - 5s);
    EXPECT_EQ(overlay.verdict, L"");
    EXPECT_EQ(overlay.cardRoute, L"Brno \u2192 Wien");
    // The new row goes in front of the older one. It matches the second card's route and was not
    // there when that card started, so its "flagged" becomes the verdict.
    second.history.insert(second.history.begin(), entry("j2", L"brno", L"wien", L"delivered", L"flagged", L"t2"));
    overlay.applyState(second);
    EXPECT_EQ(overlay.verdict, L"flagged");
}

// The tick before the delivery has the history `before`; the delivery
// arrives with `atCard`, and the verdict is read from `later`. The delivered
// job goes from plzen to brno unless the case clears its source id.
TEST_F(Tracking, VerdictComesFromThisDeliverysOwnEntry) {
    // The two old rows share id, route and time and differ only in their validation. A trip known
    // as pending therefore has to be recognised again once it is verified, or its late verdict
    // would land on the new card.
    const auto oldTrip = entry("j1", L"plzen", L"brno", L"delivered", L"verified", L"2026-12-30T08:00:00Z");
    const auto oldPending = entry("j1", L"plzen", L"brno", L"delivered", L"pending", L"2026-12-30T08:00:00Z");
    // The row of the delivery under test: plzen to brno unless a case names another destination,
    // with an id and a time that differ from the old trip's.
    auto mine = [](const wchar_t* lifecycle, const wchar_t* validation, const wchar_t* dst = L"brno",
                   const char* id = "j9") {
        return entry(id, L"plzen", dst, lifecycle, validation, L"2026-12-31T12:00:00Z");
    };
    struct Case {
        const char* name;
        bool withSourceId;
        std::vector<HistoryEntry> atStart, later;
        const wchar_t* verdict;
    };
    // Two cases traced. With j1 at the start and j1, j9 later, j1 is known and skipped, and j9 is
    // new, on the route and delivered, so "rejected" is the verdict. With j9 active at the start,
    // it is not yet a delivered trip, so it does not count as an older one and its later
    // "verified" is taken.
    const std::vector<Case> cases = {
        {"verified", true, {}, {mine(L"delivered", L"verified")}, L"verified"},
        {"flagged behind other routes", true,
         {},
         {entry("j5", L"x", L"y", L"delivered", L"verified"), mine(L"delivered", L"flagged")},
         L"flagged"},
        {"pending is no verdict", true, {}, {mine(L"delivered", L"pending")}, L""},
        {"empty is no verdict", true, {}, {mine(L"delivered", L"")}, L""},
        {"an older trip on the route before ours arrives", true, {oldTrip}, {oldTrip}, L""},
        {"an older trip behind our pending entry", true, {oldTrip}, {mine(L"delivered", L"pending"), oldTrip}, L""},
        {"an older pending trip that gets its verdict", true, {oldPending}, {oldTrip}, L""},
        {"ours behind the older trip", true, {oldTrip}, {oldTrip, mine(L"delivered", L"rejected")}, L"rejected"},
        {"ours was active at the start", true,
         {mine(L"active", L"")},
         {mine(L"delivered", L"verified")},
         L"verified"},
        {"still active", true, {}, {mine(L"active", L"verified")}, L""},
        {"lifecycle compared exactly", true, {}, {mine(L"Delivered", L"verified")}, L""},
        {"another destination", true, {}, {mine(L"delivered", L"verified", L"praha")}, L""},
        {"the first of two new entries on the route", true,
         {},
         {mine(L"delivered", L"flagged", L"brno", "j10"), mine(L"delivered", L"verified")},
         L"flagged"},
        {"no source id: the first entry", false, {}, {entry("j9", L"x", L"y", L"delivered", L"flagged")}, L"flagged"},
        {"no source id: later entries are not looked at", false,
         {},
         {entry("j9", L"x", L"y", L"active", L""), mine(L"delivered", L"verified")},
         L""},
        {"no source id: the first entry is an older trip", false, {oldTrip}, {oldTrip}, L""},
        {"no source id: the first entry pending", false,
         {},
         {entry("j9", L"x", L"y", L"delivered", L"pending"), oldTrip},
         L""},
    };
    for (const Case& k : cases) {
        // Each case runs twice: the later history comes one tick after the card, or together with
        // the delivery. Both must end alike, so the older trips have to be taken from the tick
        // before and not from the snapshot that starts the card.
        for (bool atCard : {false, true}) {
            OverlayWindow o{cell, i18n::Lang::English};
            // A cancelled job gives the overlay a tick with a loaded history and no card. The
            // delivery then comes as sequence 7, which is new after 6.
            StateSnapshot s = finished(6, L"cancelled");
            s.historyLoaded = true;
            s.history = k.atStart;
            o.applyState(s);
            // Only the source id is cleared; the destination id and both names stay. Without that
            // id the route is not compared at all, and the first row alone is looked at.
            s = finished(7, L"delivered", k.withSourceId ? L"plzen" : L"", L"brno");
            s.historyLoaded = true;
            // The history may already carry the delivery on the card's first tick.
            s.history = atCard ? k.later : k.atStart;
            o.applyState(s);
            s.history = k.later;
            o.applyState(s);
            EXPECT_EQ(o.verdict, k.verdict) << k.name << (atCard ? ", at the card's first tick" : "");
            EXPECT_TRUE(o.cardShown) << k.name;
        }
    }
}

TEST_F(Tracking, AHistoryFirstLoadedWithTheDeliveryCountsAsEarlierTrips) {
    overlay.applyState(StateSnapshot{});  // nothing loaded yet
    StateSnapshot s = finished(1, L"delivered");
    s.historyLoaded = true;
    // This row has the right route and a verdict, yet the tick before had no loaded history to
    // tell whether it is new. It is counted as an earlier trip, and only j2, added later, can
    // speak for this card.
    s.history = {entry("j1", L"plzen", L"brno", L"delivered", L"verified", L"t1")};
    overlay.applyState(s);
    EXPECT_EQ(overlay.verdict, L"");
    s.history.insert(s.history.begin(), entry("j2", L"plzen", L"brno", L"delivered", L"flagged", L"t2"));
    overlay.applyState(s);
    EXPECT_EQ(overlay.verdict, L"flagged");
}

// Without a loaded history on the tick before the delivery (offline since
// the start, or the last reply could not be parsed) nothing says which
// entries are older trips: the first loaded history after the card started
// does. An older trip on the same route must never give this card's verdict.
TEST_F(Tracking, WithoutAHistoryBeforeTheDeliveryTheFirstLoadedOneSettlesTheOlderTrips) {
    // Same route but different verdicts, so the text of the verdict tells which of the two rows
    // was read.
    const auto oldTrip = entry("j1", L"plzen", L"brno", L"delivered", L"verified", L"2026-12-30T08:00:00Z");
    const auto mine = entry("j9", L"plzen", L"brno", L"delivered", L"flagged", L"2026-12-31T12:00:00Z");
    // What one tick brings of the history: whether it is loaded, and its rows.
    struct Tick {
        bool loaded;
        std::vector<HistoryEntry> history;
    };
    const Tick none{false, {}};
    struct Case {
        const char* name;
        std::vector<Tick> before;  // the ticks before the delivery, oldest first
        Tick atCard;
        std::vector<Tick> between;  // after the card started, before the load without the delivery
    };
    // In the last case the tick right before the delivery was loaded, so j1 is already known as
    // older when the card starts. In the others that tick was empty, and the first load after the
    // start has to settle it.
    const std::vector<Case> cases = {
        {"never loaded", {none}, none, {}},
        {"never loaded, several ticks before the load", {none}, none, {none, none}},
        {"loaded, then emptied by a bad reply", {{true, {oldTrip}}, none}, none, {}},
        {"loaded, emptied, and still empty for a while", {{true, {oldTrip}}, none}, none, {none}},
        {"loaded, then emptied on the delivery's own tick", {{true, {oldTrip}}}, none, {}},
    };
    for (const Case& k : cases) {
        OverlayWindow o{cell, i18n::Lang::English};
        auto apply = [&o](std::uint64_t sequence, const wchar_t* result, const Tick& t) {
            StateSnapshot s = finished(sequence, result);
            s.historyLoaded = t.loaded;
            s.history = t.history;
            o.applyState(s);
        };
        // Sequence 6 is a cancelled job and starts no card, however often it is applied; 7 then
        // starts the card, and repeating 7 keeps that card running.
        for (const Tick& t : k.before) apply(6, L"cancelled", t);
        apply(7, L"delivered", k.atCard);
        for (const Tick& t : k.between) apply(7, L"delivered", t);
        EXPECT_EQ(o.verdict, L"") << k.name;
        apply(7, L"delivered", {true, {oldTrip}});  // loaded, without this delivery yet
        EXPECT_EQ(o.verdict, L"") << k.name << ": an older trip on the route gave the verdict";
        // If this reply made the overlay forget the settled trips, the next load would count as
        // the first one, j9 would be taken for an older trip and the verdict would stay empty.
        apply(7, L"delivered", {false, {}});  // another bad reply changes nothing
        apply(7, L"delivered", {true, {mine, oldTrip}});
        EXPECT_EQ(o.verdict, L"flagged") << k.name;
        EXPECT_TRUE(o.cardShown) << k.name;
    }
}

// The price of that rule: when the first loaded history already holds the
// delivery, it is taken for an older trip and the card stays "validating".
TEST_F(Tracking, AFirstLoadedHistoryThatHoldsTheDeliveryGivesNoVerdict) {
    overlay.applyState(finished(1, L"delivered"));  // nothing loaded
    StateSnapshot s = finished(1, L"delivered");
    s.historyLoaded = true;
    s.history = {entry("j9", L"plzen", L"brno", L"delivered", L"flagged", L"t9")};
    overlay.applyState(s);
    // The same snapshot once more: a row taken for an older trip must not turn into a verdict on a
    // later tick.
    overlay.applyState(s);
    EXPECT_EQ(overlay.verdict, L"");
    EXPECT_TRUE(overlay.cardShown);
}

TEST_F(Tracking, AFoundVerdictStaysForTheRestOfTheCard) {
    StateSnapshot s = finished(1, L"delivered");
    s.historyLoaded = true;
    overlay.applyState(s);
    s.history = {entry("j2", L"plzen", L"brno", L"delivered", L"flagged", L"t2")};
    overlay.applyState(s);
    // The same row changes after its verdict was found. The search is over by then, so the card
    // keeps "flagged".
    s.history[0].validationStatus = L"verified";
    overlay.applyState(s);
    EXPECT_EQ(overlay.verdict, L"flagged");
}

TEST_F(Tracking, TheTickEndsTheCardAfterTwentySecondsAndRepaintsOnlyOnChange) {
    cell.publish(finished(1, L"delivered"));
    overlay.onTimer();
    ASSERT_TRUE(overlay.cardShown);
    EXPECT_EQ(overlay.lastVersion, 1u);

    // Moves the start time back instead of waiting. The 100 ms short of twenty seconds is the room
    // the tick has before it reads the clock itself.
    overlay.cardShownAt = std::chrono::steady_clock::now() - 19900ms;
    overlay.onTimer();
    EXPECT_TRUE(overlay.cardShown);

    overlay.cardShownAt = std::chrono::steady_clock::now() - 20100ms;
    overlay.onTimer();
    EXPECT_FALSE(overlay.cardShown);
    // The card ended by time alone: nothing was published since the first tick, so the version is
    // still that of the first snapshot.
    EXPECT_EQ(overlay.lastVersion, 1u);

    StateSnapshot next = finished(1, L"delivered");
    // One changed field makes the second snapshot differ, and the tick must copy it although the
    // finished job is the same and its card is over.
    next.queuedBatches = 2;
    cell.publish(next);  // same sequence: no new card
    overlay.onTimer();
    EXPECT_FALSE(overlay.cardShown);
    EXPECT_EQ(overlay.lastVersion, 2u);
    EXPECT_EQ(overlay.state.queuedBatches, 2u);
    // Fixed time points instead of the clock, to pin the limit: at exactly kCardLasts the card
    // still has time left, one nanosecond later it has none.
    EXPECT_TRUE(cardTimeLeft(std::chrono::steady_clock::time_point{} , std::chrono::steady_clock::time_point{} + kCardLasts));
    EXPECT_FALSE(cardTimeLeft(std::chrono::steady_clock::time_point{},
                              std::chrono::steady_clock::time_point{} + kCardLasts + 1ns));
}

}  // namespace
}  // namespace haulwyn::ui
