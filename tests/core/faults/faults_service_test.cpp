// The service flapping: errors, resets, slow answers, time-outs, and
// answers lost after the service stored the batch. The uploader tries again
// until the batch is accepted; the service, which keeps a repeated
// clientBatchId once, ends up with every batch exactly once, in order.

#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>
#include <thread>

#include "core/base/system_calls.h"
#include "core/recording/uploader.h"
#include "faults_flaky_front.h"
#include "support/engine_harness.h"

namespace haulwyn::testing {
namespace {

using ui::CollectorStatus;

// The uploader alone, against the flapping front, over three queued
// batches; the second carries a delivery.
struct FlapCase {
    Flap flap;
    int times;  // spoiled uploads in a row, from the first one
};

void PrintTo(const FlapCase& c, std::ostream* os) { *os << flapName(c.flap) << " x" << c.times; }

class UploaderUnderFlaps : public ::testing::TestWithParam<FlapCase> {
protected:
    void TearDown() override {
        thread.reset();
        front.stop();
    }
    void putReady(const std::string& id, const std::string& events) {
        outbox.put(session.scope(), id, R"({"clientBatchId":")" + id + R"(","game":"ets2","events":)" + events + "}",
                   true, Checkpoint{"ets2", "", 0});
    }

    DataFolderScope data;
    ScopedEnvironment device{L"HAULWYN_DEVICE_ID", std::wstring(L"client-1")};
    fakes::StandinService service;
    FlakyFront front{service};
    ui::StateCell cell;
    Collector collector{&cell};
    Session session{service.account().token, front.baseUrl(), "user-1", "service-device-1", "client-1"};
    Outbox outbox{data.dataFolder() / L"outbox.sqlite3"};
    std::optional<SessionRunState> run;
    std::optional<std::jthread> thread;
};

// Wine's WinHTTP keeps no receive time-out (a reply 25 s late still
// arrives), so a time-out is made at the system call table: the exchange
// reports it as the real one does, after the front stored the batch or
// before it saw it.
std::atomic<int> g_timeOuts{0};
std::atomic<bool> g_storedBeforeTimeOut{false};

HttpResult timingOut(std::string_view method, std::string_view url, std::string_view body, std::string_view token) {
    const bool batch = method == "POST" && url.find("/api/v1/telemetry/batches") != std::string_view::npos;
    if (!batch || g_timeOuts.load() <= 0) return defaultSystemCalls().httpRequest(method, url, body, token);
    --g_timeOuts;
    if (g_storedBeforeTimeOut) defaultSystemCalls().httpRequest(method, url, body, token);
    HttpResult timedOut;
    timedOut.error = "winhttp_request_failed";
    return timedOut;
}

struct TimeOutScope {
    TimeOutScope(int times, bool stored) {
        g_timeOuts = times;
        g_storedBeforeTimeOut = stored;
        systemCalls().httpRequest = timingOut;
    }
    ~TimeOutScope() {
        systemCalls().httpRequest = defaultSystemCalls().httpRequest;
        g_timeOuts = 0;
    }
};

TEST_P(UploaderUnderFlaps, EveryBatchArrivesOnceInOrder) {
    const FlapCase c = GetParam();
    const bool timeOut = c.flap == Flap::TimeOut || c.flap == Flap::StoredThenTimeOut;
    std::optional<TimeOutScope> timeOuts;
    if (timeOut)
        timeOuts.emplace(c.times, flapStores(c.flap));
    else
        for (int i = 0; i < c.times; ++i) front.spoil(c.flap);
    putReady("b1", "[]");
    putReady("b2", R"([{"type":"job_delivered","eventId":"e-delivered","clientJobId":"job-1"}])");
    putReady("b3", "[]");

    run.emplace(CollectorOptions{}, collector, front.baseUrl(), session, outbox);
    thread.emplace([this](std::stop_token stop) { uploaderLoop(std::move(stop), *run); });
    // Refresh requests cut the uploader's 5 s waits after a failure short.
    const bool drained = fakes::StandinService::waitUntil(
        [&] {
            collector.refreshRequested.exchange(true);
            return outbox.countBatches(session.scope(), BatchState::Ready) == 0;
        },
        kBound);
    ASSERT_TRUE(drained) << "still queued: " << outbox.countBatches(session.scope(), BatchState::Ready);
    thread.reset();
    timeOuts.reset();

    std::vector<std::string> ids;
    for (const auto& b : service.batches()) ids.push_back(b.clientBatchId);
    EXPECT_EQ(ids, (std::vector<std::string>{"b1", "b2", "b3"}));
    EXPECT_EQ(timeOut ? static_cast<std::size_t>(c.times - g_timeOuts.load()) : front.spoiled(),
              static_cast<std::size_t>(c.times));
    // Every retry of a batch the service had stored comes back as a repeat,
    // which it answers as accepted without keeping it again.
    EXPECT_EQ(service.duplicateBatches(), flapStores(c.flap) && c.flap != Flap::Slow ? static_cast<std::size_t>(c.times)
                                                                                      : 0u);
    EXPECT_EQ(outbox.countBatches(session.scope(), BatchState::Rejected), 0u);
    EXPECT_EQ(run->uploadedCount.load(), 3u);
    EXPECT_FALSE(run->uploadError.load());
    EXPECT_FALSE(run->authFailed.load());
}

INSTANTIATE_TEST_SUITE_P(Faults, UploaderUnderFlaps,
                         ::testing::Values(FlapCase{Flap::ServerError, 3}, FlapCase{Flap::BadGateway, 1},
                                           FlapCase{Flap::Reset, 3}, FlapCase{Flap::Slow, 2},
                                           FlapCase{Flap::TimeOut, 1}, FlapCase{Flap::StoredThenReset, 2},
                                           FlapCase{Flap::StoredThenCut, 2}, FlapCase{Flap::StoredThenTimeOut, 1}),
                         [](const auto& info) { return std::string(flapName(info.param.flap)); });

// The whole engine against a service that flaps on the batches that matter:
// the job start is reset, an ordinary batch meets a 503, the delivery's 202
// is lost after the service stored it, and the stop batch's answer is cut.
class EngineUnderFlaps : public EngineTest {
public:
    std::string apiBase() const override { return front.baseUrl(); }
    FlakyFront front{service};
};

TEST_F(EngineUnderFlaps, TheDeliveryArrivesExactlyOnce) {
    front.spoil(Flap::Reset, "\"job_started\"");
    front.spoil(Flap::ServerError);
    front.spoil(Flap::StoredThenReset, "\"job_delivered\"");
    front.spoil(Flap::StoredThenCut, "\"job_delivered\"");
    front.spoil(Flap::StoredThenCut, "\"telemetry_stopped\"");
    startRecordingAJob();
    drive.fine();
    driveFor(300ms);
    deliverAndSync();
    finishAndSync();
    collector.stop();
    EXPECT_EQ(front.pendingFaults(), 0u);

    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"telemetry_started", "job_started", "player_fined",
                                                      "job_delivered", "telemetry_stopped"}));
    EXPECT_EQ(service.duplicateBatches(), 3u);  // the delivery twice, the stop once
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    EXPECT_EQ(countIn(BatchState::Ready) + countIn(BatchState::Open) + countIn(BatchState::Rejected), 0u);
    EXPECT_EQ(snapshot().status, code(CollectorStatus::SignedOut));
}

}  // namespace
}  // namespace haulwyn::testing
