#include "core/service/client_config.h"

#include "core/base/data_folder.h"

#include <fstream>
#include <iterator>

namespace haulwyn {

ClientConfig parseClientConfig(std::string_view text) {
    ClientConfig config;
    if (auto server = configString(text, "server"); !server.empty()) config.server = std::move(server);
    config.language = configString(text, "language");
    config.startWithWindows = configBool(text, "startWithWindows", false);
    config.trayMinimize = configBool(text, "trayMinimize", true);
    config.diagLogs = configBool(text, "diagLogs", false);
    return config;
}

ClientConfig loadClientConfig() {
    const std::filesystem::path folder = haulwynDataDirectory();
    if (folder.empty()) return ClientConfig{};
    std::ifstream file(folder / "config.json");
    if (!file) return ClientConfig{};
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parseClientConfig(text);
}

}  // namespace haulwyn
