// A stand-in for the installer library's C DLL: the same thirteen entry
// points, each logging its call and answering from a script. Built in the two
// file names the client tries, and once without vpkc_get_last_error.
#include "fakes/fake_velopack_control.h"
#include "setup/velopack_api.h"

#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// C linkage keeps C++ mangling out of the exported names, so a lookup by plain name through
// GetProcAddress finds them.
#define FAKEVPK_EXPORT extern "C" __declspec(dllexport)

namespace {

// What a manager handle really points to. Clients see an opaque vpkc_update_manager_t, and only
// the free call casts it back.
struct FakeManager {
    int id;
};
// One allocation holds the record and its asset, so the target pointer given to the client stays
// valid until the record is freed and must not be freed by itself.
struct FakeUpdate {
    vpkc_update_info_t info;  // first, so the library's pointer is ours
    vpkc_asset_t asset;
    int id;
};

// Guards all the globals below. It is not recursive, and logLine, nameOf and script each lock it,
// so none of them may be called while it is held.
std::mutex g_mutex;
std::condition_variable g_released;
FakeVelopackScript g_script;
std::string g_log;
// Maps handle addresses to short names such as "M1", "I1" and "I1.target", so that logs can be
// compared as text although addresses differ from run to run.
std::map<const void*, std::string> g_names;
int g_nextManager = 0;
int g_nextUpdate = 0;
// Managers and update records together. An asset is named but not counted, since it goes with its
// record.
int g_live = 0;
int g_held = 0;
bool g_holdOpen = false;  // set by fakevpk_release until the next script
vpkc_hook_fn g_hooks[4] = {};  // after_install, first_run, after_update, before_uninstall
constexpr const char* kHookNames[4] = {"after_install", "first_run", "after_update", "before_uninstall"};

void logLine(const std::string& line) {
    std::lock_guard lock(g_mutex);
    g_log += line;
    g_log += '\n';
}

std::string nameOf(const void* handle) {
    if (!handle) return "null";
    std::lock_guard lock(g_mutex);
    auto it = g_names.find(handle);
    return it == g_names.end() ? "unknown" : it->second;
}

// Returns a copy, so an entry point answers from one consistent script even if a test installs
// another while the call is held.
FakeVelopackScript script() {
    std::lock_guard lock(g_mutex);
    return g_script;
}

// Waiting gives up the mutex, so other entry points keep working meanwhile. The count rises before
// the wait, which lets a test poll fakevpk_held_calls until the call has arrived. If the gate is
// already open the call passes straight through.
void holdIf(bool hold) {
    if (!hold) return;
    std::unique_lock lock(g_mutex);
    ++g_held;
    g_released.wait(lock, [] { return g_holdOpen; });
    --g_held;
}

void setHook(int index, vpkc_hook_fn hook) {
    {
        // This scope ends before logLine, which takes the same mutex.
        std::lock_guard lock(g_mutex);
        g_hooks[index] = hook;
    }
    logLine(std::string("set_hook_") + kHookNames[index]);
}

}  // namespace

FAKEVPK_EXPORT void vpkc_app_set_hook_after_install(vpkc_hook_fn hook) { setHook(0, hook); }
FAKEVPK_EXPORT void vpkc_app_set_hook_first_run(vpkc_hook_fn hook) { setHook(1, hook); }
FAKEVPK_EXPORT void vpkc_app_set_hook_after_update(vpkc_hook_fn hook) { setHook(2, hook); }
FAKEVPK_EXPORT void vpkc_app_set_hook_before_uninstall(vpkc_hook_fn hook) { setHook(3, hook); }

FAKEVPK_EXPORT void vpkc_app_run(void* userData) {
    logLine(std::string("app_run user=") + (userData ? "set" : "null"));
    // The fixed-size text is copied into a string here because the script copy it comes from is
    // gone at the end of this statement.
    std::string wanted = script().hookToRun;
    char fromEnvironment[64] = {};
    if (GetEnvironmentVariableA("FAKEVPK_HOOK", fromEnvironment, sizeof fromEnvironment) > 0) wanted = fromEnvironment;
    for (int i = 0; i < 4; ++i) {
        if (wanted != kHookNames[i]) continue;
        vpkc_hook_fn hook;
        {
            std::lock_guard lock(g_mutex);
            hook = g_hooks[i];
        }
        logLine(std::string("run_hook ") + kHookNames[i] + (hook ? "" : " (not registered)"));
        // Called with the mutex free, so a hook may itself call the exports. The lookup above
        // copied the pointer under the lock for that reason.
        if (hook) hook(userData, "9.9.9");
    }
}

FAKEVPK_EXPORT bool vpkc_new_update_manager(const char* url, void* options, void* locator,
                                            vpkc_update_manager_t** out) {
    const FakeVelopackScript s = script();
    logLine(std::string("new_update_manager url=") + (url ? url : "(null)") + " options=" +
            (options ? "set" : "null") + " locator=" + (locator ? "set" : "null") + " out=" +
            (out && !*out ? "null" : "set"));
    // Filling the handle and the returned result are scripted apart, so a call can return false
    // and still hand out a manager that counts as live until it is freed.
    if (out && s.managerFillsHandle) {
        auto* manager = new FakeManager{0};
        std::lock_guard lock(g_mutex);
        manager->id = ++g_nextManager;
        g_names[manager] = "M" + std::to_string(manager->id);
        ++g_live;
        *out = reinterpret_cast<vpkc_update_manager_t*>(manager);
    }
    return s.managerResult != 0;
}

FAKEVPK_EXPORT std::uint64_t vpkc_get_current_version(vpkc_update_manager_t* manager, char* buffer,
                                                      std::uint64_t size) {
    const FakeVelopackScript s = script();
    bool zeroed = true;
    // Reads the buffer before anything is written to it, so the log shows whether the caller
    // cleared it. One non-zero byte among `size` gives zeroed=0.
    for (std::uint64_t i = 0; i < size; ++i) zeroed = zeroed && buffer[i] == 0;
    logLine("get_current_version " + nameOf(manager) + " size=" + std::to_string(size) +
            " zeroed=" + (zeroed ? "1" : "0"));
    if (s.versionFillsWholeBuffer) {
        std::memset(buffer, 'v', size);
    } else {
        const std::size_t length = std::strlen(s.versionText);
        // The text is copied only when its NUL fits too: "1.2.3" needs a size of at least 6, and
        // with 5 the buffer stays as it was. The result comes from the script and is not derived
        // from the text.
        if (length < size) std::memcpy(buffer, s.versionText, length + 1);
    }
    return s.versionResult;
}

FAKEVPK_EXPORT std::int8_t vpkc_check_for_updates(vpkc_update_manager_t* manager, vpkc_update_info_t** out) {
    const FakeVelopackScript s = script();
    logLine("check_for_updates " + nameOf(manager) + " out=" + (out && !*out ? "null" : "set"));
    // Logged before the hold, so the call shows up in the log while it is still blocked.
    holdIf(s.holdInCheck != 0);
    if (out && s.infoKind != 0) {
        auto* update = new FakeUpdate{};
        std::lock_guard lock(g_mutex);
        update->id = ++g_nextUpdate;
        // The record and its first member share an address, so this name is also found for the
        // vpkc_update_info_t pointer the client passes back.
        g_names[update] = "I" + std::to_string(update->id);
        g_names[&update->asset] = "I" + std::to_string(update->id) + ".target";
        ++g_live;
        // The record starts zeroed, so kind 2 leaves the target null, and kind 3 sets the target
        // but leaves its version null.
        if (s.infoKind != 2) update->info.target = &update->asset;
        if (s.infoKind == 1) {
            // The text lives as long as the record.
            char* text = new char[sizeof s.releaseVersion];
            std::memcpy(text, s.releaseVersion, sizeof s.releaseVersion);
            update->asset.version = text;
        }
        *out = &update->info;
    }
    return static_cast<std::int8_t>(s.checkCode);
}

FAKEVPK_EXPORT bool vpkc_download_updates(vpkc_update_manager_t* manager, vpkc_update_info_t* update,
                                          vpkc_progress_fn progress, void* userData) {
    const FakeVelopackScript s = script();
    logLine("download_updates " + nameOf(manager) + " " + nameOf(update) + " progress=" +
            (progress ? "set" : "null") + " user=" + (userData ? "set" : "null"));
    holdIf(s.holdInDownload != 0);
    auto report = [&] {
        // Capped at 8, the size of the progress array, whatever count the script asks for.
        for (int i = 0; i < s.progressCount && i < 8; ++i) progress(userData, s.progress[i]);
    };
    if (progress) {
        if (s.progressFromOtherThread) {
            std::thread reporter(report);
            // Joined before the call returns, so every report arrives during the download and the
            // locals captured by reference outlive the thread.
            reporter.join();
        } else {
            report();
        }
    }
    return s.downloadResult != 0;
}

FAKEVPK_EXPORT bool vpkc_wait_exit_then_apply_updates(vpkc_update_manager_t* manager, vpkc_asset_t* target,
                                                      bool silent, bool restart, char** restartArgs,
                                                      std::uint64_t restartArgCount) {
    // The target is logged by name: the asset of the first record reads "I1.target", a null
    // pointer reads "null", and an address not given out here, or already freed, reads "unknown".
    logLine("wait_exit_then_apply " + nameOf(manager) + " target=" + nameOf(target) + " silent=" +
            (silent ? "1" : "0") + " restart=" + (restart ? "1" : "0") + " args=" + (restartArgs ? "set" : "null") +
            " count=" + std::to_string(restartArgCount));
    return script().applyResult != 0;
}

FAKEVPK_EXPORT void vpkc_free_update_manager(vpkc_update_manager_t* manager) {
    // The name has to be looked up before it is erased below. A null handle is logged too, but
    // changes no count.
    logLine("free_update_manager " + nameOf(manager));
    if (!manager) return;
    std::lock_guard lock(g_mutex);
    g_names.erase(manager);
    --g_live;
    delete reinterpret_cast<FakeManager*>(manager);
}

FAKEVPK_EXPORT void vpkc_free_update_info(vpkc_update_info_t* info) {
    logLine("free_update_info " + nameOf(info));
    if (!info) return;
    auto* update = reinterpret_cast<FakeUpdate*>(info);
    std::lock_guard lock(g_mutex);
    g_names.erase(update);
    g_names.erase(&update->asset);
    --g_live;
    // The version is null for kinds 2 and 3, which delete[] accepts. It must go before the record
    // that holds the pointer.
    delete[] update->asset.version;
    delete update;
}

#ifndef FAKEVPK_WITHOUT_LAST_ERROR
FAKEVPK_EXPORT std::uint64_t vpkc_get_last_error(char* buffer, std::uint64_t size) {
    const FakeVelopackScript s = script();
    logLine("get_last_error size=" + std::to_string(size));
    if (s.lastErrorFillsWholeBuffer) {
        std::memset(buffer, 'e', size);
    } else {
        const std::size_t length = std::strlen(s.lastErrorText);
        if (length < size) std::memcpy(buffer, s.lastErrorText, length + 1);
    }
    return s.lastErrorResult;
}
#endif

FAKEVPK_EXPORT void fakevpk_script(const FakeVelopackScript* next) {
    std::lock_guard lock(g_mutex);
    // Null restores the defaults. Closing the gate makes the new script's holds block again, so
    // let fakevpk_held_calls fall to 0 after a release before installing the next script.
    g_script = next ? *next : FakeVelopackScript{};
    g_holdOpen = false;
}

FAKEVPK_EXPORT std::uint64_t fakevpk_log(char* buffer, std::uint64_t size) {
    std::lock_guard lock(g_mutex);
    // The return value is the length without the NUL, and a buffer that is too small is left
    // untouched. A log of just "app_run user=set" has 17 characters with its newline, so the call
    // returns 17 and copies only from size 18 up. Passing null asks for the length alone.
    if (buffer && size > g_log.size()) std::memcpy(buffer, g_log.c_str(), g_log.size() + 1);
    return g_log.size();
}

FAKEVPK_EXPORT void fakevpk_clear_log() {
    std::lock_guard lock(g_mutex);
    g_log.clear();
    // Names start again at M1 and I1 when none is held, so that every test
    // reads the same log.
    if (g_live == 0) g_nextManager = g_nextUpdate = 0;
}

FAKEVPK_EXPORT int fakevpk_live_handles() {
    std::lock_guard lock(g_mutex);
    return g_live;
}

FAKEVPK_EXPORT void fakevpk_release() {
    {
        std::lock_guard lock(g_mutex);
        // The gate stays open, so a hold reached after this call does not block either.
        g_holdOpen = true;
    }
    g_released.notify_all();
}

FAKEVPK_EXPORT int fakevpk_held_calls() {
    std::lock_guard lock(g_mutex);
    return g_held;
}
