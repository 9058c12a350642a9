// Owner of the named, page-file-backed mapping that holds the telemetry block.
#ifndef HAULWYN_PLUGIN_SHARED_MEMORY_REGION_H
#define HAULWYN_PLUGIN_SHARED_MEMORY_REGION_H

#include <cstdint>

namespace haulwyn {

class SharedMemoryRegion {
public:
    SharedMemoryRegion() = default;
    ~SharedMemoryRegion() { close(); }
    SharedMemoryRegion(const SharedMemoryRegion&) = delete;
    SharedMemoryRegion& operator=(const SharedMemoryRegion&) = delete;

    // Creates the mapping, or opens it when another process (the client)
    // already holds one of that name, maps size bytes and zero-fills them.
    // ok() tells whether that worked; on failure nothing stays open. Opening
    // the same name again while mapped keeps the view and zero-fills it.
    void open(const wchar_t* name, std::uint32_t size);
    // Unmaps and closes; safe to call again.
    void close();

    bool ok() const { return ok_; }
    void* view() const { return view_; }

private:
    const wchar_t* name_ = nullptr;
    std::uint32_t size_ = 0;
    void* mapping_ = nullptr;  // HANDLE, kept opaque so callers need no Windows header
    void* view_ = nullptr;
    bool ok_ = false;
};

}  // namespace haulwyn

#endif
