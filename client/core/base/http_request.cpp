#include "core/base/http_request.h"

namespace haulwyn::detail {

bool isLoopbackHost(std::wstring_view host) { return host == L"127.0.0.1" || host == L"localhost" || host == L"::1"; }

bool isHeaderSafeToken(std::string_view token) {
    for (char c : token)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

}  // namespace haulwyn::detail
