// A session file that is not what the client wrote: the engine reads it as
// no session, shows signed-out, and sends nothing, whether the file was bad
// from the start or turned bad during a run. The file itself is left alone.

#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/base/data_protection.h"
#include "core/base/win_handles.h"
#include "support/engine_harness.h"

namespace haulwyn::testing {
namespace {

namespace fs = std::filesystem;
using ui::CollectorStatus;

// The plaintext a valid session of this test would have.
std::string plaintextOf(const Session& s) { return s.token + "\n" + s.scope(); }

struct BadSessionFile {
    const char* name;
    std::function<void(const Session&)> write;  // puts the damage in place of "session.json"
};

void PrintTo(const BadSessionFile& c, std::ostream* os) { *os << c.name; }

void writeSessionFile(const std::string& bytes) { writeBytes(sessionFilePath(), bytes); }

const BadSessionFile kBadFiles[] = {
    {"RandomBytes",
     [](const Session&) {
         std::mt19937 random(3);
         std::string bytes(700, '\0');
         for (char& b : bytes) b = static_cast<char>(random());
         writeSessionFile(bytes);
     }},
    {"Empty", [](const Session&) { writeSessionFile(""); }},
    {"TruncatedBase64",
     [](const Session& s) {
         const std::string whole = detail::protectText(plaintextOf(s));
         writeSessionFile(detail::sessionFileText(whole.substr(0, whole.size() * 2 / 3)));
     }},
    {"FileCutMidway",
     [](const Session& s) {
         const std::string whole = detail::sessionFileText(detail::protectText(plaintextOf(s)));
         writeSessionFile(whole.substr(0, whole.size() / 2));
     }},
    {"OtherEntropy",
     [](const Session& s) {
         const std::string plain = plaintextOf(s);
         DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
         char entropyText[] = "NotHaulwynsEntropy";
         DATA_BLOB entropy{18, reinterpret_cast<BYTE*>(entropyText)};
         DATA_BLOB out{};
         ASSERT_TRUE(CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, 0, &out));
         const win::LocalMemory<BYTE> owned(out.pbData);
         writeSessionFile(detail::sessionFileText(detail::base64Encode(out.pbData, out.cbData)));
     }},
    {"PlaintextInTheClear",
     [](const Session& s) {
         const std::string plain = plaintextOf(s);
         writeSessionFile(detail::sessionFileText(
             detail::base64Encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size())));
     }},
    {"OtherKey",
     [](const Session& s) {
         writeSessionFile(R"({"protectedSession":")" + detail::protectText(plaintextOf(s)) + R"("})");
     }},
    {"FourLines",
     [](const Session& s) {
         writeSessionFile(detail::sessionFileText(
             detail::protectText(s.token + "\n" + s.apiBase + "\n" + s.userId + "\n" + s.deviceId)));
     }},
    {"AFolder",
     [](const Session&) {
         fs::remove(sessionFilePath());
         fs::create_directories(sessionFilePath() / L"x");
     }},
};

class BadSessionFileAtStart : public EngineTest, public ::testing::WithParamInterface<BadSessionFile> {};

TEST_P(BadSessionFileAtStart, IsSignedOutAndNothingIsSent) {
    GetParam().write(session);
    if (HasFatalFailure()) return;
    const bool folder = fs::is_directory(sessionFilePath());
    const std::string bytes = folder ? std::string() : fileBytes(sessionFilePath());

    drive.startGame();
    collector.start(options);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::SignedOut); }, kBound));
    // Asked again every poll interval.
    const std::uint64_t before = publishes();
    EXPECT_TRUE(driveUntil([&](const auto&) { return publishes() >= before + 3; }, kBound));
    const ui::StateSnapshot s = snapshot();
    collector.stop();

    EXPECT_EQ(s.status, code(CollectorStatus::SignedOut));
    EXPECT_FALSE(s.signedIn);
    EXPECT_TRUE(s.owner.empty());
    EXPECT_TRUE(s.message.empty());
    EXPECT_TRUE(service.requests().empty());
    EXPECT_FALSE(fs::exists(outboxFile()));
    if (!folder) {
        EXPECT_EQ(fileBytes(sessionFilePath()), bytes) << "the reader never repairs or deletes";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BadSessionFileAtStart, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The file goes bad while the engine records: the run ends at the next tick
// with its open batch sealed, nothing more is sent under the old token, and
// once a good file is back the sealed batch goes out.
class BadSessionFileDuringARun : public EngineTest, public ::testing::WithParamInterface<BadSessionFile> {};

TEST_P(BadSessionFileDuringARun, EndsTheRunAndKeepsWhatWasRecorded) {
    // Batches seal on events only: the open batch seen below is still open
    // when the run ends, however many ticks pass before the engine notices.
    options.samplesPerBatch = 100000;
    startRecordingAJob();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.batchSamples > 0; }, kBound));
    GetParam().write(session);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::SignedOut); }, kBound));
    // The ended run publishes SignedOut before it joins its uploader; the
    // next publish comes from the next pass, after the join, so no request
    // of the old run is in flight any more.
    const std::uint64_t signedOutAt = publishes();
    ASSERT_TRUE(driveUntil([&](const auto&) { return publishes() > signedOutAt; }, kBound));
    const std::size_t requests = service.requests().size();
    driveFor(1s);
    EXPECT_EQ(service.requests().size(), requests);
    EXPECT_FALSE(snapshot().signedIn);
    collector.stop();
    EXPECT_GE(countIn(BatchState::Ready), 1u);  // the sealed open batch waits
    EXPECT_EQ(countIn(BatchState::Open), 0u);

    // A good file again: the same account carries on and catches up.
    std::error_code ignored;
    fs::remove_all(sessionFilePath(), ignored);
    ASSERT_TRUE(saveSession(session));
    collector.start(options);
    deliverAndSync();
    finishAndSync();
    collector.stop();
    EXPECT_EQ(countOf("job_started"), 1u);
    EXPECT_EQ(countOf("job_delivered"), 1u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    EXPECT_EQ(countIn(BatchState::Ready), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadSessionFileDuringARun,
                         ::testing::Values(kBadFiles[0], kBadFiles[1], kBadFiles[2], kBadFiles[4], kBadFiles[8]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace haulwyn::testing
