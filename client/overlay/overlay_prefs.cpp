/*
 * Keeps the overlay's mode and corner as two decimal numbers in a small text file. Reading parses
 * both numbers first and only then range-checks them one by one, so a bad corner does not cost a
 * good mode.
 */
#include "overlay/overlay_prefs.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/base/owner.h"

namespace haulwyn::ui {
namespace {

std::FILE* openText(const std::filesystem::path& file, const wchar_t* mode) {
#ifdef _WIN32
    // The wide call takes the path in its native form, with no conversion that could lose
    // characters.
    return _wfopen(file.c_str(), mode);
#else
    // Narrowing unit by unit is enough because the modes passed in are plain ASCII.
    const std::string narrowMode(mode, mode + std::char_traits<wchar_t>::length(mode));
    return std::fopen(file.c_str(), narrowMode.c_str());
#endif
}

}  // namespace

void takePrefValues(int modeValue, int cornerValue, OverlayMode& mode, OverlayCorner& corner) {
    // A stored -1 becomes 4294967295 here and fails the test, so mode stays unchanged.
    if (static_cast<std::uint32_t>(modeValue) <= 2u) mode = static_cast<OverlayMode>(modeValue);
    if (static_cast<std::uint32_t>(cornerValue) <= 3u) corner = static_cast<OverlayCorner>(cornerValue);
}

bool readPrefsFile(const std::filesystem::path& file, OverlayMode& mode, OverlayCorner& corner) {
    std::FILE* raw = openText(file, L"r");
    if (!raw) return false;
    const CFile f(raw);
    int modeValue = 0;
    int cornerValue = 0;
    if (std::fscanf(f.get(), "%d %d", &modeValue, &cornerValue) != 2) return false;
    takePrefValues(modeValue, cornerValue, mode, corner);
    return true;
}

bool writePrefsFile(const std::filesystem::path& file, OverlayMode mode, OverlayCorner corner) {
    std::FILE* raw = openText(file, L"w");
    if (!raw) return false;
    const CFile f(raw);
    return std::fprintf(f.get(), "%d %d\n", static_cast<int>(mode), static_cast<int>(corner)) > 0;
}

}  // namespace haulwyn::ui
