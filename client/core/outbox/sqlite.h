#pragma once
// Move-only owners of a SQLite connection and of a prepared statement.
// They only release; opening, binding and stepping stay with the callers,
// which know what each failure means for them.
#include <sqlite3.h>

#include <utility>

namespace haulwyn {

class SqliteConnection {
public:
    SqliteConnection() = default;
    explicit SqliteConnection(sqlite3* db) noexcept : db_(db) {}
    ~SqliteConnection() { reset(); }
    SqliteConnection(SqliteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    SqliteConnection& operator=(SqliteConnection&& other) noexcept {
        if (this != &other) {
            reset();
            db_ = std::exchange(other.db_, nullptr);
        }
        return *this;
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* get() const noexcept { return db_; }
    explicit operator bool() const noexcept { return db_ != nullptr; }
    // Closes the connection; statements still open keep it alive until they
    // are finalised (close_v2), so the order of destruction never leaks.
    void reset(sqlite3* db = nullptr) noexcept {
        if (db_) sqlite3_close_v2(db_);
        db_ = db;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* stmt) noexcept : stmt_(stmt) {}
    ~SqliteStatement() { reset(); }
    SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept {
        if (this != &other) {
            reset();
            stmt_ = std::exchange(other.stmt_, nullptr);
        }
        return *this;
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* get() const noexcept { return stmt_; }
    explicit operator bool() const noexcept { return stmt_ != nullptr; }
    void reset(sqlite3_stmt* stmt = nullptr) noexcept {
        if (stmt_) sqlite3_finalize(stmt_);
        stmt_ = stmt;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace haulwyn
