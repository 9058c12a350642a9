// An outbox file SQLite calls damaged: what can still be read of it goes
// into a new file, which takes its place; the damaged file is kept aside.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "core/base/json_text.h"
#include "core/outbox/collector_store.h"
#include "core/outbox/outbox.h"

namespace haulwyn {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another reader; a lock held beyond it means the
// file cannot be checked now.
constexpr int kBusyTimeoutMs = 3000;

SqliteConnection openReadOnly(const fs::path& file) {
    sqlite3* raw = nullptr;
    const std::u8string utf8Path = file.u8string();
    const int opened =
        sqlite3_open_v2(reinterpret_cast<const char*>(utf8Path.c_str()), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteConnection connection(raw);
    if (opened != SQLITE_OK || !raw) return {};
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return connection;
}

// SQLite's verdict on an existing file: damaged only when it says so itself.
// Read only, so that the check changes nothing in what may be recovered.
// Without `wholeFile` only the header and the schema are read.
bool isDamagedDatabase(const fs::path& file, bool wholeFile) {
    const SqliteConnection connection = openReadOnly(file);
    if (!connection) return false;
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(connection.get(),
                                wholeFile ? "PRAGMA quick_check(1)" : "SELECT 'ok' FROM sqlite_master LIMIT 1", -1,
                                &check, nullptr);
    SqliteStatement statement(check);
    bool verdictOk = true;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            verdictOk = verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
        } else if (rc == SQLITE_DONE && !wholeFile) {
            rc = SQLITE_OK;  // an empty schema: a new file
        }
    }
    const int code = rc & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || (rc == SQLITE_ROW && !verdictOk);
}

// Steps `sql` on the damaged file and hands every row to `row` until the
// statement ends or SQLite stops at the damage; what came before counts.
template <typename Row>
void readWhatCanBeRead(sqlite3* db, const char* sql, Row&& row, std::int64_t key = 0, bool bindKey = false) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return;
    }
    SqliteStatement statement(raw);
    if (bindKey && sqlite3_bind_int64(raw, 1, key) != SQLITE_OK) return;
    while (sqlite3_step(raw) == SQLITE_ROW) row(raw);
}

bool isText(sqlite3_stmt* s, int column) { return sqlite3_column_type(s, column) == SQLITE_TEXT; }

std::string textOf(sqlite3_stmt* s, int column) {
    const auto* bytes = sqlite3_column_text(s, column);
    if (!bytes) return {};
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

// Every batch row, checkpoint, claim and job identity of `damaged` that
// SQLite can still read, into the new outbox `into`, in one transaction.
// A batch keeps its seq (the upload order), its client batch id (so the
// service keeps a batch sent again once), its protected body and its state.
void copyReadableRows(sqlite3* damaged, Outbox& into) {
    // The rows' numbers from the table both ways and from the index, so that
    // one damaged page hides as few of them as it can.
    std::set<std::int64_t> seqs;
    const auto collect = [&seqs](sqlite3_stmt* s) { seqs.insert(sqlite3_column_int64(s, 0)); };
    readWhatCanBeRead(damaged, "SELECT seq FROM batches ORDER BY seq", collect);
    readWhatCanBeRead(damaged, "SELECT seq FROM batches ORDER BY seq DESC", collect);
    readWhatCanBeRead(damaged, "SELECT seq FROM batches INDEXED BY by_owner ORDER BY owner,state,seq", collect);

    std::lock_guard<std::mutex> lock(into.mutex);
    into.exec("BEGIN IMMEDIATE");
    try {
        for (const std::int64_t seq : seqs) {
            readWhatCanBeRead(
                damaged, "SELECT owner,batch,body,state FROM batches NOT INDEXED WHERE seq=?",
                [&](sqlite3_stmt* s) {
                    const std::int64_t state = sqlite3_column_int64(s, 3);
                    if (!isText(s, 0) || !isText(s, 1) || !isText(s, 2) || sqlite3_column_type(s, 3) != SQLITE_INTEGER ||
                        state < 0 || state > 2)
                        return;
                    Outbox::Statement insert(into.db.get(),
                                             "INSERT OR IGNORE INTO batches(seq,owner,batch,body,state) VALUES(?,?,?,?,?)");
                    insert.bindInt64(1, seq);
                    insert.bind(2, textOf(s, 0));
                    insert.bind(3, textOf(s, 1));
                    insert.bind(4, textOf(s, 2));
                    insert.bindInt64(5, state);
                    insert.next();
                },
                seq, true);
        }
        readWhatCanBeRead(damaged, "SELECT owner,game,job,cursor FROM checkpoints", [&](sqlite3_stmt* s) {
            if (!isText(s, 0)) return;
            Outbox::Statement insert(into.db.get(), "INSERT OR REPLACE INTO checkpoints VALUES(?,?,?,?)");
            insert.bind(1, textOf(s, 0));
            insert.bind(2, textOf(s, 1));
            insert.bind(3, textOf(s, 2));
            insert.bindInt64(4, sqlite3_column_int64(s, 3));
            insert.next();
        });
        readWhatCanBeRead(damaged, "SELECT game,owner,job FROM game_claims", [&](sqlite3_stmt* s) {
            if (!isText(s, 0) || !isText(s, 1) || !isText(s, 2)) return;
            Outbox::Statement insert(into.db.get(), "INSERT OR REPLACE INTO game_claims(game,owner,job) VALUES(?,?,?)");
            insert.bind(1, textOf(s, 0));
            insert.bind(2, textOf(s, 1));
            insert.bind(3, textOf(s, 2));
            insert.next();
        });
        readWhatCanBeRead(damaged, "SELECT owner,job,source,destination,cargo FROM job_identities", [&](sqlite3_stmt* s) {
            for (int c = 0; c < 5; ++c)
                if (!isText(s, c)) return;
            Outbox::Statement insert(into.db.get(), "INSERT OR REPLACE INTO job_identities VALUES(?,?,?,?,?)");
            for (int c = 0; c < 5; ++c) insert.bind(c + 1, textOf(s, c));
            insert.next();
        });
        into.exec("COMMIT");
    } catch (...) {
        sqlite3_exec(into.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Everything into the file itself: it is moved without its log.
    into.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

fs::path withSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Moves a database file with its log and index files; false when the file
// itself could not be moved.
bool moveDatabase(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(withSuffix(from, suffix), ignored))
            fs::rename(withSuffix(from, suffix), withSuffix(to, suffix), ignored);
    }
    return true;
}

void removeDatabase(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(withSuffix(file, suffix), ignored);
}

}  // namespace

std::filesystem::path setAsideDamagedOutbox(const std::filesystem::path& file, bool damageReported) {
    const fs::path recovered = withSuffix(file, ".recovered");
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        // A recovery whose last move was cut short: its file is complete
        // (it is only moved once written and folded), so it takes the place.
        if (fs::is_regular_file(recovered, error)) moveDatabase(recovered, file);
        return {};
    }
    if (!isDamagedDatabase(file, false) && !(damageReported && isDamagedDatabase(file, true))) {
        removeDatabase(recovered);  // left over from a recovery cut short before its moves
        return {};
    }

    // The readable rows first, into a file beside it, while the damaged file
    // still stands where a crash meanwhile lets the next run start again.
    removeDatabase(recovered);
    bool copied = false;
    try {
        const SqliteConnection damaged = openReadOnly(file);
        Outbox into(recovered);
        addJobIdentityTable(into);
        if (damaged) copyReadableRows(damaged.get(), into);
        copied = true;
    } catch (const std::exception&) {
        removeDatabase(recovered);  // recording still goes on in a new file
    }

    // "2026-12-31T09:40:49Z" without the characters a Windows file name cannot hold.
    std::string stamp = json::utcNowIso();
    std::erase(stamp, ':');
    const fs::path aside = withSuffix(file, (".damaged-" + stamp).c_str());
    if (!moveDatabase(file, aside)) {
        removeDatabase(recovered);
        return {};
    }
    if (copied) moveDatabase(recovered, file);
    return aside;
}

}  // namespace haulwyn
