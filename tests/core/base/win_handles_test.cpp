/*
 * Checks the owning wrappers for kernel handles and mapped views against the system itself: after
 * a wrapper closes, moves or goes out of scope, Windows is asked whether the raw handle or address
 * is still in use. For that each test keeps a raw copy beside the wrapper.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/base/win_handles.h"

namespace haulwyn::win {
namespace {

// The call fails for a closed handle. Ask right after the close, as Windows may give the same
// value to a new handle.
bool isOpen(HANDLE h) {
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != 0;
}

TEST(KernelHandle, NullAndInvalidBothHoldNothing) {
    EXPECT_FALSE(KernelHandle());
    EXPECT_FALSE(KernelHandle(nullptr));
    EXPECT_FALSE(KernelHandle(INVALID_HANDLE_VALUE));
    KernelHandle invalid(INVALID_HANDLE_VALUE);
    EXPECT_TRUE(invalid.close());  // nothing to close is no failure
}

TEST(KernelHandle, ClosesOnceAndMovesOwnership) {
    HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(raw, nullptr);
    {
        KernelHandle first(raw);
        KernelHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), raw);
        KernelHandle third;
        third = std::move(second);
        EXPECT_EQ(third.get(), raw);
        EXPECT_TRUE(isOpen(raw));
    }
    // The two emptied wrappers are destroyed as well; only the third held the handle.
    EXPECT_FALSE(isOpen(raw));
}

TEST(KernelHandle, CloseReportsAndEmpties) {
    KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE raw = event.get();
    EXPECT_TRUE(event.close());
    EXPECT_FALSE(event);
    EXPECT_FALSE(isOpen(raw));
}

TEST(MappedView, UnmapsOnDestruction) {
    KernelHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr));
    ASSERT_TRUE(mapping);
    void* raw = MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 4096);
    ASSERT_NE(raw, nullptr);
    { MappedView view(raw); }
    // The mapping handle is still open here, so the freed address range is the work of the view
    // alone.
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(raw, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

TEST(ErrorText, GivesTheSystemTextWithoutLineBreak) {
    const std::wstring text = errorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(text.empty());
    // System message texts normally end in a carriage return and line feed.
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.back(), L'\r');
}

}  // namespace
}  // namespace haulwyn::win
