// "config.json" and "session.json" are files anyone can edit: their readers
// return defaults for anything they cannot read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/json_lookup.h"
#include "core/service/client_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = haulwyn::parseClientConfig(text);
    (void)config;
    for (const char* key : {"server", "language", "startWithWindows", "trayMinimize", "diagLogs",
                            "protectedSessionV2", ""}) {
        (void)haulwyn::configBool(text, key, true);
        (void)haulwyn::configString(text, key);
        (void)haulwyn::extractJsonString(text, key);
    }
    return 0;
}
