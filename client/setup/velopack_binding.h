#pragma once
// The installer library, bound once per process from the program's own
// folder and never freed. Everything that calls it tests `ok` first.
#include "setup/velopack_api.h"

#include <filesystem>
#include <string>

namespace haulwyn::velopack {

struct VelopackApi {
    void* module = nullptr;  // HMODULE; stays loaded until the process ends
    vpkc_app_set_hook_fn vpkc_app_set_hook_after_install = nullptr;
    vpkc_app_set_hook_fn vpkc_app_set_hook_after_update = nullptr;
    vpkc_app_set_hook_fn vpkc_app_set_hook_before_uninstall = nullptr;
    vpkc_app_set_hook_fn vpkc_app_set_hook_first_run = nullptr;
    vpkc_app_run_fn vpkc_app_run = nullptr;
    vpkc_new_update_manager_fn vpkc_new_update_manager = nullptr;
    vpkc_get_current_version_fn vpkc_get_current_version = nullptr;
    vpkc_check_for_updates_fn vpkc_check_for_updates = nullptr;
    vpkc_download_updates_fn vpkc_download_updates = nullptr;
    vpkc_wait_exit_then_apply_updates_fn vpkc_wait_exit_then_apply_updates = nullptr;
    vpkc_free_update_manager_fn vpkc_free_update_manager = nullptr;
    vpkc_free_update_info_fn vpkc_free_update_info = nullptr;
    vpkc_get_last_error_fn vpkc_get_last_error = nullptr;
    bool ok = false;  // the library loaded and all thirteen names were found
};

// True when the library is beside the program with every entry point.
bool isLibraryAvailable();

// The one binding record; binds on the first call, from any thread.
const VelopackApi& api();

// The running program's folder; empty when its name does not fit 260 units.
std::filesystem::path currentExeDir();

// UTF-8 to UTF-16 with the one converter (core/base/utf16): invalid bytes
// become U+FFFD, nothing fails.
std::wstring utf8ToWide(const std::string& text);

// The library's last error text in UTF-8, or empty.
std::string lastVelopackError();

}  // namespace haulwyn::velopack
