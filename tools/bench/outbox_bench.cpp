// The outbox's cost against the length of its queue: a put of a new sealed
// batch and the uploader's oldest-ready selection, with 10 and with 10,000
// batches waiting.

#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "bench_sections.h"
#include "bench_timing.h"
#include "core/base/data_protection.h"
#include "core/outbox/outbox.h"
#include "sample_batches.h"

namespace haulwyn::bench {
namespace {

// The lengths are also spelled out in the "@10" and "@10000" labels, the file names, the section
// title and the notes. Change them together.
constexpr int kSmallQueue = 10;
constexpr int kLargeQueue = 10'000;
// Flat enough: a B-tree step more at 10,000 rows is noise, a scan is not.
constexpr double kFlatRatio = 2.0;

// The timed lookups filter by this owner, so the filled rows and the put batches must carry
// exactly the same string.
const std::string kOwner = std::string("http://127.0.0.1:1\n") + kBenchUserId + "\n" + kBenchServiceDevice + "\n" +
                           kBenchClientDevice;

// Results for one queue length. All are medians except putMeanNs, which also shows the rare slow
// puts that a median hides.
struct QueueFigures {
    double putNs = 0;
    double putMeanNs = 0;
    double oldestNs = 0;
    double countNs = 0;
};

// Adds Ready rows up to `total` in one transaction, each with the same
// protected body: the rows' contents do not matter to the statements timed.
void fillTo(Outbox& outbox, int& rows, int total, const std::string& protectedBody) {
    // These statements use the connection directly, past the outbox's own methods, so the lock is
    // taken here.
    std::lock_guard<std::mutex> lock(outbox.mutex);
    // With synchronous=FULL each commit waits for the disk. One transaction pays that once instead
    // of 10,000 times.
    outbox.exec("BEGIN IMMEDIATE");
    // `rows` belongs to the caller and counts on from its old value, so a second call with a
    // higher total would add only the missing rows and repeat no batch id.
    for (; rows < total; ++rows) {
        Outbox::Statement insert(outbox.db.get(), "INSERT INTO batches(owner,batch,body,state) VALUES(?,?,?,1)");
        insert.bind(1, kOwner);
        insert.bind(2, "queued-" + std::to_string(rows));
        insert.bind(3, protectedBody);
        insert.next();
    }
    outbox.exec("COMMIT");
}

void removeBatch(Outbox& outbox, const std::string& batch) {
    std::lock_guard<std::mutex> lock(outbox.mutex);
    // Matches by batch id alone. That is enough because "put-" ids never collide with the
    // "queued-" ids of the filled rows.
    Outbox::Statement remove(outbox.db.get(), "DELETE FROM batches WHERE batch=?");
    remove.bind(1, batch);
    remove.next();
}

// Wall time of a single call. If `op` throws, the exception passes through and no time is
// recorded, which is how the checks inside the timed lambdas end the section.
double timed(const std::function<void()>& op) {
    const std::int64_t t0 = wallNs();
    op();
    return static_cast<double>(wallNs() - t0);
}

// The two queues are measured in turns, one operation each, so that a busy
// moment of the machine falls on both alike.
void measureInTurns(Outbox& small, Outbox& large, const std::string& document, int puts, int selects,
                    QueueFigures& fs, QueueFigures& fl) {
    const Checkpoint checkpoint{"ets2", "6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f", 12};
    Outbox* boxes[2] = {&small, &large};
    QueueFigures* figures[2] = {&fs, &fl};
    // The length each queue must have whenever it is counted; the count loop below compares
    // against it.
    const std::uint64_t lengths[2] = {kSmallQueue, kLargeQueue};
    std::vector<double> times[2];
    double totals[2] = {0, 0};
    for (int i = 0; i < puts; ++i)
        for (int b = 0; b < 2; ++b) {
            // A new id each time; removed again untimed so the queue keeps its length.
            const std::string id = "put-" + std::to_string(b) + "-" + std::to_string(i);
            // The id is built before the clock starts and the row is removed after it stops, so
            // the time holds the put alone. Since every row is removed, the warm-up and the
            // measured pass can use the same ids, such as "put-1-7" for the eighth put into the
            // large queue.
            const double t = timed([&] { boxes[b]->put(kOwner, id, document, true, checkpoint); });
            times[b].push_back(t);
            totals[b] += t;
            removeBatch(*boxes[b], id);
        }
    for (int b = 0; b < 2; ++b) {
        figures[b]->putNs = median(times[b]);
        // The mean stands beside the median because some puts also pay for a WAL checkpoint. If
        // 299 puts take 1 ms and one takes 31 ms, the median stays at 1 ms while the mean is 330 /
        // 300 = 1.1 ms.
        figures[b]->putMeanNs = puts > 0 ? totals[b] / puts : 0;
        // The same vectors collect the next operation's times; without clearing, the selections
        // would be mixed with the puts.
        times[b].clear();
    }
    for (int i = 0; i < selects; ++i)
        for (int b = 0; b < 2; ++b)
            times[b].push_back(timed([&] {
                // A selection that finds nothing does less work, so an empty result ends the
                // section instead of passing as a fast time.
                if (!boxes[b]->oldestReady(kOwner)) throw std::runtime_error("no ready batch in the outbox");
            }));
    for (int b = 0; b < 2; ++b) {
        figures[b]->oldestNs = median(times[b]);
        times[b].clear();
    }
    for (int i = 0; i < selects; ++i)
        for (int b = 0; b < 2; ++b)
            times[b].push_back(timed([&] {
                // Also checks the untimed clean-up: a put row left behind as Ready would make the
                // short queue 11 long. The comparison itself is tiny beside the query.
                if (boxes[b]->countBatches(kOwner, BatchState::Ready) != lengths[b])
                    throw std::runtime_error("unexpected queue length");
            }));
    for (int b = 0; b < 2; ++b) figures[b]->countNs = median(times[b]);
}

// Sets the long queue against the short one. 1.3 ms against 1.0 ms gives a ratio of 1.3 and "ok";
// a ratio of exactly 2.0 is already "MISSED". Without `withTarget` the row shows its figures and
// no judgement, as for the check of every page, whose work grows with the file by design.
Row flatRow(const std::string& figure, double small, double large, bool quick, bool withTarget) {
    Row row;
    row.figure = figure;
    row.measured = formatDuration(large) + " @10000";
    row.baseline = formatDuration(small) + " @10";
    row.ratio = small > 0 ? large / small : 0;
    if (withTarget) {
        row.target = "flat (< 2x)";
        if (!quick) row.verdict = row.ratio < kFlatRatio ? "ok" : "MISSED";
    }
    return row;
}

}  // namespace

// Fills both files, warms them, times the statements, then closes the files for the damage checks.
// That order matters: the checks need files that are full and no longer open.
Section benchOutbox(const BenchOptions& options) {
    Section section{"3. Outbox: queue of 10 against 10,000 ready batches (WAL, synchronous=FULL)", {}, {}};
    const std::filesystem::path files[2] = {options.workFolder / "outbox-10.sqlite3",
                                            options.workFolder / "outbox-10000.sqlite3"};
    std::error_code ignored;
    // Leftover rows would falsify the queue lengths and clash with the row counters, which start
    // at 0.
    for (const auto& file : files) std::filesystem::remove(file, ignored);
    const int puts = options.quick ? 3 : 300;
    const int selects = options.quick ? 3 : 2000;
    try {
        const std::string document = sampleBatch("00000000-0000-4000-8000-000000000000");
        // Protected once and stored in every filled row, which avoids 10,000 protection calls
        // during the fill. An empty result means that protection failed, and nothing useful could
        // be measured after that.
        const std::string protectedBody = detail::protectText(kOwner + "\n" + document);
        if (protectedBody.empty()) throw std::runtime_error("data protection failed");

        QueueFigures small, large;
        {
            // Both boxes are open together because the operations alternate between them. They
            // close at the end of this scope.
            Outbox smallBox(files[0]), largeBox(files[1]);
            int smallRows = 0, largeRows = 0;
            fillTo(smallBox, smallRows, kSmallQueue, protectedBody);
            fillTo(largeBox, largeRows, kLargeQueue, protectedBody);
            // Warm both files' pages, then measure.
            QueueFigures ignoredSmall, ignoredLarge;
            measureInTurns(smallBox, largeBox, document, options.quick ? 1 : 20, options.quick ? 1 : 50, ignoredSmall,
                           ignoredLarge);
            measureInTurns(smallBox, largeBox, document, puts, selects, small, large);
        }

        // What every session run start costs before the outbox opens: the
        // damage check of the header and schema; and the quick check of the
        // whole file (every page) that runs only after a statement reported
        // the file damaged. On the files just measured, closed.
        std::vector<double> checks[2][2];
        const int checkRuns = options.quick ? 1 : 15;
        // Header check and full check alternate over both files within each run, so a disturbance
        // spreads over all four series. The first index of `checks` is the kind of check, the
        // second the file.
        for (int i = 0; i < checkRuns; ++i)
            for (int full = 0; full < 2; ++full)
                for (int b = 0; b < 2; ++b)
                    checks[full][b].push_back(timed([&] {
                        // An empty result means the file was left in place. Anything else would
                        // mean the file under test had been moved away, so the remaining runs
                        // would no longer measure it.
                        if (!setAsideDamagedOutbox(files[b], full == 1).empty())
                            throw std::runtime_error("a healthy outbox was set aside");
                    }));
        std::error_code sizeError;
        const auto largeBytes = std::filesystem::file_size(files[1], sizeError);

        // The part of a put that is data protection, not SQLite.
        std::vector<double> times;
        // Repeats the protection with the same owner and document the timed puts were given, so
        // this median can be read as a share of the put's median.
        for (int i = 0; i < puts; ++i) {
            const std::int64_t t0 = wallNs();
            const std::string body = detail::protectText(kOwner + "\n" + document);
            times.push_back(static_cast<double>(wallNs() - t0));
        }
        const double protectNs = median(times);

        section.rows.push_back(flatRow("put (new sealed batch, one transaction)", small.putNs, large.putNs,
                                       options.quick, true));
        section.rows.push_back(flatRow("oldest-ready selection", small.oldestNs, large.oldestNs, options.quick, true));
        section.rows.push_back(
            flatRow("ready count (worker's tick head)", small.countNs, large.countNs, options.quick, false));
        section.rows.push_back(flatRow("damage check at every session run's start (header, schema)",
                                       median(checks[0][0]), median(checks[0][1]), options.quick, true));
        section.rows.push_back(flatRow("  after a statement reported damage: quick check of every page",
                                       median(checks[1][0]), median(checks[1][1]), options.quick, false));
        section.notes.push_back(format("damage checks: medians of %d runs; the file with 10,000 batches has %llu bytes",
                                       checkRuns, static_cast<unsigned long long>(largeBytes)));
        Row protect;
        protect.figure = "  of a put: protecting the body (DPAPI)";
        protect.measured = formatDuration(protectNs);
        section.rows.push_back(protect);
        section.notes.push_back(format("medians: %d puts, %d selections and counts at each length; batch "
                                       "document %zu bytes, stored %zu bytes",
                                       puts, selects, document.size(), protectedBody.size()));
        section.notes.push_back(format("put mean (WAL checkpoints included): %s @10, %s @10000",
                                       formatDuration(small.putMeanNs).c_str(),
                                       formatDuration(large.putMeanNs).c_str()));
    } catch (const std::exception& e) {
        // wmain looks for the "failed:" prefix at the start of a note and then exits with 1.
        section.notes.push_back(std::string("failed: ") + e.what());
    }
    // Also runs after an exception, when unwinding has already closed both boxes.
    for (const auto& file : files) {
        std::filesystem::remove(file, ignored);
        std::filesystem::remove(file.string() + "-wal", ignored);
        std::filesystem::remove(file.string() + "-shm", ignored);
    }
    return section;
}

}  // namespace haulwyn::bench
