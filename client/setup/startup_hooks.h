#pragma once
// The installer library's lifecycle hooks, registered as the very first step
// of the program (before COM and any window).

namespace haulwyn::velopack {

// Binds the library; when it is usable, registers the after-install,
// first-run, after-update and before-uninstall hooks in that order and lets
// the library run the one that applies. Without the library, does nothing.
void runStartupHooks();

}  // namespace haulwyn::velopack
