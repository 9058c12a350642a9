#pragma once
// The client settings that the main window keeps in "config.json".
#include "core/base/json_lookup.h"

#include <string>
#include <string_view>

namespace haulwyn {

// Plain data: the loader neither checks nor interprets the values.
struct ClientConfig {
    std::string server = "production";
    std::string language;
    bool startWithWindows = false;
    bool trayMinimize = true;
    bool diagLogs = false;
};

// "config.json" of the data folder; defaults for everything that cannot be
// found, also when the file or the folder is missing.
ClientConfig loadClientConfig();

// The same reading of a config text already in memory.
ClientConfig parseClientConfig(std::string_view text);

}  // namespace haulwyn
