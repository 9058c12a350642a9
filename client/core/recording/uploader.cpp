#include "core/recording/uploader.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/base/data_protection.h"
#include "core/base/json_lookup.h"
#include "core/outbox/desktop_query.h"
#include "core/recording/event_kinds.h"
#include "core/service/job_history.h"

namespace haulwyn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kProfileInterval = std::chrono::seconds(300);
constexpr auto kHistoryInterval = std::chrono::seconds(20);
constexpr auto kSlice = std::chrono::milliseconds(100);
constexpr int kAccountRetrySlices = 40;  // 4 s
constexpr int kFailureSlices = 50;       // 5 s
constexpr int kIdleSlices = 3;           // 300 ms

bool exitRequested(const std::stop_token& stop, const Collector& collector) {
    return stop.stop_requested() || collector.authChanged.load() || collector.stopRequested.load();
}

// Waits n slices; any request cuts it short without consuming a flag.
void sleepSlices(const std::stop_token& stop, const Collector& collector, int n) {
    for (int i = 0; i < n; ++i) {
        if (stop.stop_requested() || collector.authChanged.load() || collector.refreshRequested.load() ||
            collector.stopRequested.load())
            return;
        std::this_thread::sleep_for(kSlice);
    }
}

}  // namespace

UploadOutcome classifyUpload(const HttpResult& result) {
    if (result.ok && result.status == 202 && extractJsonString(result.body, "status") == "accepted")
        return UploadOutcome::Accepted;
    switch (result.status) {
    case 400:
    case 409:
    case 413:
    case 422: return UploadOutcome::Rejected;
    case 401:
    case 403: return UploadOutcome::SessionRefused;
    default: return UploadOutcome::Retry;
    }
}

AccountCheck classifyAccountCheck(const HttpResult& result, std::string_view apiBase, std::string_view token,
                                  std::string_view owner) {
    if (result.status == 401 || result.status == 403) return AccountCheck::Refused;
    if (!result.ok || result.status != 200) return AccountCheck::Failed;
    const Session reported = sessionFromResponse(apiBase, result.body, token);
    return reported.scope() == owner ? AccountCheck::Confirmed : AccountCheck::Refused;
}

bool batchTouchesJobs(std::string_view json) {
    for (const EventKind& kind : kEventKinds)
        if (kind.touchesJobs && json.find(kind.type) != std::string_view::npos) return true;
    return false;
}

void uploaderLoop(std::stop_token stop, SessionRunState& run) {
    if (run.options.dryRun) return;
    Collector& collector = run.collector;
    const std::string& token = run.session.token;
    Clock::time_point nextProfileAt = Clock::now();
    Clock::time_point nextHistoryAt = nextProfileAt;

    for (;;) {
        if (exitRequested(stop, collector)) return;
        const Clock::time_point now = Clock::now();
        if (collector.refreshRequested.exchange(false)) {
            nextProfileAt = now;
            nextHistoryAt = now;
        }
        try {
            if (now >= nextProfileAt) {
                const HttpResult me = getJson(run.apiBase + std::string(kAccountPath), token);
                const AccountCheck check = classifyAccountCheck(me, run.apiBase, token, run.owner);
                if (check == AccountCheck::Refused) {
                    run.authFailed.store(true);
                    return;
                }
                if (check == AccountCheck::Failed) {
                    run.uploadError.store(true);
                    sleepSlices(stop, collector, kAccountRetrySlices);
                    continue;
                }
                {
                    std::lock_guard<std::mutex> lock(run.runMutex);
                    run.username = desktop::widen(extractJsonString(me.body, "username"));
                }
                run.profileLoaded.store(true);
                nextProfileAt = now + kProfileInterval;
                run.uploadError.store(false);
            }

            if (now >= nextHistoryAt) {
                const HttpResult jobs = getJson(run.apiBase + std::string(kJobHistoryPath), token);
                applyJobHistoryReply(jobs.status, jobs.body, run.historyLoaded, run.runMutex, run.history);
                nextHistoryAt = now + kHistoryInterval;
            }

            const std::optional<ReadyBatch> ready = run.outbox.oldestReady(run.owner);
            if (!ready) {
                sleepSlices(stop, collector, kIdleSlices);
                continue;
            }
            const std::string plain = detail::unprotectToken(ready->body);
            const std::string prefix = run.owner + "\n";
            if (plain.size() < prefix.size() || plain.compare(0, prefix.size(), prefix) != 0) {
                // While data protection itself fails, every body fails alike
                // and none is at fault: the row stays ready for a later pass.
                if (plain.empty() && !detail::dataProtectionWorks())
                    throw std::runtime_error("unreadable outbox entry");
                // Otherwise the row cannot be read back for this account and
                // never will be; set it aside so the batches behind it can go.
                run.outbox.finish(run.owner, ready->seq, true);
                continue;
            }
            const std::string_view document = std::string_view(plain).substr(prefix.size());

            if (stop.stop_requested() || collector.authChanged.load()) return;

            const HttpResult posted = postTelemetryBatch(run.apiBase, document, token);
            switch (classifyUpload(posted)) {
            case UploadOutcome::Accepted:
                run.outbox.finish(run.owner, ready->seq, false);
                run.uploadedCount.fetch_add(1);
                run.uploadError.store(false);
                if (batchTouchesJobs(document)) nextHistoryAt = now;
                break;
            case UploadOutcome::Rejected: run.outbox.finish(run.owner, ready->seq, true); break;
            case UploadOutcome::SessionRefused: run.authFailed.store(true); return;
            case UploadOutcome::Retry:
                run.uploadError.store(true);
                sleepSlices(stop, collector, kFailureSlices);
                break;
            }
        } catch (const OutboxDamaged&) {
            run.outboxDamaged.store(true);
            run.uploadError.store(true);
            sleepSlices(stop, collector, kFailureSlices);
        } catch (const std::exception&) {
            run.uploadError.store(true);
            sleepSlices(stop, collector, kFailureSlices);
        }
    }
}

}  // namespace haulwyn
