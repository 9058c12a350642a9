// Test helper: holds the write lock of an SQLite file from another process.
//   outbox_lock_holder <database> <ready event> <release event>
// Opens the file, takes the lock with BEGIN IMMEDIATE, signals the ready
// event and keeps the lock until the release event is signalled (or 5 min).
#include <windows.h>

#include <sqlite3.h>

#include <cstdio>

#include "core/base/win_handles.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: outbox_lock_holder <database> <ready event> <release event>\n");
        return 2;
    }
    sqlite3* db = nullptr;
    // The engine may be in the middle of its own write: wait for it rather
    // than fail (a busy machine makes its transactions longer).
    if (sqlite3_open16(argv[1], &db) != SQLITE_OK || sqlite3_busy_timeout(db, 60000) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "lock failed: %s\n", db ? sqlite3_errmsg(db) : "no connection");
        sqlite3_close_v2(db);
        return 1;
    }
    const haulwyn::win::KernelHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]));
    const haulwyn::win::KernelHandle release(OpenEventW(SYNCHRONIZE, FALSE, argv[3]));
    if (!ready || !release) return 1;
    SetEvent(ready.get());
    WaitForSingleObject(release.get(), 300000);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return 0;
}
