// The fault sweep, as SQLite tests itself: a run saves the session, reads it
// back, queues a job's batches in the outbox and lets the uploader drain
// them to an in-process service. Run k fails the k-th call of the system
// call table (core/base/system_calls.h); the sweep goes on until a run
// reaches the end without its fault. Every run must end in success or a
// named error, leave an outbox whose "PRAGMA integrity_check" is "ok", and
// lose no delivery: each batch the outbox took is at the service or still in
// the file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/base/json_lookup.h"
#include "core/base/json_text.h"
#include "core/base/system_calls.h"
#include "core/outbox/outbox.h"
#include "core/outbox/sqlite.h"
#include "core/recording/collector.h"
#include "core/recording/collector_run.h"
#include "core/recording/uploader.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"
#ifdef _WIN32
#include "support/scoped_environment.h"
#endif

namespace haulwyn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kApiBase = "http://127.0.0.1:9";
const std::string kToken(64, 't');

// The service as far as the uploader needs it: the account, an empty job
// list, and batches accepted and remembered by their client batch id.
struct InProcessService {
    std::mutex mutex;
    std::set<std::string> received;

    HttpResult answer(std::string_view method, std::string_view url, std::string_view body) {
        HttpResult reply;
        reply.ok = true;
        const std::string_view path = url.substr(std::string_view(kApiBase).size());
        if (method == "GET" && path == "/api/v1/auth/me") {
            reply.status = 200;
            reply.body = R"({"userId":"driver-1","deviceId":"device-1","username":"Driver"})";
        } else if (method == "GET" && path == "/api/v1/jobs?limit=100") {
            reply.status = 200;
            reply.body = R"({"jobs":[]})";
        } else if (method == "POST" && path == "/api/v1/telemetry/batches") {
            std::lock_guard<std::mutex> lock(mutex);
            received.insert(extractJsonString(body, "clientBatchId"));
            reply.status = 202;
            reply.body = R"({"status":"accepted"})";
        } else {
            reply.status = 404;
        }
        return reply;
    }
    std::set<std::string> batches() {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }
};

// The sweep's state: the call to fail, the calls made, what was failed.
struct Sweep {
    std::atomic<int> failAt{0};
    std::atomic<int> calls{0};
    std::mutex mutex;
    std::string failed;  // the entry whose call was failed; empty when none
    InProcessService* service = nullptr;

    bool failThisCall(const char* entry) {
        if (++calls != failAt.load()) return false;
        std::lock_guard<std::mutex> lock(mutex);
        failed = entry;
        return true;
    }
};
Sweep g_sweep;
const SystemCalls g_real = defaultSystemCalls();

SystemCalls faultyCalls() {
    SystemCalls calls;
    calls.httpRequest = [](std::string_view method, std::string_view url, std::string_view body,
                           std::string_view) {
        if (g_sweep.failThisCall("http request")) {
            HttpResult failure;
            failure.error = "winhttp_request_failed";
            return failure;
        }
        return g_sweep.service->answer(method, url, body);
    };
    calls.protect = [](std::string_view plaintext) {
        return g_sweep.failThisCall("protect") ? std::string() : g_real.protect(plaintext);
    };
    calls.unprotect = [](std::string_view base64) {
        return g_sweep.failThisCall("unprotect") ? std::string() : g_real.unprotect(base64);
    };
    calls.replaceFile = [](const fs::path& target, std::string_view bytes) {
        return g_sweep.failThisCall("file replace") ? false : g_real.replaceFile(target, bytes);
    };
    calls.now = [] {
        // A clock does not fail; it jumps. Back to the epoch here.
        return g_sweep.failThisCall("clock") ? std::chrono::system_clock::time_point{} : g_real.now();
    };
    return calls;
}

// Puts the real table back however a run ends.
struct TableScope {
    explicit TableScope(const SystemCalls& calls) { systemCalls() = calls; }
    ~TableScope() { systemCalls() = g_real; }
};

struct RunResult {
    std::string error;                 // the named error that ended the run; empty on success
    std::string failed;                // the table entry that was failed; empty when none was
    std::vector<std::string> queued;   // the batches the outbox took
    std::set<std::string> delivered;   // the batches the service received
    std::set<std::string> kept;        // the batches still in the outbox file
    std::string integrity;
};

std::string batchDocument(const std::string& id, const char* eventType) {
    std::string json = "{\"clientBatchId\":" + json::quote(id) + ",\"capturedAt\":" + json::quote(json::utcNowIso());
    json += ",\"events\":[{\"type\":" + json::quote(eventType) + "}],\"samples\":[]}";
    return json;
}

std::string integrityOf(const fs::path& file) {
    sqlite3* raw = nullptr;
    const std::u8string path = file.u8string();
    const int opened =
        sqlite3_open_v2(reinterpret_cast<const char*>(path.c_str()), &raw, SQLITE_OPEN_READONLY, nullptr);
    const SqliteConnection db(raw);
    if (opened != SQLITE_OK) return "cannot open";
    sqlite3_stmt* rawCheck = nullptr;
    const int prepared = sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &rawCheck, nullptr);
    const SqliteStatement check(rawCheck);
    if (prepared != SQLITE_OK) return "cannot prepare";
    if (sqlite3_step(check.get()) != SQLITE_ROW) return "no row";
    return reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
}

// The client batch ids of the rows the outbox still holds, in any state.
std::set<std::string> keptBatches(Outbox& outbox) {
    std::set<std::string> kept;
    std::lock_guard<std::mutex> lock(outbox.mutex);
    Outbox::Statement rows(outbox.db.get(), "SELECT batch FROM batches");
    while (rows.next()) kept.insert(rows.text(0));
    return kept;
}

RunResult runOnce(int failAt, const fs::path& folder) {
    InProcessService service;
    g_sweep.service = &service;
    g_sweep.failAt = failAt;
    g_sweep.calls = 0;
    g_sweep.failed.clear();
    RunResult result;
    const fs::path outboxFile = folder / "outbox.sqlite3";
    {
        TableScope faulty(faultyCalls());
        Session session{kToken, kApiBase, "driver-1", "device-1", deviceId()};
        try {
            if (!saveSession(session)) throw std::runtime_error("session not saved");
            if (readSession(kApiBase).scope() != session.scope()) throw std::runtime_error("session unreadable");

            Outbox outbox(outboxFile);
            const std::string owner = session.scope();
            const char* events[] = {"job_started", "trailer_attached", "job_delivered"};
            for (int i = 0; i < 3; ++i) {
                const std::string id = "batch-" + std::to_string(i + 1);
                outbox.put(owner, id, batchDocument(id, events[i]), true, Checkpoint{"ets2", "job-1", 0u});
                result.queued.push_back(id);
            }

            ui::StateCell cell;
            Collector collector(&cell);
            SessionRunState run(CollectorOptions{}, collector, kApiBase, session, outbox);
            std::jthread uploader([&run](std::stop_token stop) { uploaderLoop(stop, run); });
            // One failed exchange costs the uploader a wait of 5 s; far less
            // than this bound.
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (std::chrono::steady_clock::now() < deadline && outbox.countBatches(owner, BatchState::Ready) > 0)
                std::this_thread::sleep_for(20ms);
            uploader.request_stop();
            uploader.join();
            if (outbox.countBatches(owner, BatchState::Ready) > 0) throw std::runtime_error("upload not finished");
            if (outbox.countBatches(owner, BatchState::Rejected) > 0) result.error = "batch set aside";
            result.kept = keptBatches(outbox);
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        std::lock_guard<std::mutex> lock(g_sweep.mutex);
        result.failed = g_sweep.failed;
    }
    result.delivered = service.batches();
    if (fs::exists(outboxFile)) {
        result.integrity = integrityOf(outboxFile);
        if (result.kept.empty()) {
            Outbox reopened(outboxFile);
            result.kept = keptBatches(reopened);
        }
    } else {
        result.integrity = "ok";  // nothing was written
    }
    return result;
}

fs::path freshFolder(int run) {
    const fs::path folder = fs::temp_directory_path() / ("haulwyn-fault-sweep-" + std::to_string(run));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

// Errors a run may end in: each names what failed.
const std::set<std::string> kNamedErrors = {"session not saved", "session unreadable", "outbox encryption",
                                            "batch set aside"};

TEST(FaultSweep, EveryFailedCallEndsInSuccessOrANamedErrorAndLosesNoDelivery) {
#ifdef _WIN32
    testing::ScopedEnvironment device(L"HAULWYN_DEVICE_ID", L"6f1c2a34-5b6d-4e7f-8a9b-0c1d2e3f4a5b");
#endif
    std::set<std::string> entriesFailed;
    int run = 1;
    for (;; ++run) {
        ASSERT_LT(run, 100) << "the sweep does not end";
        const fs::path folder = freshFolder(run);
#ifdef _WIN32
        testing::ScopedEnvironment data(L"LOCALAPPDATA", folder.wstring());
#endif
        std::error_code ignored;
        fs::remove(sessionFilePath(), ignored);
        const RunResult r = runOnce(run, folder);
        std::printf("run %d: failed %s, ended %s\n", run, r.failed.empty() ? "nothing" : r.failed.c_str(),
                    r.error.empty() ? "in success" : r.error.c_str());
        SCOPED_TRACE("run " + std::to_string(run) + ", failed: " + (r.failed.empty() ? "none" : r.failed) +
                     ", ended: " + (r.error.empty() ? "success" : r.error));
        EXPECT_EQ(r.integrity, "ok");
        EXPECT_TRUE(r.error.empty() || kNamedErrors.count(r.error) == 1);
        for (const std::string& id : r.queued)
            EXPECT_TRUE(r.delivered.count(id) == 1 || r.kept.count(id) == 1) << id << " is lost";
        if (r.failed.empty()) {
            // The run that met no fault is the plain success.
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.delivered.size(), 3u);
            break;
        }
        entriesFailed.insert(r.failed);
    }
    // The sweep reached every kind of call the runs make.
    EXPECT_EQ(entriesFailed, (std::set<std::string>{"http request", "protect", "unprotect", "file replace", "clock"}));
}

}  // namespace
}  // namespace haulwyn
