#pragma once
// Environment variables as Unicode text. Unset and empty are told apart:
// the callers decide what an empty value means.
#include <optional>
#include <string>
#include <string_view>

namespace haulwyn::detail {

// The variable's value; nullopt when it is not set.
std::optional<std::wstring> environmentVariable(const wchar_t* name);

}  // namespace haulwyn::detail
