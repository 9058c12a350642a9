#pragma once
// The first run's question for each detected game folder.
#include <cstdint>
#include <string>

namespace haulwyn::velopack {

inline constexpr wchar_t kPromptTitle[] = L"Haulwyn";

// Czech when the primary language (low ten bits) of the user's default UI
// language is Czech (5); the client's own language setting plays no part.
bool isCzechUiLanguage(std::uint16_t uiLanguage);

// The question, two line feeds, then the folder.
std::wstring consentPromptText(bool czech, const std::wstring& folder);

}  // namespace haulwyn::velopack
