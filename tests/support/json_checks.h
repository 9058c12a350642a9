#pragma once
// Two independent judges of a JSON document for the tests: SQLite's
// json_valid (what the service's own storage would say) and a strict parser.

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace haulwyn::testing {

inline bool sqliteJsonValid(const std::string& text) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    bool valid = false;
    if (sqlite3_prepare_v2(db, "SELECT json_valid(?1)", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        valid = sqlite3_column_int(stmt, 0) == 1;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return valid;
}

// Parses strictly (nlohmann also rejects invalid UTF-8 inside strings);
// the result keeps the key order of the text.
inline nlohmann::ordered_json parseStrict(const std::string& text) { return nlohmann::ordered_json::parse(text); }

inline void expectValidJson(const std::string& text) {
    EXPECT_TRUE(sqliteJsonValid(text)) << text;
    EXPECT_NO_THROW(parseStrict(text)) << text;
}

}  // namespace haulwyn::testing
