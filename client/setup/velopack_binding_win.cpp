#include "setup/velopack_binding.h"

#include "core/base/utf16.h"
#include "setup/library_text.h"

#include <windows.h>

#include <system_error>
#include <type_traits>

namespace haulwyn::velopack {
namespace {

VelopackApi bind() {
    VelopackApi bound;
    const std::filesystem::path dir = currentExeDir();
    if (dir.empty()) return bound;
    for (const wchar_t* name : kLibraryFileNames) {
        const std::filesystem::path file = dir / name;
        std::error_code error;
        // A folder of that name, or a failed query, is no library.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        // The library's own dependencies come from its folder and System32
        // only, never from the current folder or PATH.
        if (HMODULE module =
                LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            bound.module = module;
            break;
        }
    }
    if (!bound.module) return bound;

    HMODULE module = static_cast<HMODULE>(bound.module);
    // In record order; the first missing name stops the binding (the
    // pointers found before it stay, never to be called).
    std::size_t next = 0;
    auto resolve = [&](auto& slot) {
        FARPROC entry = GetProcAddress(module, kEntryPointNames[next++]);
        if (!entry) return false;
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(reinterpret_cast<void*>(entry));
        return true;
    };
    bound.ok = resolve(bound.vpkc_app_set_hook_after_install) && resolve(bound.vpkc_app_set_hook_after_update) &&
               resolve(bound.vpkc_app_set_hook_before_uninstall) && resolve(bound.vpkc_app_set_hook_first_run) &&
               resolve(bound.vpkc_app_run) && resolve(bound.vpkc_new_update_manager) &&
               resolve(bound.vpkc_get_current_version) && resolve(bound.vpkc_check_for_updates) &&
               resolve(bound.vpkc_download_updates) && resolve(bound.vpkc_wait_exit_then_apply_updates) &&
               resolve(bound.vpkc_free_update_manager) && resolve(bound.vpkc_free_update_info) &&
               resolve(bound.vpkc_get_last_error);
    return bound;
}

}  // namespace

const VelopackApi& api() {
    // A function-local static: concurrent first callers wait for the one
    // binding; it is never redone, also when it found nothing.
    static const VelopackApi instance = bind();
    return instance;
}

bool isLibraryAvailable() { return api().ok; }

std::filesystem::path currentExeDir() {
    wchar_t buffer[260];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 260);
    if (length == 0 || length >= 260) return {};
    return std::filesystem::path(std::wstring(buffer, length)).parent_path();
}

std::wstring utf8ToWide(const std::string& text) { return widen(text); }

std::string lastVelopackError() {
    const VelopackApi& library = api();
    if (!library.ok) return {};
    char buffer[kErrorBufferSize] = {};
    if (library.vpkc_get_last_error(buffer, kErrorBufferSize) == 0) return {};
    return textWithin(buffer, kErrorBufferSize);
}

}  // namespace haulwyn::velopack
