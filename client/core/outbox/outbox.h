#pragma once
// The local, durable queue of batch documents: "outbox.sqlite3" in the data
// folder, with each account's checkpoint and the per-game job claim. One
// connection per session run, shared by the worker and the uploader; every
// statement runs under `mutex`. Failures are raised as std::runtime_error
// carrying one message text; nothing returns an error code.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/outbox/checkpoint.h"
#include "core/outbox/sqlite.h"

namespace haulwyn {

enum class BatchState : std::int64_t { Open = 0, Ready = 1, Rejected = 2 };

// The oldest batch waiting for upload: its row number and protected body.
struct ReadyBatch {
    std::int64_t seq = 0;
    std::string body;
};

// Raised in place of a plain std::runtime_error when SQLite reports the file
// itself damaged (SQLITE_CORRUPT, SQLITE_NOTADB): the session run ends, and
// the next one checks the whole file before it opens it.
struct OutboxDamaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Outbox {
public:
    // One prepared statement, stepped once or to completion, then finalised.
    class Statement {
    public:
        // Prepares the whole text; raises the connection's message on failure.
        Statement(sqlite3* db, const char* sql);
        // Binds a text (its bytes, copied by SQLite); raises "outbox binding".
        void bind(int index, std::string_view value);
        // Binds a 64-bit integer; raises "outbox number".
        void bindInt64(int index, std::int64_t value);
        // Steps once: true for a row, false when done; otherwise raises the
        // message of this statement's connection.
        bool next();
        // Column accessors of the current row; a NULL text reads as empty.
        std::string text(int column) const;
        std::int64_t int64(int column) const;

        SqliteStatement stmt;

    private:
        sqlite3* db_;
    };

    // The default file: the data folder joined with "outbox.sqlite3". Raises
    // a filesystem_error when there is no data folder.
    static std::filesystem::path defaultPath();

    // Creates the file's folder with its missing parents (a failure raises
    // the file-system error), opens the file through the UTF-16 call, sets
    // the 3000 ms busy time-out and runs the schema script. On failure the
    // connection is closed and the error propagates.
    Outbox();
    explicit Outbox(const std::filesystem::path& file);
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;
    ~Outbox() = default;  // closes the connection

    // Runs a whole script. Takes no lock: used only before a second thread
    // can reach the connection.
    void exec(const char* sql);

    // Writes batch `batch` of `owner` (state Ready when `sealed`, else Open)
    // together with the owner's checkpoint and the game claim, all in one
    // transaction or not at all. Raises "missing batch owner", "outbox
    // encryption", "conflicting batch" (the id is another owner's or no
    // longer Open) or SQLite's own message.
    // `alsoWrite`, when given, runs inside the same transaction after the
    // claim (the mutex held, statements on `db`): what it writes stands or
    // falls with the batch.
    void put(const std::string& owner, const std::string& batch, const std::string& json, bool sealed,
             const Checkpoint& checkpoint, const std::function<void()>& alsoWrite = {});

    // Turns every Open batch of `owner` into Ready.
    void seal(const std::string& owner);

    // After an answered upload: deletes the Ready row `seq` of `owner`, or
    // marks it Rejected. Any other row is left as it is, silently.
    void finish(const std::string& owner, std::int64_t seq, bool rejected);

    // The statements of the collector and the uploader, each under `mutex`.
    Checkpoint loadCheckpoint(const std::string& owner);
    std::uint64_t countBatches(const std::string& owner, BatchState state);
    // Whether another account holds a claim with a job on this game.
    bool claimedByOther(const std::string& game, const std::string& owner);
    std::optional<ReadyBatch> oldestReady(const std::string& owner);

    SqliteConnection db;
    std::mutex mutex;
};

// The exact schema script run on every opening.
extern const char* const kOutboxSchema;

// Before a session run opens the outbox: when `file` exists and SQLite finds
// it damaged, copies every batch
// row (with its seq, client batch id, body and state), checkpoint, claim and
// job identity that can still be read into a new file, moves the damaged
// file with its log and index files aside to "<name>.damaged-<UTC time>"
// (kept for recovery), puts the new file in its place and returns the aside
// path. A file that cannot be checked now (locked, unreadable, missing) is
// left where it is: empty result. The copy is made beside the file first
// ("<name>.recovered"), so a crash at any step loses nothing that was read.
// Damaged means: not a database, or a schema that cannot be read (checked on
// every call, at the cost of a few pages), or, only when `damageReported`
// (a statement of the last run raised OutboxDamaged), a failed quick check
// of the whole file (which reads every page: seconds for a long queue).
std::filesystem::path setAsideDamagedOutbox(const std::filesystem::path& file, bool damageReported);

}  // namespace haulwyn
