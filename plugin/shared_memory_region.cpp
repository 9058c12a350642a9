#include "shared_memory_region.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace haulwyn {

void SharedMemoryRegion::open(const wchar_t* name, std::uint32_t size) {
    // Opened again while mapped (a second initialisation without shutdown):
    // keep the view, so that nothing leaks and the addresses handed to the
    // game as channel contexts by the first one stay valid; start it afresh.
    if (ok_ && name_ != nullptr && std::wcscmp(name_, name) == 0 && size_ == size) {
        std::memset(view_, 0, size_);
        return;
    }
    close();
    name_ = name;
    size_ = size;
    ok_ = false;

    HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size_, name_);
    if (mapping == nullptr) {
        if (GetLastError() != ERROR_ALREADY_EXISTS) return;
        mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name_);
        if (mapping == nullptr) return;
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size_);
    if (view == nullptr) {
        CloseHandle(mapping);
        return;
    }
    // Also when the object already existed: a reader must never see the
    // previous run's ring or job next to a fresh header.
    std::memset(view, 0, size_);
    mapping_ = mapping;
    view_ = view;
    ok_ = true;
}

void SharedMemoryRegion::close() {
    if (ok_) {
        if (view_ != nullptr) UnmapViewOfFile(view_);
        if (mapping_ != nullptr) CloseHandle(static_cast<HANDLE>(mapping_));
    }
    view_ = nullptr;
    mapping_ = nullptr;
    ok_ = false;
}

}  // namespace haulwyn
