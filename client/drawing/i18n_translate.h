#pragma once
// Translation of the windows' English texts into the eight further interface
// languages. English and Czech have no table: English is the source, Czech
// comes ready-made from the built-in record (drawing/i18n.h).

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace haulwyn::ui::i18n {

// The current interface language code ("en" at start). Written by the main
// window on the UI thread only; any value is accepted, one without a table
// leaves every text unchanged.
extern std::string g_language;

struct LanguageEntry {
    const char* code;     // two letters; Ukrainian is "ua" throughout the client
    const wchar_t* name;  // the language's own name
};

// The language picker's order.
inline constexpr LanguageEntry kLanguages[10] = {
    {"en", L"English"},
    {"cs", L"\u010Ce\u0161tina"},
    {"sk", L"Sloven\u010Dina"},
    {"pl", L"Polski"},
    {"de", L"Deutsch"},
    {"hu", L"Magyar"},
    {"ro", L"Rom\u00E2n\u0103"},
    {"ru", L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439"},
    {"ua", L"\u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430"},
    {"tr", L"T\u00FCrk\u00E7e"},
};

// One language's translations: exact English texts, then placeholder
// patterns tried in order (the first match wins).
struct TranslationTable {
    std::unordered_map<std::wstring, std::wstring> exact;
    std::vector<std::pair<std::wstring, std::wstring>> patterns;  // (pattern, template)
};

// The languages with a table, each built from translations/<code>.json.
#define HAULWYN_TRANSLATED_LANGUAGES(X) X(de) X(hu) X(pl) X(ro) X(ru) X(sk) X(tr) X(ua)

// table_de() ... table_ua(): each returns the same table on every call,
// built on the first one.
#define HAULWYN_DECLARE_TABLE(code) const TranslationTable& table_##code();
HAULWYN_TRANSLATED_LANGUAGES(HAULWYN_DECLARE_TABLE)
#undef HAULWYN_DECLARE_TABLE

// The text in the language of g_language, or a copy of it when that language
// has no table or the table has no row or pattern for it.
std::wstring translate(const std::wstring& text);

}  // namespace haulwyn::ui::i18n
