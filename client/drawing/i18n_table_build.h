#pragma once
// Shared by the generated table functions (i18n_table_xx.cpp).

#include <span>

#include "drawing/i18n_translate.h"

namespace haulwyn::ui::i18n::detail {

struct TextPair {
    const wchar_t* english;
    const wchar_t* translated;
};

// The one row built from the web-site domain: key = keyBefore + domain +
// keyAfter, translation = valueBefore + domain + valueAfter.
struct DomainRow {
    const wchar_t* keyBefore;
    const wchar_t* keyAfter;
    const wchar_t* valueBefore;
    const wchar_t* valueAfter;
};

TranslationTable buildTable(std::span<const TextPair> exact, const DomainRow& domainRow,
                            std::span<const TextPair> patterns);

}  // namespace haulwyn::ui::i18n::detail
