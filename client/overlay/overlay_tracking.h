#pragma once
// What the overlay keeps of each published state: the route of the job in
// progress, the delivery card and the service's verdict on the delivered
// job. No Windows header; the window hands itself to trackOverlayState.

#include <chrono>
#include <string>
#include <vector>

#include "core/recording/ui_state.h"

namespace haulwyn::ui {

// The card shows while at most this much time has passed since it started.
inline constexpr std::chrono::nanoseconds kCardLasts{19'999'999'999};

// source + " → " + destination.
std::wstring routeText(const std::wstring& source, const std::wstring& destination);

bool cardTimeLeft(std::chrono::steady_clock::time_point shownAt, std::chrono::steady_clock::time_point now);

// A history entry that was already delivered before the card's delivery was
// seen: a trip that ended before the one on the card, whatever its route.
struct SettledEntry {
    std::string jobId;
    std::wstring when;
    std::wstring sourceCityId;
    std::wstring destinationCityId;
    bool operator==(const SettledEntry&) const = default;
};
std::vector<SettledEntry> settledEntries(const std::vector<HistoryEntry>& history);

// The validation status of the delivered job's own history entry, empty
// while it is unknown. Entries settled before the card are never this
// delivery. The first other entry with the delivery's city ids (or, without
// a source city id, the first entry of the history) is its entry once it is
// "delivered": its final status is the verdict, and while it is "pending" or
// empty the search waits there instead of going on to older trips.
std::wstring findVerdict(const std::vector<HistoryEntry>& history, const std::wstring& sourceCityId,
                         const std::wstring& destinationCityId, const std::vector<SettledEntry>& settled);

// One tick's snapshot applied to the overlay's members of these names:
// route, lastJobSequence, cardShown, cardShownAt, verdict, cardRoute,
// cardSourceCityId, cardDestinationCityId, cardSettled, cardSettling and
// state.
template <class Overlay>
void trackOverlayState(Overlay& o, const StateSnapshot& next, std::chrono::steady_clock::time_point now) {
    if (next.job.onJob && !next.job.sourceCityName.empty())
        o.route = routeText(next.job.sourceCityName, next.job.destinationCityName);

    const FinishedJob& finished = next.lastJob;
    if (finished.sequence != o.lastJobSequence) {
        o.lastJobSequence = finished.sequence;
        // A cancelled job starts no card and leaves a shown one as it is.
        if (finished.result == L"delivered") {
            o.cardShown = true;
            o.cardShownAt = now;
            o.verdict.clear();
            o.cardSourceCityId = finished.sourceCityId;
            o.cardDestinationCityId = finished.destinationCityId;
            o.cardRoute = finished.sourceCityName.empty()
                              ? o.route
                              : routeText(finished.sourceCityName, finished.destinationCityName);
            // The state kept from the tick before still had the old sequence,
            // so the service cannot have had this delivery then. A history
            // that was not loaded then (never, or lost to a bad reply) says
            // nothing: the first loaded one from here on counts instead, and
            // until it comes no entry may give the verdict.
            o.cardSettled.clear();
            o.cardSettling = !o.state.historyLoaded;
            if (!o.cardSettling) o.cardSettled = settledEntries(o.state.history);
        }
    }

    if (o.cardShown && o.cardSettling && next.historyLoaded) {
        o.cardSettled = settledEntries(next.history);
        o.cardSettling = false;
    }
    if (o.cardShown && !o.cardSettling && o.verdict.empty())
        o.verdict = findVerdict(next.history, o.cardSourceCityId, o.cardDestinationCityId, o.cardSettled);

    o.state = next;
}

}  // namespace haulwyn::ui
