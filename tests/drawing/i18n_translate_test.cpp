/*
 * Checks translate, which turns an English text into the language named by the global g_language,
 * using one table per language. A table holds 287 exact rows and 15 ordered patterns whose
 * placeholders carry variable runs. Some tests set the language and call translate, others read
 * the tables directly and compare them with the expected keys, patterns and given translations.
 * The last two hold the tables to rules that make translating an already translated text harmless.
 * Since the language is global, the fixture puts it back to English after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "drawing/i18n.h"
#include "drawing/i18n_translate.h"
#include "i18n_expected.h"

namespace i18n = haulwyn::ui::i18n;
namespace expected = i18n::expected;
using i18n::translate;
using i18n::TranslationTable;

namespace {

struct Language {
    const char* code;
    const TranslationTable& (*table)();
};

// English and Czech are absent because translate has no table for them; with those codes it
// returns its input unchanged.
const Language kTables[] = {
    {"de", i18n::table_de}, {"hu", i18n::table_hu}, {"pl", i18n::table_pl}, {"ro", i18n::table_ro},
    {"ru", i18n::table_ru}, {"sk", i18n::table_sk}, {"tr", i18n::table_tr}, {"ua", i18n::table_ua},
};

// The text for a failure message: ASCII kept, every other unit as \uXXXX.
std::string asciiEscaped(const std::wstring& w) {
    std::string out;
    for (const wchar_t c : w) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Twelve characters are enough even for a 32-bit unit: a backslash, the letter u, up
            // to eight hex digits and the terminating null.
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

std::vector<std::wstring> placeholdersOf(const std::wstring& text) {
    static const std::wregex re(L"\\{[^{}]*\\}");
    std::vector<std::wstring> out;
    for (auto it = std::wsregex_iterator(text.begin(), text.end(), re); it != std::wsregex_iterator(); ++it) {
        out.push_back(it->str());
    }
    return out;
}

// The key of a row; row 94 is built from the domain.
std::wstring keyOf(int index) {
    // A null key marks the row whose text depends on the built-in domain and so cannot be a
    // constant.
    const wchar_t* key = expected::kKeys[index];
    return key ? std::wstring(key) : i18n::builtInWebSiteDomain() + L" is reachable";
}

// A pattern or template with sample runs in its placeholders.
std::wstring fill(std::wstring text) {
    static const std::pair<const wchar_t*, const wchar_t*> kRuns[] = {
        {L"{n}", L"12"}, {L"{v}", L"0.2.0"}, {L"{s}", L"5 min"}, {L"{a}", L"3"},
        {L"{b}", L"7"},  {L"{r}", L"Brno \u2192 Wien"}, {L"{k}", L"412 km"},
    };
    for (const auto& [placeholder, run] : kRuns) {
        // Only the first occurrence of each placeholder is replaced. The sample runs contain no
        // braces, so a run put in earlier cannot be taken for a later placeholder, and they all
        // differ, so runs that end up in the wrong place change the result.
        if (const auto at = text.find(placeholder); at != std::wstring::npos) {
            text.replace(at, std::wcslen(placeholder), run);
        }
    }
    return text;
}

// A text made only of spaces counts in full, and an empty one gives 0.
std::size_t leadingSpaces(const std::wstring& s) { return s.find_first_not_of(L' ') == std::wstring::npos ? s.size() : s.find_first_not_of(L' '); }
// "Last upload " has 12 characters and its last non-space at index 10, so the result is 11 - 10 =
// 1. When there is no non-space, find_last_not_of gives npos and min picks size() - 1, so the
// result is 0. That also holds for an empty text, where size() - 1 wraps to the largest value on
// both sides.
std::size_t trailingSpaces(const std::wstring& s) { return s.size() - 1 - std::min(s.size() - 1, s.find_last_not_of(L' ')); }

// Lower-case letters of the scripts in the tables (Latin with its
// extensions for the eight languages, Cyrillic); the C library's case tables
// know only ASCII in the "C" locale.
bool isLowerLetter(wchar_t c) {
    if (c >= L'a' && c <= L'z') return true;
    // 0xF7 is the division sign, which sits in the middle of the lower-case letters of this block.
    if (c >= 0xDF && c <= 0xFF) return c != 0xF7;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return false;  // capital I with dot
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return true;
        // In this block capitals mostly have even codes and small letters odd ones, but in these
        // two ranges it is the reverse: 0x17D is a capital Z with caron and 0x17E the small one.
        // The test has to come before the general parity rule below.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0;
        if (c == 0x178) return false;
        return c % 2 == 1;
    }
    // These four codes are the Romanian S and T with comma below, capital first in each pair.
    if (c >= 0x218 && c <= 0x21B) return c % 2 == 1;
    if (c >= 0x430 && c <= 0x45F) return true;
    // Ukrainian needs this range for its letter at 0x490, whose small form is 0x491.
    if (c >= 0x460 && c <= 0x4FF) return c % 2 == 1;
    return false;
}

bool hasLower(const std::wstring& s) {
    for (const wchar_t c : s) {
        if (isLowerLetter(c)) return true;
    }
    return false;
}

// Keys are English: ASCII letters only.
bool hasLetter(const std::wstring& s) {
    for (const wchar_t c : s) {
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    }
    return false;
}

class I18nTranslate : public ::testing::Test {
protected:
    // Without this reset the language set by one test would still apply in the next, and the check
    // of the starting language would depend on the order of the tests.
    void TearDown() override { i18n::g_language = "en"; }
};

}  // namespace

TEST_F(I18nTranslate, StartsInEnglishAndListsTenLanguages) {
    EXPECT_EQ(i18n::g_language, "en");
    const char* codes[] = {"en", "cs", "sk", "pl", "de", "hu", "ro", "ru", "ua", "tr"};
    const wchar_t* names[] = {L"English", L"\u010Ce\u0161tina", L"Sloven\u010Dina", L"Polski", L"Deutsch", L"Magyar",
                              L"Rom\u00E2n\u0103", L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439",
                              L"\u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430", L"T\u00FCrk\u00E7e"};
    ASSERT_EQ(std::size(i18n::kLanguages), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(i18n::kLanguages[i].code, codes[i]);
        EXPECT_STREQ(i18n::kLanguages[i].name, names[i]);
    }
}

TEST_F(I18nTranslate, CodesWithoutATableLeaveEveryTextUnchanged) {
    // The code has to match exactly: upper case, a region suffix or a leading space finds no
    // table. Ukrainian is listed as "ua", so "uk" finds none either.
    for (const char* code : {"en", "cs", "", "DE", "de-DE", "uk", " de"}) {
        i18n::g_language = code;
        for (int i = 0; i < 287; ++i) EXPECT_EQ(translate(keyOf(i)), keyOf(i)) << code;
        EXPECT_EQ(translate(L"5 of 60 samples"), L"5 of 60 samples") << code;
        EXPECT_EQ(translate(L""), L"") << code;
    }
}

TEST_F(I18nTranslate, EmptyTextStaysEmptyInEveryLanguage) {
    for (const auto& lang : kTables) {
        i18n::g_language = lang.code;
        EXPECT_EQ(translate(L""), L"") << lang.code;
    }
}

TEST_F(I18nTranslate, Cases) {
    struct Case {
        const char* code;
        const wchar_t* text;
        const wchar_t* result;
    };
    // The rows mix exact keys and patterns. "Last upload " with its trailing space is a key while
    // "Last upload" is not, so spaces count in the lookup. "5 batches left over" stays in English
    // because the pattern's last literal must end the text.
    const Case cases[] = {
        {"de", L"Settings", L"Einstellungen"},
        {"de", L"settings", L"settings"},  // keys are case-sensitive
        {"de", L"Last upload ", L"Letzter Upload vor "},
        {"de", L"Last upload", L"Last upload"},
        {"de", L"5 of 60 samples", L"5 von 60 Messwerten"},
        {"tr", L"5 of 60 samples", L"60 \u00F6rnekten 5"},
        {"de", L"Sending batch 3 of 7", L"Sende Paket 3 von 7"},
        {"hu", L"Sending batch 3 of 7", L"3. csomag k\u00FCld\u00E9se / 7"},
        {"hu", L"Version 0.2.0", L"0.2.0 verzi\u00F3"},
        {"de", L"Version 0.2.0", L"Version 0.2.0"},
        {"pl", L"12 batches are waiting on this PC", L"Paczki czekaj\u0105ce na tym PC: 12"},
        {"de", L"5 batches left over", L"5 batches left over"},
        {"de", L" batches left", L"Noch  Pakete"},
        {"de", L"Last sync 5 s ago", L"Letzter Abgleich 5 s ago"},
        {"ua", L"Quit Haulwyn", L"\u0417\u0430\u043A\u0440\u0438\u0442\u0438 Haulwyn"},
        {"de", L"Einstellungen", L"Einstellungen"},
        {"de", L"Other", L"Sonstige"},  // data that equals a key is translated too
        {"de", L"Cancelled", L"Abgebrochen"},
        {"de", L"cancelled", L"abgebrochen"},
        {"de", L"\u2039  Back to trips", L"\u2039  Zur\u00FCck zu den Fahrten"},
        {"de", L"Your last job was A, B, C.", L"Dein letzter Auftrag war A, B, C."},
        // An earlier run that reads like a later placeholder stays as it is.
        {"de", L"Your last job was A{k}, B.", L"Dein letzter Auftrag war A{k}, B."},
        {"sk", L"Your last job was Praha, 12 km.", L"Va\u0161a posledn\u00E1 z\u00E1kazka bola Praha, 12 km."},
        {"de", L"JOB DELIVERED", L"AUFTRAG GELIEFERT"},
        {"de", L"Haulwyn \u00B7 ETS2", L"Haulwyn \u00B7 ETS2"},  // composed texts have no row
    };
    for (const auto& c : cases) {
        i18n::g_language = c.code;
        EXPECT_EQ(translate(c.text), c.result) << c.code << " " << asciiEscaped(c.text);
    }
}

TEST_F(I18nTranslate, ReachableRowFollowsTheDomain) {
    const std::wstring& domain = i18n::builtInWebSiteDomain();
    for (const auto& row : expected::kDomainRows) {
        i18n::g_language = row.code;
        EXPECT_EQ(translate(domain + L" is reachable"), row.before + domain + row.after) << row.code;
    }
    i18n::g_language = "de";
    // The domain is a fixed part of the key and not a placeholder, so the same sentence about
    // another host finds no row.
    EXPECT_EQ(translate(L"other.example is reachable"), L"other.example is reachable");
}

TEST_F(I18nTranslate, LanguageSwitchTakesEffectWithTheNextCall) {
    i18n::g_language = "de";
    EXPECT_EQ(translate(L"12 batches are waiting on this PC"), L"12 Pakete warten auf diesem PC");
    i18n::g_language = "pl";
    EXPECT_EQ(translate(L"12 batches are waiting on this PC"), L"Paczki czekaj\u0105ce na tym PC: 12");
    i18n::g_language = "cs";
    EXPECT_EQ(translate(L"12 batches are waiting on this PC"), L"12 batches are waiting on this PC");
    i18n::g_language = "de";
    EXPECT_EQ(translate(L"Settings"), L"Einstellungen");
}

TEST_F(I18nTranslate, TablesAreBuiltOnceAndShared) {
    // Comparing addresses shows that both calls return the same object and not an equal copy.
    for (const auto& lang : kTables) EXPECT_EQ(&lang.table(), &lang.table()) << lang.code;
    // Two threads racing for the first use of a table get the same one.
    const TranslationTable* seen[2] = {};
    // Each thread writes only its own slot, and both are joined before the slots are read, so the
    // test itself needs no lock.
    std::thread a([&] { seen[0] = &i18n::table_ro(); });
    std::thread b([&] { seen[1] = &i18n::table_ro(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(I18nTranslate, EveryTableHoldsEveryKeyAndPatternInOrder) {
    for (const auto& lang : kTables) {
        const TranslationTable& t = lang.table();
        EXPECT_EQ(t.exact.size(), 287u) << lang.code;
        for (int i = 0; i < 287; ++i) EXPECT_EQ(t.exact.count(keyOf(i)), 1u) << lang.code << " row " << i + 1;
        // This has to be an ASSERT, because the loop below indexes the patterns up to 14.
        ASSERT_EQ(t.patterns.size(), 15u) << lang.code;
        for (int i = 0; i < 15; ++i) {
            const auto& [pattern, templ] = t.patterns[i];
            EXPECT_EQ(pattern, expected::kPatterns[i]) << lang.code;
            // The comparison includes the order, so the templates in these tables have to name
            // their placeholders in the same sequence as the pattern, even where the words around
            // them move.
            EXPECT_EQ(placeholdersOf(templ), placeholdersOf(pattern)) << lang.code << " pattern " << i + 1;
            EXPECT_EQ(templ.find(L'|'), std::wstring::npos) << lang.code << " pattern " << i + 1;
        }
    }
}

TEST_F(I18nTranslate, GivenTranslationsAreKept) {
    for (const auto& g : expected::kGiven) {
        const Language* lang = nullptr;
        for (const auto& l : kTables) {
            if (std::string(l.code) == g.code) lang = &l;
        }
        ASSERT_NE(lang, nullptr);
        const TranslationTable& t = lang->table();
        // Row numbers in this list start at 1 and count either the patterns or the exact rows,
        // depending on this flag.
        if (g.pattern) {
            EXPECT_EQ(t.patterns[g.row - 1].second, g.text) << g.code << " pattern " << g.row;
        } else {
            EXPECT_EQ(t.exact.at(keyOf(g.row - 1)), g.text) << g.code << " row " << g.row;
        }
    }
}

TEST_F(I18nTranslate, ExactTranslationsKeepTheRules) {
    for (const auto& lang : kTables) {
        const TranslationTable& t = lang.table();
        // Collects the keys that are meant to read the same in this language.
        std::set<std::wstring> identity;
        for (const auto& id : expected::kIdentity) {
            if (std::string(id.code) == lang.code) identity.insert(id.key);
        }
        for (int i = 0; i < 287; ++i) {
            const std::wstring key = keyOf(i);
            const std::wstring& value = t.exact.at(key);
            const std::string where =
                std::string(lang.code) + " row " + std::to_string(i + 1) + " " + asciiEscaped(key);
            EXPECT_FALSE(value.empty()) << where;
            EXPECT_EQ(value.find(L'|'), std::wstring::npos) << where;
            EXPECT_TRUE(placeholdersOf(value).empty()) << where;
            // This works in both directions: an untranslated row that is not listed fails, and so
            // does a listed row that has been given a different text.
            EXPECT_EQ(value == key, identity.count(key) == 1) << where;
            if (value != key) {
                // A value that is also a key would be translated a second time if it were passed
                // to translate again, and could turn into another text.
                EXPECT_EQ(t.exact.count(value), 0u) << where << ": translation is a key";
            }
            // Keys such as "Last upload " end in a space that separates them from what follows, so
            // a translation has to keep the same number of spaces at both ends.
            EXPECT_EQ(leadingSpaces(value), leadingSpaces(key)) << where;
            EXPECT_EQ(trailingSpaces(value), trailingSpaces(key)) << where;
            // Applies to keys written all in capitals, like "JOB DELIVERED". Keys without a letter
            // are left out, as they would also count as having no small letters.
            if (hasLetter(key) && !hasLower(key)) {
                EXPECT_FALSE(hasLower(value)) << where << ": capitals lost";
            }
        }
    }
}

TEST_F(I18nTranslate, TranslatingTwiceGivesTheSingleTranslation) {
    for (const auto& lang : kTables) {
        i18n::g_language = lang.code;
        for (int i = 0; i < 287; ++i) {
            const std::wstring once = translate(keyOf(i));
            EXPECT_EQ(translate(once), once) << lang.code << " row " << i + 1 << " " << asciiEscaped(once);
        }
        for (int i = 0; i < 15; ++i) {
            const std::wstring text = fill(expected::kPatterns[i]);
            const std::wstring once = translate(text);
            // Pattern and template get the same sample runs, so the expected text comes from the
            // table itself. In Hungarian "Version {v}" is filled to "Version 0.2.0", and its
            // template "{v} verzió" to "0.2.0 verzió".
            EXPECT_EQ(once, fill(lang.table().patterns[i].second)) << lang.code << " pattern " << i + 1;
            // The result must match no exact key and no pattern that would change it again.
            EXPECT_EQ(translate(once), once) << lang.code << " pattern " << i + 1 << " " << asciiEscaped(once);
        }
    }
}
