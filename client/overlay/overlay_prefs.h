#pragma once
// "overlay.pos": one line "<mode> <corner>\n" in the client's data folder.
// Only the C runtime's files here; the window finds the folder.

#include <filesystem>

#include "overlay/overlay_placement.h"

namespace haulwyn::ui {

// The two numbers read from the file; each replaces the current value only
// when it is in range (mode 0..2, corner 0..3, compared unsigned so that
// negative numbers are refused).
void takePrefValues(int modeValue, int cornerValue, OverlayMode& mode, OverlayCorner& corner);

// Reads "%d %d" from the file; when both numbers are read they go through
// takePrefValues. A missing or unreadable file, or fewer than two numbers,
// change nothing. True when two numbers were read.
bool readPrefsFile(const std::filesystem::path& file, OverlayMode& mode, OverlayCorner& corner);

// Replaces the file's content with "%d %d\n". False when it cannot be opened
// (for example because its folder does not exist); the folder is never made.
bool writePrefsFile(const std::filesystem::path& file, OverlayMode mode, OverlayCorner corner);

}  // namespace haulwyn::ui
