// JSON text pieces: escapes, numbers whatever the locale, UTC timestamps.
#include "core/base/json_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <limits>
#include <locale>
#include <regex>
#include <string>

namespace {

using namespace std::string_literals;
using haulwyn::json::number;
using haulwyn::json::quote;

// Bytes from 0x7f up pass through unchanged, even where they are not valid UTF-8, and the slash is
// not escaped.
TEST(JsonQuote, EscapesOnlyQuoteBackslashAndControlBytes) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // The s suffix keeps the zero byte that a plain literal would end at. Literals are split after
    // \x8c because the "e" that follows would be read as another hex digit.
    const Case cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"a\"b", R"("a\"b")"},
        {"a\\b", R"("a\\b")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"\x1b", R"("\u001b")"},
        {"\x0b\x0e", R"("\u000b\u000e")"},
        {"a\0b"s, R"("a\u0000b")"},
        {"/\x7f", "\"/\x7f\""},
        {"Plze\xc5\x88 \xc4\x8c" "esk\xc3\xa9 Bud\xc4\x9bjovice", "\"Plze\xc5\x88 \xc4\x8c" "esk\xc3\xa9 Bud\xc4\x9bjovice\""},
        {"\xff\xc3(", "\"\xff\xc3(\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quote(c.input), c.expected) << "input: " << c.input;
}

// A decimal comma in both the C and the C++ global locale, as a user's
// regional settings may give.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a C++ stream would print 1234567 as 1.234.567, which is not a JSON
    // number.
    std::string do_grouping() const override { return "\3"; }
};

class JsonNumber : public ::testing::Test {
protected:
    void SetUp() override {
        // A locale built with a facet of its own has no name, so making it global leaves the C
        // locale alone; that is set separately below. The locale owns the facet and deletes it.
        previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        // Names differ between systems, and setlocale returns null for an unknown one, so the
        // first that really gives a comma is taken.
        for (const char* name : {"de-DE", "German_Germany.1252", "de_DE.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
                cLocaleHasComma_ = true;
                break;
            }
        }
    }
    void TearDown() override {
        // Both locales belong to the whole process and would otherwise leak into later tests.
        std::setlocale(LC_ALL, "C");
        std::locale::global(previous_);
    }
    std::locale previous_;
    // Stays false where no such locale is installed; the cases then still run under the C++ one.
    bool cLocaleHasComma_ = false;
};

TEST_F(JsonNumber, FixedPrecisionWithTrailingZerosRemovedInAnyLocale) {
    struct Case {
        double value;
        int precision;
        const char* expected;
    };
    // Rounding comes first, then the zeros go: 100.0 at 3 is "100.000", then "100". A negative
    // value that rounds to zero keeps its sign, so -0.0001 at 3 gives "-0".
    const Case cases[] = {
        {12.5, 6, "12.5"},
        {100.0, 3, "100"},
        {3.0, 6, "3"},
        {0.0, 6, "0"},
        {1234.56789, 3, "1234.568"},
        {0.0000001, 6, "0"},
        {-0.0001, 3, "-0"},
        {-0.0, 6, "-0"},
        {-2.25, 6, "-2.25"},
        {0.0625, 3, "0.062"},  // exact tie goes to the even digit
        {0.1875, 3, "0.188"},
        {1e20, 3, "100000000000000000000"},
        {12.3456, 3, "12.346"},
        {static_cast<double>(0.1f), 6, "0.1"},
        {1234567.0, 6, "1234567"},
        {10.0, 1, "10"},
        {100.0, 0, "100"},  // a precision below 1 must not eat integer digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(number(c.value, c.precision), c.expected) << c.value << " at " << c.precision;
    // Proves the locale really uses a comma where the C library honours it.
    if (cLocaleHasComma_) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        EXPECT_STREQ(text, "1,5");
    }
}

// JSON has no spelling for NaN or infinity, so a plain zero is expected.
TEST_F(JsonNumber, NonFiniteValuesStayValidJson) {
    EXPECT_EQ(number(std::numeric_limits<double>::quiet_NaN(), 6), "0");
    EXPECT_EQ(number(std::numeric_limits<double>::infinity(), 3), "0");
    EXPECT_EQ(number(-std::numeric_limits<double>::infinity(), 3), "0");
}

TEST(JsonTime, FormatsWholeSecondsAsUtc) {
    struct Case {
        long long seconds;
        const char* expected;
    };
    // Covers a leap day in a year divisible by 400, the last second with a four-digit year, which
    // needs more than 32 bits, and a second before the epoch.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1772906649, "2026-03-07T18:04:09Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(haulwyn::json::utcIso(c.seconds), c.expected) << c.seconds;
}

TEST(JsonTime, NowIsTwentyCharactersOfUtcText) {
    const std::string now = haulwyn::json::utcNowIso();
    EXPECT_EQ(now.size(), 20u);
    // Checks the form only, as the time itself changes with each run.
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)"))) << now;
}

}  // namespace
