#include "window/kit/desk_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace desk = haulwyn::ui::desk;

namespace {

// Every unit 10 wide: widths are easy to read off the tests.
struct CountingMeasure {
    int calls = 0;
    float operator()(const std::wstring& text) {
        ++calls;
        return 10.0f * static_cast<float>(text.size());
    }
};

desk::Measure fixedWidth(CountingMeasure& counter) {
    return [&counter](const std::wstring& text) { return counter(text); };
}

}  // namespace

TEST(DeskKm, RoundsHalvesAwayFromZeroAndNeverShowsMinusZero) {
    struct Case {
        double value;
        const wchar_t* expected;
    } cases[] = {
        {0.0, L"0 km"},     {-0.0, L"0 km"},     {0.49, L"0 km"},   {-0.4, L"0 km"},
        {-0.49, L"0 km"},   {0.5, L"1 km"},      {12.5, L"13 km"},  {-12.5, L"-13 km"},
        {-1.2, L"-1 km"},   {1234567.0, L"1234567 km"},             {348.0, L"348 km"},
        // Past any distance: held to ±1e15 instead of overrunning the text.
        {1e300, L"1000000000000000 km"}, {-1e300, L"-1000000000000000 km"},
        {HUGE_VAL, L"1000000000000000 km"}, {-HUGE_VAL, L"-1000000000000000 km"}, {NAN, L"0 km"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desk::km(c.value), c.expected) << c.value;
    }
}

TEST(DeskDate, TakesDayMonthYearFromAnIsoTextOfTenOrMore) {
    EXPECT_EQ(desk::date(L"2025-03-07T14:05:00Z"), L"07. 03. 2025");
    EXPECT_EQ(desk::date(L"2025-03-07"), L"07. 03. 2025");
    EXPECT_EQ(desk::date(L"2025-03-0"), L"");
    EXPECT_EQ(desk::date(L""), L"");
    // Not checked, only cut.
    EXPECT_EQ(desk::date(L"abcdefghij"), L"ij. fg. abcd");
}

TEST(DeskRoute, ShowsADashForAnEmptySide) {
    EXPECT_EQ(desk::route(L"Praha", L"Brno"), L"Praha  \u2192  Brno");
    EXPECT_EQ(desk::route(L"", L"Praha"), L"\u2014  \u2192  Praha");
    EXPECT_EQ(desk::route(L"Praha", L""), L"Praha  \u2192  \u2014");
    EXPECT_EQ(desk::route(L"", L""), L"\u2014  \u2192  \u2014");
}

TEST(DeskShorten, KeepsATextThatFits) {
    CountingMeasure counter;
    EXPECT_EQ(desk::shortenToWidth(L"Praha", 50.0f, fixedWidth(counter)), L"Praha");
    EXPECT_EQ(counter.calls, 1);  // measured once when it fits
}

TEST(DeskShorten, CutsToTheLongestHeadThatFitsWithTheEllipsis) {
    CountingMeasure counter;
    // 49 units wide: four units of text and the ellipsis take 50, three take 40.
    EXPECT_EQ(desk::shortenToWidth(L"Ostrava", 49.0f, fixedWidth(counter)), L"Ost\u2026");
    EXPECT_EQ(desk::shortenToWidth(L"Ostrava", 69.0f, fixedWidth(counter)), L"Ostra\u2026");
}

TEST(DeskShorten, LeavesOnlyTheEllipsisWhenNothingFits) {
    CountingMeasure counter;
    EXPECT_EQ(desk::shortenToWidth(L"Ostrava", 5.0f, fixedWidth(counter)), L"\u2026");
    EXPECT_EQ(desk::shortenToWidth(L"Ostrava", -30.0f, fixedWidth(counter)), L"\u2026");
}

TEST(DeskShorten, KeepsTheFirst160UnitsOfALongText) {
    CountingMeasure counter;
    const std::wstring text(300, L'x');
    EXPECT_EQ(desk::shortenToWidth(text, 100000.0f, fixedWidth(counter)), std::wstring(160, L'x'));
    EXPECT_EQ(desk::shortenToWidth(text, 1605.0f, fixedWidth(counter)), std::wstring(160, L'x'));
    EXPECT_EQ(desk::shortenToWidth(text, 1595.0f, fixedWidth(counter)), std::wstring(158, L'x') + L"\u2026");
}

TEST(DeskTrimLeading, DropsLeadingUnitsSoTheEndStaysVisible) {
    CountingMeasure counter;
    EXPECT_EQ(desk::trimLeadingToWidth(L"ja.novak@example.cz", 60.0f, fixedWidth(counter)), L"ple.cz");
    EXPECT_EQ(desk::trimLeadingToWidth(L"abc", 30.0f, fixedWidth(counter)), L"abc");
    EXPECT_EQ(desk::trimLeadingToWidth(L"", 30.0f, fixedWidth(counter)), L"");
}

TEST(DeskTrimLeading, EndsForABoxNarrowerThanItsPadding) {
    // field() trims to w - 34: a field 20 wide asks for -14, which not even
    // the empty text meets; the loop must stop at the empty text.
    CountingMeasure counter;
    EXPECT_EQ(desk::trimLeadingToWidth(L"abc", -14.0f, fixedWidth(counter)), L"");
    EXPECT_EQ(desk::trimLeadingToWidth(L"", -14.0f, fixedWidth(counter)), L"");
    EXPECT_LE(counter.calls, 3);
}

namespace {

// U+1F69A as its two UTF-16 units (a host build's 32-bit wchar_t sees the
// same pair).
const std::wstring kTruck = {wchar_t(0xD83D), wchar_t(0xDE9A)};
const std::wstring kHighAlone = {wchar_t(0xD83D)};
const std::wstring kLowAlone = {wchar_t(0xDE9A)};

}  // namespace

TEST(DeskCuts, APairIsCutAsOneCharacter) {
    struct Case {
        std::wstring text;
        std::size_t units;
        std::size_t head;
    } heads[] = {
        {L"abc", 2, 2}, {L"abc", 9, 3}, {L"", 1, 0}, {L"abc", 0, 0},
        {L"a" + kTruck, 2, 1},  // between the halves: before the pair
        {L"a" + kTruck, 3, 3}, {kTruck + L"b", 1, 0},
        {L"a" + kHighAlone + L"b", 2, 2},  // a lone half counts as one
    };
    for (const Case& c : heads) {
        EXPECT_EQ(desk::wholeHeadUnits(c.text, c.units), c.head) << c.text.size() << " units, cut at " << c.units;
    }

    const std::pair<std::wstring, std::wstring> initials[] = {
        {L"", L""}, {L"Jana", L"J"}, {L"\u0158idi\u010D", L"\u0158"}, {kTruck + L" Trucker", kTruck},
        {kHighAlone + L"x", kHighAlone}, {kLowAlone + kLowAlone, kLowAlone},
    };
    for (const auto& [name, initial] : initials) EXPECT_EQ(desk::firstCharacter(name), initial);

    struct Drop {
        std::wstring text;
        std::wstring withoutLast;
        std::wstring withoutFirst;
    } drops[] = {
        {L"", L"", L""},
        {L"ab", L"a", L"b"},
        {L"a" + kTruck, L"a", kTruck},
        {kTruck + L"b", kTruck, L"b"},
        {kTruck, L"", L""},
        {L"a" + kHighAlone, L"a", kHighAlone},
        {kLowAlone + L"b", kLowAlone, L"b"},
    };
    for (const Drop& d : drops) {
        std::wstring last = d.text, first = d.text;
        desk::dropLastCharacter(last);
        desk::dropFirstCharacter(first);
        EXPECT_EQ(last, d.withoutLast);
        EXPECT_EQ(first, d.withoutFirst);
    }
}

TEST(DeskCuts, ShorteningAndTrimmingNeverSplitAPair) {
    CountingMeasure counter;
    // The 160-unit cut would fall between the halves of the pair at 159.
    const std::wstring longText = std::wstring(159, L'x') + kTruck + L"tail";
    EXPECT_EQ(desk::shortenToWidth(longText, 100000.0f, fixedWidth(counter)), std::wstring(159, L'x'));
    // Shortening drops the pair whole: "ab" + pair + "…" is 50 wide, "ab…" 30.
    EXPECT_EQ(desk::shortenToWidth(L"ab" + kTruck + L"cd", 49.0f, fixedWidth(counter)), L"ab\u2026");
    EXPECT_EQ(desk::shortenToWidth(L"ab" + kTruck + L"cd", 50.0f, fixedWidth(counter)), L"ab" + kTruck + L"\u2026");
    // Trimming from the front drops the pair whole too.
    EXPECT_EQ(desk::trimLeadingToWidth(kTruck + L"abc", 30.0f, fixedWidth(counter)), L"abc");
    EXPECT_EQ(desk::trimLeadingToWidth(L"a" + kTruck + L"bc", 40.0f, fixedWidth(counter)), kTruck + L"bc");
    EXPECT_EQ(desk::trimLeadingToWidth(L"a" + kTruck + L"bc", 30.0f, fixedWidth(counter)), L"bc");
}

TEST(DeskBatchBar, DividesInFloatingPointWithItsBounds) {
    struct Case {
        int samples;
        int perBatch;
        float expected;
    } cases[] = {
        {3, 10, 193.2f},    // 30 % of 644, not 0 from an integer division
        {0, 10, 0.0f},      {10, 10, 644.0f}, {25, 10, 644.0f},  // never past the track
        {1, 1000, 6.0f},    // at least 6 units once something is in the batch
        {3, 0, 644.0f},     // 0 per batch counts as 1
        {-2, 10, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(desk::batchBarWidth(c.samples, c.perBatch, 644.0f), c.expected, 0.01f)
            << c.samples << " of " << c.perBatch;
    }
}
