// The demo's driver of the real client: signs in to a (stand-in) service,
// stores the session in a data folder of its own, starts the client on it,
// waits until the service has recorded a finished job, saves a screenshot of
// the window, closes the client and prints the jobs as the service has them.
//
//   client_demo --api-base URL [--shot PATH] [--timeout S]
//   client_demo --quit-service URL
//
// The client is the test build (haulwyn-client-test.exe beside this program),
// which takes its API base from HAULWYN_TEST_API_BASE.
#include <windows.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/base/utf16.h"
#include "core/service/http_client.h"
#include "core/service/session.h"
#include "support/client_process.h"
#include "support/window_capture.h"

namespace {

using namespace std::chrono_literals;

// The service's jobs once one of them is no longer active; empty otherwise.
nlohmann::json finishedJobs(const std::string& apiBase, const std::string& token) {
    const haulwyn::HttpResult reply = haulwyn::getJson(apiBase + "/api/v1/jobs?limit=100", token);
    if (reply.status != 200) return {};
    try {
        nlohmann::json jobs = nlohmann::json::parse(reply.body);
        for (const auto& job : jobs.value("jobs", nlohmann::json::array()))
            if (job.value("lifecycleStatus", std::string()) != "active") return jobs;
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring apiBaseWide;
    std::wstring shot;
    int timeoutS = 180;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--api-base" && hasValue) apiBaseWide = argv[++i];
        else if (arg == L"--shot" && hasValue) shot = argv[++i];
        else if (arg == L"--timeout" && hasValue) timeoutS = _wtoi(argv[++i]);
        else if (arg == L"--quit-service" && hasValue) {
            // Ends the stand-in service once the demo is over.
            haulwyn::postJson(haulwyn::narrowUtf8(argv[++i]) + "/__standin/quit", "{}", "");
            return 0;
        }
        else {
            std::printf("usage: client_demo --api-base URL [--shot PATH] [--timeout S]\n");
            return 2;
        }
    }
    const std::string apiBase = haulwyn::narrowUtf8(apiBaseWide);
    if (apiBase.empty()) {
        std::printf("client_demo: --api-base is required\n");
        return 2;
    }

    // A data folder of the demo's own: a real installation's files are never
    // touched. The client inherits it with the rest of the environment.
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path data =
        std::filesystem::path(temp) / (L"haulwyn-client-demo-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(data / L"Haulwyn");
    SetEnvironmentVariableW(L"LOCALAPPDATA", data.c_str());
    SetEnvironmentVariableW(L"HAULWYN_TEST_API_BASE", apiBaseWide.c_str());
    if (!GetEnvironmentVariableW(L"HAULWYN_LANG", nullptr, 0)) SetEnvironmentVariableW(L"HAULWYN_LANG", L"en");
    // Closing the window ends the demo's client instead of hiding it.
    std::ofstream(data / L"Haulwyn" / L"config.json", std::ios::binary)
        << "{\r\n  \"server\":\"production\",\r\n  \"language\":\"\",\r\n  \"startWithWindows\":false,\r\n"
           "  \"trayMinimize\":false,\r\n  \"diagLogs\":false\r\n}\r\n";

    const haulwyn::HttpResult signIn =
        haulwyn::postLogin(apiBase, R"({"email":"driver@example.com","password":"demo"})");
    const haulwyn::Session session = haulwyn::sessionFromResponse(apiBase, signIn.body, "");
    if (signIn.status != 200 || !haulwyn::saveSession(session)) {
        std::printf("client_demo: sign-in failed (status %d %s)\n", signIn.status, signIn.error.c_str());
        return 1;
    }
    std::printf("client_demo: signed in as %s; starting the client\n", session.userId.c_str());
    std::fflush(stdout);

    haulwyn::testing::ChildProcess client(L"haulwyn-client-test.exe");
    HWND window = nullptr;
    if (!client || !haulwyn::testing::waitFor([&] { return (window = client.window()) && IsWindowVisible(window); },
                                              60s)) {
        std::printf("client_demo: the client's window did not appear\n");
        return 1;
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("client_demo: window %ldx%ld at %ld,%ld\n", frame.right - frame.left, frame.bottom - frame.top,
                frame.left, frame.top);
    std::fflush(stdout);

    nlohmann::json jobs;
    const bool recorded = haulwyn::testing::waitFor(
        [&] {
            jobs = finishedJobs(apiBase, session.token);
            return !jobs.is_null() || !client.running();
        },
        std::chrono::seconds(timeoutS));
    if (!shot.empty()) {
        const bool saved = haulwyn::testing::savePng(haulwyn::testing::captureClient(window), shot);
        std::printf("client_demo: screenshot %s\n", saved ? "saved" : "could not be saved");
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    const auto code = client.waitExit(60s);
    std::printf("client_demo: the client ended with code %ld\n", code ? static_cast<long>(*code) : -1L);
    if (!recorded || jobs.is_null()) {
        std::printf("client_demo: no finished job reached the service\n");
        return 1;
    }
    std::printf("client_demo: the service recorded:\n%s\n", jobs.dump(2).c_str());
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code && *code == 0 ? 0 : 1;
}
