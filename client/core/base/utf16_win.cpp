/*
 * Converts in two passes through the Win32 code page calls: the first, given no buffer, returns
 * the size needed, and the second fills a string of exactly that size.
 */
#include "core/base/utf16.h"

#include <windows.h>

namespace haulwyn {

std::wstring widen(std::string_view utf8) {
    // The system call treats a length of zero as an error, so empty text is answered before it.
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    // Flags 0: ill-formed input becomes U+FFFD instead of failing the call.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), needed);
    return out;
}

std::string narrowUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = static_cast<int>(utf16.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    // The explicit length means no terminating null is counted in the size.
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), needed, nullptr, nullptr);
    return out;
}

}  // namespace haulwyn
