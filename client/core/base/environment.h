#pragma once
// Environment variables as Unicode text. Unset and empty are told apart:
// the callers decide what an empty value means.
#include <optional>
#include <string>
#include <string_view>

namespace haulwyn::detail {

// The variable's value; nullopt when it is not set.
std::optional<std::wstring> environmentVariable(const wchar_t* name);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string narrowUtf8(std::wstring_view text);

}  // namespace haulwyn::detail
