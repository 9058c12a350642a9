#pragma once
// Placeholder until the update checker lands: the interface the main window
// uses, doing nothing. The update checker's own header replaces this file.
#include <cstdint>
#include <functional>
#include <string>

namespace haulwyn::velopack {

enum class UpdateState : std::int32_t {
    Idle = 0,
    Checking = 1,
    UpToDate = 2,
    UpdateAvailable = 3,
    Downloading = 4,
    Applying = 5,
    Failed = 6,
};

struct UpdateSnapshot {
    std::int32_t state = 0;
    std::string currentVersion = "0.2.0";
    std::string availableVersion;
    std::int32_t progress = 0;
    std::string error;
};

class UpdateChecker {
public:
    UpdateChecker() = default;
    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    void start(std::string, std::function<void()>, std::function<void()>) {}
    void checkNow() {}
    void downloadAndApply() {}
    UpdateSnapshot snapshot() const { return {}; }
    void stop() {}
};

}  // namespace haulwyn::velopack
