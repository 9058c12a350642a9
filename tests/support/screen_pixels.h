#pragma once
// The screen as the X server shows it, read from the Xvfb frame buffer file
// (an XWD image) named by HAULWYN_SCREEN_FILE. Under Wine a Direct2D window
// presents through OpenGL straight to the X window, where the window's DC
// cannot see it; the frame buffer file can. The Wine runner's screen
// (cmake/wine-run.sh.in) writes it.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/base/owner.h"

namespace haulwyn::testing {

class ScreenFile {
public:
    ScreenFile() {
        char path[MAX_PATH] = {};
        if (GetEnvironmentVariableA("HAULWYN_SCREEN_FILE", path, MAX_PATH)) path_ = path;
    }
    bool available() const { return !path_.empty(); }

    // Reads the whole screen again; false when the file cannot be read.
    bool read() {
        pixels_.clear();
        const CFile f(std::fopen(path_.c_str(), "rb"));
        if (!f) return false;
        std::vector<unsigned char> file;
        unsigned char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) file.insert(file.end(), chunk, chunk + n);
        if (file.size() < 100) return false;
        const std::uint32_t headerSize = bigEndian(&file[0]);
        width_ = bigEndian(&file[16]);
        height_ = bigEndian(&file[20]);
        const std::uint32_t bitsPerPixel = bigEndian(&file[44]);
        const std::uint32_t bytesPerLine = bigEndian(&file[48]);
        const std::uint32_t colours = bigEndian(&file[76]);
        const std::size_t image = headerSize + static_cast<std::size_t>(colours) * 12;
        if (bitsPerPixel != 32 || file.size() < image + static_cast<std::size_t>(bytesPerLine) * height_) return false;
        pixels_.resize(static_cast<std::size_t>(width_) * height_);
        for (std::uint32_t y = 0; y < height_; ++y) {
            for (std::uint32_t x = 0; x < width_; ++x) {
                const unsigned char* p = &file[image + static_cast<std::size_t>(y) * bytesPerLine + x * 4];
                pixels_[static_cast<std::size_t>(y) * width_ + x] =
                    std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
            }
        }
        return true;
    }

    // 0xRRGGBB of a screen pixel of the last read; 0xDEAD00 outside it.
    std::uint32_t at(int x, int y) const {
        if (pixels_.empty() || x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width_ ||
            static_cast<std::uint32_t>(y) >= height_)
            return 0xDEAD00;
        return pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] & 0xFFFFFF;
    }

private:
    static std::uint32_t bigEndian(const unsigned char* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }

    std::string path_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Colours equal within a small step per channel (antialiasing, rounding).
inline bool closeTo(std::uint32_t a, std::uint32_t b, int step = 3) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (ca - cb > step || cb - ca > step) return false;
    }
    return true;
}

// A screen pixel and the colour it should show.
struct ScreenProbe {
    int x, y;
    std::uint32_t colour;
};

// What a wait for probes ends with: ok, or the first probe that differed at
// the last read and the colour it showed.
struct ProbeWait {
    bool ok = false;
    std::size_t wrong = 0;
    std::uint32_t seen = 0;
};

// Waits until one read of the screen shows every probe's colour (a loaded
// machine may take seconds to present a frame, and a read may catch a frame
// half presented); runs `pump` (the window's messages) between reads.
template <typename Pump>
ProbeWait waitForProbes(ScreenFile& screen, const std::vector<ScreenProbe>& probes, Pump pump,
                        unsigned long long timeoutMs = 30000) {
    ProbeWait result;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        pump();
        if (screen.read()) {
            result.ok = true;
            for (std::size_t i = 0; i < probes.size(); ++i) {
                result.seen = screen.at(probes[i].x, probes[i].y);
                if (!closeTo(result.seen, probes[i].colour)) {
                    result = ProbeWait{false, i, result.seen};
                    break;
                }
            }
            if (result.ok) return result;
        }
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return result;
}

// Dispatches every message waiting for this thread.
inline void pumpThreadMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Runs the message loop until the condition holds or the time is up.
inline bool pumpUntil(const std::function<bool()>& done, ULONGLONG milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() >= deadline) return false;
        pumpThreadMessages();
        Sleep(20);
    }
    return true;
}

inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return pumpUntil(done, static_cast<ULONGLONG>(timeout.count()));
}

// A point of a window's client area and the colour it should show.
struct ColourProbe {
    int x, y;
    std::uint32_t colour;
};

// Waits for every probe at origin + probe, pumping this thread's messages
// between reads. Empty then; otherwise names the first probe that differed at
// the last read.
inline std::string waitForColours(ScreenFile& screen, int originX, int originY,
                                  std::initializer_list<ColourProbe> probes, ULONGLONG timeoutMs = 30000) {
    std::vector<ScreenProbe> onScreen;
    for (const ColourProbe& probe : probes) onScreen.push_back({originX + probe.x, originY + probe.y, probe.colour});
    const ProbeWait wait = waitForProbes(screen, onScreen, pumpThreadMessages, timeoutMs);
    if (wait.ok) return {};
    const ColourProbe& wrong = probes.begin()[wait.wrong];
    char text[96];
    std::snprintf(text, sizeof text, "(%d, %d) shows #%06X, not #%06X", wrong.x, wrong.y,
                  static_cast<unsigned>(wait.seen), static_cast<unsigned>(wrong.colour));
    return text;
}

}  // namespace haulwyn::testing
