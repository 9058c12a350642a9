// Host stand-ins for the Win32 edges that pure modules call: the GUID
// generator, the device id, the data folder, the engine's worker and the
// system call table's defaults. They let
// the pure modules run under the sanitizers on Linux.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "core/base/data_protection.h"
#include "core/base/system_calls.h"
#include "core/recording/collector.h"
#include "core/service/device_identity.h"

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

// One installation.
std::string deviceId() { return "6f1c2a34-5b6d-4e7f-8a9b-0c1d2e3f4a5b"; }

// The host build has no block to read: the worker ends at once.
void Collector::run(CollectorOptions) {}

namespace detail {

// No network on the host build: every exchange fails as an unreachable
// service does.
HttpResult systemHttpRequest(std::string_view, std::string_view, std::string_view, std::string_view) {
    HttpResult result;
    result.error = "winhttp_request_failed";
    return result;
}

bool systemSetHttpTimeouts(void*, const HttpTimeouts&) { return false; }

// Not protection, only its shape: a tag that unprotect checks, so foreign or
// damaged text fails as it does on Windows.
constexpr std::string_view kHostProtectTag = "host-protected:";

std::string systemProtectText(std::string_view plaintext) {
    std::string tagged(kHostProtectTag);
    tagged.append(plaintext);
    return base64Encode(reinterpret_cast<const unsigned char*>(tagged.data()), tagged.size());
}

std::string systemUnprotectToken(std::string_view base64) {
    const std::vector<unsigned char> bytes = base64Decode(base64);
    const std::string text(bytes.begin(), bytes.end());
    if (text.compare(0, kHostProtectTag.size(), kHostProtectTag) != 0) return {};
    return text.substr(kHostProtectTag.size());
}

bool systemReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    return !error;
}

}  // namespace detail
}  // namespace haulwyn
