/*
 * Runs matchPattern over a table of literal cases, each giving a pattern, a template, an input
 * text and the expected output. The literal pieces of a pattern have to be found in the text in
 * order, and the runs between them are put into the template's placeholders by name, so a template
 * may move or drop a run. One loop drives all the rows, and the expected result of a row also
 * decides whether a match is required.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drawing/i18n_match.h"

using haulwyn::ui::i18n::matchPattern;

namespace {

struct Case {
    const char* what;
    const wchar_t* pattern;
    const wchar_t* templ;
    const wchar_t* text;
    const wchar_t* result;  // null: no match
};

// Where a literal is found decides the runs. "{n} left" on "a left b left" gives n = "a left b",
// because the last literal has to close the text. With "{a}{b}" no literal separates the two, so a
// takes all of "xyz" and b is empty.
const Case kCases[] = {
    {"run at the start", L"{n} of 60 samples", L"{n} von 60 Messwerten", L"5 of 60 samples", L"5 von 60 Messwerten"},
    {"placeholder moved", L"{n} of 60 samples", L"60 \u00F6rnekten {n}", L"5 of 60 samples", L"60 \u00F6rnekten 5"},
    {"two runs", L"Sending batch {a} of {b}", L"{a}. csomag k\u00FCld\u00E9se / {b}", L"Sending batch 3 of 7",
     L"3. csomag k\u00FCld\u00E9se / 7"},
    {"inner literal missing", L"Sending batch {a} of {b}", L"x{a}{b}", L"Sending batch 3 from 7", nullptr},
    {"prefix differs in case", L"Version {v}", L"{v} verzi\u00F3", L"version 0.2.0", nullptr},
    {"text shorter than the prefix", L"Version {v}", L"{v} verzi\u00F3", L"Vers", nullptr},
    {"empty final run", L"Version {v}", L"{v} verzi\u00F3", L"Version ", L" verzi\u00F3"},
    {"empty first run", L"{n} batches left", L"Noch {n} Pakete", L" batches left", L"Noch  Pakete"},
    {"last literal must end the text", L"{n} batches left", L"Noch {n} Pakete", L"5 batches left over", nullptr},
    {"last literal: its last occurrence", L"{n} left", L"Noch {n}", L"a left b left", L"Noch a left b"},
    {"inner literal: its first occurrence", L"Your last job was {r}, {k}.", L"R={r} K={k}",
     L"Your last job was A, B, C.", L"R=A K=B, C"},
    {"adjacent placeholders", L"{a}{b}", L"<{a}|{b}>", L"xyz", L"<xyz|>"},
    {"whole-text placeholder on empty text", L"{s}", L"[{s}]", L"", L"[]"},
    {"empty text, literal needed", L"{n} batches left", L"Noch {n} Pakete", L"", nullptr},
    {"no placeholder, equal", L"abc", L"xyz", L"abc", L"xyz"},
    {"no placeholder, different", L"abc", L"xyz", L"abd", nullptr},
    {"empty pattern and text", L"", L"t", L"", L"t"},
    {"template without the placeholder", L"{n} x", L"y", L"5 x", L"y"},
    {"runs are not translated", L"Last sync {s}", L"Letzter Abgleich {s}", L"Last sync 5 s ago",
     L"Letzter Abgleich 5 s ago"},
    {"unclosed brace is literal", L"a {x", L"t", L"a {x", L"t"},
    {"unclosed brace, other text", L"a {x", L"t", L"a {y", nullptr},
    // An inserted run is never searched again: a run that reads "{k}" stays
    // as it is and the template's own "{k}" gets the second run.
    {"run holding a later placeholder", L"Your last job was {r}, {k}.", L"Dein letzter Auftrag war {r}, {k}.",
     L"Your last job was A{k}, B.", L"Dein letzter Auftrag war A{k}, B."},
    {"run holding its own placeholder", L"Version {v}", L"{v} verzi\u00F3", L"Version {v}", L"{v} verzi\u00F3"},
    {"repeated placeholder fills in turn", L"{n} of {n}", L"{n}/{n}", L"3 of 7", L"3/7"},
};

}  // namespace

TEST(I18nMatch, Cases) {
    for (const auto& c : kCases) {
        // An empty optional means no match, which is different from a match that yields an empty
        // string.
        const std::optional<std::wstring> got = matchPattern(c.pattern, c.templ, c.text);
        if (c.result == nullptr) {
            EXPECT_FALSE(got.has_value()) << c.what;
        } else {
            // ASSERT leaves the test here, so the next line cannot dereference an empty optional;
            // the rows after this one are then not run.
            ASSERT_TRUE(got.has_value()) << c.what;
            EXPECT_EQ(*got, c.result) << c.what;
        }
    }
}
