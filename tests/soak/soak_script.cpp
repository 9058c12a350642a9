#include "soak_script.h"

namespace haulwyn::soak {
namespace {

Step drive(int frames) { return Step{StepKind::Drive, frames}; }
constexpr Step kFine{StepKind::Fine};
constexpr Step kToll{StepKind::Toll};
constexpr Step kFerry{StepKind::Ferry};
constexpr Step kTrain{StepKind::Train};
constexpr Step kDeliver{StepKind::Deliver};
constexpr Step kCancel{StepKind::Cancel};
constexpr Step kHalfway{StepKind::Halfway};
constexpr Step kAbandon{StepKind::Abandon};
constexpr Step kDeliverThenExit{StepKind::DeliverThenExit};

// Every job lasts several seconds at 50 frames a second, longer than the
// engine is ever left down, so the engine sees each job at least once. The
// drive after a Halfway marker is long and quiet: the game is killed in it.
std::vector<ScriptJob> makeScript() {
    return {
        {"apples", "Apples", "prague", "Prague", "berlin", "Berlin", 12000,
         {drive(150), kToll, drive(150), kFine, drive(200), kDeliver}},
        {"wood", "Wood", "berlin", "Berlin", "hamburg", "Hamburg", 8000,
         {drive(100), kFerry, drive(200), kToll, drive(150), kCancel}},
        {"chemicals", "Chemicals", "hamburg", "Hamburg", "malmo", "Malm\xc3\xb6", 15000,
         {drive(150), kFerry, drive(150), kFine, drive(100), kFine, drive(150), kDeliver}},
        {"cars", "Cars", "malmo", "Malm\xc3\xb6", "oslo", "Oslo", 21000,
         {drive(150), kToll, drive(100), kHalfway, drive(350), kFine, drive(150), kTrain, drive(150), kDeliver}},
        // A toll and a fine in the same frame: one tick must keep their order.
        {"furniture", "Furniture", "oslo", "Oslo", "stockholm", "Stockholm", 9000,
         {drive(150), kFine, drive(100), kToll, kFine, drive(150), kToll, drive(100), kCancel}},
        {"milk", "Milk", "stockholm", "Stockholm", "turku", "Turku", 11000,
         {drive(200), kTrain, drive(200), kHalfway, drive(350), kFine, drive(150), kDeliver}},
        // Killed with the engine in a quiet drive; the game comes back on the
        // next job, which must not take this one's id.
        {"paper", "Paper", "turku", "Turku", "tampere", "Tampere", 7000,
         {drive(150), kToll, drive(150), kAbandon, drive(350)}},
        // Delivered, and the game closes at once.
        {"fish", "Fish", "tampere", "Tampere", "helsinki", "Helsinki", 13000,
         {drive(150), kFine, drive(150), kDeliverThenExit}},
        {"beer", "Beer", "helsinki", "Helsinki", "tallinn", "Tallinn", 6000,
         {drive(150), kToll, drive(100), kDeliver}},
    };
}

}  // namespace

StepKind ScriptJob::end() const {
    for (const Step& step : steps) {
        if (step.kind == StepKind::Abandon) return StepKind::Abandon;
        if (step.kind == StepKind::DeliverThenExit) return StepKind::Deliver;
        if (step.kind == StepKind::Deliver || step.kind == StepKind::Cancel) return step.kind;
    }
    return StepKind::Abandon;
}

const std::vector<ScriptJob>& script() {
    static const std::vector<ScriptJob> jobs = makeScript();
    return jobs;
}

std::vector<Marker> markers() {
    std::vector<Marker> found;
    const auto& jobs = script();
    for (int j = 0; j < static_cast<int>(jobs.size()); ++j) {
        const auto& steps = jobs[static_cast<std::size_t>(j)].steps;
        for (std::size_t s = 0; s < steps.size(); ++s)
            if (steps[s].kind == StepKind::Halfway || steps[s].kind == StepKind::Abandon)
                found.push_back({j, s, steps[s].kind == StepKind::Abandon});
    }
    return found;
}

std::string eventTypeOf(StepKind kind) {
    switch (kind) {
    case StepKind::Fine: return "player_fined";
    case StepKind::Toll: return "tollgate_paid";
    case StepKind::Ferry: return "ferry_used";
    case StepKind::Train: return "train_used";
    case StepKind::Deliver:
    case StepKind::DeliverThenExit: return "job_delivered";
    case StepKind::Cancel: return "job_cancelled";
    case StepKind::Drive:
    case StepKind::Halfway:
    case StepKind::Abandon: break;
    }
    return {};
}

std::vector<ExpectedEvent> expectedEvents() {
    std::vector<ExpectedEvent> events;
    const auto& jobs = script();
    for (int j = 0; j < static_cast<int>(jobs.size()); ++j) {
        events.push_back({"job_started", j});
        for (const Step& step : jobs[static_cast<std::size_t>(j)].steps) {
            if (step.kind == StepKind::Abandon) break;  // the rest is never played
            const std::string type = eventTypeOf(step.kind);
            if (!type.empty()) events.push_back({type, j});
        }
    }
    return events;
}

std::size_t expectedEventsBefore(const Marker& marker) {
    std::size_t count = 0;
    const auto& jobs = script();
    for (int j = 0; j <= marker.job && j < static_cast<int>(jobs.size()); ++j) {
        ++count;  // job_started
        const auto& steps = jobs[static_cast<std::size_t>(j)].steps;
        const std::size_t end = j == marker.job ? marker.step : steps.size();
        for (std::size_t s = 0; s < end && s < steps.size() && steps[s].kind != StepKind::Abandon; ++s)
            count += !eventTypeOf(steps[s].kind).empty();
    }
    return count;
}

bool countedEventType(const std::string& type) {
    return type == "job_started" || type == "job_delivered" || type == "job_cancelled" || type == "player_fined" ||
           type == "tollgate_paid" || type == "ferry_used" || type == "train_used";
}

}  // namespace haulwyn::soak
