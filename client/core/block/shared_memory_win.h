#pragma once
// One tick's read-only view of the plug-in's telemetry block.

#include <cstdint>
#include <string>

#include "core/block/telemetry_reader.h"

namespace haulwyn {

// Owns the mapping handle and the view; the destructor unmaps the view, then
// closes the handle. Move-only: one tick's mapping is never shared or reused.
struct SharedMemoryReadResult {
    bool ok = false;
    std::uint32_t lastError = 0;  // system error code of the failed step
    std::string error;            // "scs_shared_memory_not_found" or "scs_shared_memory_map_failed"
    void* mapping = nullptr;      // HANDLE of the file mapping, null when none
    const void* view = nullptr;   // start of the read-only view, null when none

    SharedMemoryReadResult() = default;
    SharedMemoryReadResult(SharedMemoryReadResult&& other) noexcept;
    SharedMemoryReadResult& operator=(SharedMemoryReadResult&& other) noexcept;
    SharedMemoryReadResult(const SharedMemoryReadResult&) = delete;
    SharedMemoryReadResult& operator=(const SharedMemoryReadResult&) = delete;
    ~SharedMemoryReadResult();

    const std::uint8_t* bytes() const { return static_cast<const std::uint8_t*>(view); }

private:
    void release() noexcept;
};

// Opens the named mapping read-only and maps kTelemetryBlockSize bytes of it.
// Never throws for a missing or unmappable block: `ok` false with the error.
// Tests pass their own name so they need not hold the fixed one.
SharedMemoryReadResult mapTelemetryBlock(const wchar_t* name = scs::kTelemetryMappingName);

}  // namespace haulwyn
