// The host build's body of the conversion: the UTF-8 repair first, so that
// the decoder below only ever sees well-formed input. wchar_t is 32 bits on
// Linux (a code point per unit) and 16 bits on Windows (surrogate pairs).
#include <cstdint>

#include "core/base/utf16.h"
#include "core/base/utf8_repair.h"

namespace haulwyn {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUnit(std::wstring& out, char32_t cp) {
    // Where wchar_t is 16 bits, a code point past U+FFFF needs a surrogate pair: U+1F69A less
    // 0x10000 is 0xF69A, whose top ten bits give 0xD83D and low ten bits 0xDE9A.
    if (cp >= 0x10000 && sizeof(wchar_t) == 2) {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::wstring widen(std::string_view utf8) {
    const std::string valid = detail::repairUtf8(utf8);
    std::wstring out;
    // Enough for any text: a sequence of one to three bytes yields one unit, and one of four bytes
    // at most two.
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        const auto lead = static_cast<unsigned char>(valid[i]);
        // The lead byte alone fixes the length, which holds only after the repair: a stray 0x80
        // would count as a two-byte lead here. E2 82 AC takes three bytes, and cp goes from 0x02
        // to 0x82 to 0x20AC.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        appendUnit(out, cp);
        i += length;
    }
    return out;
}

std::string narrowUtf8(std::wstring_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        auto cp = static_cast<char32_t>(utf16[i]);
        // A high surrogate takes the next unit with it only if that unit is a low one; otherwise
        // the next unit is left for its own turn.
        if (sizeof(wchar_t) == 2 && cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size()) {
            const auto low = static_cast<char32_t>(utf16[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Unpaired surrogates end here, and so does every surrogate where wchar_t is 32 bits, as
        // no pair is joined there. A negative wchar_t converts to a huge value and is caught by
        // the upper bound.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
        appendUtf8(out, cp);
    }
    return out;
}

}  // namespace haulwyn
