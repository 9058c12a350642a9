#include "drawing/i18n.h"

namespace haulwyn::ui::i18n {
namespace {

#include "i18n_strings_data.inc"

}  // namespace

Strings stringsFor(Lang lang) { return stringsFor(lang, builtInWebSiteDomain()); }

Strings stringsFor(Lang lang, const std::wstring& webDomain) {
    // Filled into a local record, so a failed allocation never leaves a
    // half-filled record with the caller.
    Strings s;
    if (static_cast<std::int32_t>(lang) == 1) {
        assignCzech(s, webDomain);
    } else {
        assignEnglish(s, webDomain);
    }
    return s;
}

}  // namespace haulwyn::ui::i18n
