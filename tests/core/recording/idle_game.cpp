// A process under a game's executable name for the process scan's test: it
// only waits until the named event is set (at most a minute), then ends.
//   amtrucks <event name>
#include <windows.h>

#include "core/base/win_handles.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    const haulwyn::win::KernelHandle done(OpenEventW(SYNCHRONIZE, FALSE, argv[1]));
    if (!done) return 3;
    WaitForSingleObject(done.get(), 60000);
    return 0;
}
