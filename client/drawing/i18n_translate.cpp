#include "drawing/i18n_translate.h"

#include "drawing/i18n_match.h"

namespace haulwyn::ui::i18n {

// Not constinit: clang cannot constant-initialise a libstdc++ string.
std::string g_language = "en";

namespace {

// Whole, case-sensitive codes only: "DE" or "de-DE" name no table.
const TranslationTable* tableFor(const std::string& code) {
#define HAULWYN_TABLE_FOR(language) \
    if (code == #language) return &table_##language();
    HAULWYN_TRANSLATED_LANGUAGES(HAULWYN_TABLE_FOR)
#undef HAULWYN_TABLE_FOR
    return nullptr;
}

}  // namespace

std::wstring translate(const std::wstring& text) {
    const TranslationTable* table = tableFor(g_language);
    if (table == nullptr) return text;
    if (text.empty()) return {};
    if (const auto it = table->exact.find(text); it != table->exact.end()) return it->second;
    for (const auto& [pattern, templ] : table->patterns) {
        if (auto result = matchPattern(pattern, templ, text)) return std::move(*result);
    }
    return text;
}

}  // namespace haulwyn::ui::i18n
