#include "setup/startup_hooks.h"

#include "setup/consent_list.h"
#include "setup/consent_prompt.h"
#include "setup/plugin_deployment.h"
#include "setup/steam_folders.h"
#include "setup/velopack_binding.h"

#include <windows.h>

namespace haulwyn::velopack {
namespace {

// The hooks run inside the library's own call: nothing may be thrown into it.
template <typename Body>
void guarded(Body body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

void onAfterInstallHook(void*, const char*) {
    guarded([] { syncPluginToDirs(loadPluginConsent(nullptr)); });
}

void onAfterUpdateHook(void*, const char*) {
    guarded([] { syncPluginToDirs(loadPluginConsent(nullptr)); });
}

void onBeforeUninstallHook(void*, const char*) {
    guarded([] { cleanupOnUninstall(); });
}

void onFirstRunHook(void*, const char*) {
    guarded([] {
        bool exists = false;
        std::vector<std::filesystem::path> consented = loadPluginConsent(&exists);
        if (exists) {
            // Asked before (even if nothing was accepted): never ask again.
            syncPluginToDirs(consented);
            return;
        }
        const bool czech = isCzechUiLanguage(GetUserDefaultUILanguage());
        for (const std::filesystem::path& folder : detectSteamGameDirs()) {
            const std::wstring text = consentPromptText(czech, folder.native());
            if (MessageBoxW(nullptr, text.c_str(), kPromptTitle, MB_YESNO | MB_ICONQUESTION) == IDYES)
                consented.push_back(folder);
        }
        // Written also when empty; when it cannot be written (a raising
        // write included), the accepted folders still get the plug-in and
        // the next first run asks again.
        guarded([&] { savePluginConsent(consented); });
        syncPluginToDirs(consented);
    });
}

}  // namespace

void runStartupHooks() {
    const VelopackApi& library = api();
    if (!library.ok) return;
    library.vpkc_app_set_hook_after_install(&onAfterInstallHook);
    library.vpkc_app_set_hook_first_run(&onFirstRunHook);
    library.vpkc_app_set_hook_after_update(&onAfterUpdateHook);
    library.vpkc_app_set_hook_before_uninstall(&onBeforeUninstallHook);
    library.vpkc_app_run(nullptr);
}

}  // namespace haulwyn::velopack
