// The uploader's drain rate: ready batches leaving the outbox for the
// stand-in service on loopback, against plain uploads of the same documents
// to a fresh stand-in (the HTTP round trip and the service alone).

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "bench_sections.h"
#include "bench_timing.h"
#include "core/base/data_protection.h"
#include "core/outbox/outbox.h"
#include "core/recording/collector.h"
#include "core/recording/collector_run.h"
#include "core/recording/uploader.h"
#include "core/service/http_client.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "sample_batches.h"

namespace haulwyn::bench {
namespace {

using fakes::StandinService;

// Gives a UUID-shaped id: prefix "a0000000" and n = 7 make a0000000-0000-4000-8000-000000000007.
// With an eight-character prefix that is 36 characters and the terminator, which fits the buffer.
// Each caller uses its own prefix, so ids from different measurements don't collide.
std::string batchId(const char* prefix, int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%s-0000-4000-8000-%012d", prefix, n);
    return text;
}

// Batches per second of plain postTelemetryBatch calls, one after another.
double plainPostRate(int batches) {
    StandinService service;
    // The documents are built before the clock starts, so that only the uploads are timed.
    std::vector<std::string> documents;
    for (int i = 0; i < batches; ++i) documents.push_back(sampleBatch(batchId("a0000000", i)));
    const std::int64_t t0 = wallNs();
    for (const std::string& document : documents) {
        const HttpResult posted = postTelemetryBatch(service.baseUrl(), document, service.account().token);
        // One refused upload voids the whole measurement; benchUploader() turns the exception into
        // a note.
        if (classifyUpload(posted) != UploadOutcome::Accepted) throw std::runtime_error("plain upload refused");
    }
    const double seconds = static_cast<double>(wallNs() - t0) / 1e9;
    return seconds > 0 ? batches / seconds : 0;
}

// What one drain yields; drainRate() throws unless uploaded reaches the number of batches it
// queued.
struct Drain {
    double rate = 0;  // batches per second from the first accepted batch on
    int uploaded = 0;
};

Drain drainRate(const std::filesystem::path& file, int batches) {
    StandinService service;
    const Session session{service.account().token, service.baseUrl(), kBenchUserId, kBenchServiceDevice,
                          kBenchClientDevice};
    const std::string owner = session.scope();
    Outbox outbox(file);
    // The outbox is filled before the uploader thread exists, so storing the batches is not part
    // of the drain time.
    for (int i = 0; i < batches; ++i)
        outbox.put(owner, batchId("b0000000", i), sampleBatch(batchId("b0000000", i)), true, Checkpoint{"ets2", "", 0});

    ui::StateCell cell;
    Collector collector(&cell);
    SessionRunState run(CollectorOptions{}, collector, service.baseUrl(), session, outbox);
    Drain drain;
    std::int64_t first = 0, last = 0;
    {
        // Declared after everything the loop uses, and in a scope of its own: the jthread
        // destructor requests a stop and joins, so the thread has ended before run, the outbox and
        // the service go away.
        std::jthread uploader([&run](std::stop_token stop) { uploaderLoop(std::move(stop), run); });
        // Polls the counter only: the outbox's lock stays the uploader's.
        const std::int64_t deadline = wallNs() + 120'000'000'000LL;
        std::uint64_t seen = 0;
        while (seen < static_cast<std::uint64_t>(batches) && !run.authFailed.load() && wallNs() < deadline) {
            const std::uint64_t now = run.uploadedCount.load();
            if (now != seen) {
                // The first change of the counter starts the timing, which leaves the thread's
                // start and the first upload out of it.
                if (seen == 0) first = wallNs();
                seen = now;
                last = wallNs();
            }
            Sleep(1);
        }
        drain.uploaded = static_cast<int>(seen);
    }
    if (drain.uploaded != batches) throw std::runtime_error("the uploader did not drain the outbox");
    const double seconds = static_cast<double>(last - first) / 1e9;
    // The time runs from the first acceptance to the last, so it spans one batch fewer than were
    // sent: 400 batches over 2 s give 399 / 2 = 199.5 per second.
    drain.rate = seconds > 0 ? (batches - 1) / seconds : 0;
    return drain;
}

// Median time of each step over all batches, in nanoseconds.
struct LocalSteps {
    double selectNs = 0;
    double unprotectNs = 0;
    double finishNs = 0;
};

// The uploader's own steps around each POST, one at a time: the selection,
// reading the protected body back and deleting the accepted row.
LocalSteps localSteps(const std::filesystem::path& file, int batches) {
    // Nothing is posted in this function; the session only supplies the scope for the rows.
    const Session session{std::string(64, 'T'), "http://127.0.0.1:1", kBenchUserId, kBenchServiceDevice,
                          kBenchClientDevice};
    const std::string owner = session.scope();
    Outbox outbox(file);
    for (int i = 0; i < batches; ++i)
        outbox.put(owner, batchId("d0000000", i), sampleBatch(batchId("d0000000", i)), true, Checkpoint{"ets2", "", 0});
    std::vector<double> select, unprotect, finish;
    // Each round deletes the row it selected, so the next selection finds the next batch, and the
    // outbox shrinks as the rounds go on.
    for (int i = 0; i < batches; ++i) {
        const std::int64_t t0 = wallNs();
        const std::optional<ReadyBatch> ready = outbox.oldestReady(owner);
        const std::int64_t t1 = wallNs();
        if (!ready) throw std::runtime_error("no ready batch in the outbox");
        const std::string plain = detail::unprotectToken(ready->body);
        const std::int64_t t2 = wallNs();
        if (plain.empty()) throw std::runtime_error("a stored body could not be read back");
        // Needs the seq from the selection above, so the three steps can't be reordered.
        outbox.finish(owner, ready->seq, false);
        const std::int64_t t3 = wallNs();
        select.push_back(static_cast<double>(t1 - t0));
        unprotect.push_back(static_cast<double>(t2 - t1));
        finish.push_back(static_cast<double>(t3 - t2));
    }
    // Medians, so that a few slow rounds, such as a disk stall, don't shift the figures.
    return LocalSteps{median(select), median(unprotect), median(finish)};
}

}  // namespace

// Runs the plain uploads, the drain and the single steps in turn and reports them as one section.
// A failure in any of them ends the measuring but not the caller: it becomes a note, and rows
// already added stay.
Section benchUploader(const BenchOptions& options) {
    Section section{"4. Uploader: draining the outbox into the stand-in service on 127.0.0.1", {}, {}};
    const std::filesystem::path file = options.workFolder / "uploader-bench.sqlite3";
    std::error_code ignored;
    // Rows left by an interrupted run would be drained along with the new ones. The error_code
    // overload keeps a missing file from throwing.
    std::filesystem::remove(file, ignored);
    const int batches = options.quick ? 4 : 400;
    try {
        plainPostRate(options.quick ? 1 : 20);  // warm WinHTTP and the stand-in
        // The plain uploads before and after the drain, so that a busy
        // moment of the machine weighs on both sides.
        const double before = plainPostRate(batches / 2);
        const Drain drain = drainRate(file, batches);
        const double after = plainPostRate(batches / 2);
        // Harmonic mean, the right average for two runs of equal batch counts: 100/s and 300/s
        // give 150/s, not 200/s.
        const double plain = before > 0 && after > 0 ? 2.0 / (1.0 / before + 1.0 / after) : 0;
        Row row;
        row.figure = "drain rate (select, unprotect, POST, finish)";
        row.measured = format("%.0f batches/s", drain.rate);
        row.baseline = format("plain POST %.0f /s", plain);
        // Below 1 when the drain is slower than plain uploads.
        row.ratio = plain > 0 ? drain.rate / plain : 0;
        section.rows.push_back(row);
        Row per;
        per.figure = "  per batch";
        // Nanoseconds per batch from a rate per second: 200/s becomes 5,000,000 ns, or 5 ms.
        per.measured = formatDuration(drain.rate > 0 ? 1e9 / drain.rate : 0);
        per.baseline = "plain POST " + formatDuration(plain > 0 ? 1e9 / plain : 0);
        section.rows.push_back(per);
        // A second database file, apart from the one that was drained.
        const LocalSteps steps = localSteps(file.parent_path() / "uploader-steps.sqlite3", options.quick ? 2 : 200);
        // These rows get no baseline or ratio, as plain uploads have no matching step.
        const auto stepRow = [&](const char* figure, double ns) {
            Row r;
            r.figure = figure;
            r.measured = formatDuration(ns);
            section.rows.push_back(r);
        };
        stepRow("  of a batch: oldest-ready selection", steps.selectNs);
        stepRow("  of a batch: reading the body back (DPAPI)", steps.unprotectNs);
        stepRow("  of a batch: finish (delete, one transaction)", steps.finishNs);
        section.notes.push_back(format("%d sealed batches of 10 samples (%zu bytes each), a WinHTTP session "
                                       "per request as the client makes it; drain timed from the first to the last "
                                       "acceptance; plain POSTs: %d before and %d after it",
                                       batches, sampleBatch(batchId("c0000000", 0)).size(), batches / 2,
                                       batches / 2));
    } catch (const std::exception& e) {
        section.notes.push_back(std::string("failed: ") + e.what());
    }
    // Runs after success and failure alike. The Outbox objects were local to the functions above
    // and are destroyed by now, which matters because Windows may refuse to delete a file that is
    // still open.
    std::filesystem::remove(file, ignored);
    // SQLite keeps these two files beside a database in WAL mode, and they can outlast it.
    std::filesystem::remove(file.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    const std::filesystem::path steps = file.parent_path() / "uploader-steps.sqlite3";
    std::filesystem::remove(steps, ignored);
    std::filesystem::remove(steps.string() + "-wal", ignored);
    std::filesystem::remove(steps.string() + "-shm", ignored);
    return section;
}

}  // namespace haulwyn::bench
