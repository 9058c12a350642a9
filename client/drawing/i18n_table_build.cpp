/*
 * Turns one language's constant rows into the table translate() searches, adding one exact row
 * whose key and translation both contain the built-in web-site domain.
 */
#include "drawing/i18n_table_build.h"

#include "drawing/i18n.h"

namespace haulwyn::ui::i18n::detail {

TranslationTable buildTable(std::span<const TextPair> exact, const DomainRow& domainRow,
                            std::span<const TextPair> patterns) {
    TranslationTable table;
    table.exact.reserve(exact.size() + 1);
    for (const auto& row : exact) table.exact.emplace(row.english, row.translated);
    const std::wstring& domain = builtInWebSiteDomain();
    table.exact.emplace(domainRow.keyBefore + domain + domainRow.keyAfter,
                        domainRow.valueBefore + domain + domainRow.valueAfter);
    table.patterns.reserve(patterns.size());
    // Row order is kept, because translate() takes the first pattern that matches.
    for (const auto& row : patterns) table.patterns.emplace_back(row.english, row.translated);
    return table;
}

}  // namespace haulwyn::ui::i18n::detail
