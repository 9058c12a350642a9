#pragma once
// What the rest of the client uses of setup and updates: the start-up hooks
// (first step of the program) and the update checker the main window owns.
#include "setup/startup_hooks.h"
#include "setup/update_checker.h"
