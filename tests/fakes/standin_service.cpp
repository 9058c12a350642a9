/*
 * Answers the client's HTTP requests from state kept in memory, most of it built from the batches
 * the client uploads. Each request reaches handle() through the server's handler, which tries
 * scripted replies first, then the endpoints that need no token, then the rest. An accepted upload
 * goes through handleBatch to recordEvents, which turns its events into jobs, and jobsJson renders
 * those jobs. Server threads and the test share this state under mutex_, which is not recursive:
 * findJob and recordEvents expect the caller to hold it, while jobsJson, batches and displayName
 * take it themselves. Callbacks are copied under the lock and run outside it.
 */
#include "fakes/standin_service.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <thread>

#include "fakes/standin_json.h"

namespace haulwyn::fakes {
namespace {

using nlohmann::json;
using standin::reply;
using standin::textOf;

// A missing key, a value that is not a number, or an `object` that is no JSON object gives 0.0. So
// 120 reads as 120.0, but the text "120" as 0.0.
double numberOf(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

// The display name is taken from account_, because the parameter has been moved from by then. The
// companies are seeded before the handler is installed, so handle() cannot run while they are half
// built.
StandinService::StandinService(StandinAccount account, std::uint16_t port)
    : account_(std::move(account)), displayName_(account_.username), server_(port) {
    seedCompanies();
    server_.setHandler([this](const RecordedRequest& request) {
        FakeResponse response = handle(request);
        std::function<void(const RecordedRequest&, FakeResponse&)> alter;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            alter = alter_;
        }
        // Runs on whatever handle() returned, scripted replies and 401s included. The lock is free
        // here, so the callback may call this object's locking methods.
        if (alter) alter(request, response);
        return response;
    });
}

StandinService::~StandinService() { server_.stop(); }

void StandinService::failBatches(int count, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Calls add up in order: failBatches(2, 503) followed by failBatches(1, 500) answers 503, 503,
    // 500. A count of 0 adds nothing.
    for (int i = 0; i < count; ++i) batchFailures_.push_back(status);
}

// Replies queued with scriptReply are kept; only the two failure queues are emptied.
void StandinService::clearFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    batchFailures_.clear();
    accountFailures_.clear();
}

void StandinService::failAccountChecks(int count, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < count; ++i) accountFailures_.push_back(status);
}

void StandinService::reportOtherUser(bool other) {
    std::lock_guard<std::mutex> lock(mutex_);
    otherUser_ = other;
}

void StandinService::holdValidation(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdValidation_ = hold;
    if (hold) return;
    // Jobs still under way are "pending" as well, so the delivered flag picks out those waiting
    // for a verdict. The flag change and this pass share one lock, so no delivery can fall between
    // them.
    for (Job& job : jobs_)
        if (job.delivered && job.validationStatus == "pending") job.validationStatus = job.fines == 0 ? "verified" : "flagged";
}

void StandinService::alterReplies(std::function<void(const RecordedRequest&, FakeResponse&)> alter) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty function switches the altering off again.
    alter_ = std::move(alter);
}

void StandinService::onQuit(std::function<void()> quit) {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = std::move(quit);
}

std::vector<ReceivedBatch> StandinService::batches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so callers can go through it while uploads continue.
    return batches_;
}

std::size_t StandinService::duplicateBatches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return duplicates_;
}

bool StandinService::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so a zero timeout still tests it once, and success
    // during the last sleep counts. With 50 ms and an instant check, the tests fall at about 0,
    // 20, 40 and 60 ms, and the last one gives up.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool StandinService::authorized(const RecordedRequest& request) const {
    auto header = request.header("Authorization");
    // The whole value must match, including the case of "Bearer" and its single space.
    return header && *header == "Bearer " + account_.token;
}

// Call with mutex_ held. The pointer refers into jobs_ and is valid only until a job is added, so
// recordEvents looks it up again for each event. An empty id matches nothing.
StandinService::Job* StandinService::findJob(const std::string& clientJobId) {
    if (clientJobId.empty()) return nullptr;
    for (Job& job : jobs_)
        if (job.clientJobId == clientJobId) return &job;
    return nullptr;
}

std::string StandinService::jobsJson() const {
    std::lock_guard<std::mutex> lock(mutex_);
    json list = json::array();
    for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it) {
        const Job& job = *it;
        json j;
        j["jobId"] = job.jobId;
        j["clientJobId"] = job.clientJobId;
        j["game"] = job.game;
        j["sourceCityName"] = job.sourceCityName;
        j["destinationCityName"] = job.destinationCityName;
        j["sourceCityId"] = job.sourceCityId;
        j["destinationCityId"] = job.destinationCityId;
        j["cargoName"] = job.cargoName;
        j["lifecycleStatus"] = job.lifecycleStatus;
        j["validationStatus"] = job.validationStatus;
        j["plannedDistanceKm"] = job.plannedDistanceKm;
        // Null rather than 0 for a job that was not delivered. A cancelled job therefore has a
        // finish time but no delivered distance.
        j["deliveredDistanceKm"] = job.delivered ? json(job.deliveredDistanceKm) : json(nullptr);
        j["revenue"] = job.revenue;
        j["fines"] = job.fines;
        j["startedAt"] = job.startedAt.empty() ? json(nullptr) : json(job.startedAt);
        j["finishedAt"] = job.finishedAt.empty() ? json(nullptr) : json(job.finishedAt);
        list.push_back(std::move(j));
    }
    return json{{"jobs", list}}.dump();
}

// Call with mutex_ held. An unexpected shape can throw from the JSON library; handleBatch catches
// that, and whatever earlier events of the batch changed stays.
void StandinService::recordEvents(const std::string& body) {
    const json batch = json::parse(body);
    const std::string game = textOf(batch, "game");
    for (const json& event : batch.value("events", json::array())) {
        const std::string type = textOf(event, "type");
        const std::string clientJobId = textOf(event, "clientJobId");
        const json payloadJob = event.contains("payload") ? event["payload"].value("job", json::object()) : json::object();
        Job* job = findJob(clientJobId);
        // A repeated start for a known job does not reset it; it falls through to the end of the
        // loop and only adds to the event count.
        if (type == "job_started" && !job && !clientJobId.empty()) {
            Job fresh;
            // Ids in the service's own form: the desk sends only hexadecimal ids.
            char id[40];
            // The number is padded to 12 digits, so the first id ends in 000000000001. The text is
            // 36 characters long and fits the buffer with its NUL.
            std::snprintf(id, sizeof id, "a11ce000-0000-4000-8000-%012d", nextJob_++);
            fresh.jobId = id;
            fresh.clientJobId = clientJobId;
            fresh.game = game;
            fresh.sourceCityName = textOf(payloadJob, "sourceCityName");
            fresh.destinationCityName = textOf(payloadJob, "destinationCityName");
            fresh.sourceCityId = textOf(payloadJob, "sourceCityId");
            fresh.destinationCityId = textOf(payloadJob, "destinationCityId");
            fresh.cargoName = textOf(payloadJob, "cargoName");
            fresh.plannedDistanceKm = numberOf(payloadJob, "plannedDistanceKm");
            fresh.startedAt = textOf(event, "occurredAt");
            fresh.sourceCompanyName = textOf(payloadJob, "sourceCompanyName");
            fresh.destinationCompanyName = textOf(payloadJob, "destinationCompanyName");
            fresh.attachedMidJob = payloadJob.value("attachedMidJob", false);
            fresh.income = payloadJob.value("income", std::int64_t{0});
            // The start event counts itself here, because `continue` skips the increment below. A
            // start, one fine and a delivery give an event count of 3.
            fresh.eventCount = 1;
            jobs_.push_back(std::move(fresh));
            continue;
        } else if ((type == "job_delivered" || type == "job_cancelled") && job) {
            // Only reached for a known job; a delivery or cancellation without an earlier start
            // adds nothing.
            job->lifecycleStatus = type == "job_delivered" ? "delivered" : "cancelled";
            job->finishedAt = textOf(event, "occurredAt");
            if (type == "job_delivered") {
                job->delivered = true;
                job->deliveredDistanceKm = numberOf(payloadJob, "deliveredDistanceKm");
                job->revenue = payloadJob.value("revenue", std::int64_t{0});
                job->earnedXp = payloadJob.value("earnedXp", std::int64_t{0});
                job->cargoDamage = numberOf(payloadJob, "deliveredCargoDamage");
                // The stand-in checks nothing: a delivery without fines is clean.
                job->validationStatus = holdValidation_ ? "pending" : job->fines == 0 ? "verified" : "flagged";
            } else {
                // Replaces the initial "pending", as a cancelled job gets no verdict.
                job->validationStatus = "";
            }
        } else if (type == "player_fined" && job) {
            // The verdict is taken at delivery, or at release if validation was held. A fine that
            // arrives after that raises the count but leaves the verdict alone.
            job->fines += 1;
        }
        if (job) job->eventCount += 1;
    }
    // Samples come after the events so that a job started in this same batch can already be found.
    // Samples for unknown jobs are dropped, and one without a speed adds 0.0.
    for (const json& sample : batch.value("samples", json::array())) {
        if (Job* job = sample.is_object() ? findJob(textOf(sample, "clientJobId")) : nullptr)
            job->speedsMps.push_back(numberOf(sample, "speedMps"));
    }
}

FakeResponse StandinService::handleBatch(const RecordedRequest& request) {
    json batch;
    try {
        batch = json::parse(request.body);
    } catch (const std::exception&) {
        return reply(400, {{"error", "invalid_json"}});
    }
    const std::string id = batch.is_object() ? textOf(batch, "clientBatchId") : std::string();
    // Both checks on the body come before the scripted failures, so a malformed upload does not
    // use one up.
    if (id.empty()) return reply(422, {{"error", "missing_client_batch_id"}});

    std::lock_guard<std::mutex> lock(mutex_);
    // A failed upload is not stored, so its retry counts as new. After failBatches(1, 503), batch
    // "b1" gets 503, then 202 and is kept, and a third try gets 202 with "duplicate" true.
    if (!batchFailures_.empty()) {
        const int status = batchFailures_.front();
        batchFailures_.pop_front();
        return reply(status, {{"error", "scripted_failure"}});
    }
    // Only the id is compared. A repeat with a different body is still a duplicate, and the first
    // body is the one kept.
    for (const ReceivedBatch& seen : batches_) {
        if (seen.clientBatchId == id) {
            // A retry of a batch whose answer got lost: same answer, kept once.
            ++duplicates_;
            return reply(202, {{"status", "accepted"}, {"clientBatchId", id}, {"duplicate", true}});
        }
    }
    batches_.push_back(ReceivedBatch{id, request.body});
    try {
        recordEvents(request.body);
    } catch (const std::exception&) {
        // A batch of an unexpected shape still counts as received; it just
        // adds nothing to the jobs.
    }
    return reply(202, {{"status", "accepted"}, {"clientBatchId", id}});
}

void StandinService::scriptReply(const std::string& method, const std::string& path, FakeResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_[method + " " + path].push_back(std::move(response));
}

std::string StandinService::displayName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return displayName_;
}

FakeResponse StandinService::handle(const RecordedRequest& request) {
    const std::string& target = request.target;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Without a '?', find returns npos and substr keeps the whole target. A request for
        // "/api/v1/jobs?limit=100" looks up "GET /api/v1/jobs". This comes before the token check,
        // so scripted replies also reach requests without a token.
        auto it = scripted_.find(request.method + " " + target.substr(0, target.find('?')));
        if (it != scripted_.end() && !it->second.empty()) {
            FakeResponse scripted = std::move(it->second.front());
            it->second.pop_front();
            return scripted;
        }
    }
    if (request.method == "POST" && target == "/__standin/quit") {
        std::function<void()> quit;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit = quit_;
        }
        // The callback finishes before the reply is returned.
        if (quit) quit();
        return reply(200, {{"status", "quitting"}});
    }
    // The body is not looked at, so any credentials sign in to the one account.
    if (request.method == "POST" && target == "/api/v1/auth/login") {
        return reply(200, {{"sessionToken", account_.token},
                           {"userId", account_.userId},
                           {"deviceId", account_.deviceId},
                           {"username", account_.username}});
    }
    // Everything below needs the token; quitting and signing in had to be handled above.
    if (!authorized(request)) return reply(401, {{"error", "unauthorized"}});

    if (request.method == "GET" && target == "/api/v1/auth/me") {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only requests with the right token get this far, so a 401 does not use up a scripted
        // failure.
        if (!accountFailures_.empty()) {
            const int status = accountFailures_.front();
            accountFailures_.pop_front();
            return reply(status, {{"error", "scripted_failure"}});
        }
        return reply(200, {{"userId", otherUser_ ? "someone-else" : account_.userId},
                           {"deviceId", account_.deviceId},
                           {"username", account_.username},
                           {"displayName", displayName_}});
    }
    if (request.method == "POST" && target == "/api/v1/telemetry/batches") return handleBatch(request);
    // The query is part of the match, so another limit falls through to handleDesk.
    if (request.method == "GET" && target == "/api/v1/jobs?limit=100") {
        FakeResponse r;
        r.status = 200;
        // jobsJson returns finished JSON text, which reply() would encode a second time as a
        // string. It also locks mutex_, which must be free here.
        r.body = jobsJson();
        r.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
        return r;
    }
    FakeResponse desk;
    if (handleDesk(request, desk)) return desk;
    return reply(404, {{"error", "not_found"}});
}

std::vector<std::string> StandinService::eventTypes() const {
    std::vector<std::string> types;
    // Parses the stored bodies from a copy, off the lock. Each accepted batch is expected to have
    // an "events" array whose entries carry a text "type".
    for (const auto& batch : batches()) {
        const nlohmann::json document = nlohmann::json::parse(batch.body);
        for (const auto& event : document["events"]) types.push_back(event["type"]);
    }
    return types;
}

}  // namespace haulwyn::fakes
