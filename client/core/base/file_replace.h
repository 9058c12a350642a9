#pragma once
// Writing a file that must never be seen half written.
#include <filesystem>
#include <string_view>

namespace haulwyn::detail {

// Writes the bytes to `target` with ".tmp" appended, flushes them to the
// disk, then moves that file onto `target` in one step (replacing it, written
// through). False on any failure: `target` then keeps its old content and a
// temporary file that was made stays behind.
bool replaceFileContents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace haulwyn::detail
