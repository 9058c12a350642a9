// Every drawn text is translated, data from the service and the game
// included: the pattern matcher must take any text. The first byte picks the
// language, the rest is the text as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/i18n_translate.h"

namespace {

const char* const kCodes[] = {"en", "cs", "sk", "pl", "de", "hu", "ro", "ru", "ua", "tr", "", "DE", "de-DE"};

// UTF-8 to code points; a byte that starts no valid sequence becomes U+FFFD.
std::wstring decode(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        std::uint32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= size || (data[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (data[i + k] & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            text.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        text.push_back(static_cast<wchar_t>(cp));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    haulwyn::ui::i18n::g_language = code;
    const std::wstring text = decode(data + 1, size - 1);
    const std::wstring translated = haulwyn::ui::i18n::translate(text);
    // No table: the text comes back as it was; an empty text stays empty.
    const bool hasTable = code != "en" && code != "cs" && code != "" && code != "DE" && code != "de-DE";
    if (!hasTable && translated != text) std::abort();
    if (text.empty() && !translated.empty()) std::abort();
    return 0;
}
