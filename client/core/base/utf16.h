#pragma once
// The one conversion between the core's UTF-8 texts and the UTF-16 texts of
// everything shown and of file paths. Ill-formed input never fails: each bad
// sequence (or unpaired surrogate) becomes U+FFFD, as the system's UTF-8
// code page does. utf16_win.cpp is the Win32 body, utf16_host.cpp the body
// of the host build.
#include <string>
#include <string_view>

namespace haulwyn {

std::wstring widen(std::string_view utf8);
std::string narrowUtf8(std::wstring_view utf16);

}  // namespace haulwyn
