// The stand-in service as a program of its own, for demos and manual runs:
//   haulwyn-standin-service [--port N] [--port-file PATH]
// Prints one line per batch it accepts and runs until POST /__standin/quit.

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "fakes/standin_service.h"

namespace {

void printBatch(const haulwyn::fakes::ReceivedBatch& batch) {
    std::string types;
    std::size_t samples = 0;
    std::string plugin;
    try {
        const auto doc = nlohmann::json::parse(batch.body);
        // A missing hash becomes an empty string and is printed as "(none)". value() throws when
        // the body is not an object or the field is not a string, which the catch below covers.
        plugin = doc.value("pluginFileSha256", std::string()).substr(0, 12);
        for (const auto& e : doc.value("events", nlohmann::json::array())) {
            if (!types.empty()) types += ",";
            types += e.value("type", std::string("?"));
        }
        samples = doc.value("samples", nlohmann::json::array()).size();
    } catch (const std::exception&) {
        // Replaces any types gathered before the failure, so a half-read list is not shown as
        // complete.
        types = "?";
    }
    std::printf("service: batch %s events=[%s] samples=%zu plug-in sha256 %s\n", batch.clientBatchId.c_str(),
                types.c_str(), samples, plugin.empty() ? "(none)" : (plugin + "...").c_str());
    // Output to a pipe or file is buffered in blocks; without the flush, a program reading it
    // would see the line late.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        // The bound check leaves an option without a value ignored, like any unknown argument.
        if (!std::strcmp(argv[i], "--port") && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--port-file") && i + 1 < argc) portFile = argv[++i];
    }
    haulwyn::fakes::StandinService service({}, static_cast<std::uint16_t>(port));
    // Atomic because this thread only sleeps and polls while it waits, so the callback sets the
    // flag from another one.
    std::atomic<bool> quit{false};
    service.onQuit([&quit] { quit = true; });
    std::printf("service: listening on %s\n", service.baseUrl().c_str());
    std::fflush(stdout);
    // Writes the service's own port, as the parsed one stays 0 without --port. The temporary
    // stream closes at the end of the statement, so the file is complete before the loop starts.
    if (!portFile.empty()) std::ofstream(portFile) << service.port() << "\n";

    std::size_t printed = 0;
    while (!quit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto batches = service.batches();
        // printed carries over between rounds, so each batch is shown once; this relies on the
        // list only growing at its end.
        for (; printed < batches.size(); ++printed) printBatch(batches[printed]);
    }
    // Let the quit request's answer go out before the server closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    service.stop();
    std::printf("service: %zu batches received, %zu repeated\n", service.batches().size(), service.duplicateBatches());
    return 0;
}
