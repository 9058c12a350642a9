#pragma once
// Our own declarations of the installer library's C entry points, written
// from how this client calls them. The client never links the library: it
// resolves these names at run time (velopack_binding). On x64 there is one
// calling convention, `bool` is one byte and the sizes are 64-bit.
#include <cstdint>

extern "C" {

// Opaque to the client.
struct vpkc_update_manager_t;

// Only the members the client reads are declared; the library's records go
// on after them.
struct vpkc_asset_t {
    void* reserved;       // the library's first member, never read
    const char* version;  // NUL-terminated UTF-8, or null
};

struct vpkc_update_info_t {
    vpkc_asset_t* target;  // the release to apply, or null
};

using vpkc_hook_fn = void (*)(void* userData, const char* version);
using vpkc_progress_fn = void (*)(void* userData, std::uint64_t progress);

using vpkc_app_set_hook_fn = void (*)(vpkc_hook_fn hook);
using vpkc_app_run_fn = void (*)(void* userData);
using vpkc_new_update_manager_fn = bool (*)(const char* url, void* options, void* locator,
                                            vpkc_update_manager_t** out);
using vpkc_get_current_version_fn = std::uint64_t (*)(vpkc_update_manager_t* manager, char* buffer,
                                                      std::uint64_t size);
// 0: an update is available; 1 and 2: none; anything else: failure.
using vpkc_check_for_updates_fn = std::int8_t (*)(vpkc_update_manager_t* manager, vpkc_update_info_t** out);
using vpkc_download_updates_fn = bool (*)(vpkc_update_manager_t* manager, vpkc_update_info_t* update,
                                          vpkc_progress_fn progress, void* userData);
using vpkc_wait_exit_then_apply_updates_fn = bool (*)(vpkc_update_manager_t* manager, vpkc_asset_t* target,
                                                      bool silent, bool restart, char** restartArgs,
                                                      std::uint64_t restartArgCount);
using vpkc_free_update_manager_fn = void (*)(vpkc_update_manager_t* manager);
using vpkc_free_update_info_fn = void (*)(vpkc_update_info_t* update);
using vpkc_get_last_error_fn = std::uint64_t (*)(char* buffer, std::uint64_t size);

}  // extern "C"

namespace haulwyn::velopack {

// The thirteen names in the order they are resolved.
inline constexpr const char* kEntryPointNames[13] = {
    "vpkc_app_set_hook_after_install",
    "vpkc_app_set_hook_after_update",
    "vpkc_app_set_hook_before_uninstall",
    "vpkc_app_set_hook_first_run",
    "vpkc_app_run",
    "vpkc_new_update_manager",
    "vpkc_get_current_version",
    "vpkc_check_for_updates",
    "vpkc_download_updates",
    "vpkc_wait_exit_then_apply_updates",
    "vpkc_free_update_manager",
    "vpkc_free_update_info",
    "vpkc_get_last_error",
};

// Tried in this order beside the program.
inline constexpr const wchar_t* kLibraryFileNames[2] = {L"velopack_libc.dll", L"velopack_libc_win_x64_msvc.dll"};

// Sizes of the buffers the library fills.
inline constexpr std::uint64_t kVersionBufferSize = 64;
inline constexpr std::uint64_t kErrorBufferSize = 512;

}  // namespace haulwyn::velopack
