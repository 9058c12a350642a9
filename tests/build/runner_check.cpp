// Run by tests/build/runner_check.sh through the Wine runner:
//   runner_check hang      prints a line, then waits forever, in a second
//                          thread too
//   runner_check leave N   starts "runner_check linger N" and ends at once
//   runner_check linger N  waits N seconds, then prints "lingered"
//   runner_check exit N    ends with code N
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>

#include "core/base/win_handles.h"

namespace {

void blocksForever() {
    const haulwyn::win::KernelHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    WaitForSingleObject(never.get(), INFINITE);
}

int leave(const wchar_t* self, const wchar_t* seconds) {
    std::wstring line = L"\"" + std::wstring(self) + L"\" linger " + seconds;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 3;
    const haulwyn::win::KernelHandle thread(process.hThread);
    const haulwyn::win::KernelHandle child(process.hProcess);
    std::puts("left");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const wchar_t* number = argc > 2 ? argv[2] : L"0";
    if (mode == L"hang") {
        std::thread stuck(blocksForever);
        std::puts("waiting");
        std::fflush(stdout);
        stuck.join();
        return 0;
    }
    if (mode == L"leave") return leave(argv[0], number);
    if (mode == L"linger") {
        Sleep(static_cast<DWORD>(_wtoi(number)) * 1000);
        std::puts("lingered");
        return 0;
    }
    if (mode == L"exit") return _wtoi(number);
    return 2;
}
