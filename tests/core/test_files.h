#pragma once
// Test helpers: a file's bytes read whole, and bytes written as a file's
// whole content (its folder made first).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace haulwyn::testing {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace haulwyn::testing
