// The recording engine's less travelled roads, end to end through the real
// plug-in: a cancelled job (event ring and legacy toggle), the
// environment-token mode, the dry run's output, the SessionExpired published
// at the end of a refused run, and the hash of the plug-in file that a game
// running as a process of its own has loaded.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/system_calls.h"
#include "core/base/win_handles.h"
#include "core/recording/plugin_hash_win.h"
#include "support/engine_harness.h"
#include "test_files.h"

namespace haulwyn::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ui::CollectorStatus;

fs::path programFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// The events of every accepted batch, in arrival order.
std::vector<json> eventsAtService(const fakes::StandinService& service) {
    std::vector<json> events;
    for (const auto& b : service.batches()) {
        const json doc = json::parse(b.body);
        for (const auto& e : doc["events"]) events.push_back(e);
    }
    return events;
}

std::optional<json> firstEvent(const fakes::StandinService& service, const std::string& type) {
    for (const auto& e : eventsAtService(service))
        if (e["type"] == type) return e;
    return std::nullopt;
}

void cancel(Drive& drive, std::int64_t penalty) {
    test::AttributeList cancelled;
    cancelled.add("cancel.penalty", test::s64Value(penalty));
    drive.game.sendGameplayEvent("job.cancelled", cancelled);
    test::AttributeList none;
    drive.game.sendConfiguration("job", none);
}

// Zeroes the event ring's magic, as a plug-in without the ring leaves the
// block: the engine then reads the toggle bytes.
void removeRingMagic() {
    win::KernelHandle mapping(OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"Local\\SCSTelemetry"));
    ASSERT_TRUE(mapping);
    const win::MappedView view(MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_TRUE(view);
    std::memset(static_cast<char*>(view.get()) + 31744, 0, 4);
}

class CollectorPaths : public EngineTest {};

// Ring kind 2, and the cancelled toggle of a block without the ring: both
// close the tracked job with "job_cancelled" and the summary "cancelled".
class Cancellation : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Cancellation, ClosesTheTrackedJob) {
    const bool ring = GetParam();
    drive.startGame();
    if (!ring) {
        ASSERT_NO_FATAL_FAILURE(removeRingMagic());
    }
    collector.start(options);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.signedIn; }, 10s));
    drive.offerJob();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_started"); }, 15s));
    driveFor(200ms);
    cancel(drive, 1500);
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_cancelled"); }, 15s));
    driveFor(200ms);

    const ui::StateSnapshot s = snapshot();
    EXPECT_EQ(s.lastJob.result, L"cancelled");
    EXPECT_EQ(s.lastJob.sequence, 1u);
    EXPECT_EQ(s.lastJob.sourceCityId, L"plzen");
    EXPECT_EQ(s.lastJob.destinationCityName, L"Brno");
    EXPECT_FALSE(s.job.onJob);
    const auto started = firstEvent(service, "job_started");
    const auto cancelled = firstEvent(service, "job_cancelled");
    ASSERT_TRUE(started && cancelled);
    EXPECT_EQ((*cancelled)["clientJobId"], (*started)["clientJobId"]);
    EXPECT_EQ((*cancelled)["payload"]["job"]["penalty"], 1500);
    EXPECT_EQ(countOf("job_cancelled"), 1u);
    EXPECT_EQ(countOf("job_delivered"), 0u);
    expectEachBatchAndEventOnce();
}

INSTANTIATE_TEST_SUITE_P(Block, Cancellation, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "EventRing" : "LegacyToggle"); });

// HAULWYN_SESSION_TOKEN: the run checks that token with the service and
// never reads or removes "session.json"; a refused batch ends the run with
// SessionExpired, which stays published while the next run's check waits.
TEST_F(CollectorPaths, EnvironmentTokenModeLeavesTheSessionFileAlone) {
    Session stored = session;
    stored.token = std::string(64, 'U');  // a token this service refuses
    ASSERT_TRUE(saveSession(stored));
    const std::string storedBytes = readFile(sessionFilePath());
    ScopedEnvironment token{L"HAULWYN_SESSION_TOKEN", std::wstring(64, L'T')};
    options.useEnvironmentToken = true;

    const auto me = [&](std::chrono::milliseconds delay) {
        fakes::FakeResponse r;
        r.body = json{{"userId", service.account().userId}, {"deviceId", service.account().deviceId},
                      {"username", "Driver"}}.dump();
        r.headers = {{"Content-Type", "application/json"}};
        r.delay = delay;
        return r;
    };
    // The worker's check, the uploader's check, then the next run's check,
    // held back so that the refused run's last state can be seen.
    service.scriptReply("GET", "/api/v1/auth/me", me(0ms));
    service.scriptReply("GET", "/api/v1/auth/me", me(0ms));
    service.scriptReply("GET", "/api/v1/auth/me", me(4000ms));
    service.failBatches(1, 401);

    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::SessionExpired); }, 20s))
        << "status " << snapshot().status;
    EXPECT_FALSE(snapshot().signedIn);
    // Recording goes on under the same token once the check answers.
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.signedIn && s.telemetryActive; }, 20s));
    collector.stop();

    EXPECT_EQ(readFile(sessionFilePath()), storedBytes);
    const auto requests = service.requests();
    ASSERT_FALSE(requests.empty());
    for (const auto& r : requests) EXPECT_EQ(r.header("Authorization"), "Bearer " + std::string(64, 'T')) << r.target;
}

// The dry run: no session, nothing uploaded, every sealed batch printed to
// standard output as one line (and no stop batch, which only the outbox
// would keep).
TEST_F(CollectorPaths, TheDryRunPrintsItsSealedBatches) {
    fs::remove(sessionFilePath());
    options.dryRun = true;
    const fs::path out = data.dataFolder() / L"dry-run.txt";
    std::fflush(stdout);
    const int saved = _dup(1);
    const int file = _wopen(out.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0600);
    ASSERT_GE(file, 0);
    _dup2(file, 1);
    collector.start(options);
    drive.startGame();
    driveUntil([](const auto& s) { return s.telemetryActive; }, 10s);
    drive.offerJob();
    driveFor(600ms);
    drive.deliver();
    driveFor(600ms);
    drive.stopGame();
    driveFor(400ms);
    collector.stop();
    std::fflush(stdout);
    _dup2(saved, 1);
    _close(saved);
    _close(file);

    std::vector<std::string> types;
    const std::string text = readFile(out);
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (line.rfind("{\"clientBatchId\"", 0) != 0) continue;
        ++lines;
        expectValidJson(line);
        const json doc = json::parse(line);
        for (const auto& e : doc["events"]) types.push_back(e["type"]);
    }
    EXPECT_GE(lines, 3u);
    for (const char* type : {"telemetry_started", "job_started", "job_delivered"})
        EXPECT_EQ(std::count(types.begin(), types.end(), type), 1) << type;
    // The stop batch is the outbox's: a dry run has none to write.
    EXPECT_EQ(std::count(types.begin(), types.end(), "telemetry_stopped"), 0);
    for (const auto& r : service.requests()) EXPECT_NE(r.method, "POST") << r.target;
}

// The monotonic clock of the system call table, moved on by the test.
std::atomic<std::int64_t> g_clockOffsetSeconds{0};
std::chrono::steady_clock::time_point shiftedNow() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(g_clockOffsetSeconds.load());
}

struct HashGame {
    const wchar_t* executable;
    const wchar_t* arguments;
    const char* gameKey;
};

void PrintTo(const HashGame& g, std::ostream* os) { *os << g.gameKey; }

// The game in a process of its own, loading a private copy of the plug-in,
// so the engine finds it by its executable name and hashes the copy.
class PluginHash : public EngineTest, public ::testing::WithParamInterface<HashGame> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_clockOffsetSeconds = 0;
        systemCalls().steadyNow = shiftedNow;
        plugin = data.dataFolder() / L"game" / L"plugins" / L"haulwyn.dll";
        fs::create_directories(plugin.parent_path());
        fs::copy_file(programFolder() / L"haulwyn.dll", plugin);
    }
    void TearDown() override {
        collector.stop();
        if (game.hProcess) {
            const win::KernelHandle thread(game.hThread);
            const win::KernelHandle process(game.hProcess);
            TerminateProcess(process.get(), 0);
            WaitForSingleObject(process.get(), 10000);
        }
        systemCalls().steadyNow = defaultSystemCalls().steadyNow;
    }
    void startGame() {
        const fs::path exe = programFolder() / L"hashgame" / GetParam().executable;
        std::wstring command = L"\"" + exe.wstring() + L"\" --frame-ms 10 --keep-running --seconds 300 " +
                               GetParam().arguments + L" --dll \"" + plugin.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                   nullptr, &startup, &game))
            << GetLastError();
    }
    // The hashes of the accepted batches of the game, in arrival order.
    std::vector<std::string> hashes() const {
        std::vector<std::string> out;
        for (const auto& b : service.batches()) {
            const json doc = json::parse(b.body);
            if (doc["game"] == GetParam().gameKey) out.push_back(doc["pluginFileSha256"]);
        }
        return out;
    }
    // Waits until a batch carrying `hash` has arrived; how many came before it.
    bool waitForHash(const std::string& hash, std::size_t& before) {
        return driveUntilSynced(
            [&] {
                const auto all = hashes();
                for (std::size_t i = 0; i < all.size(); ++i)
                    if (all[i] == hash) return before = i, true;
                return false;
            },
            40s);
    }

    fs::path plugin;
    PROCESS_INFORMATION game{};
};

TEST_P(PluginHash, BatchesCarryTheLoadedFilesHashRenewedOnceAMinute) {
    const std::string loaded = pluginhash::sha256HexOfFile(plugin.wstring());
    ASSERT_EQ(loaded.size(), 64u);
    collector.start(options);
    ASSERT_NO_FATAL_FAILURE(startGame());
    std::size_t first = 0;
    ASSERT_TRUE(waitForHash(loaded, first)) << "hashes seen: " << hashes().size();
    EXPECT_EQ(first, 0u) << "the first active tick hashes the file";

    // Another file in the loaded one's place: not hashed before a minute.
    const fs::path moved = plugin.wstring() + L".loaded";
    ASSERT_TRUE(MoveFileExW(plugin.c_str(), moved.c_str(), 0)) << GetLastError();
    writeFile(plugin, "a plug-in file of other bytes");
    const std::string replaced = pluginhash::sha256HexOfFile(plugin.wstring());
    const std::size_t seen = hashes().size();
    ASSERT_TRUE(driveUntilSynced([&] { return hashes().size() >= seen + 4; }, 30s));
    for (const auto& h : hashes()) EXPECT_EQ(h, loaded);

    g_clockOffsetSeconds += 61;
    std::size_t renewed = 0;
    ASSERT_TRUE(waitForHash(replaced, renewed));
    EXPECT_GE(renewed, seen + 4);

    // A file that cannot be read gives an empty hash at the next renewal.
    fs::remove(plugin);
    g_clockOffsetSeconds += 61;
    std::size_t gone = 0;
    ASSERT_TRUE(waitForHash("", gone));
    const auto all = hashes();
    for (std::size_t i = renewed; i < gone; ++i) EXPECT_EQ(all[i], replaced) << i;
}

INSTANTIATE_TEST_SUITE_P(Games, PluginHash,
                         ::testing::Values(HashGame{L"eurotrucks2.exe", L"", "ets2"},
                                           HashGame{L"amtrucks.exe", L"--game ats", "ats"}),
                         [](const auto& info) { return std::string(info.param.gameKey); });

}  // namespace
}  // namespace haulwyn::testing
