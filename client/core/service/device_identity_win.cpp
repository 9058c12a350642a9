#include "core/service/device_identity.h"

#include "core/base/data_folder.h"
#include "core/base/environment.h"
#include "core/base/utf16.h"

#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>

namespace haulwyn {
namespace {

// Serialises the first creation of "device.id" so that every caller of this
// process sees one id, and keeps the id that could not be stored.
std::mutex g_deviceIdMutex;
std::string g_unstoredDeviceId;

std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool writeIdFile(const std::filesystem::path& file, const std::string& id) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << id << "\r\n";
    out.close();
    return !out.fail();
}

}  // namespace

std::string newUuid() {
    GUID guid;
    if (CoCreateGuid(&guid) != S_OK) return std::string(kUuidGenerationFailed);
    return detail::formatUuid(guid.Data1, guid.Data2, guid.Data3, guid.Data4);
}

namespace detail {

std::string deviceIdIn(const std::filesystem::path& folder, const DeviceIdWriter& write) {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    // Without a folder the reads and the write fail, as for a folder that
    // cannot be written; "device.id" alone would name one in the current folder.
    const auto file = folder.empty() ? folder : folder / "device.id";

    std::lock_guard lock(g_deviceIdMutex);
    if (auto stored = readFirstLine(file); !stored.empty()) return stored;

    // An id that could not be stored (or not read back) stays this process's
    // id, so that a session saved with it can still be read back.
    if (!g_unstoredDeviceId.empty()) {
        if (write(file, g_unstoredDeviceId) && readFirstLine(file) == g_unstoredDeviceId)
            return std::exchange(g_unstoredDeviceId, {});
        return g_unstoredDeviceId;
    }
    std::string id = newUuid();
    if (id == kUuidGenerationFailed) return id;
    const bool written = write(file, id);
    // Another process made its id at the same moment and its write came
    // last: the file's id is the one every later call reads, so it is this
    // process's id from the first call on.
    const std::string readBack = readFirstLine(file);
    if (!readBack.empty() && readBack != id) return readBack;
    if (!written || readBack != id) g_unstoredDeviceId = id;
    return id;
}

}  // namespace detail

std::string deviceId() {
    if (auto fromEnvironment = detail::environmentVariable(L"HAULWYN_DEVICE_ID");
        fromEnvironment && !fromEnvironment->empty())
        return narrowUtf8(*fromEnvironment);
    return detail::deviceIdIn(haulwynDataDirectory(), writeIdFile);
}

}  // namespace haulwyn
