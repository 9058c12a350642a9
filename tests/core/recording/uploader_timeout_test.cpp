// The uploader when a request times out: before the service saw the batch,
// and after it stored it. Wine's WinHTTP keeps no receive time-out (a reply
// long overdue still arrives), so the time-out is made at the system call
// table, where the real exchange reports one as "winhttp_request_failed".
// The batches arrive once each, in order.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "core/base/system_calls.h"
#include "core/outbox/outbox.h"
#include "core/recording/collector_run.h"
#include "core/recording/uploader.h"
#include "fakes/standin_service.h"
#include "scoped_environment.h"

namespace haulwyn::testing {
namespace {

using namespace std::chrono_literals;

struct TimeOutCase {
    bool storedFirst;  // the service stored the batch before the answer was lost
    int times;         // uploads in a row that time out
};

void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << (c.storedFirst ? "stored" : "unsent") << " x" << c.times; }

std::atomic<int> g_timeOuts{0};
std::atomic<bool> g_storedFirst{false};

HttpResult timingOut(std::string_view method, std::string_view url, std::string_view body, std::string_view token) {
    const bool batch = method == "POST" && url.find("/api/v1/telemetry/batches") != std::string_view::npos;
    if (!batch || g_timeOuts.load() <= 0) return defaultSystemCalls().httpRequest(method, url, body, token);
    --g_timeOuts;
    if (g_storedFirst) defaultSystemCalls().httpRequest(method, url, body, token);
    HttpResult timedOut;
    timedOut.error = "winhttp_request_failed";
    return timedOut;
}

class UploaderTimeOuts : public ::testing::TestWithParam<TimeOutCase> {
protected:
    void SetUp() override { systemCalls().httpRequest = timingOut; }
    void TearDown() override {
        thread.reset();
        systemCalls().httpRequest = defaultSystemCalls().httpRequest;
        g_timeOuts = 0;
    }
    void putReady(const std::string& id, const std::string& events) {
        outbox.put(session.scope(), id, R"({"clientBatchId":")" + id + R"(","game":"ets2","events":)" + events + "}",
                   true, Checkpoint{"ets2", "", 0});
    }

    DataFolderScope data;
    ScopedEnvironment device{L"HAULWYN_DEVICE_ID", std::wstring(L"client-1")};
    fakes::StandinService service;
    ui::StateCell cell;
    Collector collector{&cell};
    Session session{service.account().token, service.baseUrl(), "user-1", "service-device-1", "client-1"};
    Outbox outbox{data.dataFolder() / L"outbox.sqlite3"};
    std::optional<SessionRunState> run;
    std::optional<std::jthread> thread;
};

TEST_P(UploaderTimeOuts, EveryBatchArrivesOnceInOrder) {
    const TimeOutCase c = GetParam();
    g_storedFirst = c.storedFirst;
    g_timeOuts = c.times;
    putReady("b1", "[]");
    putReady("b2", R"([{"type":"job_delivered","eventId":"e-delivered","clientJobId":"job-1"}])");
    putReady("b3", "[]");

    run.emplace(CollectorOptions{}, collector, service.baseUrl(), session, outbox);
    thread.emplace([this](std::stop_token stop) { uploaderLoop(std::move(stop), *run); });
    // Refresh requests cut the uploader's 5 s waits after a failure short.
    const bool drained = fakes::StandinService::waitUntil(
        [&] {
            collector.refreshRequested.exchange(true);
            return outbox.countBatches(session.scope(), BatchState::Ready) == 0;
        },
        60s);
    ASSERT_TRUE(drained) << "still queued: " << outbox.countBatches(session.scope(), BatchState::Ready);
    thread.reset();

    std::vector<std::string> ids;
    for (const auto& b : service.batches()) ids.push_back(b.clientBatchId);
    EXPECT_EQ(ids, (std::vector<std::string>{"b1", "b2", "b3"}));
    EXPECT_EQ(g_timeOuts.load(), 0);
    // A retry of a batch the service had stored comes back as a repeat.
    EXPECT_EQ(service.duplicateBatches(), c.storedFirst ? static_cast<std::size_t>(c.times) : 0u);
    EXPECT_EQ(outbox.countBatches(session.scope(), BatchState::Rejected), 0u);
    EXPECT_EQ(run->uploadedCount.load(), 3u);
    EXPECT_FALSE(run->uploadError.load());
    EXPECT_FALSE(run->authFailed.load());
}

INSTANTIATE_TEST_SUITE_P(Faults, UploaderTimeOuts,
                         ::testing::Values(TimeOutCase{false, 1}, TimeOutCase{false, 3}, TimeOutCase{true, 1},
                                           TimeOutCase{true, 2}),
                         [](const auto& info) {
                             return std::string(info.param.storedFirst ? "StoredThenTimeOut" : "TimeOut") + "x" +
                                    std::to_string(info.param.times);
                         });

}  // namespace
}  // namespace haulwyn::testing
