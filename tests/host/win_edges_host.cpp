// Host stand-ins for the Win32 edges that pure modules call: the GUID
// generator and the data folder. They let the pure modules run under the
// sanitizers on Linux.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace haulwyn {

std::filesystem::path haulwynDataDirectory() {
    return std::filesystem::temp_directory_path() / "Haulwyn-host-checks";
}

std::string newUuid() {
    static std::mt19937_64 rng{std::random_device{}()};
    std::uint64_t a = rng(), b = rng();
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(a >> 32), static_cast<unsigned>((a >> 16) & 0xffff),
                  static_cast<unsigned>(a & 0xffff), static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return text;
}

}  // namespace haulwyn
