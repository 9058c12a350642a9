/*
 * Runs update checks and installs on one worker thread, while callers only set request flags under
 * the mutex and wake it. The worker serves one request at a time, creates managers, checks,
 * downloads and launches the updater with the mutex free, and records each outcome under it. The
 * change callback runs after unlocking. A found update stays held as a manager and info pair,
 * which a later download uses and stop frees.
 */
#include "setup/update_checker.h"

#include "setup/library_text.h"
#include "setup/velopack_binding.h"

namespace haulwyn::velopack {
namespace {

#ifdef HAULWYN_LOOPBACK_FEED
constexpr bool kAllowLoopbackFeed = true;  // test and demo builds only
#else
constexpr bool kAllowLoopbackFeed = false;
#endif

// A check asked for in one of these states is dropped, not queued.
bool isBusy(UpdateState state) {
    return state == UpdateState::Checking || state == UpdateState::Downloading || state == UpdateState::Applying;
}

}  // namespace

void UpdateChecker::start(std::string feed, std::function<void()> changed, std::function<void()> restart) {
    std::lock_guard lock(mutex);
    if (running) return;
    feedUrl = std::move(feed);
    onChanged = std::move(changed);
    onRestartRequested = std::move(restart);
    running = true;
    stopRequested = false;
    checkRequested = false;
    applyRequested = false;
    updaterLaunched = false;
    // Started under the lock, so the worker's first wait begins after start
    // has returned.
    try {
        worker = std::thread([this] { workerLoop(); });
    } catch (...) {
        // Without a worker the object counts as not started: requests are refused and start may be
        // tried again.
        running = false;
    }
}

void UpdateChecker::checkNow() {
    {
        std::lock_guard lock(mutex);
        if (!running || stopRequested || isBusy(state) || updaterLaunched) return;
        // A flag, not a queue: two calls before the worker wakes give one check.
        checkRequested = true;
    }
    wakeup.notify_all();
}

void UpdateChecker::downloadAndApply() {
    {
        std::lock_guard lock(mutex);
        // After a failed download the state is Failed, so a new check must find the update again
        // before another try is accepted.
        if (!running || stopRequested || state != UpdateState::UpdateAvailable || !manager || !pendingUpdate) return;
        applyRequested = true;
    }
    wakeup.notify_all();
}

UpdateSnapshot UpdateChecker::snapshot() const {
    std::lock_guard lock(mutex);
    return UpdateSnapshot{state, currentVersion, availableVersion, progress, errorText};
}

void UpdateChecker::stop() {
    std::unique_lock lock(mutex);
    if (running) {
        // Set under the lock, so the change cannot fall between the worker's test of the flag and
        // its sleep, where the wake-up would be lost.
        stopRequested = true;
        lock.unlock();
        wakeup.notify_all();
        // Outside the lock: a running library call cannot be interrupted and
        // takes the lock when it reports.
        if (worker.joinable()) worker.join();
        lock.lock();
        running = false;
    }
    // Only after the join, because the worker uses the held handles without the lock.
    releaseHandlesLocked();
}

// The caller holds the mutex. Both pointers end up null, so a second call finds nothing to free.
void UpdateChecker::releaseHandlesLocked() {
    const VelopackApi& library = api();
    if (pendingUpdate && library.ok) library.vpkc_free_update_info(pendingUpdate);
    pendingUpdate = nullptr;
    if (manager && library.ok) library.vpkc_free_update_manager(manager);
    manager = nullptr;
}

// Call without holding the mutex. The callback is copied under the lock and run outside it, so it
// may call snapshot, which takes the same mutex.
void UpdateChecker::notifyChanged() {
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex);
        callback = onChanged;
    }
    if (callback) callback();
}

void UpdateChecker::onProgress(void* userData, std::uint64_t reported) noexcept {
    // Runs inside the library's download call, on whatever thread it reports
    // from: nothing may be thrown back into it.
    try {
        auto* self = static_cast<UpdateChecker*>(userData);
        // Limited before the narrowing: 250 becomes 100, and a huge value cannot turn negative in
        // the cast.
        const std::int32_t value = reported > 100 ? 100 : static_cast<std::int32_t>(reported);
        {
            std::lock_guard lock(self->mutex);
            // Repeated values are not announced: after 40, the reports 41, 41, 42 give two
            // notifications.
            if (value == self->progress) return;
            self->progress = value;
        }
        self->notifyChanged();
    } catch (...) {
    }
}

void UpdateChecker::workerLoop() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + timings.firstCheck;
    for (;;) {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so a request made while the worker was busy is
        // served at once. Otherwise the wait ends at the deadline, which leads to a silent check.
        wakeup.wait_until(lock, deadline, [&] {
            // After the updater was launched only stop is served.
            return stopRequested || (!updaterLaunched && (checkRequested || applyRequested));
        });
        if (stopRequested) return;
        if (updaterLaunched) {
            // Reached when the deadline passes after a launch: timed checks end here and the
            // thread sleeps until stop.
            wakeup.wait(lock, [&] { return stopRequested; });
            return;
        }
        // An install goes before a check. If both were asked for, the check flag stays set for the
        // next round, unless a successful launch clears it.
        if (applyRequested) {
            applyRequested = false;
            lock.unlock();
            performDownloadAndApply();
        } else if (checkRequested) {
            checkRequested = false;
            lock.unlock();
            performCheck(true);
        } else if (Clock::now() >= deadline) {
            lock.unlock();
            performCheck(false);
        } else {
            continue;
        }
        // Counted from the end of the work, so a check by hand also puts off the next timed one by
        // a full interval.
        deadline = Clock::now() + timings.interval;
    }
}

// Timed checks pass false: their failures leave state and errorText as they were, while an update
// they find is shown like any other.
void UpdateChecker::performCheck(bool interactive) {
    const VelopackApi& library = api();
    if (!library.ok) {
        if (interactive) {
            std::lock_guard lock(mutex);
            state = UpdateState::Failed;
            errorText = kTextLibraryMissing;
        }
        notifyChanged();
        return;
    }

    std::string url;
    bool allowed = false;
    {
        std::lock_guard lock(mutex);
        url = feedUrl;
        allowed = isAllowedFeedUrl(url, kAllowLoopbackFeed);
        if (interactive && allowed) {
            state = UpdateState::Checking;
            errorText.clear();
        } else if (interactive) {
            // Never handed to the library.
            state = UpdateState::Failed;
            errorText = kTextFeedNotHttps;
        }
    }
    if (interactive) notifyChanged();
    if (!allowed) return;

    vpkc_update_manager_t* newManager = nullptr;
    const bool created = library.vpkc_new_update_manager(url.c_str(), nullptr, nullptr, &newManager);
    if (!created || !newManager) {
        const std::string libraryText = lastVelopackError();
        // A handle filled in despite a failure is still the library's memory.
        if (newManager) library.vpkc_free_update_manager(newManager);
        if (!interactive) return;
        {
            std::lock_guard lock(mutex);
            state = UpdateState::Failed;
            errorText = failureText(libraryText, kTextNotInstalled);
        }
        notifyChanged();
        return;
    }

    // Stays in use when the library reports a length of 0 or leaves the buffer empty.
    std::string version = kOwnVersion;
    char versionBuffer[kVersionBufferSize] = {};
    if (library.vpkc_get_current_version(newManager, versionBuffer, kVersionBufferSize) != 0 &&
        versionBuffer[0] != '\0')
        version = textWithin(versionBuffer, kVersionBufferSize);

    vpkc_update_info_t* info = nullptr;
    const std::int8_t code = library.vpkc_check_for_updates(newManager, &info);
    CheckAnswer answer;
    answer.code = code;
    answer.hasInfo = info != nullptr;
    // Each test guards the next pointer: target is read only with an info, version only with a
    // target.
    answer.hasTarget = info && info->target;
    answer.hasVersion = answer.hasTarget && info->target->version && info->target->version[0] != '\0';

    {
        std::lock_guard lock(mutex);
        currentVersion = version;
        switch (judgeCheck(answer)) {
        case CheckVerdict::Found:
            // Frees the pair of an earlier check before the pointers are overwritten; the new pair
            // then belongs to this object.
            releaseHandlesLocked();
            manager = newManager;
            pendingUpdate = info;
            state = UpdateState::UpdateAvailable;
            availableVersion = info->target->version;
            progress = 0;
            errorText.clear();
            break;
        case CheckVerdict::NoUpdate:
            // Nothing of this check is kept, so both its handles are freed here; a pair held from
            // before is not touched.
            if (info) library.vpkc_free_update_info(info);
            library.vpkc_free_update_manager(newManager);
            // A silent check keeps an update found earlier on offer.
            if (state != UpdateState::UpdateAvailable) {
                // A check by hand has already set Checking, so it ends here even when an update
                // was on offer before.
                state = UpdateState::UpToDate;
                errorText.clear();
            }
            break;
        case CheckVerdict::Failed:
            if (info) library.vpkc_free_update_info(info);
            library.vpkc_free_update_manager(newManager);
            {
                const std::string libraryText = lastVelopackError();
                if (interactive) {
                    state = UpdateState::Failed;
                    errorText = failureText(libraryText, kTextCheckFailed);
                }
            }
            break;
        }
    }
    notifyChanged();
}

void UpdateChecker::performDownloadAndApply() {
    const VelopackApi& library = api();
    vpkc_update_manager_t* heldManager = nullptr;
    vpkc_update_info_t* heldUpdate = nullptr;
    {
        std::lock_guard lock(mutex);
        if (!library.ok || !manager || !pendingUpdate) return;
        state = UpdateState::Downloading;
        progress = 0;
        errorText.clear();
        // The copies stay valid without the lock: the handles are replaced only on this worker
        // thread, and stop frees them after joining it.
        heldManager = manager;
        heldUpdate = pendingUpdate;
    }
    notifyChanged();

    // Blocks until the download ends. Progress arrives meanwhile through onProgress, which takes
    // the mutex, so it must be free here.
    if (!library.vpkc_download_updates(heldManager, heldUpdate, &UpdateChecker::onProgress, this)) {
        const std::string libraryText = lastVelopackError();
        {
            std::lock_guard lock(mutex);
            state = UpdateState::Failed;
            errorText = failureText(libraryText, kTextDownloadFailed);
        }
        notifyChanged();
        return;
    }
    {
        std::lock_guard lock(mutex);
        state = UpdateState::Applying;
        progress = 100;
    }
    notifyChanged();

    // Launches the updater, which waits for this process to exit before it applies the release;
    // hence the restart request below. The flags mean not silent, and start the program again
    // afterwards.
    if (library.vpkc_wait_exit_then_apply_updates(heldManager, heldUpdate->target, false, true, nullptr, 0)) {
        std::function<void()> restart;
        {
            std::lock_guard lock(mutex);
            updaterLaunched = true;
            checkRequested = false;
            applyRequested = false;
            restart = onRestartRequested;
        }
        // Runs on the worker thread, so the callback must not call stop itself: stop joins this
        // very thread.
        if (restart) restart();
        return;
    }
    const std::string libraryText = lastVelopackError();
    {
        std::lock_guard lock(mutex);
        state = UpdateState::Failed;
        errorText = failureText(libraryText, kTextLaunchFailed);
    }
    notifyChanged();
}

}  // namespace haulwyn::velopack
