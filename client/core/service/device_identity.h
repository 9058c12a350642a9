#pragma once
// Random identifiers, this installation's device id and web-site addresses.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace haulwyn {

// Stands in place of a UUID when the system cannot make one. Never a valid
// identifier: no session carries it and nothing may be stored under it.
inline constexpr std::string_view kUuidGenerationFailed = "uuid-generation-failed";

// A new random UUID as lower-case 8-4-4-4-12 text, or kUuidGenerationFailed.
std::string newUuid();

// "HAULWYN_DEVICE_ID" when set and not empty; else the first line of
// "device.id" in the data folder, made and stored on first use. When the file
// can be neither read nor written, the id made in this process is kept for
// the rest of the process. kUuidGenerationFailed only when no id could be
// made at all (nothing is then written).
std::string deviceId();

// kWebBase (trailing "/" removed) joined with the path, adding a "/" when the
// path lacks one; the base alone for an empty path.
std::string webUrl(std::string_view path);

namespace detail {

// The textual form of a GUID's fields, lower case, zero-padded.
std::string formatUuid(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
                       const unsigned char (&data4)[8]);

// An id for a batch, job or event: `generate()` (the GUID generator), tried
// again a few times when it fails, then a random version-4 UUID from
// `randomWord`. The failure text would otherwise be stored and sent, and a
// second batch with that id would conflict with the first for good.
std::string storableUuid(const std::function<std::string()>& generate,
                         const std::function<std::uint32_t()>& randomWord);

// Writes an id as the first line of "device.id"; true when the write went through.
using DeviceIdWriter = std::function<bool(const std::filesystem::path& file, const std::string& id)>;

// deviceId without the environment variable, on a given data folder and
// writer. When the file read back after the write holds another process's
// id, that id is the result. An empty folder (none could be named) is never
// read or written: the id lasts for the process.
std::string deviceIdIn(const std::filesystem::path& folder, const DeviceIdWriter& write);

// webUrl for a given base.
std::string joinWebUrl(std::string_view base, std::string_view path);

}  // namespace detail
}  // namespace haulwyn
