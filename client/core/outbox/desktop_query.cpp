/*
 * Lets SQLite do the JSON parsing: each call opens its own empty database, runs one statement to
 * its end and closes both. Calls therefore share no state and may come in any order.
 */
#include "core/outbox/desktop_query.h"

#include <cstring>
#include <stdexcept>

#include "core/outbox/sqlite.h"

namespace haulwyn::desktop {

std::wstring Row::text(int column) const {
    const unsigned char* bytes = sqlite3_column_text(stmt, column);
    if (!bytes) return {};
    const char* chars = reinterpret_cast<const char*>(bytes);
    return widen(std::string_view(chars, std::strlen(chars)));
}

void query(std::string_view json, const char* sql, const std::function<void(Row)>& onRow) {
    SqliteConnection db;
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open16(u":memory:", &raw);
        db.reset(raw);  // a failed open may still hand back a handle to close
        if (rc != SQLITE_OK) throw std::runtime_error("Cannot initialize JSON reader");
    }
    // Declared after db so that it is destroyed first, finalising the statement before its
    // connection closes.
    SqliteStatement stmt;
    {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
        stmt.reset(raw);
        if (rc != SQLITE_OK || !stmt) throw std::runtime_error("Cannot initialize JSON reader");
    }
    // A null pointer would bind SQL NULL; an empty reply must stay an empty text.
    const char* data = json.data() ? json.data() : "";
    // The length parameter is an int; past 2147483647 bytes the cast could turn negative, which
    // SQLite reads as "up to the first zero byte".
    if (json.size() > 0x7fffffffu ||
        sqlite3_bind_text(stmt.get(), 1, data, static_cast<int>(json.size()), SQLITE_STATIC) != SQLITE_OK) {
        throw std::runtime_error("Cannot initialize JSON reader");
    }
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            onRow(Row{stmt.get()});
            continue;
        }
        // A step can fail after earlier rows have already reached onRow.
        if (rc != SQLITE_DONE) throw std::runtime_error("Invalid server response");
        break;
    }
}

}  // namespace haulwyn::desktop
