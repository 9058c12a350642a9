// A console host of the recording engine until the main window exists:
// signs in to a (stand-in) service, runs the collector, prints what it
// publishes, and at the end prints the jobs as the service recorded them.
//
//   collector_host --api-base URL [--poll-ms N] [--timeout S] [--quit-service]
//
// It ends once the game has come and gone, a job was finished and nothing is
// left to upload, or after the time-out. Data files go to a fresh folder
// under %TEMP%, so a real installation's files are never touched.

#include <windows.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "core/recording/collector.h"
#include "core/service/device_identity.h"
#include "core/service/http_client.h"
#include "core/service/session.h"

namespace {

using namespace std::chrono_literals;

// The names are listed in the order of the status numbers, so 4 gives "recording a job". A new
// status needs both a name here and a higher limit in the check below.
const char* statusName(std::int32_t status) {
    static const char* const kNames[] = {"signed out", "waiting for the game", "plug-in missing",
                                         "ready",      "recording a job",      "paused",
                                         "syncing",    "offline",              "session expired"};
    return status >= 0 && status <= 8 ? kNames[status] : "?";
}

// Converts UTF-16 to UTF-8 in two passes: the first only returns the number of bytes, the second
// fills the string. The length is passed explicitly, so no terminator is counted, but the API
// rejects a length of 0, hence the early return.
std::string narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// The line is more than output: wmain compares it with the previous one to print changes only, and
// takes its exit code from the "last job" words in it. Rewording that part changes the result of
// the program.
std::string describe(const haulwyn::ui::StateSnapshot& s) {
    std::string line = std::string("collector: ") + statusName(s.status);
    if (!s.message.empty()) line += " (" + narrow(s.message) + ")";
    if (s.job.onJob) {
        char km[64];
        std::snprintf(km, sizeof km, "%.2f km", s.job.drivenKm);
        line += " | job " + narrow(s.job.sourceCityName) + " -> " + narrow(s.job.destinationCityName) + ", " + km;
    }
    line += " | samples " + std::to_string(s.recordedSamples) + ", queued " + std::to_string(s.queuedBatches) +
            ", uploaded " + std::to_string(s.uploadedBatches);
    if (s.lastJob.sequence > 0)
        line += " | last job " + narrow(s.lastJob.result) + " (" + narrow(s.lastJob.sourceCityName) + " -> " +
                narrow(s.lastJob.destinationCityName) + ")";
    return line;
}

}  // namespace

// Returns 2 for wrong arguments, 1 for a failed sign-in or a run without a delivered job, and 0
// for success.
int wmain(int argc, wchar_t** argv) {
    std::string apiBase;
    int pollMs = 250;
    int timeoutS = 120;
    bool quitService = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if (arg == L"--api-base" && hasValue) apiBase = narrow(argv[++i]);
        else if (arg == L"--poll-ms" && hasValue) pollMs = _wtoi(argv[++i]);
        else if (arg == L"--timeout" && hasValue) timeoutS = _wtoi(argv[++i]);
        else if (arg == L"--quit-service") quitService = true;
        else {
            std::printf("usage: collector_host --api-base URL [--poll-ms N] [--timeout S] [--quit-service]\n");
            return 2;
        }
    }
    if (apiBase.empty()) {
        std::printf("collector_host: --api-base is required\n");
        return 2;
    }

    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path data =
        std::filesystem::path(temp) / (L"haulwyn-demo-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(data);
    // This must come before the device identity, the session and the collector are used, so that a
    // lookup of LOCALAPPDATA in this process finds the new folder.
    SetEnvironmentVariableW(L"LOCALAPPDATA", data.c_str());

    const std::string login = std::string(R"({"email":"driver@example.com","password":"demo","deviceId":")") +
                              haulwyn::deviceId() + R"(","clientVersion":"0.2.0"})";
    const haulwyn::HttpResult signIn = haulwyn::postLogin(apiBase, login);
    const haulwyn::Session session = haulwyn::sessionFromResponse(apiBase, signIn.body, "");
    // The session is saved only after a 200. The collector is not handed the session in its
    // options, so a failed save ends the run as well, with status 200 in the message.
    if (signIn.status != 200 || !haulwyn::saveSession(session)) {
        std::printf("collector_host: sign-in failed (status %d %s)\n", signIn.status, signIn.error.c_str());
        return 1;
    }
    std::printf("collector_host: signed in as %s\n", session.userId.c_str());
    // Output to a pipe or file is buffered, so without the flush a waiting reader would see the
    // line late.
    std::fflush(stdout);

    // The collector keeps using this cell, so the cell is declared first and destroyed last.
    haulwyn::ui::StateCell cell;
    haulwyn::Collector collector(&cell);
    haulwyn::CollectorOptions options;
    options.apiBase = apiBase;
    options.pollIntervalMs = pollMs;
    collector.start(options);

    std::string lastLine;
    bool sawTelemetry = false;
    std::uint64_t stoppedAtVersion = 0;  // cell version when telemetry went away
    // The steady clock is not affected by changes to the system time. The deadline is tested at
    // the end of a pass, so even a time-out of 0 reads the state once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutS);
    for (;;) {
        haulwyn::ui::StateSnapshot s;
        std::uint64_t version = 0;
        {
            // Snapshot and version are copied under one lock so that they belong together, and the
            // printing is done after it is released.
            std::lock_guard<std::mutex> lock(cell.mutex);
            s = cell.snapshot;
            version = cell.version;
        }
        const std::string line = describe(s);
        if (line != lastLine) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            lastLine = line;
        }
        if (s.telemetryActive) {
            sawTelemetry = true;
            // If telemetry returns, the wait for the end starts over.
            stoppedAtVersion = 0;
        } else if (sawTelemetry && stoppedAtVersion == 0) {
            // Zero means "not stopped". With a stop seen at version 40, the run can finish from
            // version 43 on.
            stoppedAtVersion = version;
        }
        // The last batch is written on the first inactive tick; its count
        // shows in the publish of a later tick.
        const bool finished = stoppedAtVersion != 0 && version >= stoppedAtVersion + 3 && s.lastJob.sequence > 0 &&
                              s.queuedBatches == 0 && !s.history.empty() &&
                              s.history.front().lifecycleStatus != L"active";
        if (finished || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(100ms);
    }
    // Stopped before the jobs are read and the data folder is removed, so the collector is not
    // still working on either.
    collector.stop();

    const haulwyn::HttpResult jobs = haulwyn::getJson(apiBase + "/api/v1/jobs?limit=100", session.token);
    std::printf("collector_host: the service recorded:\n");
    // An error answer need not be JSON; parsing then throws and the body is printed as it came.
    try {
        std::printf("%s\n", nlohmann::json::parse(jobs.body).dump(2).c_str());
    } catch (const std::exception&) {
        std::printf("%s\n", jobs.body.c_str());
    }
    if (quitService) haulwyn::postJson(apiBase + "/__standin/quit", "{}", "");

    std::error_code ignored;
    // The error code version does not throw, so a file still in use cannot change the exit code.
    std::filesystem::remove_all(data, ignored);
    // The last line printed must report a delivered job; a job with another result gives 1 even if
    // the service listed it.
    return jobs.status == 200 && lastLine.find("last job delivered") != std::string::npos ? 0 : 1;
}
