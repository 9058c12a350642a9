#pragma once
// The scripted session of the crash-safety test: several jobs, each a list
// of steps (driving, gameplay events, the job's end). The game program plays
// it; the test derives from it what the service must have received. Two jobs
// carry a Halfway marker before a long quiet drive: there the test kills the
// game and starts it again from the marker. One job carries an Abandon
// marker: the game is killed there too, and comes back straight onto the
// next job, leaving that one unfinished. One delivery is followed at once by
// the game closing (DeliverThenExit): the game starts again a moment later.

#include <cstddef>
#include <string>
#include <vector>

namespace haulwyn::soak {

enum class StepKind { Drive, Fine, Toll, Ferry, Train, Deliver, Cancel, Halfway, Abandon, DeliverThenExit };

struct Step {
    StepKind kind;
    int frames = 0;  // Drive: how many frames
};

struct ScriptJob {
    const char* cargoId;
    const char* cargo;
    const char* sourceCityId;
    const char* sourceCity;
    const char* destinationCityId;
    const char* destinationCity;
    long long income;
    std::vector<Step> steps;  // ends with Deliver, Cancel or DeliverThenExit, or is abandoned

    // How the job ends: Deliver (also for DeliverThenExit), Cancel, or
    // Abandon when the game leaves it unfinished.
    StepKind end() const;
};

// How long the game stays closed after DeliverThenExit before it starts again.
inline constexpr int kClosedMs = 1500;

// Frames the game drives between two jobs, off a job.
inline constexpr int kFramesBetweenJobs = 40;
// Frames a game started again runs off a job before its job is back, as a
// game loading a save does: the engine sees the same job appear again.
inline constexpr int kFramesBeforeResumedJob = 30;

const std::vector<ScriptJob>& script();

// Where a Halfway or Abandon marker stands: its job and step, in script
// order. The test kills the game at each; a game started again after a
// Halfway marker resumes that job, after an Abandon marker it starts straight
// on the next job.
struct Marker {
    int job;
    std::size_t step;
    bool abandon = false;
};
std::vector<Marker> markers();

// How many of expectedEvents() the game has produced when it reaches `marker`.
std::size_t expectedEventsBefore(const Marker& marker);

// The event type the engine reports for a step; empty for Drive and Halfway.
std::string eventTypeOf(StepKind kind);

// What the service must receive, in order: for every job "job_started", its
// gameplay events and its end. `job` is the script index of the job.
struct ExpectedEvent {
    std::string type;
    int job;
};
std::vector<ExpectedEvent> expectedEvents();

// Whether a received event's type is one the test accounts for exactly once
// ("telemetry_started", "telemetry_stopped" and the trailer events repeat
// by design at every restart of the engine or the game).
bool countedEventType(const std::string& type);

}  // namespace haulwyn::soak
