/*
 * Checks the Strings record that stringsFor fills for English and Czech against the expected
 * tables, which reach each field through a member pointer. The tests cover the memory layout of
 * the record, the exact texts, the placeholders and plural forms in Czech, and the copy and move
 * behaviour of a filled record. The domain argument ends up in just one kind of text, the "is
 * reachable" line, and the last tests follow a base address through webSiteDomain into that line.
 * No state is shared between the tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "drawing/i18n.h"
#include "i18n_expected.h"

namespace i18n = haulwyn::ui::i18n;
using i18n::Lang;
using i18n::Strings;
namespace expected = i18n::expected;

namespace {

// Returns the brace groups in text order with duplicates kept, so comparing two results checks
// names, number and order at once. A group that contains another brace is not matched as a whole.
std::vector<std::wstring> placeholdersOf(const std::wstring& text) {
    static const std::wregex re(L"\\{[^{}]*\\}");
    std::vector<std::wstring> out;
    for (auto it = std::wsregex_iterator(text.begin(), text.end(), re); it != std::wsregex_iterator(); ++it) {
        out.push_back(it->str());
    }
    return out;
}

// Counts occurrences that do not overlap, as each search resumes behind the last hit. The searched
// text must not be empty, or the position would not advance and the loop would not end.
std::size_t count(const std::wstring& text, const std::wstring& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

const std::wstring kDomain = L"example.org";

}  // namespace

TEST(I18nStrings, RecordIsExactlyTheTextsInFieldOrder) {
    // If the size is exactly 146 strings, there is no room for another member or for padding. The
    // pointer steps below rely on this: each listed field has to sit one string behind the one
    // before it.
    static_assert(sizeof(Strings) == 146 * sizeof(std::wstring));
    const Strings s;
    const std::wstring* previous = nullptr;
    for (const auto& f : expected::kFields) {
        const std::wstring* field = &(s.*f.member);
        if (previous != nullptr) {
            EXPECT_EQ(field, previous + 1) << f.name << " is out of order";
        }
        EXPECT_TRUE(field->empty()) << f.name;
        previous = field;
    }
}

TEST(I18nStrings, EnglishTextsAreTheProductTexts) {
    const Strings s = i18n::stringsFor(Lang::English, kDomain);
    for (const auto& f : expected::kFields) {
        // A null English entry marks the text that is built from the domain, here "example.org is
        // reachable".
        const std::wstring expectedText = f.english ? f.english : kDomain + L" is reachable";
        EXPECT_EQ(s.*f.member, expectedText) << f.name;
    }
}

TEST(I18nStrings, FixedCzechTextsAreKept) {
    const Strings s = i18n::stringsFor(Lang::Czech, kDomain);
    int checked = 0;
    for (const auto& f : expected::kFields) {
        if (f.czech == nullptr) continue;
        EXPECT_EQ(s.*f.member, f.czech) << f.name;
        ++checked;
    }
    // Rows without a fixed Czech text are skipped above, so this count notices when expected texts
    // drop out of the table and the loop would pass while checking less.
    EXPECT_EQ(checked, 21);
    EXPECT_EQ(s.serverReachable, kDomain + L" je dostupn\u00FD");
    EXPECT_EQ(s.job, L"Zak\u00E1zka");  // the overlay tells the language by this exact text
    EXPECT_EQ(s.evidence, s.recording);
    // These are zero-based positions in kFields, so the table's order matters here as well.
    for (const int idx : expected::kCzechSameAsEnglish) {
        const auto& f = expected::kFields[idx];
        EXPECT_EQ(s.*f.member, f.english) << f.name;
    }
    EXPECT_EQ(s.recentRecordings, s.recentRecordings2);
    EXPECT_EQ(s.toGo, s.toGo2);
    EXPECT_EQ(s.openWebLogbook, s.openWebLogbook2);
}

TEST(I18nStrings, JobFieldTellsTheLanguage) {
    EXPECT_EQ(i18n::stringsFor(Lang::English).job, L"Job");
    EXPECT_EQ(i18n::stringsFor(Lang::Czech).job, L"Zak\u00E1zka");
}

TEST(I18nStrings, EveryOtherLanguageValueGivesEnglish) {
    const Strings english = i18n::stringsFor(Lang::English, kDomain);
    // The casts produce values that are neither English nor Czech, on both sides of the two; each
    // has to fall back to the complete English record.
    for (const int value : {2, -1, 0x7FFFFFFF}) {
        const Strings s = i18n::stringsFor(static_cast<Lang>(value), kDomain);
        for (const auto& f : expected::kFields) EXPECT_EQ(s.*f.member, english.*f.member) << value << " " << f.name;
    }
}

TEST(I18nStrings, CzechKeepsTheEnglishPlaceholdersAndNothingIsEmpty) {
    const Strings en = i18n::stringsFor(Lang::English, kDomain);
    const Strings cs = i18n::stringsFor(Lang::Czech, kDomain);
    for (const auto& f : expected::kFields) {
        const std::wstring& e = en.*f.member;
        const std::wstring& c = cs.*f.member;
        EXPECT_FALSE(e.empty()) << f.name;
        EXPECT_FALSE(c.empty()) << f.name;
        EXPECT_EQ(e.find(L'|'), std::wstring::npos) << f.name;
        // A Czech plural repeats its placeholder in each form, so only the first form is
        // comparable with the English text. Without a separator find gives npos and substr returns
        // the whole text.
        const std::wstring firstForm = c.substr(0, c.find(L'|'));
        EXPECT_EQ(placeholdersOf(firstForm), placeholdersOf(e)) << f.name;
    }
}

TEST(I18nStrings, CzechPluralsHoldThreeFormsAndNoOtherTextASeparator) {
    const Strings cs = i18n::stringsFor(Lang::Czech, kDomain);
    const std::vector<std::wstring Strings::*> plurals = {&Strings::batchesLeft, &Strings::samplesNoGaps,
                                                          &Strings::samplesSavedHere};
    for (const auto member : plurals) {
        const std::wstring& text = cs.*member;
        EXPECT_EQ(count(text, L"|"), 2u) << std::string(text.begin(), text.end());
        EXPECT_EQ(count(text, L"{n}"), 3u);
        EXPECT_EQ(text.find(L" |"), std::wstring::npos);
        EXPECT_EQ(text.find(L"| "), std::wstring::npos);
        std::size_t start = 0;
        for (int form = 0; form < 3; ++form) {
            // For the third form there is no further separator: end is npos, and substr cuts the
            // oversized length down to the rest of the text. The start computed after that is not
            // used again.
            const std::size_t end = text.find(L'|', start);
            EXPECT_EQ(count(text.substr(start, end - start), L"{n}"), 1u) << "form " << form;
            start = end + 1;
        }
    }
    for (const auto& f : expected::kFields) {
        if (std::find(plurals.begin(), plurals.end(), f.member) != plurals.end()) continue;
        EXPECT_EQ((cs.*f.member).find(L'|'), std::wstring::npos) << f.name;
    }
}

TEST(I18nStrings, TextsOutsideAsciiAreStoredExactly) {
    const Strings en = i18n::stringsFor(Lang::English);
    EXPECT_NE(en.offlineQueued.find(L'\u2014'), std::wstring::npos);
    EXPECT_EQ(en.seeWhatsNew, L"See what\u2019s new");
    EXPECT_EQ(en.signingIn.back(), L'\u2026');
}

TEST(I18nStrings, TwinFieldsAreSeparateTexts) {
    Strings s = i18n::stringsFor(Lang::English);
    // Twin fields start out equal but own their characters, so changing one must leave the other
    // as it was.
    EXPECT_EQ(s.server, s.server2);
    s.server += L"!";
    EXPECT_EQ(s.server2, L"Server");
    s.toGo2.clear();
    EXPECT_EQ(s.toGo, L"To go");
}

TEST(I18nStrings, HolderChangesLanguageByMoveAssignment) {
    Strings holder = i18n::stringsFor(Lang::English);
    holder = i18n::stringsFor(Lang::Czech);
    EXPECT_EQ(holder.job, L"Zak\u00E1zka");
    Strings moved = std::move(holder);
    EXPECT_EQ(moved.settings, L"Nastaven\u00ED");
}

TEST(I18nStrings, ReachableTextNamesTheHostOnly) {
    struct Case {
        const char* base;
        const wchar_t* host;
    };
    const Case cases[] = {
        {"https://haulwyn.example", L"haulwyn.example"},
        {"https://haulwyn.example/", L"haulwyn.example"},
        {"https://haulwyn.example:8443/x/y?q=1#f", L"haulwyn.example"},
        {"https://user:pw@www.haulwyn.example", L"www.haulwyn.example"},
        {"https://[::1]:8443/", L"[::1]"},
        {"http://127.0.0.1:5000", L"127.0.0.1"},
        {"haulwyn.example/path", L"haulwyn.example"},
    };
    for (const auto& c : cases) {
        const std::wstring host = i18n::webSiteDomain(c.base);
        EXPECT_EQ(host, c.host) << c.base;
        EXPECT_EQ(i18n::stringsFor(Lang::English, host).serverReachable, host + L" is reachable");
    }
}

TEST(I18nStrings, BuiltInDomainIsAHostName) {
    const std::wstring& domain = i18n::builtInWebSiteDomain();
    ASSERT_FALSE(domain.empty());
    // A slash or colon would mean that a scheme, port or path was left in the name.
    EXPECT_EQ(domain.find_first_of(L"/:"), std::wstring::npos);
    EXPECT_EQ(i18n::stringsFor(Lang::English).serverReachable, domain + L" is reachable");
    EXPECT_EQ(i18n::stringsFor(Lang::Czech).serverReachable, domain + L" je dostupn\u00FD");
}
