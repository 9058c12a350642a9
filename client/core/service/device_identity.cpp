#include "core/service/device_identity.h"

#include "core/service/service_addresses.h"

#include <cstdio>

namespace haulwyn {
namespace detail {

std::string formatUuid(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
                       const unsigned char (&data4)[8]) {
    char text[40];
    std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(data1), static_cast<unsigned>(data2), static_cast<unsigned>(data3),
                  data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return text;
}

std::string storableUuid(const std::function<std::string()>& generate,
                         const std::function<std::uint32_t()>& randomWord) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string id = generate();
        if (id != kUuidGenerationFailed) return id;
    }
    unsigned char tail[8];
    const std::uint32_t words[4] = {randomWord(), randomWord(), randomWord(), randomWord()};
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>(words[2 + i / 4] >> (8 * (i % 4)));
    tail[0] = static_cast<unsigned char>((tail[0] & 0x3f) | 0x80);  // RFC 4122 variant
    const auto data3 = static_cast<std::uint16_t>(((words[1] >> 16) & 0x0fff) | 0x4000);  // version 4
    return formatUuid(words[0], static_cast<std::uint16_t>(words[1]), data3, tail);
}

std::string joinWebUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string url(base);
    if (path.empty()) return url;
    if (path.front() != '/') url.push_back('/');
    url.append(path);
    return url;
}

}  // namespace detail

std::string webUrl(std::string_view path) { return detail::joinWebUrl(kWebBase, path); }

}  // namespace haulwyn
