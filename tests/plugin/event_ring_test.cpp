// The gameplay event ring as a reader finds it: record layout at fixed
// offsets, order, wrap past 32 slots and wrap of the count.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "block_offsets.h"
#include "event_ring.h"

namespace haulwyn::scs {
namespace {

namespace off = test::offsets;

// Writes go through the ring's own function, reads through byte offsets from block_offsets.h. A
// member that moves in the struct therefore fails the test instead of moving along with it.
class EventRingTest : public testing::Test {
protected:
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(block.get()); }
    template <class T>
    T at(std::size_t offset) const {
        T value;
        // Copying the bytes works at any offset, without regard to alignment or to the type stored
        // there. T has to be trivially copyable.
        std::memcpy(&value, bytes() + offset, sizeof value);
        return value;
    }
    std::uint32_t writeCount() const { return at<std::uint32_t>(off::kRingWriteCount); }
    std::size_t slot(std::size_t k) const { return off::kRingRecords + off::kRingRecordSize * k; }
    std::int64_t amountIn(std::size_t k) const { return at<std::int64_t>(slot(k) + off::kRecordAmount); }
    // The time comes last here so that it can be left out, but appendGameplayEvent takes it before
    // the kind.
    void push(std::uint8_t kind, std::uint8_t flags, std::int64_t amount, std::uint32_t time = 0) {
        appendGameplayEvent(block->eventRing, time, kind, flags, amount);
    }

    // make_unique value-initialises the block, and the tests count on unused slots and the write
    // count starting at 0.
    std::unique_ptr<TelemetryBlock> block = std::make_unique<TelemetryBlock>();
};

TEST_F(EventRingTest, RecordLayout) {
    // A slot that held something else before is overwritten completely.
    std::memset(block->eventRing.records, 0xEE, sizeof block->eventRing.records);
    // The high time would show up as a huge 64-bit number if it were sign-extended, and the
    // negative amount proves that the field is signed.
    push(1, kDeliveryFlagAutoPark | kDeliveryFlagAutoLoad, -12000, 0xFFFFFFF0u);
    const std::size_t s = slot(0);
    EXPECT_EQ(at<std::uint8_t>(s + off::kRecordKind), 1);
    EXPECT_EQ(at<std::uint8_t>(s + off::kRecordFlags), 3);
    // Bytes 2 to 7 carry no value but must be zeroed too; otherwise the 0xEE from above would
    // still be there.
    EXPECT_EQ(at<std::uint16_t>(s + 2), 0);
    EXPECT_EQ(at<std::uint32_t>(s + 4), 0u);
    EXPECT_EQ(at<std::uint64_t>(s + off::kRecordGameTime), 0xFFFFFFF0ull);  // zero-extended
    EXPECT_EQ(at<std::int64_t>(s + off::kRecordAmount), -12000);
    EXPECT_EQ(writeCount(), 1u);
    EXPECT_EQ(at<std::uint8_t>(slot(1)), 0xEE);  // the next slot is not touched
}

TEST_F(EventRingTest, RecordsInPushOrder) {
    for (int n = 1; n <= 5; ++n) push(static_cast<std::uint8_t>(n), 0, n * 100, 60u * n);
    EXPECT_EQ(writeCount(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(at<std::uint8_t>(slot(k)), k + 1);
        EXPECT_EQ(amountIn(k), static_cast<std::int64_t>(k + 1) * 100);
        EXPECT_EQ(at<std::uint64_t>(slot(k) + off::kRecordGameTime), 60u * (k + 1));
    }
    EXPECT_EQ(at<std::uint8_t>(slot(5)), 0);  // never written: kind 0
}

// Push s (1-based) lands in slot (s - 1) mod 32.
struct WrapCase {
    const char* label;
    int pushes;
    std::uint32_t count;
    std::size_t newestSlot;
};

class Wrap : public EventRingTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(Wrap, OverwritesTheOldest) {
    // The amount is the number of the push, so a slot tells which push wrote it last.
    for (int s = 1; s <= GetParam().pushes; ++s) push(3, 0, s);
    EXPECT_EQ(writeCount(), GetParam().count);
    EXPECT_EQ(amountIn(GetParam().newestSlot), GetParam().pushes);
    // A reader with cursor 0 can recover the last min(count, 32) records.
    const std::uint32_t count = writeCount();
    // After 70 pushes first is 39, which lies in slot 38 % 32 = 6, and the newest is in slot 69 %
    // 32 = 5. After 32 or fewer, nothing is lost and reading starts at 1.
    const std::uint32_t first = count > 32 ? count - 31 : 1;
    for (std::uint32_t s = first; s <= count; ++s) EXPECT_EQ(amountIn((s - 1) % 32), s);
}

INSTANTIATE_TEST_SUITE_P(EventRing, Wrap,
                         testing::Values(WrapCase{"full", 32, 32, 31},
                                         WrapCase{"thirty_third_in_slot_0", 33, 33, 0},
                                         WrapCase{"twice_round", 70, 70, 5}),
                         [](const testing::TestParamInfo<WrapCase>& info) {
                             return std::string(info.param.label);
                         });

// The slot is the old count modulo 32: 0xFFFFFFFF gives 31 and the next push gives 0. As 2^32 is a
// multiple of 32, the slot order has no jump where the count wraps.
TEST_F(EventRingTest, CountWrapsToZero) {
    block->eventRing.writeCount = 0xFFFFFFFFu;
    push(4, 0, 7);
    EXPECT_EQ(writeCount(), 0u);
    EXPECT_EQ(amountIn(31), 7);
    push(5, 0, 8);
    EXPECT_EQ(writeCount(), 1u);
    EXPECT_EQ(amountIn(0), 8);
}

TEST_F(EventRingTest, MagicConstantIsTheFourBytes) {
    std::uint32_t magic;
    // Copying the text into an integer compares the constant as it lies in memory: on a
    // little-endian machine the bytes 48 57 54 4C read as 0x4C545748.
    std::memcpy(&magic, "HWTL", 4);
    EXPECT_EQ(magic, kGameplayEventRingMagic);
    EXPECT_EQ(0, std::memcmp(kGameplayEventRingMagicText, "HWTL", 4));
}

}  // namespace
}  // namespace haulwyn::scs
