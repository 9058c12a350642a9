// Host stand-in for the HTTP client's WinHTTP edge: on Linux no request ever
// leaves, every one ends as "no response".
#include "core/service/http_client.h"

namespace haulwyn {

HttpResult requestJson(std::string_view, std::string_view, std::string_view, std::string_view) {
    HttpResult result;
    result.error = "winhttp_open_failed";
    return result;
}

}  // namespace haulwyn
