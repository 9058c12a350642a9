/*
 * Stores batches in SQLite and moves them through their states: written as 0 while still growing,
 * set to 1 once sealed, then deleted or set to 2 when finished. The upload side takes the lowest
 * seq in state 1 and reports back by that seq. Each batch is committed together with its owner's
 * checkpoint and the claim on the game, so the three cannot disagree after a crash. One mutex
 * guards the connection in the public operations, while exec and Statement leave locking to their
 * caller.
 */
#include "core/outbox/outbox.h"

#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/base/data_folder.h"
#include "core/base/data_protection.h"

namespace haulwyn {

// Runs on every opening. IF NOT EXISTS leaves an existing table as it is, so a column changed here
// does not reach files already created. AUTOINCREMENT never hands out the seq of a deleted batch
// again, which keeps seq usable as upload order.
const char* const kOutboxSchema =
    "PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS batches(seq INTEGER PRIMARY KEY AUTOINCREMENT,owner TEXT NOT NULL,"
    "batch TEXT UNIQUE NOT NULL,body TEXT NOT NULL,state INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS by_owner ON batches(owner,state,seq);"
    "CREATE TABLE IF NOT EXISTS checkpoints(owner TEXT PRIMARY KEY, game TEXT,job TEXT,cursor INTEGER);"
    "CREATE TABLE IF NOT EXISTS game_claims(game TEXT PRIMARY KEY,owner TEXT NOT NULL,job TEXT NOT NULL);";

namespace {

// Long enough to ride out a checkpoint of the WAL or a stray reader; a lock
// held beyond it is a real failure of the write.
constexpr int kBusyTimeoutMs = 3000;

// Must follow the failed call directly, since SQLite keeps only the latest error of a connection.
// The mask reduces extended codes to their primary one: 779 (SQLITE_CORRUPT_INDEX) & 0xff is 11,
// SQLITE_CORRUPT.
[[noreturn]] void raiseConnectionError(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw OutboxDamaged(sqlite3_errmsg(db));
    throw std::runtime_error(sqlite3_errmsg(db));
}

}  // namespace

Outbox::Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        raiseConnectionError(db);
    }
    stmt.reset(raw);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be passed. Parameters count
// from 1, result columns from 0.
void Outbox::Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(stmt.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw std::runtime_error("outbox binding");
}

void Outbox::Statement::bindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt.get(), index, value) != SQLITE_OK) throw std::runtime_error("outbox number");
}

// A write without result rows is carried out by a single call, which returns false.
bool Outbox::Statement::next() {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    raiseConnectionError(db_);
}

std::string Outbox::Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt.get(), column);
    // The pointer is fetched before the length because the conversion to text can change the byte
    // count. Taking that count keeps zero bytes inside the text; NULL becomes "".
    if (!bytes) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), column)));
}

std::int64_t Outbox::Statement::int64(int column) const { return sqlite3_column_int64(stmt.get(), column); }

std::filesystem::path Outbox::defaultPath() {
    const std::filesystem::path folder = haulwynDataDirectory();
    // An empty name would make SQLite open a private temporary database.
    if (folder.empty())
        throw std::filesystem::filesystem_error("no data folder for the outbox",
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    return folder / "outbox.sqlite3";
}

Outbox::Outbox() : Outbox(defaultPath()) {}

Outbox::Outbox(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* raw = nullptr;
    const std::u16string widePath = file.u16string();
    // A database created through the UTF-16 open stores its text as UTF-16; SQLite converts to and
    // from the UTF-8 used by bind and text.
    const int rc = sqlite3_open16(widePath.c_str(), &raw);
    // The open may hand back a connection even when it fails; the owner
    // closes it on every path below.
    SqliteConnection connection(raw);
    if (rc != SQLITE_OK || !raw) throw std::runtime_error("cannot open outbox");
    if (sqlite3_busy_timeout(raw, kBusyTimeoutMs) != SQLITE_OK) raiseConnectionError(raw);
    db = std::move(connection);
    try {
        // SQLite reads the file only when first needed, so a file that is no database usually
        // passes the open and fails here, as OutboxDamaged.
        exec(kOutboxSchema);
    } catch (...) {
        db.reset();
        throw;
    }
}

void Outbox::exec(const char* sql) {
    if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) raiseConnectionError(db.get());
}

// May be called again with the same batch id while that row is in state 0; each call replaces the
// body and keeps the seq. alsoWrite runs inside the transaction with the mutex held, so it must
// not call a method that locks, and a throw from it undoes the whole put.
void Outbox::put(const std::string& owner, const std::string& batch, const std::string& json, bool sealed,
                 const Checkpoint& checkpoint, const std::function<void()>& alsoWrite) {
    if (owner.empty() || batch.empty()) throw std::runtime_error("missing batch owner");

    // The owner goes inside the protected text, so the uploader can tell a
    // row that is not its own even when the column was changed.
    std::string plain;
    plain.reserve(owner.size() + 1 + json.size());
    plain += owner;
    plain.push_back('\n');
    plain += json;
    // Owner "a" with json "{}" is protected as the four bytes a, newline, {, }. Doing this before
    // BEGIN means a failure leaves no transaction to undo.
    const std::string body = detail::protectText(plain);
    if (body.empty()) throw std::runtime_error("outbox encryption");

    std::lock_guard<std::mutex> lock(mutex);
    // Takes the write lock at once, so a competing writer is waited for here, before anything is
    // written. It stands outside the try because a failed BEGIN leaves nothing to roll back.
    exec("BEGIN IMMEDIATE");
    try {
        Statement write(db.get(),
                        "INSERT INTO batches(owner,batch,body,state) VALUES(?,?,?,?) ON CONFLICT(batch) DO UPDATE "
                        "SET body=excluded.body,state=excluded.state WHERE batches.owner=excluded.owner AND "
                        "batches.state=0");
        write.bind(1, owner);
        write.bind(2, batch);
        write.bind(3, body);
        write.bindInt64(4, static_cast<std::int64_t>(sealed ? BatchState::Ready : BatchState::Open));
        while (write.next()) {
        }
        // 1 for a new id and for an update of this owner's Open row; 0 when
        // the update's condition kept another owner's or a sealed row.
        if (sqlite3_changes(db.get()) != 1) throw std::runtime_error("conflicting batch");

        // Has to come after the check above: this insert would overwrite the count sqlite3_changes
        // returns.
        Statement saveCheckpoint(db.get(), "INSERT OR REPLACE INTO checkpoints VALUES(?,?,?,?)");
        saveCheckpoint.bind(1, owner);
        saveCheckpoint.bind(2, checkpoint.game);
        saveCheckpoint.bind(3, checkpoint.job);
        saveCheckpoint.bindInt64(4, static_cast<std::int64_t>(checkpoint.cursor));
        while (saveCheckpoint.next()) {
        }

        // A game has one claim row, and the latest put takes it over from whichever owner held it.
        Statement claim(db.get(), "INSERT OR REPLACE INTO game_claims(game,owner,job) VALUES(?,?,?)");
        claim.bind(1, checkpoint.game);
        claim.bind(2, owner);
        claim.bind(3, checkpoint.job);
        while (claim.next()) {
        }
        if (alsoWrite) alsoWrite();

        exec("COMMIT");
    } catch (...) {
        // The statements above are finalised by now (their owners went out
        // of scope); the rollback's own result changes nothing for the caller.
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// After this, a put for one of these batch ids throws "conflicting batch".
void Outbox::seal(const std::string& owner) {
    std::lock_guard<std::mutex> lock(mutex);
    Statement update(db.get(), "UPDATE batches SET state=1 WHERE owner=? AND state=0");
    update.bind(1, owner);
    update.next();
}

void Outbox::finish(const std::string& owner, std::int64_t seq, bool rejected) {
    std::lock_guard<std::mutex> lock(mutex);
    // The state=1 condition makes a repeated call, or one for a batch still open, change nothing
    // and raise no error. A rejected batch stays in the file but is no longer offered by
    // oldestReady.
    Statement change(db.get(), rejected ? "UPDATE batches SET state=2 WHERE owner=? AND seq=? AND state=1"
                                        : "DELETE FROM batches WHERE owner=? AND seq=? AND state=1");
    change.bind(1, owner);
    change.bindInt64(2, seq);
    change.next();
}

Checkpoint Outbox::loadCheckpoint(const std::string& owner) {
    std::lock_guard<std::mutex> lock(mutex);
    Statement select(db.get(), "SELECT game,job,cursor FROM checkpoints WHERE owner=?");
    select.bind(1, owner);
    // An owner without a row gets this default: empty texts and cursor 0.
    Checkpoint checkpoint;
    if (select.next()) {
        checkpoint.game = select.text(0);
        checkpoint.job = select.text(1);
        checkpoint.cursor = static_cast<std::uint32_t>(select.int64(2));
    }
    return checkpoint;
}

std::uint64_t Outbox::countBatches(const std::string& owner, BatchState state) {
    std::lock_guard<std::mutex> lock(mutex);
    Statement count(db.get(), "SELECT count(*) FROM batches WHERE owner=? AND state=?");
    count.bindInt64(2, static_cast<std::int64_t>(state));
    count.bind(1, owner);
    return count.next() ? static_cast<std::uint64_t>(count.int64(0)) : 0;
}

bool Outbox::claimedByOther(const std::string& game, const std::string& owner) {
    std::lock_guard<std::mutex> lock(mutex);
    // A claim stored with an empty job does not count, so a put whose checkpoint has no job frees
    // the game for other owners.
    Statement select(db.get(), "SELECT 1 FROM game_claims WHERE game=? AND owner<>? AND job<>''");
    select.bind(1, game);
    select.bind(2, owner);
    return select.next();
}

// Only reads: the same batch comes back on each call until finish takes it out of state 1. The
// body is returned still protected, with the owner line inside.
std::optional<ReadyBatch> Outbox::oldestReady(const std::string& owner) {
    std::lock_guard<std::mutex> lock(mutex);
    Statement select(db.get(), "SELECT seq,body FROM batches WHERE owner=? AND state=1 ORDER BY seq LIMIT 1");
    select.bind(1, owner);
    if (!select.next()) return std::nullopt;
    return ReadyBatch{select.int64(0), select.text(1)};
}

}  // namespace haulwyn
