#include "core/base/file_replace.h"
#include "core/base/system_calls.h"

#include "core/base/win_handles.h"

namespace haulwyn::detail {
namespace {

constexpr int kReplaceRetries = 10;
constexpr DWORD kReplaceRetryMs = 20;

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool systemReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary = target;
    temporary += L".tmp";
    {
        win::KernelHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        // Flushed before the move: otherwise a power loss right after it can
        // leave the new name on an empty file.
        if (!writeAll(file.get(), bytes) || !FlushFileBuffers(file.get())) return false;
        if (!file.close()) return false;
    }
    // Another program that has the old file open for a moment (a virus
    // scanner, a backup, a reader of its own) makes the replace fail until
    // it lets go: a few short retries, a fifth of a second in all.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if (attempt >= kReplaceRetries || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return false;
        Sleep(kReplaceRetryMs);
    }
}

}  // namespace haulwyn::detail
