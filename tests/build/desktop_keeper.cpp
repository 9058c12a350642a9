// Holds a Wine prefix's desktop open while the prefix runs: the Wine runner
// starts it at --prepare, detached from every output, and --stop ends it
// with the prefix's wineserver. Wine closes a desktop, and ends its
// explorer.exe, a second after the last program on it has gone; the next
// program that needs one starts a new explorer.exe, which inherits that
// program's output and keeps it open while other programs use the desktop.
// Usage: desktop_keeper [ready-file], the file made once the desktop is held.
#include <windows.h>

#include "core/base/win_handles.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // A message-only window puts this thread on the desktop without showing
    // anything on the screen that pixel tests read.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!window) return 1;
    if (commandLine && *commandLine) {
        const haulwyn::win::KernelHandle ready(
            CreateFileW(commandLine, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!ready) return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
