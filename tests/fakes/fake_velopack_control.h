#pragma once
// The scripting side of the fake installer library (fake_velopack.cpp):
// what its entry points answer, the log of the calls it received, and the
// number of handles it gave out that were not freed yet. Tests reach these
// exports through GetProcAddress on the module the binding loaded.
#include <cstdint>

extern "C" {

struct FakeVelopackScript {
    int managerResult = 1;          // what vpkc_new_update_manager returns
    int managerFillsHandle = 1;     // whether it fills the handle (also when it returns false)
    std::uint64_t versionResult = 5;
    char versionText[64] = "1.2.3";
    int versionFillsWholeBuffer = 0;  // writes `size` bytes of 'v' and no NUL
    int checkCode = 1;
    int infoKind = 0;               // 0 none, 1 full, 2 without target, 3 target without version
    char releaseVersion[64] = "1.3.0";
    int downloadResult = 1;
    int progressCount = 0;
    std::uint64_t progress[8] = {};
    int progressFromOtherThread = 0;
    int applyResult = 1;
    std::uint64_t lastErrorResult = 0;
    char lastErrorText[520] = "";
    int lastErrorFillsWholeBuffer = 0;  // writes `size` bytes of 'e' and no NUL
    int holdInCheck = 0;            // block inside the check until released
    int holdInDownload = 0;         // block inside the download until released
    // The hook vpkc_app_run calls with (userData, "9.9.9"): after_install,
    // first_run, after_update or before_uninstall; FAKEVPK_HOOK in the
    // environment, when set, names it instead.
    char hookToRun[32] = "";
};

using fakevpk_script_fn = void (*)(const FakeVelopackScript* script);
using fakevpk_log_fn = std::uint64_t (*)(char* buffer, std::uint64_t size);  // lines joined by '\n'
using fakevpk_clear_log_fn = void (*)();  // and names handles from 1 again when none is live
using fakevpk_live_handles_fn = int (*)();
using fakevpk_release_fn = void (*)();    // lets held calls return
using fakevpk_held_calls_fn = int (*)();  // calls now blocked in a hold

}  // extern "C"
