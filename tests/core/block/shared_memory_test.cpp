#include "core/block/shared_memory_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/base/win_handles.h"
#include "core/block/telemetry_reader.h"

namespace haulwyn {
namespace {

// Each test uses a name of its own, so these tests need not hold the fixed
// block name and can run beside the others.
std::wstring uniqueName(const wchar_t* tag) {
    return std::wstring(L"Local\\HaulwynTest_") + tag + L"_" + std::to_wstring(GetCurrentProcessId());
}

win::KernelHandle createMapping(const std::wstring& name, DWORD size) {
    return win::KernelHandle(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str()));
}

TEST(SharedMemory, MissingBlock) {
    const SharedMemoryReadResult r = mapTelemetryBlock(uniqueName(L"missing").c_str());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "scs_shared_memory_not_found");
    EXPECT_EQ(r.lastError, static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(r.mapping, nullptr);
    EXPECT_EQ(r.view, nullptr);
}

TEST(SharedMemory, ABlockTooSmallToViewIsAMapFailure) {
    const std::wstring name = uniqueName(L"small");
    const win::KernelHandle owner = createMapping(name, 4096);
    ASSERT_TRUE(owner);
    {
        const SharedMemoryReadResult r = mapTelemetryBlock(name.c_str());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "scs_shared_memory_map_failed");
        EXPECT_NE(r.lastError, 0u);
        EXPECT_NE(r.mapping, nullptr);  // kept for closing
        EXPECT_EQ(r.view, nullptr);
    }
}

TEST(SharedMemory, ReadsTheWritersBytesAndReleasesOnDestruction) {
    const std::wstring name = uniqueName(L"block");
    win::KernelHandle owner = createMapping(name, scs::kTelemetryBlockSize);
    ASSERT_TRUE(owner);
    win::MappedView writerView(MapViewOfFile(owner.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* writer = static_cast<std::uint8_t*>(writerView.get());
    ASSERT_NE(writer, nullptr);
    writer[0] = 1;
    std::memcpy(writer + 2492, "Tatra Phoenix", 13);

    const void* seenView = nullptr;
    {
        SharedMemoryReadResult r = mapTelemetryBlock(name.c_str());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.lastError, 0u);
        EXPECT_TRUE(r.error.empty());
        const scs::TelemetrySnapshot s = scs::parseTelemetry(r.bytes());
        EXPECT_TRUE(s.sdkActive);
        EXPECT_EQ(s.truckName, "Tatra Phoenix");
        seenView = r.view;

        // The view is read-only.
        MEMORY_BASIC_INFORMATION info{};
        ASSERT_NE(VirtualQuery(r.view, &info, sizeof info), 0u);
        EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_READONLY));

        // Moving hands the ownership over; the moved-from record releases nothing.
        SharedMemoryReadResult moved = std::move(r);
        EXPECT_EQ(r.view, nullptr);
        EXPECT_EQ(r.mapping, nullptr);
        EXPECT_EQ(moved.view, seenView);

        // With the writer's handle gone, only the reader keeps the object alive.
        writerView.reset();
        owner.reset();
        const win::KernelHandle again(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()));
        EXPECT_TRUE(again);
    }
    // Destruction unmapped the view and closed the handle: the object is gone.
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(seenView, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
    const win::KernelHandle gone(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()));
    EXPECT_FALSE(gone);
}

// A text field that ends at the last readable byte: reading one byte beyond
// its bound would touch a no-access page and crash the test.
TEST(SharedMemory, ReadStringStopsAtTheFieldEnd) {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    auto* pages = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, si.dwPageSize * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(pages + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &old));
    std::uint8_t* field = pages + si.dwPageSize - 64;
    std::memset(field, 'q', 64);
    EXPECT_EQ(scs::readString(field - 100, 100, 64), std::string(64, 'q'));
    field[63] = 0xC5;  // the first half of a two-byte letter, cut by the bound
    EXPECT_EQ(scs::readString(field, 0, 64), std::string(63, 'q') + "\xEF\xBF\xBD");
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace haulwyn
