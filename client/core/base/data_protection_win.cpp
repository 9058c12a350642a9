#include "core/base/data_protection.h"

#include <windows.h>
#include <dpapi.h>

namespace haulwyn::detail {
namespace {

// Frees the output blob of the DPAPI calls.
class LocalBlob {
public:
    LocalBlob() = default;
    ~LocalBlob() {
        if (blob.pbData) LocalFree(blob.pbData);
    }
    LocalBlob(const LocalBlob&) = delete;
    LocalBlob& operator=(const LocalBlob&) = delete;
    DATA_BLOB blob{};
};

}  // namespace

std::array<unsigned char, 18> dataProtectionEntropy() {
    // Put together at run time so that the value is not one plain string in
    // the binary; it is no secret, only a tag that binds the protected data
    // to this program.
    static constexpr char kParts[][8] = {"Haulwyn", "Client", "-DPv1"};
    std::array<unsigned char, 18> entropy{};
    std::size_t n = 0;
    for (const char* part : kParts)
        for (const char* c = part; *c && n < entropy.size(); ++c) entropy[n++] = static_cast<unsigned char>(*c);
    return entropy;
}

std::string protectText(std::string_view plaintext) {
    auto entropyBytes = dataProtectionEntropy();
    DATA_BLOB input{static_cast<DWORD>(plaintext.size()),
                    reinterpret_cast<BYTE*>(const_cast<char*>(plaintext.data()))};
    DATA_BLOB entropy{static_cast<DWORD>(entropyBytes.size()), entropyBytes.data()};
    LocalBlob output;
    if (!CryptProtectData(&input, nullptr, &entropy, nullptr, nullptr, 0, &output.blob)) return {};
    return base64Encode(output.blob.pbData, output.blob.cbData);
}

std::string unprotectToken(std::string_view base64) {
    auto bytes = base64Decode(base64);
    if (bytes.empty()) return {};
    auto entropyBytes = dataProtectionEntropy();
    DATA_BLOB input{static_cast<DWORD>(bytes.size()), bytes.data()};
    DATA_BLOB entropy{static_cast<DWORD>(entropyBytes.size()), entropyBytes.data()};
    LocalBlob output;
    if (!CryptUnprotectData(&input, nullptr, &entropy, nullptr, nullptr, 0, &output.blob)) return {};
    return std::string(reinterpret_cast<const char*>(output.blob.pbData), output.blob.cbData);
}

}  // namespace haulwyn::detail
