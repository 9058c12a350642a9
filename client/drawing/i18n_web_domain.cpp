#include "drawing/i18n.h"

#ifndef HAULWYN_I18N_WEB_BASE
#error "HAULWYN_I18N_WEB_BASE must name the web-site base"
#endif

namespace haulwyn::ui::i18n {

std::wstring webSiteDomain(std::string_view base) {
    if (const auto scheme = base.find("://"); scheme != std::string_view::npos) {
        base.remove_prefix(scheme + 3);
    }
    base = base.substr(0, base.find_first_of("/?#"));
    if (const auto at = base.rfind('@'); at != std::string_view::npos) {
        base.remove_prefix(at + 1);
    }
    // A bracketed IPv6 literal keeps its colons; only a port after it goes.
    const auto close = base.rfind(']');
    const auto colon = base.rfind(':');
    if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
        base = base.substr(0, colon);
    }
    // Host names are ASCII (an IDN host is written in its xn-- form).
    std::wstring host;
    host.reserve(base.size());
    for (const char c : base) host.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return host;
}

const std::wstring& builtInWebSiteDomain() {
    static const std::wstring domain = webSiteDomain(HAULWYN_I18N_WEB_BASE);
    return domain;
}

}  // namespace haulwyn::ui::i18n
