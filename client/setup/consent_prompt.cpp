#include "setup/consent_prompt.h"

namespace haulwyn::velopack {

bool isCzechUiLanguage(std::uint16_t uiLanguage) { return (uiLanguage & 0x3FF) == 5; }

std::wstring consentPromptText(bool czech, const std::wstring& folder) {
    const wchar_t* question =
        czech ? L"Nainstalovat a udržovat telemetrický plugin Haulwyn (haulwyn.dll) v této složce?"
              : L"Install and keep the Haulwyn telemetry plugin (haulwyn.dll) up to date in this directory?";
    return std::wstring(question) + L"\n\n" + folder;
}

}  // namespace haulwyn::velopack
