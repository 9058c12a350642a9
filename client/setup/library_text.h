#pragma once
// Texts the installer library writes into our buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace haulwyn::velopack {

// The buffer's text up to its first NUL, never past `size` bytes (a library
// that fills the whole buffer without a NUL gives all of it).
inline std::string textWithin(const char* buffer, std::size_t size) {
    const void* nul = std::memchr(buffer, 0, size);
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer) : size;
    return std::string(buffer, length);
}

}  // namespace haulwyn::velopack
