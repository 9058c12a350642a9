// Base64 of the session file and the outbox: decoding takes any text, and
// whatever decodes encodes back to text that decodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/base/data_protection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace haulwyn::detail;
    auto decoded = base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    auto again = base64Decode(base64Encode(decoded.data(), decoded.size()));
    if (again != decoded) std::abort();
    auto encoded = base64Encode(data, size);
    if (base64Decode(encoded) != std::vector<unsigned char>(data, data + size)) std::abort();
    return 0;
}
