// The winsqlite3.dll beside the programs: JSON functions and the UTF-16 open
// that the outbox and the reply readers rely on.
#include "core/outbox/sqlite.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using haulwyn::SqliteConnection;
using haulwyn::SqliteStatement;

SqliteConnection openMemory() {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open16(L":memory:", &db);
    // The handle is wrapped before the result is checked, because SQLite usually hands one back
    // even when the open fails, and it still has to be closed.
    SqliteConnection connection(db);
    EXPECT_EQ(rc, SQLITE_OK);
    return connection;
}

std::string scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The returned string copies the column text before this owner finalises the statement, which
    // would free that text. An SQL NULL gives an empty string.
    SqliteStatement statement(raw);
    EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
    const auto* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

TEST(Sqlite, LoadsTheDllBesideTheProgram) {
    // GetModuleHandleW loads nothing, so a handle means the DLL is already in the process.
    HMODULE module = GetModuleHandleW(L"winsqlite3.dll");
    ASSERT_NE(module, nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(module, path, MAX_PATH), 0u);
    EXPECT_NE(std::wstring(path).find(L"winsqlite3.dll"), std::wstring::npos);
    EXPECT_GE(sqlite3_libversion_number(), 3038000);  // JSON functions built in
}

TEST(Sqlite, JsonFunctionsWork) {
    auto db = openMemory();
    ASSERT_TRUE(db);
    EXPECT_EQ(scalar(db.get(), R"(SELECT json_extract('{"a":{"b":"x"}}', '$.a.b'))"), "x");
    EXPECT_EQ(scalar(db.get(), R"(SELECT count(*) FROM json_each('[1,2,3]'))"), "3");
    // The closing brace is missing, so the answer is 0 and not an error.
    EXPECT_EQ(scalar(db.get(), R"(SELECT json_valid('{"a":1'))"), "0");
}

TEST(Sqlite, OwnersReleaseOnMoveAndReset) {
    auto db = openMemory();
    sqlite3_stmt* raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT 1", -1, &raw, nullptr), SQLITE_OK);
    SqliteStatement first(raw);
    // The move has to empty its source, or both owners would finalise the same statement.
    SqliteStatement second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    SqliteConnection moved(std::move(db));
    EXPECT_FALSE(db);
    // close_v2 defers the close until the last statement is finalised.
    moved.reset();
    // A row still comes back because the open statement keeps the connection alive behind the
    // reset owner.
    EXPECT_EQ(sqlite3_step(second.get()), SQLITE_ROW);
    second.reset();
    EXPECT_FALSE(second);
}

}  // namespace
