#include "core/base/system_calls.h"

#include "core/base/data_protection.h"
#include "core/base/file_replace.h"

namespace haulwyn {

SystemCalls defaultSystemCalls() {
    return SystemCalls{detail::systemHttpRequest, detail::systemProtectText, detail::systemUnprotectToken,
                       detail::systemReplaceFileContents, [] { return std::chrono::system_clock::now(); }};
}

SystemCalls& systemCalls() {
    static SystemCalls table = defaultSystemCalls();
    return table;
}

namespace detail {

std::string protectText(std::string_view plaintext) { return systemCalls().protect(plaintext); }

std::string unprotectToken(std::string_view base64) { return systemCalls().unprotect(base64); }

bool dataProtectionWorks() {
    static constexpr std::string_view kProbe = "haulwyn data protection probe";
    return unprotectToken(protectText(kProbe)) == kProbe;
}

bool replaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
    return systemCalls().replaceFile(target, bytes);
}

}  // namespace detail
}  // namespace haulwyn
