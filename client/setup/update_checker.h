#pragma once
// The client's own updates through the installer library's update manager.
// A worker thread checks silently 20 s after start and then 3600 s after the
// end of every action, checks at once when the user asks, and downloads and
// applies the update found when the user asks. It reports only through the
// two callbacks given to start (called on the worker, outside the lock) and
// through snapshot.
#include "setup/update_state.h"
#include "setup/velopack_api.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace haulwyn::velopack {

// The worker's delays; only tests change them.
struct UpdateTimings {
    std::chrono::milliseconds firstCheck{20'000};
    std::chrono::milliseconds interval{3'600'000};
};

class UpdateChecker {
public:
    UpdateChecker() = default;
    explicit UpdateChecker(UpdateTimings timings) : timings(timings) {}
    ~UpdateChecker() { stop(); }
    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    // Stores the three and starts the worker; ignored while running (the
    // callbacks given then are never called).
    void start(std::string feedUrl, std::function<void()> onChanged, std::function<void()> onRestartRequested);
    // A check on the user's behalf; ignored unless running and neither
    // Checking, Downloading nor Applying.
    void checkNow();
    // Downloads and applies the update found; only in UpdateAvailable.
    void downloadAndApply();
    UpdateSnapshot snapshot() const;
    // Ends and joins the worker (waiting for a running action) and frees the
    // library's handles; safe to repeat. A stopped checker may start again.
    void stop();

private:
    void workerLoop();
    void performCheck(bool interactive);
    void performDownloadAndApply();
    void notifyChanged();
    void releaseHandlesLocked();
    static void onProgress(void* userData, std::uint64_t progress) noexcept;

    std::string feedUrl;
    std::function<void()> onChanged;
    std::function<void()> onRestartRequested;
    mutable std::mutex mutex;
    std::condition_variable wakeup;
    std::thread worker;
    bool running = false;
    bool stopRequested = false;
    bool checkRequested = false;
    bool applyRequested = false;
    UpdateState state = UpdateState::Idle;
    std::string currentVersion = kOwnVersion;
    std::string availableVersion;
    std::int32_t progress = 0;
    std::string errorText;
    vpkc_update_manager_t* manager = nullptr;
    vpkc_update_info_t* pendingUpdate = nullptr;
    // Set once the updater was launched: the pair now belongs to it until the
    // program exits, and no further check may run or replace it.
    bool updaterLaunched = false;
    UpdateTimings timings;
};

}  // namespace haulwyn::velopack
