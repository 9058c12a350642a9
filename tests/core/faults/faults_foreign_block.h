#pragma once
// A block of the plug-in's name and size that the test writes itself, as a
// stranger (another program, a stale or hostile one) could.
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace haulwyn::testing {

class ForeignBlock {
public:
    static constexpr std::uint32_t kSize = 32768;

    ForeignBlock() {
        mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, L"Local\\SCSTelemetry");
        if (mapping_) view_ = static_cast<std::uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, kSize));
    }
    ~ForeignBlock() { close(); }
    ForeignBlock(const ForeignBlock&) = delete;
    ForeignBlock& operator=(const ForeignBlock&) = delete;

    bool ok() const { return view_ != nullptr; }
    std::uint8_t* bytes() { return view_; }
    template <class T>
    void put(std::size_t offset, T value) {
        std::memcpy(view_ + offset, &value, sizeof value);
    }
    // The stranger goes away: the name is free again.
    void close() {
        if (view_) UnmapViewOfFile(view_);
        if (mapping_) CloseHandle(mapping_);
        view_ = nullptr;
        mapping_ = nullptr;
    }

private:
    HANDLE mapping_ = nullptr;
    std::uint8_t* view_ = nullptr;
};

}  // namespace haulwyn::testing
