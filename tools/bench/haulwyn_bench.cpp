// Haulwyn's benchmark: what the plug-in costs the game per frame, what the
// recording engine costs the PC per tick, how the outbox scales with its
// queue and how fast the uploader drains it. Each figure is printed beside a
// baseline measured in the same run, so that the ratios stay comparable
// between machines even where absolute times do not.
//
//   haulwyn_bench.exe [--quick]
//     --quick  a few passes of each loop and no verdicts: checks that the
//              benchmark still builds and runs, measures nothing.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench_sections.h"
#include "sample_batches.h"

namespace {

using namespace haulwyn::bench;

std::string wineVersion() {
    using WineGetVersion = const char*(__cdecl*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto get =
        ntdll ? reinterpret_cast<WineGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
              : nullptr;
    return get ? std::string("Wine ") + get() : std::string("Windows (no Wine)");
}

std::string utcNow() {
    SYSTEMTIME t;
    GetSystemTime(&t);
    return format("%04u-%02u-%02u %02u:%02u UTC", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

std::filesystem::path makeWorkFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / (L"haulwyn-bench-" + std::to_wstring(GetCurrentProcessId()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--quick") {
            options.quick = true;
        } else {
            std::fprintf(stderr, "usage: haulwyn_bench [--quick]\n");
            return 2;
        }
    }
    options.workFolder = makeWorkFolder();
    // Nothing of the user's own data folder or device id is touched.
    SetEnvironmentVariableW(L"LOCALAPPDATA", options.workFolder.wstring().c_str());
    SetEnvironmentVariableW(L"HAULWYN_DEVICE_ID", std::wstring(kBenchClientDevice,
                                                                kBenchClientDevice + std::strlen(kBenchClientDevice))
                                                      .c_str());

    SYSTEM_INFO system;
    GetNativeSystemInfo(&system);
    std::printf("Haulwyn benchmark%s: %s, %s, %lu logical processors\n", options.quick ? " (--quick: no figures)" : "",
                utcNow().c_str(), wineVersion().c_str(), system.dwNumberOfProcessors);
    std::fflush(stdout);

    std::vector<Section> sections;
    sections.push_back(benchPluginFrame(options));
    sections.push_back(benchCollectorTick(options));
    sections.push_back(benchOutbox(options));
    sections.push_back(benchUploader(options));
    printReport(sections);

    std::error_code ignored;
    std::filesystem::remove_all(options.workFolder, ignored);

    // A section that could not measure is a broken benchmark.
    int failed = 0;
    for (const Section& s : sections)
        if (s.rows.empty()) ++failed;
    for (const Section& s : sections)
        for (const std::string& note : s.notes)
            if (note.rfind("failed:", 0) == 0 || note.rfind("WARNING", 0) == 0) ++failed;
    return failed == 0 ? 0 : 1;
}
