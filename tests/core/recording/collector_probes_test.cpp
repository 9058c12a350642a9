// The collector's Win32 probes: the plug-in file hash and the process and
// module scans.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/base/win_handles.h"
#include "core/recording/plugin_hash_win.h"
#include "core/recording/process_scan_win.h"

namespace haulwyn {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder of its own under the temporary path. The process id in its name
// keeps two runs at the same time apart, and TearDown removes it before the next test in this
// process uses the same name.
class PluginHash : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / (L"haulwyn-hash-" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports a failure there instead of throwing out
        // of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::wstring write(const std::wstring& name, const std::string& bytes) {
        const fs::path path = folder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller hashes it. Binary mode keeps byte 10 from being written as 13
        // 10, which would change the digest.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }
    fs::path folder;
};

TEST_F(PluginHash, KnownDigestsAcrossReadPieces) {
    struct Case {
        const wchar_t* name;
        std::string bytes;
        const char* digest;
    };
    std::string pattern;
    // 300 rounds of all 256 byte values give 76,800 bytes, zeros and line ends included, so a read
    // that stopped at or translated one of them would miss the digest.
    for (int i = 0; i < 300; ++i)
        for (int b = 0; b < 256; ++b) pattern.push_back(static_cast<char>(b));
    const Case cases[] = {
        {L"empty.dll", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {L"abc.dll", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {L"three-pieces.dll", std::string(200000, 'a'),
         "2287d207f24a941ff3b56c04c8a25ad56b63e3023207b3bb5b4ac0c9869d74be"},
        {L"bytes.dll", pattern, "f8b0585eb91f58c007a5634362c9f90d8543822c113f702523bc7b73408a9392"},
    };
    for (const Case& c : cases) EXPECT_EQ(pluginhash::sha256HexOfFile(write(c.name, c.bytes)), c.digest);
}

// An empty file still has a 64-digit digest, as the first case above shows, so an empty text can
// only mean that nothing was hashed.
TEST_F(PluginHash, NothingToHashGivesAnEmptyText) {
    EXPECT_EQ(pluginhash::sha256HexOfFile(L""), "");
    EXPECT_EQ(pluginhash::sha256HexOfFile((folder / L"missing.dll").wstring()), "");
    EXPECT_EQ(pluginhash::sha256HexOfFile(folder.wstring()), "");  // a folder
}

TEST_F(PluginHash, AFileHeldOpenForWritingCanStillBeHashed) {
    const std::wstring path = write(L"held.dll", "abc");
    // This handle has write access, so Windows lets a second open succeed only if that open shares
    // writing too. Sharing reading alone would fail here with a sharing violation.
    const win::KernelHandle held(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(pluginhash::sha256HexOfFile(path), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// A read that fails halfway gives no hash at all: the hash of the part read
// would pass for another build's. The "file" is a pipe whose writer goes
// away after the first 100,000 bytes, so the next read fails.
TEST_F(PluginHash, AReadThatFailsHalfwayGivesNoHash) {
    const std::wstring name = L"\\\\.\\pipe\\haulwyn-hash-" + std::to_wstring(GetCurrentProcessId());
    const win::KernelHandle ownedPipe(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                                       1, 65536, 65536, 0, nullptr));
    ASSERT_TRUE(ownedPipe);
    std::thread writer([pipe = ownedPipe.get()] {
        // The reader may open the pipe before this call. ConnectNamedPipe then returns zero with
        // ERROR_PIPE_CONNECTED, which counts as connected.
        if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
        const std::string bytes(100000, 'a');
        DWORD written = 0;
        WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        // Disconnecting discards bytes not yet read, so the flush first waits until the reader has
        // taken all 100,000.
        FlushFileBuffers(pipe);
        DisconnectNamedPipe(pipe);
    });
    // The hash is the pipe's client and must run before the join: the writer waits for it to
    // connect, so joining first would never return.
    EXPECT_EQ(pluginhash::sha256HexOfFile(name), "");
    writer.join();
}

TEST(ProcessScan, FindsProcessesAndTheirModulesByNameWithoutRegardToCase) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring exe = fs::path(self).filename().wstring();
    std::wstring upper = exe;
    CharUpperW(upper.data());

    EXPECT_TRUE(isGameProcessRunning(exe));
    EXPECT_TRUE(isGameProcessRunning(upper));
    EXPECT_FALSE(isGameProcessRunning(L"no-such-game.exe"));

    const std::wstring kernel = loadedModulePath(upper, L"KERNEL32.DLL");
    EXPECT_FALSE(kernel.empty());
    // Only the length of "kernel32.dll", 12 characters, is compared, as the reported name may
    // differ in case.
    EXPECT_EQ(fs::path(kernel).filename().wstring().size(), 12u);
    EXPECT_TRUE(loadedModulePath(exe, L"haulwyn.dll").empty());
    EXPECT_TRUE(loadedModulePath(L"no-such-game.exe", L"kernel32.dll").empty());
}

// One snapshot answers both games: a process named amtrucks.exe is found as
// the second game's, and its modules are read through its process id.
TEST(ProcessScan, OneSnapshotFindsEachGameByItsExecutable) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path game = fs::path(self).parent_path() / L"idle" / L"amtrucks.exe";
    const std::wstring eventName = L"Local\\HaulwynIdleGame_" + std::to_wstring(GetCurrentProcessId());
    win::KernelHandle done(CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    ASSERT_TRUE(done);
    std::wstring command = L"\"" + game.wstring() + L"\" " + eventName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &started));
    const win::KernelHandle process(started.hProcess);
    win::KernelHandle(started.hThread);  // closed at once: only the process is waited on

    GameProcesses found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waiting for this very process id keeps another amtrucks.exe from ending the loop. On a
    // time-out the loop just ends and the check below it fails.
    while (found.ids[1] != started.dwProcessId && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        found = scanGameProcesses();
    }
    EXPECT_EQ(found.ids[1], started.dwProcessId);
    EXPECT_TRUE(found.anyRunning());
    // Games are numbered from 1 here but stored from 0, so game 2 is ids[1].
    EXPECT_EQ(found.processOf(2), started.dwProcessId);
    EXPECT_FALSE(loadedModulePath(found.processOf(2), L"KERNEL32.DLL").empty());
    EXPECT_TRUE(loadedModulePath(std::uint32_t{0}, L"kernel32.dll").empty());

    // The checks since the start are EXPECTs, so a failed one still reaches this signal and the
    // started process is not left waiting.
    SetEvent(done.get());
    EXPECT_EQ(WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace haulwyn
