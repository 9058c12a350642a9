#include "core/service/session.h"

#include "core/base/data_folder.h"
#include "core/base/data_protection.h"
#include "core/base/file_replace.h"
#include "core/base/json_lookup.h"
#include "core/base/json_text.h"
#include "core/service/device_identity.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace haulwyn {
namespace {

constexpr std::size_t kTokenLength = 64;
constexpr std::string_view kFileKey = "protectedSessionV2";

bool isAcceptableToken(std::string_view token) {
    if (token.size() != kTokenLength) return false;
    for (char c : token)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::mutex sessionMutex;

std::string Session::scope() const {
    std::string text;
    text.reserve(apiBase.size() + userId.size() + deviceId.size() + clientDeviceId.size() + 3);
    text.append(apiBase).append("\n").append(userId).append("\n").append(deviceId).append("\n").append(clientDeviceId);
    return text;
}

Session::operator bool() const {
    return isAcceptableToken(token) && !userId.empty() && !deviceId.empty() && !apiBase.empty() &&
           !clientDeviceId.empty() && clientDeviceId != kUuidGenerationFailed;
}

std::filesystem::path sessionFilePath() {
    const std::filesystem::path folder = haulwynDataDirectory();
    return folder.empty() ? folder : folder / "session.json";
}

namespace detail {

Session parseSessionPlaintext(std::string_view plaintext) {
    std::string lines[5];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const auto end = plaintext.find('\n', at);
        if (end == std::string_view::npos) return {};
        lines[i] = std::string(plaintext.substr(at, end - at));
        at = end + 1;
    }
    // A line feed right at the end of the fourth line leaves no fifth line.
    if (at >= plaintext.size()) return {};
    const auto end = plaintext.find('\n', at);
    lines[4] = std::string(plaintext.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    return Session{std::move(lines[0]), std::move(lines[1]), std::move(lines[2]), std::move(lines[3]),
                   std::move(lines[4])};
}

std::string sessionFileText(std::string_view protectedBase64) {
    std::string text = "{\"";
    text.append(kFileKey).append("\":").append(json::quote(protectedBase64)).append("}");
    return text;
}

}  // namespace detail

Session readSession(std::string_view apiBase) {
    std::lock_guard lock(sessionMutex);
    const std::string file = readWholeFile(sessionFilePath());
    const std::string plaintext = detail::unprotectToken(extractJsonString(file, kFileKey));
    Session session = detail::parseSessionPlaintext(plaintext);
    if (session.apiBase != apiBase) return {};
    // Only now: deviceId may create "device.id".
    if (session.clientDeviceId != deviceId()) return {};
    return session;
}

bool saveSession(const Session& session) {
    std::lock_guard lock(sessionMutex);
    if (!session) return false;
    const std::string plaintext = session.token + "\n" + session.scope();
    const std::string sealed = detail::protectText(plaintext);
    if (sealed.empty()) return false;
    const auto path = sessionFilePath();
    if (path.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return detail::replaceFileContents(path, detail::sessionFileText(sealed));
}

Session sessionFromResponse(std::string_view apiBase, std::string_view body, std::string_view token) {
    Session session;
    session.token = token.empty() ? extractJsonString(body, "sessionToken") : std::string(token);
    session.apiBase = std::string(apiBase);
    session.userId = extractJsonString(body, "userId");
    session.deviceId = extractJsonString(body, "deviceId");
    session.clientDeviceId = deviceId();
    return session;
}

}  // namespace haulwyn
