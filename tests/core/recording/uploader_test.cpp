#include "core/recording/uploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "core/outbox/outbox.h"
#include "fakes/fake_http_server.h"
#include "fakes/standin_service.h"
#include "fakes/wait_bound.h"
#include "support/scoped_environment.h"

namespace haulwyn {
namespace {

using namespace std::chrono_literals;
using fakes::FakeResponse;
using fakes::StandinService;
using testing::kBound;

TEST(UploadClassification, AnswersOfTheServiceAsTheyArrive) {
    struct Case {
        const char* name;
        FakeResponse response;
        UploadOutcome expected;
    };
    auto response = [](int status, std::string body) {
        FakeResponse r;
        r.status = status;
        r.body = std::move(body);
        return r;
    };
    FakeResponse cut = response(202, R"({"clientBatchId":"b","status":"accepted"})");
    // Ten bytes end at {"clientBa, so the status 202 arrives but the body cannot confirm anything,
    // and the batch has to be sent again.
    cut.closeAfterBodyBytes = 10;  // the "accepted" never arrives
    FakeResponse dropped;
    dropped.closeWithoutResponse = true;
    // Accepted takes both the status 202 and the word in the body: the same body under 200 is
    // retried, and under 409 it is rejected. The server's answers are queued in this order, so
    // each case must use up exactly one.
    const Case cases[] = {
        {"accepted", response(202, R"({"status":"accepted"})"), UploadOutcome::Accepted},
        {"accepted, spaced", response(202, R"({ "status" : "accepted" })"), UploadOutcome::Accepted},
        {"202 queued", response(202, R"({"status":"queued"})"), UploadOutcome::Retry},
        {"202 empty", response(202, ""), UploadOutcome::Retry},
        {"200 accepted", response(200, R"({"status":"accepted"})"), UploadOutcome::Retry},
        {"400", response(400, "{}"), UploadOutcome::Rejected},
        {"409", response(409, R"({"status":"accepted"})"), UploadOutcome::Rejected},
        {"413", response(413, ""), UploadOutcome::Rejected},
        {"422", response(422, "{}"), UploadOutcome::Rejected},
        {"401", response(401, "{}"), UploadOutcome::SessionRefused},
        {"403", response(403, "{}"), UploadOutcome::SessionRefused},
        {"404", response(404, "{}"), UploadOutcome::Retry},
        {"500", response(500, "{}"), UploadOutcome::Retry},
        {"503", response(503, "busy"), UploadOutcome::Retry},
        {"cut body", cut, UploadOutcome::Retry},
        {"no response", dropped, UploadOutcome::Retry},
    };
    fakes::FakeHttpServer server;
    for (const Case& c : cases) server.enqueue(c.response);
    for (const Case& c : cases) {
        const HttpResult result = postTelemetryBatch(server.baseUrl(), "{}", std::string(64, 'T'));
        EXPECT_EQ(classifyUpload(result), c.expected) << c.name << " status " << result.status;
    }

    // Nothing answered at all.
    const std::string closed = server.baseUrl();
    // The address was taken while the server still ran; from here on nothing listens there and the
    // connection itself fails.
    server.stop();
    EXPECT_EQ(classifyUpload(postTelemetryBatch(closed, "{}", "")), UploadOutcome::Retry);
}

// Of the four event types tried, only player_fined leaves the history as it is.
TEST(UploadClassification, JobEventsMakeTheHistoryDue) {
    EXPECT_TRUE(batchTouchesJobs(R"({"events":[{"type":"job_started"}]})"));
    EXPECT_TRUE(batchTouchesJobs(R"({"events":[{"type":"job_delivered"}]})"));
    EXPECT_TRUE(batchTouchesJobs(R"({"events":[{"type":"job_cancelled"}]})"));
    EXPECT_FALSE(batchTouchesJobs(R"({"events":[{"type":"player_fined"}],"samples":[{}]})"));
}

TEST(StandinService, KeepsARepeatedBatchOnceAndAnswersItAsAccepted) {
    StandinService service;
    const std::string token = service.account().token;
    const std::string body = R"({"clientBatchId":"b1","game":"ets2","events":[]})";
    for (int i = 0; i < 2; ++i) {
        const HttpResult r = postTelemetryBatch(service.baseUrl(), body, token);
        EXPECT_EQ(classifyUpload(r), UploadOutcome::Accepted) << r.body;
    }
    EXPECT_EQ(service.batches().size(), 1u);
    EXPECT_EQ(service.duplicateBatches(), 1u);
    // The body is the one accepted above, so the refusal can only come from the token.
    EXPECT_EQ(classifyUpload(postTelemetryBatch(service.baseUrl(), body, std::string(64, 'X'))),
              UploadOutcome::SessionRefused);
    EXPECT_EQ(classifyUpload(postTelemetryBatch(service.baseUrl(), "{not json", token)), UploadOutcome::Rejected);
}

// Members are destroyed in reverse order, so the sequence of declarations matters: run refers to
// the collector, session and outbox declared before it, and the data folder is there before the
// database opens and outlasts it.
class UploaderTest : public ::testing::Test {
protected:
    // Destroying the jthread requests a stop and joins, so the loop has ended before anything it
    // uses goes away.
    void TearDown() override { thread.reset(); }

    // Call it once per test: a second call would replace run while the first thread still works on
    // it.
    void startUploader(CollectorOptions options = {}) {
        run.emplace(options, collector, service.baseUrl(), session, outbox);
        thread.emplace([this](std::stop_token stop) { uploaderLoop(std::move(stop), *run); });
    }
    // The id and events are pasted in unescaped, so the id must be plain text and events valid
    // JSON. "b1" alone gives {"clientBatchId":"b1","events":[]}.
    void putReady(const std::string& id, const std::string& events = "[]") {
        outbox.put(session.scope(), id, R"({"clientBatchId":")" + id + R"(","events":)" + events + "}", true,
                   Checkpoint{"ets2", "", 0});
    }
    // "GET /api/v1/auth/me", "POST b1", ... in the order the service saw them.
    std::vector<std::string> seen() const {
        std::vector<std::string> out;
        for (const auto& r : service.requests()) {
            if (r.method == "POST") {
                const auto at = r.body.find("\"clientBatchId\":\"");
                // The search text is 17 characters long, so at + 17 is where the id begins, and it
                // runs to the next quote. This relies on the body having no space after the colon,
                // as putReady writes it.
                out.push_back("POST " + r.body.substr(at + 17, r.body.find('"', at + 17) - at - 17));
            } else {
                out.push_back(r.method + " " + r.target);
            }
        }
        return out;
    }
    // Counts every attempt, including those the service refused.
    std::size_t posts() const {
        std::size_t n = 0;
        for (const auto& r : service.requests()) n += r.method == "POST";
        return n;
    }
    std::uint64_t count(BatchState state) { return outbox.countBatches(session.scope(), state); }
    // Waits for the authFailed flag, not for the thread itself, so callers reset the thread before
    // they check what it left behind.
    bool threadEnds(std::chrono::milliseconds timeout) {
        return StandinService::waitUntil([&] { return run->authFailed.load(); }, timeout);
    }

    testing::DataFolderScope data;
    testing::ScopedEnvironment device{L"HAULWYN_DEVICE_ID", std::wstring(L"client-1")};
    StandinService service;
    ui::StateCell cell;
    Collector collector{&cell};
    Session session{service.account().token, service.baseUrl(), "user-1", "service-device-1", "client-1"};
    Outbox outbox{data.dataFolder() / L"outbox.sqlite3"};
    std::optional<SessionRunState> run;
    std::optional<std::jthread> thread;
};

TEST_F(UploaderTest, FirstPassChecksTheAccountThenTheHistoryThenUploadsOldestFirst) {
    putReady("b1", R"([{"type":"job_delivered"}])");
    putReady("b2");
    startUploader();
    // b2 carries no job event, so no third history request follows it and the list below is
    // complete.
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadedCount.load() == 2; }, kBound));
    // The delivery makes the history due again before the next upload.
    EXPECT_EQ(seen(), (std::vector<std::string>{"GET /api/v1/auth/me", "GET /api/v1/jobs?limit=100", "POST b1",
                                                "GET /api/v1/jobs?limit=100", "POST b2"}));
    for (const auto& r : service.requests()) EXPECT_EQ(r.header("Authorization"), "Bearer " + session.token);
    EXPECT_EQ(count(BatchState::Ready), 0u);
    EXPECT_TRUE(run->profileLoaded);
    EXPECT_TRUE(run->historyLoaded);
    EXPECT_FALSE(run->uploadError);
    // The uploader is still running, so the name is read under its mutex.
    std::lock_guard<std::mutex> lock(run->runMutex);
    EXPECT_EQ(run->username, L"Driver");
}

TEST_F(UploaderTest, ARejectedBatchIsSetAsideAndTheNextGoesAtOnce) {
    service.failBatches(1, 409);
    putReady("b1");
    putReady("b2");
    startUploader();
    ASSERT_TRUE(StandinService::waitUntil([&] { return posts() >= 1; }, kBound));
    // Timing starts once the first POST has been seen. A 5 s pause before b2 would go past the 4.5
    // s limit, while an immediate upload stays far below it.
    const auto rejected = std::chrono::steady_clock::now();
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadedCount.load() == 1; }, kBound));
    // One more POST, not the 5 s wait after a failure.
    EXPECT_LT(std::chrono::steady_clock::now() - rejected, 4500ms);
    EXPECT_EQ(count(BatchState::Rejected), 1u);
    EXPECT_EQ(count(BatchState::Ready), 0u);
    EXPECT_EQ(service.batches().size(), 1u);
    EXPECT_EQ(service.batches()[0].clientBatchId, "b2");
}

// A 401 says nothing against the batch, so the row stays Ready for a later session and is not
// tried again in this one.
TEST_F(UploaderTest, AnUploadRefusedForTheSessionEndsTheThreadAndKeepsTheRow) {
    service.failBatches(1, 401);
    putReady("b1");
    startUploader();
    ASSERT_TRUE(threadEnds(kBound));
    // Joined first, so that the counts below are final.
    thread.reset();
    EXPECT_EQ(count(BatchState::Ready), 1u);
    EXPECT_EQ(posts(), 1u);
}

// The account check comes before the history and the uploads, so a token that belongs to another
// user sends none of this user's data.
TEST_F(UploaderTest, AnAccountCheckForAnotherUserEndsTheThreadBeforeAnyUpload) {
    service.reportOtherUser(true);
    putReady("b1");
    startUploader();
    ASSERT_TRUE(threadEnds(kBound));
    thread.reset();
    EXPECT_EQ(seen(), (std::vector<std::string>{"GET /api/v1/auth/me"}));
    EXPECT_EQ(count(BatchState::Ready), 1u);
}

TEST_F(UploaderTest, AFailedAccountCheckHoldsUploadsUntilARefreshCutsTheWait) {
    service.failAccountChecks(1, 500);
    putReady("b1");
    startUploader();
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadError.load(); }, kBound));
    const auto failed = std::chrono::steady_clock::now();
    // Half a second lies well inside the 4 s wait, so a history request or an upload that ignored
    // the failed check would show up here.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(seen(), (std::vector<std::string>{"GET /api/v1/auth/me"}));

    collector.refreshRequested.exchange(true);
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadedCount.load() == 1; }, kBound));
    // Uncut, the wait would have ended 4 s after the failure.
    EXPECT_LT(std::chrono::steady_clock::now() - failed, 3500ms);
    EXPECT_FALSE(run->uploadError);
    EXPECT_FALSE(collector.refreshRequested);  // taken by the uploader
}

TEST_F(UploaderTest, AServerFailureRetriesTheSameBatchAndKeepsTheOrder) {
    service.failBatches(1, 503);
    putReady("b1");
    putReady("b2");
    startUploader();
    // The refresh must come after the failure. One made earlier could be taken by the first pass,
    // and the 5 s wait would then run in full.
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadError.load() && posts() == 1; }, kBound));
    collector.refreshRequested.exchange(true);  // ends the 5 s wait
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadedCount.load() == 2; }, kBound));
    const auto batches = service.batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].clientBatchId, "b1");
    EXPECT_EQ(batches[1].clientBatchId, "b2");
    // The 503 was answered without storing b1, so its second upload is the first one the service
    // keeps.
    EXPECT_EQ(service.duplicateBatches(), 0u);
    EXPECT_FALSE(run->uploadError);
}

TEST_F(UploaderTest, ARowThatCannotBeReadBackIsSetAsideWithoutARequest) {
    {
        std::lock_guard<std::mutex> lock(outbox.mutex);
        // Inserted directly, so the body never went through put() and cannot be read back as a
        // batch. The enclosing block ends the statement and releases the lock before the outbox is
        // used again.
        Outbox::Statement insert(outbox.db.get(), "INSERT INTO batches(owner,batch,body,state) VALUES(?,?,?,1)");
        insert.bind(1, session.scope());
        insert.bind(2, "garbled");
        insert.bind(3, "bm90IHByb3RlY3RlZA==");
        insert.next();
    }
    // Protected for this user, but written under another account's owner line.
    outbox.put("someone else", "foreign", "{}", true, {});
    {
        std::lock_guard<std::mutex> lock(outbox.mutex);
        // Only the owner column changes. The loop now finds the row under this session, while its
        // body still belongs to the other owner.
        Outbox::Statement move(outbox.db.get(), "UPDATE batches SET owner=? WHERE batch='foreign'");
        move.bind(1, session.scope());
        move.next();
    }
    putReady("b1");
    startUploader();
    ASSERT_TRUE(StandinService::waitUntil([&] { return run->uploadedCount.load() == 1; }, kBound));
    EXPECT_EQ(seen(), (std::vector<std::string>{"GET /api/v1/auth/me", "GET /api/v1/jobs?limit=100", "POST b1"}));
    // Both bad rows leave the queue without a POST and do not hold up b1. A row that fails locally
    // is no upload error either, as the next line checks.
    EXPECT_EQ(count(BatchState::Rejected), 2u);
    EXPECT_FALSE(run->uploadError);
}

TEST_F(UploaderTest, ADryRunUploadsNothing) {
    putReady("b1");
    CollectorOptions options;
    options.dryRun = true;
    startUploader(options);
    // Joined without a stop request, so the test also shows that the loop returns by itself in a
    // dry run. Not even the account check is sent.
    thread->join();
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(count(BatchState::Ready), 1u);
}

}  // namespace
}  // namespace haulwyn
