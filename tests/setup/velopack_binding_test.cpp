// Binding the installer library: each layout of files beside the program is
// tried in a child process of its own (the binding lasts for the process),
// which is this program copied into a fresh folder and run with --probe.
#include "setup/velopack_integration.h"

#include "core/base/utf16.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace haulwyn::velopack {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The child: reports what it bound, what the library saw of the start-up
// hooks, and what a check the user asks for gives.
int probe(const fs::path& report) {
    const bool ok = isLibraryAvailable();
    std::string module = "none";
    if (api().module) {
        wchar_t name[1024] = {};
        GetModuleFileNameW(static_cast<HMODULE>(api().module), name, 1024);
        module = narrowUtf8(fs::path(name).filename().native());
    }
    runStartupHooks();
    std::string log;
    if (auto read = reinterpret_cast<fakevpk_log_fn>(reinterpret_cast<void*>(
            api().module ? GetProcAddress(static_cast<HMODULE>(api().module), "fakevpk_log") : nullptr))) {
        log.assign(read(nullptr, 0) + 1, '\0');
        read(log.data(), log.size());
        log.resize(log.size() - 1);
        for (char& c : log)
            if (c == '\n') c = '|';
    }
    UpdateChecker checker({std::chrono::hours(1), std::chrono::hours(1)});
    checker.start("https://haulwyn.app/updates/stable", [] {}, [] {});
    checker.checkNow();
    const auto end = std::chrono::steady_clock::now() + 30s;
    UpdateSnapshot after = checker.snapshot();
    while ((after.state == UpdateState::Idle || after.state == UpdateState::Checking) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
        after = checker.snapshot();
    }
    checker.stop();

    // A silent check: it shows no failure, but the view is told to repaint.
    std::atomic<int> notified{0};
    UpdateChecker silent({1ms, std::chrono::hours(1)});
    silent.start("https://haulwyn.app/updates/stable", [&] { ++notified; }, [] {});
    const auto silentEnd = std::chrono::steady_clock::now() + 30s;
    while (notified.load() == 0 && std::chrono::steady_clock::now() < silentEnd) std::this_thread::sleep_for(10ms);
    silent.stop();
    const UpdateSnapshot quiet = silent.snapshot();

    std::string text = "ok=" + std::string(ok ? "1" : "0") + "\nmodule=" + module + "\nlog=" + log +
                       "\ncheck=" + std::to_string(static_cast<int>(after.state)) + ":" + after.error +
                       "\nsilent=" + std::to_string(static_cast<int>(quiet.state)) + ":" + quiet.error + ":" +
                       std::to_string(notified.load()) + "\n";
    testing::writeFile(report, text);
    return 0;
}

fs::path ownPath() {
    wchar_t name[1024] = {};
    GetModuleFileNameW(nullptr, name, 1024);
    return name;
}

fs::path fakeFile(const wchar_t* folder, const wchar_t* name) {
    return ownPath().parent_path() / L"fakes" / folder / name;
}

struct Placed {
    fs::path source;  // empty: a folder of that name; "garbage": bytes that are no DLL
    std::wstring name;
};

// Runs the program from `folder` with the files placed there, in the
// current folder `current` (the program's own by default); its report.
std::string runChild(const fs::path& folder, const std::vector<Placed>& files, fs::path current = {}) {
    if (current.empty()) current = folder;
    fs::create_directories(folder);
    const fs::path exe = folder / L"setup_binding_test.exe";
    fs::copy_file(ownPath(), exe, fs::copy_options::overwrite_existing);
    for (const Placed& file : files) {
        if (file.source.empty()) {
            fs::create_directories(folder / file.name);
        } else if (file.source == L"garbage") {
            testing::writeFile(folder / file.name, "MZ but not a library");
        } else {
            fs::copy_file(file.source, folder / file.name, fs::copy_options::overwrite_existing);
        }
    }
    const fs::path report = folder / L"report.txt";
    std::wstring command = L"\"" + exe.native() + L"\" --probe \"" + report.native() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, current.c_str(), &startup,
                        &process))
        return "CreateProcess failed " + std::to_string(GetLastError());
    const win::KernelHandle thread(process.hThread);
    const win::KernelHandle child(process.hProcess);
    WaitForSingleObject(child.get(), 120000);
    return testing::readFile(report);
}

constexpr char kHooksThenRun[] =
    "set_hook_after_install|set_hook_first_run|set_hook_after_update|set_hook_before_uninstall|app_run user=null|";

TEST(Binding, EachLayoutOfLibraryFiles) {
    const fs::path full = fakeFile(L"velopack", L"velopack_libc.dll");
    const fs::path msvc = fakeFile(L"velopack_msvc", L"velopack_libc_win_x64_msvc.dll");
    const fs::path incomplete = fakeFile(L"velopack_incomplete", L"velopack_libc.dll");
    ASSERT_TRUE(fs::is_regular_file(full) && fs::is_regular_file(msvc) && fs::is_regular_file(incomplete));
    const std::wstring first = L"velopack_libc.dll";
    const std::wstring second = L"velopack_libc_win_x64_msvc.dll";

    struct Case {
        const char* name;
        std::vector<Placed> files;
        std::string ok;
        std::wstring module;
        bool hooksRun;
        std::string check;  // state:error of a check the user asked for
    };
    const std::string missing = "6:velopack_libc.dll not found";
    const Case cases[] = {
        {"neither file", {}, "0", L"none", false, missing},
        {"only the second name", {{msvc, second}}, "1", second, true, "2:"},
        {"both names: the first wins", {{full, first}, {msvc, second}}, "1", first, true, "2:"},
        {"a folder of the first name is skipped", {{{}, first}, {msvc, second}}, "1", second, true, "2:"},
        {"a first file that does not load", {{L"garbage", first}, {msvc, second}}, "1", second, true, "2:"},
        {"last entry point missing", {{incomplete, first}}, "0", first, false, missing},
        {"a loaded incomplete library is not passed over", {{incomplete, first}, {msvc, second}}, "0", first, false,
         missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder(L"binding");
        const std::string report = runChild(folder.path() / L"app", c.files);
        EXPECT_NE(report.find("ok=" + c.ok + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find("module=" + narrowUtf8(c.module) + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find("check=" + c.check + "\n"), std::string::npos) << report;
        // Up to date through the fake; without a library the state stays Idle.
        EXPECT_NE(report.find(c.ok == "1" ? "silent=2::1\n" : "silent=0::1\n"), std::string::npos) << report;
        if (c.hooksRun) {
            EXPECT_NE(report.find(std::string("log=") + kHooksThenRun), std::string::npos) << report;
        } else {
            // Not one call into a library that is not usable.
            EXPECT_NE(report.find("log=\n"), std::string::npos) << report;
        }
    }
}

// The library's own imports are looked for beside it and in System32 only:
// a helper library in the current folder or on PATH is not taken.
TEST(Binding, TheLibrarysOwnLibrariesComeOnlyFromItsFolder) {
    const fs::path dependent = fakeFile(L"velopack_dependent", L"velopack_libc.dll");
    const fs::path helper = fakeFile(L"velopack_dependent", L"fake_velopack_helper.dll");
    ASSERT_TRUE(fs::is_regular_file(dependent) && fs::is_regular_file(helper));
    const std::wstring library = L"velopack_libc.dll";
    const std::wstring helperName = L"fake_velopack_helper.dll";

    enum class Where { Beside, CurrentFolder, Path };
    struct Case {
        const char* name;
        Where where;
        std::string ok;
    };
    const Case cases[] = {
        {"beside the library", Where::Beside, "1"},
        {"only in the current folder", Where::CurrentFolder, "0"},
        {"only on PATH", Where::Path, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder(L"binding-imports");
        const fs::path elsewhere = folder.path() / L"elsewhere";
        fs::create_directories(elsewhere);
        std::vector<Placed> files = {{dependent, library}};
        if (c.where == Where::Beside) files.push_back({helper, helperName});
        else fs::copy_file(helper, elsewhere / helperName);
        std::optional<testing::ScopedEnvironment> path;
        if (c.where == Where::Path) {
            wchar_t old[32768] = {};
            GetEnvironmentVariableW(L"PATH", old, 32768);
            path.emplace(L"PATH", elsewhere.native() + L";" + old);
        }
        const std::string report =
            runChild(folder.path() / L"app", files, c.where == Where::CurrentFolder ? elsewhere : fs::path());
        EXPECT_NE(report.find("ok=" + c.ok + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find(c.ok == "1" ? "module=velopack_libc.dll\n" : "module=none\n"), std::string::npos)
            << report;
        if (c.ok == "1") EXPECT_NE(report.find(std::string("log=") + kHooksThenRun), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace haulwyn::velopack

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--probe")
        return haulwyn::velopack::probe(haulwyn::velopack::utf8ToWide(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
