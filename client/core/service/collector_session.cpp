#include "core/service/collector_session.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "core/base/data_protection.h"
#include "core/base/json_lookup.h"
#include "core/service/session.h"

namespace haulwyn {

void removeRejectedSession(const std::string& token) {
    std::lock_guard<std::mutex> lock(sessionMutex);
    const std::filesystem::path path = sessionFilePath();
    std::error_code ignored;
    if (token.empty()) {
        std::filesystem::remove(path, ignored);
        return;
    }
    std::string bytes;
    {
        std::ifstream file(path, std::ios::binary);
        if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::string plain = detail::unprotectToken(extractJsonString(bytes, "protectedSessionV2"));
    // The token is the plaintext's first line and a valid one has 64 bytes.
    if (plain.substr(0, 64) == token) std::filesystem::remove(path, ignored);
}

}  // namespace haulwyn
