/*
 * Turns one recorder snapshot into the texts, the button set and the row count that
 * AppWindow::paintOverview draws, keeping no state between calls. planOverview fills a fresh plan
 * with the hero first and the three metrics second, then caps the trip list and picks the text for
 * an empty one. The conditions are ranked by their order: the first that holds decides the text,
 * so moving a branch changes what the driver sees.
 */
#include "window/views/overview_plan.h"

#include <algorithm>

#include "window/data/desktop_data.h"
#include "window/kit/desk_format.h"

namespace haulwyn::ui::views {

using desk::Tr;
using desk::km;
using desk::route;

namespace {

// The snapshot's status is compared as a plain integer, so the enum value is cast once here.
constexpr std::int32_t kPausedStatus = static_cast<std::int32_t>(CollectorStatus::Paused);

// A job in progress outranks the other states: it returns early, and the telemetry and game flags
// are not looked at.
void planHero(const StateSnapshot& s, const Tr& tr, OverviewPlan& plan) {
    const JobSnapshot& job = s.job;
    if (job.onJob) {
        plan.kicker = tr(L"AKTU\u00C1LN\u00CD J\u00CDZDA", L"CURRENT TRIP");
        plan.title = route(job.sourceCityName, job.destinationCityName);
        plan.subtitle = job.cargoName + L"  \u00B7  " + km(job.drivenKm) + L" / " + km(job.plannedDistanceKm);
        plan.buttons = HeroButtons::Job;
        return;
    }
    plan.kicker = tr(L"NA CEST\u011A", L"ON THE ROAD");
    // Tested before gameRunning, so live telemetry reads as ready even when the game flag is not
    // set.
    if (s.telemetryActive) {
        plan.title = tr(L"P\u0159ipraveno k j\u00EDzd\u011B", L"Ready to drive");
        plan.subtitle = tr(L"\u010Cek\u00E1m na p\u0159evzet\u00ED n\u00E1kladu.", L"Waiting for a pickup.");
    } else if (s.gameRunning) {
        plan.title = tr(L"Vyber si hru", L"Choose a game");
        plan.subtitle = tr(L"\u010Cek\u00E1m na telemetrii hry.", L"Waiting for game telemetry.");
    } else {
        plan.title = tr(L"Vyber si hru", L"Choose a game");
        plan.subtitle = tr(L"Z\u00E1znam za\u010Dne po p\u0159evzet\u00ED zak\u00E1zky.", L"Recording begins at pickup.");
    }
    // Either flag is enough to hide the launch buttons; they are offered when both are false and
    // there is no job.
    plan.buttons = (s.gameRunning || s.telemetryActive) ? HeroButtons::RecordingStatus : HeroButtons::Launch;
}

// Expects a plan whose warning is still false, because it is set here but not cleared.
void planMetrics(const StateSnapshot& s, const Tr& tr, OverviewPlan& plan) {
    // A problem hides the recorder's state: with one rejected batch during a job the metric says
    // "Check status", not "Recording". A pause likewise wins over a job below.
    if (s.rejectedBatches != 0 || !s.message.empty()) {
        plan.recording = tr(L"Zkontrolovat", L"Check status");
        plan.warning = true;
    } else if (s.status == kPausedStatus) {
        plan.recording = tr(L"Pauza", L"Paused");
    } else if (s.job.onJob) {
        plan.recording = tr(L"Nahr\u00E1v\u00E1m", L"Recording");
    } else if (s.telemetryActive) {
        plan.recording = tr(L"P\u0159ipraven", L"Ready");
    } else {
        plan.recording = tr(L"\u010Cek\u00E1m na hru", L"Waiting");
    }

    if (s.job.onJob) {
        plan.secondLabel = tr(L"Rychlost", L"Speed");
        plan.secondValue = std::to_wstring(desktop::roundForDisplay(s.job.speedKmh)) + L" km/h";
    } else {
        plan.secondLabel = tr(L"\u010Cek\u00E1 na odesl\u00E1n\u00ED", L"Queued batches");
        plan.secondValue = std::to_wstring(s.queuedBatches);
    }

    // Reads the flag set by the first block of this function, so that block has to run earlier.
    // Offline then hides the queue, and with 2 queued batches and 5 samples in the open batch the
    // text is "Uploading", not "Saving".
    if (plan.warning) {
        plan.sync = tr(L"Upozorn\u011Bn\u00ED", L"Warning");
    } else if (!s.online) {
        plan.sync = tr(L"Bez spojen\u00ED", L"Offline");
    } else if (s.queuedBatches != 0) {
        plan.sync = tr(L"Odes\u00EDl\u00E1m", L"Uploading");
    } else if (s.batchSamples != 0) {
        plan.sync = tr(L"Ukl\u00E1d\u00E1m", L"Saving");
    } else {
        plan.sync = tr(L"Hotovo", L"Up to date");
    }
}

}  // namespace

OverviewPlan planOverview(const StateSnapshot& snapshot, const Tr& tr) {
    OverviewPlan plan;
    planHero(snapshot, tr, plan);
    planMetrics(snapshot, tr, plan);
    // Five trips give 3 rows, two give 2. std::min needs both arguments to have one type, which is
    // why kRecentTrips is a std::size_t.
    plan.recentRows = std::min(kRecentTrips, snapshot.history.size());
    if (plan.recentRows == 0) {
        // An empty history means "no trips" only once it has been loaded; before that it just has
        // not arrived.
        if (snapshot.historyLoaded) {
            plan.emptyTitle = tr(L"Zat\u00EDm \u017E\u00E1dn\u00E1 j\u00EDzda", L"No trips yet");
            plan.emptyNote = tr(L"Po prvn\u00ED j\u00EDzd\u011B tu najde\u0161 trasu, n\u00E1klad i v\u00FDsledek ov\u011B\u0159en\u00ED.",
                                L"Your route, cargo and verification will appear here after your first trip.");
        } else {
            plan.emptyTitle = tr(L"Na\u010D\u00EDt\u00E1m j\u00EDzdy", L"Loading trips");
            plan.emptyNote = tr(L"Pro na\u010Dten\u00ED historie je pot\u0159eba spojen\u00ED se serverem.",
                                L"Connect to the server to load trip history.");
        }
    }
    return plan;
}

}  // namespace haulwyn::ui::views
