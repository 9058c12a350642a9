#pragma once
// Placeholder until the installer's start-up hooks land; their own header
// replaces this file.

namespace haulwyn::velopack {

// Binds the installer library and runs any lifecycle hook that applies.
inline void runStartupHooks() {}

}  // namespace haulwyn::velopack
