#pragma once
// A block of the plug-in's name and size that the test writes itself, as a
// stranger (another program, a stale or hostile one) could.
#include <cstdint>
#include <cstring>

#include "core/base/win_handles.h"

namespace haulwyn::testing {

class ForeignBlock {
public:
    static constexpr std::uint32_t kSize = 32768;

    ForeignBlock() {
        mapping_.reset(
            CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, L"Local\\SCSTelemetry"));
        if (mapping_) view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, kSize));
    }
    ~ForeignBlock() { close(); }

    bool ok() const { return static_cast<bool>(view_); }
    std::uint8_t* bytes() { return static_cast<std::uint8_t*>(view_.get()); }
    template <class T>
    void put(std::size_t offset, T value) {
        std::memcpy(bytes() + offset, &value, sizeof value);
    }
    // The stranger goes away: the name is free again.
    void close() {
        view_.reset();
        mapping_.reset();
    }

private:
    win::KernelHandle mapping_;
    win::MappedView view_;
};

}  // namespace haulwyn::testing
