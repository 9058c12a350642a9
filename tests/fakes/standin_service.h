#pragma once
// A stand-in for the service: sign-in, the account check, batch upload and
// the job history for the recording engine; companies, live positions,
// profile, achievements and job details for the desk. It keeps every batch
// it accepted, answers a repeated clientBatchId as accepted without keeping
// it twice, and builds the account's jobs (with their samples) from the
// batches it received. Faults can be scripted per endpoint.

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
    // The next request of `method` to `path` (the target without its query)
    // gets `response` instead of the service's answer; several queue up.
    void scriptReply(const std::string& method, const std::string& path, FakeResponse response);
    // Makes the account a member of the company with that invite code (one
    // of the stand-in's own or one created through the API).
    bool placeInCompany(const std::string& inviteCode, const std::string& role);
    // The invite code of the stand-in's ready-made company, "Nordic Haulers" [NH].
    static std::string seededInviteCode() { return "NH-7K2Q-9"; }
    std::string displayName() const;
    // While held, delivered jobs stay "pending"; releasing gives each of them
    // its verdict ("verified" without fines, else "flagged").
    void holdValidation(bool hold);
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
        // What the job details show.
        std::string sourceCompanyName, destinationCompanyName;
        bool attachedMidJob = false;
        double cargoDamage = 0.0;
        std::int64_t earnedXp = 0;
        std::int64_t income = 0;
        int eventCount = 0;
        std::vector<double> speedsMps;
    };
    struct Member {
        std::string username;
        std::string role;
        double weeklyDistanceKm = 0.0;
        int weeklyJobs = 0;
        bool self = false;  // the account: its figures come from its jobs
    };
    struct Position {
        std::string username, sourceCityName, destinationCityName;
        double speedMps = 0.0;
    };
    struct Company {
        std::string id, name, tag, inviteCode;
        std::vector<Member> members;
        std::vector<Position> positions;
    };
    Job* findJob(const std::string& clientJobId);

    // The desk's endpoints; false when the request is not one of them.
    bool handleDesk(const RecordedRequest& request, FakeResponse& response);
    FakeResponse companyReply() const;
    FakeResponse liveReply() const;
    FakeResponse createCompany(const RecordedRequest& request);
    FakeResponse joinCompany(const RecordedRequest& request);
    FakeResponse saveProfile(const RecordedRequest& request);
    FakeResponse achievementsReply() const;
    FakeResponse jobDetails(const std::string& jobId, const std::string& query) const;
    void seedCompanies();

    FakeResponse handle(const RecordedRequest& request);
    FakeResponse handleBatch(const RecordedRequest& request);
    bool authorized(const RecordedRequest& request) const;
    void recordEvents(const std::string& body);

    StandinAccount account_;
    mutable std::mutex mutex_;
    std::deque<int> batchFailures_;
    std::deque<int> accountFailures_;
    bool otherUser_ = false;
    bool holdValidation_ = false;
    std::function<void()> quit_;
    std::vector<ReceivedBatch> batches_;
    std::size_t duplicates_ = 0;
    std::vector<Job> jobs_;  // oldest first
    int nextJob_ = 1;
    std::map<std::string, std::deque<FakeResponse>> scripted_;  // by "METHOD path"
    std::vector<Company> companies_;
    int myCompany_ = -1;  // index into companies_, -1 without a company
    std::string displayName_;
    FakeHttpServer server_;  // last: its threads stop before the rest goes
};

}  // namespace haulwyn::fakes
