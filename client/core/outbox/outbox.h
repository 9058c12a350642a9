#pragma once
// The local, durable queue of batch documents: "outbox.sqlite3" in the data
// folder, with each account's checkpoint and the per-game job claim. One
// connection per session run, shared by the worker and the uploader; every
// statement runs under `mutex`. Failures are raised as std::runtime_error
// carrying one message text; nothing returns an error code.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/outbox/sqlite.h"

namespace haulwyn {

enum class BatchState : std::int64_t { Open = 0, Ready = 1, Rejected = 2 };

struct Checkpoint {
    std::string game;          // game key of the last active tick; empty in a new checkpoint
    std::string job;           // client job id being tracked; empty when none
    std::uint32_t cursor = 0;  // gameplay event ring write count consumed last

    bool operator==(const Checkpoint&) const = default;
};

// The oldest batch waiting for upload: its row number and protected body.
struct ReadyBatch {
    std::int64_t seq = 0;
    std::string body;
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

    // The default file: the data folder joined with "outbox.sqlite3".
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
    void put(const std::string& owner, const std::string& batch, const std::string& json, bool sealed,
             const Checkpoint& checkpoint);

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
// it damaged (not a database, or a failed quick check), moves it with its log
// and index files aside to "<name>.damaged-<UTC time>" and returns that path,
// so that recording starts again in a new file while the old one is kept for
// recovery. A file that cannot be checked now (locked, unreadable, missing)
// is left where it is: empty result.
std::filesystem::path setAsideDamagedOutbox(const std::filesystem::path& file);

}  // namespace haulwyn
