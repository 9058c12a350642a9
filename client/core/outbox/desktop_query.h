#pragma once
// Reading the service's JSON replies without a JSON library: the reply is
// bound as a parameter of one statement over json_each/json_extract on a
// private in-memory SQLite database, and each result row goes to a callback.
// Used by the job history reader and by the main window's desk loads.

#include <functional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace haulwyn::desktop {

// One result row, valid only during the callback that receives it.
struct Row {
    sqlite3_stmt* stmt = nullptr;

    // The column as UTF-16 text: NULL gives "", the bytes are taken up to
    // their first zero byte, ill-formed UTF-8 becomes U+FFFD.
    std::wstring text(int column) const;
};

// Runs `sql` with `json` bound to ?1 (without a copy: `json` must outlive the
// call) and calls onRow once per result row. Throws std::runtime_error
// "Cannot initialize JSON reader" when the database, the statement or the
// binding cannot be set up, and "Invalid server response" when a step fails
// (for example because `json` is not valid JSON). Whatever onRow throws
// passes through. The statement and the database are released on every path.
void query(std::string_view json, const char* sql, const std::function<void(Row)>& onRow);

// UTF-8 to UTF-16 with the system's UTF-8 code page; ill-formed sequences
// become U+FFFD, zero bytes are converted like any other.
std::wstring widen(std::string_view text);

}  // namespace haulwyn::desktop
