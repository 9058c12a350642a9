// A block of the right name and size written by a stranger: random bytes, a
// plausible header over a garbage ring, a ring without its magic. The engine
// reads whatever is there without a crash, sends only valid documents, and
// makes no event beyond what its rules make of those bytes.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "faults_foreign_block.h"
#include "support/engine_harness.h"

namespace haulwyn::testing {
namespace {

using ui::CollectorStatus;

// Offsets in the block.
constexpr std::size_t kSdkActive = 0;
constexpr std::size_t kPaused = 4;
constexpr std::size_t kGame = 52;
constexpr std::size_t kOnJob = 4300;
constexpr std::size_t kTrailerConnected = 6080;
constexpr std::size_t kRingMagic = 31744;
constexpr std::size_t kRingWriteCount = 31748;
constexpr std::size_t kRingRecords = 31752;
constexpr std::size_t kRecordSize = 24;

void fillRandom(ForeignBlock& block, unsigned seed) {
    std::mt19937 random(seed);
    for (std::uint32_t i = 0; i < ForeignBlock::kSize; ++i) block.bytes()[i] = static_cast<std::uint8_t>(random());
}

// A header a plug-in could have written: active, Euro Truck Simulator 2,
// not paused, no job; everything else zero.
void plausibleHeader(ForeignBlock& block) {
    std::memset(block.bytes(), 0, ForeignBlock::kSize);
    block.put<std::uint8_t>(kSdkActive, 1);
    block.put<std::uint32_t>(kGame, 1);
}

// Ring slots with kinds no plug-in writes, deliveries and cancellations
// with no job to end, and one fine in slot 2; random amounts.
void garbageRecords(ForeignBlock& block) {
    const std::uint8_t kinds[] = {1, 2, 3, 7, 9, 200, 255, 0};
    std::mt19937 random(17);
    for (std::uint32_t slot = 0; slot < 32; ++slot) {
        std::uint8_t* p = block.bytes() + kRingRecords + slot * kRecordSize;
        for (std::size_t i = 0; i < kRecordSize; ++i) p[i] = static_cast<std::uint8_t>(random());
        p[0] = slot == 2 ? 3 : (kinds[slot % 8] == 3 ? 9 : kinds[slot % 8]);
    }
}

class StrangersBlock : public EngineTest {
public:
    // Waits until the engine has ticked `ticks` more times.
    void waitTicks(int ticks) {
        ASSERT_TRUE(driveTicks(static_cast<std::uint64_t>(ticks))) << "waiting for " << ticks << " ticks";
    }
    ForeignBlock block;
};

struct StrangerCase {
    const char* name;
    // Writes the block and changes it as the engine goes; returns when done.
    std::function<void(StrangersBlock&)> play;
    std::vector<std::string> expected;  // event types at the service, in order
};

void PrintTo(const StrangerCase& c, std::ostream* os) { *os << c.name; }

class StrangersBlockCases : public StrangersBlock, public ::testing::WithParamInterface<StrangerCase> {};

TEST_P(StrangersBlockCases, NoCrashValidDocumentsAndOnlyTheEventsTheRulesMake) {
    ASSERT_TRUE(block.ok());
    collector.start(options);
    GetParam().play(*this);
    if (HasFatalFailure()) return;
    waitTicks(5);
    block.close();
    waitTicks(3);
    // The ticks after the close wrote what the close made: wait until it
    // finished at the service.
    ASSERT_TRUE(driveUntilSynced([&] { return outboxDrained(); }, kBound)) << "waiting for an empty outbox";
    driveFor(300ms);
    collector.stop();

    EXPECT_EQ(eventTypes(), GetParam().expected);
    expectEachBatchAndEventOnce();
    for (const auto& r : service.requests())
        if (r.method == "POST") expectValidJson(r.body);
    EXPECT_EQ(countIn(BatchState::Open) + countIn(BatchState::Ready) + countIn(BatchState::Rejected), 0u);
}

const StrangerCase kCases[] = {
    {"RandomBytesNotActive",
     [](StrangersBlock& t) {
         fillRandom(t.block, 1);
         t.block.put<std::uint8_t>(kSdkActive, 0);
         t.waitTicks(5);
         // Mapped but not active reads as the game paused in its menu.
         EXPECT_TRUE(t.snapshot().telemetryFound);
         EXPECT_FALSE(t.snapshot().telemetryActive);
         EXPECT_EQ(t.snapshot().status, code(CollectorStatus::Paused));
     },
     {}},
    {"RandomBytesActive",
     [](StrangersBlock& t) {
         fillRandom(t.block, 2);
         t.block.put<std::uint8_t>(kSdkActive, 1);
         t.block.put<std::uint8_t>(kPaused, 0);
         t.block.put<std::uint8_t>(kOnJob, 1);
         t.block.put<std::uint8_t>(kTrailerConnected, 1);
         t.block.put<std::uint32_t>(kRingMagic, 0);  // no ring: the toggles, which never change
         ASSERT_TRUE(t.driveUntilSynced([&] { return t.serviceHas("trailer_attached"); }, kBound));
     },
     // A job of garbage names is still a job on the block's say-so.
     {"telemetry_started", "job_started", "trailer_attached", "telemetry_stopped"}},
    {"PlausibleHeaderGarbageRing",
     [](StrangersBlock& t) {
         plausibleHeader(t.block);
         std::memcpy(t.block.bytes() + kRingMagic, "HWTL", 4);
         garbageRecords(t.block);
         t.block.put<std::uint32_t>(kRingWriteCount, 0xFFFFFFF0u);
         // The first tick is a new game for the checkpoint: the ring is
         // consumed unread.
         ASSERT_TRUE(t.driveUntilSynced([&] { return t.serviceHas("telemetry_started"); }, kBound));
         t.waitTicks(3);
         // The count falls below the cursor: records 1 to 5 are read.
         t.block.put<std::uint32_t>(kRingWriteCount, 5u);
         ASSERT_TRUE(t.driveUntilSynced([&] { return t.countOf("player_fined") == 1; }, kBound));
         t.waitTicks(3);
         // The count jumps to its last value: the last 32 records are read,
         // and the read ends there.
         t.block.put<std::uint32_t>(kRingWriteCount, 0xFFFFFFFFu);
         ASSERT_TRUE(t.driveUntilSynced([&] { return t.countOf("player_fined") == 2; }, kBound));
     },
     // Deliveries and cancellations without a tracked job end nothing; the
     // fine record is what a fine record says.
     {"telemetry_started", "player_fined", "player_fined", "telemetry_stopped"}},
    {"RingWithoutMagic",
     [](StrangersBlock& t) {
         plausibleHeader(t.block);
         garbageRecords(t.block);
         t.block.put<std::uint32_t>(kRingWriteCount, 7u);
         ASSERT_TRUE(t.driveUntilSynced([&] { return t.serviceHas("telemetry_started"); }, kBound));
         t.waitTicks(3);
         t.block.put<std::uint32_t>(kRingWriteCount, 40u);
         t.waitTicks(5);
     },
     // Without the magic the ring is not read at all.
     {"telemetry_started", "telemetry_stopped"}},
};

INSTANTIATE_TEST_SUITE_P(Faults, StrangersBlockCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace haulwyn::testing
