#pragma once
// A stand-in for the service, enough for the recording engine: sign-in, the
// account check, batch upload and the job history. It keeps every batch it
// accepted, answers a repeated clientBatchId as accepted without keeping it
// twice, and builds the account's jobs from the events it received. Faults
// can be scripted per endpoint.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakes/fake_http_server.h"

namespace haulwyn::fakes {

struct StandinAccount {
    std::string token = std::string(64, 'T');
    std::string userId = "user-1";
    std::string deviceId = "service-device-1";
    std::string username = "Driver";
};

struct ReceivedBatch {
    std::string clientBatchId;
    std::string body;
};

class StandinService {
public:
    explicit StandinService(StandinAccount account = {}, std::uint16_t port = 0);
    ~StandinService();
    StandinService(const StandinService&) = delete;
    StandinService& operator=(const StandinService&) = delete;

    std::string baseUrl() const { return server_.baseUrl(); }
    std::uint16_t port() const { return server_.port(); }
    const StandinAccount& account() const { return account_; }

    // The next `count` batch uploads are answered with `status` (a body
    // without "accepted") and not kept.
    void failBatches(int count, int status);
    // The next `count` account checks are answered with `status`.
    void failAccountChecks(int count, int status);
    // Drops the scripted failures not yet used.
    void clearFailures();
    // Account checks report another user for the token from now on.
    void reportOtherUser(bool other);
    // Called once, off the lock, when "/__standin/quit" is requested.
    void onQuit(std::function<void()> quit);

    std::vector<ReceivedBatch> batches() const;  // accepted, first arrival only
    // The "type" of every event of the accepted batches, in arrival order.
    std::vector<std::string> eventTypes() const;
    std::size_t duplicateBatches() const;
    std::vector<RecordedRequest> requests() const { return server_.requests(); }
    // {"jobs":[...]} as GET /api/v1/jobs answers it, newest first.
    std::string jobsJson() const;
    // Polls `done` (under no lock of the service) until it holds or time runs out.
    static bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    void stop() { server_.stop(); }

private:
    struct Job {
        std::string jobId;
        std::string clientJobId;
        std::string game;
        std::string sourceCityName, destinationCityName, sourceCityId, destinationCityId, cargoName;
        std::string lifecycleStatus = "active";
        std::string validationStatus = "pending";
        double plannedDistanceKm = 0.0;
        bool delivered = false;
        double deliveredDistanceKm = 0.0;
        std::int64_t revenue = 0;
        std::string startedAt, finishedAt;
        int fines = 0;
    };
    Job* findJob(const std::string& clientJobId);

    FakeResponse handle(const RecordedRequest& request);
    FakeResponse handleBatch(const RecordedRequest& request);
    bool authorized(const RecordedRequest& request) const;
    void recordEvents(const std::string& body);

    StandinAccount account_;
    mutable std::mutex mutex_;
    std::deque<int> batchFailures_;
    std::deque<int> accountFailures_;
    bool otherUser_ = false;
    std::function<void()> quit_;
    std::vector<ReceivedBatch> batches_;
    std::size_t duplicates_ = 0;
    std::vector<Job> jobs_;  // oldest first
    int nextJob_ = 1;
    FakeHttpServer server_;  // last: its threads stop before the rest goes
};

}  // namespace haulwyn::fakes
