#pragma once
// Writes a picture as a PNG file through WIC (the system's own encoder, so
// the tour needs no image tool on the Linux side).
#include <cstdint>
#include <string>
#include <vector>

namespace haulwyn::testing {

// Pixels 0xRRGGBB, row by row; false when any step of the encoder fails.
bool writePng(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace haulwyn::testing
