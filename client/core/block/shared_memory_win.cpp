/*
 * Opens the plug-in's named mapping, views it read-only and hands both resources to the caller in
 * one move-only result. A failed step returns early with its error code and text, and whatever was
 * already opened is still released by the result's destructor.
 */
#include "core/block/shared_memory_win.h"

#include <windows.h>

#include <utility>

namespace haulwyn {

SharedMemoryReadResult::SharedMemoryReadResult(SharedMemoryReadResult&& other) noexcept
    : ok(other.ok),
      lastError(other.lastError),
      error(std::move(other.error)),
      mapping(std::exchange(other.mapping, nullptr)),
      view(std::exchange(other.view, nullptr)) {
    // The moved-from result has lost its view, so it must not go on reporting ok.
    other.ok = false;
}

SharedMemoryReadResult& SharedMemoryReadResult::operator=(SharedMemoryReadResult&& other) noexcept {
    if (this != &other) {
        // What this object held must go before the pointers are overwritten, or the old view and
        // handle would leak.
        release();
        ok = std::exchange(other.ok, false);
        lastError = other.lastError;
        error = std::move(other.error);
        mapping = std::exchange(other.mapping, nullptr);
        view = std::exchange(other.view, nullptr);
    }
    return *this;
}

SharedMemoryReadResult::~SharedMemoryReadResult() { release(); }

void SharedMemoryReadResult::release() noexcept {
    if (view) {
        UnmapViewOfFile(view);
        view = nullptr;
    }
    if (mapping) {
        CloseHandle(mapping);
        mapping = nullptr;
    }
    ok = false;
}

SharedMemoryReadResult mapTelemetryBlock(const wchar_t* name) {
    SharedMemoryReadResult result;
    result.mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name);
    if (!result.mapping) {
        // Read at once, before another system call can replace the thread's error code.
        result.lastError = GetLastError();
        result.error = "scs_shared_memory_not_found";
        return result;
    }
    // A mapping smaller than the block cannot be viewed at this size, so a
    // successful view always holds the whole block.
    result.view = MapViewOfFile(result.mapping, FILE_MAP_READ, 0, 0, scs::kTelemetryBlockSize);
    if (!result.view) {
        result.lastError = GetLastError();
        result.error = "scs_shared_memory_map_failed";  // the handle stays for the destructor
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace haulwyn
