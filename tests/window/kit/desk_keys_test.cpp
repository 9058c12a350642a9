#include "window/kit/desk_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desk = haulwyn::ui::desk;
using desk::DeskKeyCommand;
using desk::KeyModifiers;

namespace {

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kShift{false, true, false};
constexpr KeyModifiers kAltGr{true, false, true};  // Windows reports AltGr as Ctrl+Alt

}  // namespace

TEST(DeskKeyTable, KeyDownCommands) {
    struct Case {
        std::uint32_t key;
        KeyModifiers modifiers;
        bool fieldFocused;
        DeskKeyCommand expected;
        int tab;
        bool backwards;
    } cases[] = {
        {desk::kKeyEscape, kNone, false, DeskKeyCommand::Escape, -1, false},
        {desk::kKeyEscape, kNone, true, DeskKeyCommand::Escape, -1, false},
        {desk::kKeyF5, kNone, true, DeskKeyCommand::Refresh, -1, false},
        {desk::kKeyF, kCtrl, false, DeskKeyCommand::Search, -1, false},
        {desk::kKeyF, kCtrl, true, DeskKeyCommand::Search, -1, false},
        {desk::kKeyF, kNone, false, DeskKeyCommand::None, -1, false},
        {desk::kKeyF, kAltGr, false, DeskKeyCommand::None, -1, false},  // AltGr+F types "["
        {desk::kKeyTab, kNone, false, DeskKeyCommand::Select, -1, false},
        {desk::kKeyTab, kShift, true, DeskKeyCommand::Select, -1, true},
        {desk::kKeyReturn, kNone, false, DeskKeyCommand::Activate, -1, false},
        {'1', kNone, false, DeskKeyCommand::Navigate, 0, false},
        {'3', kNone, false, DeskKeyCommand::Navigate, 3, false},
        {'4', kNone, false, DeskKeyCommand::Navigate, 2, false},
        {'7', kNone, false, DeskKeyCommand::Navigate, 4, false},
        {'3', kNone, true, DeskKeyCommand::None, -1, false},  // typed into the field instead
        {'8', kNone, false, DeskKeyCommand::None, -1, false},
        {desk::kKeyV, kCtrl, true, DeskKeyCommand::Paste, -1, false},
        {desk::kKeyV, kCtrl, false, DeskKeyCommand::None, -1, false},
        {desk::kKeyV, kNone, true, DeskKeyCommand::None, -1, false},
        {desk::kKeyV, kAltGr, true, DeskKeyCommand::None, -1, false},  // AltGr+V types "@"
        {'A', kNone, true, DeskKeyCommand::None, -1, false},
    };
    for (const Case& c : cases) {
        const desk::DeskKeyDecision decision = desk::deskKeyDown(c.key, c.modifiers, c.fieldFocused);
        SCOPED_TRACE(testing::Message() << "key " << c.key << " ctrl " << c.modifiers.ctrl << " shift "
                                        << c.modifiers.shift << " alt " << c.modifiers.alt << " field "
                                        << c.fieldFocused);
        EXPECT_EQ(decision.command, c.expected);
        if (c.expected == DeskKeyCommand::Navigate) {
            EXPECT_EQ(decision.tab, c.tab);
        }
        if (c.expected == DeskKeyCommand::Select) {
            EXPECT_EQ(decision.backwards, c.backwards);
        }
    }
}

TEST(DeskTyping, CharactersWithTheFieldsLimit) {
    struct Case {
        const wchar_t* before;
        std::uint32_t code;
        std::size_t limit;
        const wchar_t* after;
    } cases[] = {
        {L"", L'a', 8, L"a"},
        {L"ab", 8, 8, L"a"},         // Backspace
        {L"", 8, 8, L""},            // Backspace in an empty field
        {L"ab", 9, 8, L"ab"},        // Tab
        {L"ab", 13, 8, L"ab"},       // Enter
        {L"ab", 27, 8, L"ab"},       // Esc
        {L"ab", 22, 8, L"ab"},       // Ctrl+V's control character
        {L"ab", 127, 8, L"ab"},      // DEL
        {L"ab", L' ', 8, L"ab "},
        {L"abcdefgh", L'i', 8, L"abcdefgh"},  // a tag at its 8 stays
        {L"abcdefgh", 8, 8, L"abcdefg"},
        {L"", 0x10000, 8, L""},     // not one UTF-16 unit
        {L"", L'\u0159', 40, L"\u0159"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.before;
        desk::typeInto(text, c.code, c.limit);
        EXPECT_EQ(text, c.after) << "code " << c.code;
    }
}

TEST(DeskTyping, PasteSkipsControlCharactersAndStopsAtTheLimit) {
    struct Case {
        const wchar_t* before;
        const wchar_t* clipboard;
        std::size_t limit;
        const wchar_t* after;
    } cases[] = {
        {L"", L"ABCDEFGHIJK", 8, L"ABCDEFGH"},
        {L"ABCDEFGH", L"XYZ", 8, L"ABCDEFGH"},
        {L"", L"line one\r\nline\ttwo", 64, L"line onelinetwo"},
        {L"", L"\x7f" L"a\x01" L"b", 64, L"ab"},
        {L"ab", L"", 64, L"ab"},
        {L"", L"a\r\n\r\nbcdefghij", 3, L"abc"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.before;
        desk::pasteInto(text, c.clipboard, c.limit);
        EXPECT_EQ(text, c.after);
    }
    std::wstring text = L"x";
    desk::pasteInto(text, nullptr, 64);
    EXPECT_EQ(text, L"x");
}

namespace {

// U+1F69A, a truck, as its two UTF-16 units; written as units so that a host
// build with 32-bit wchar_t sees the same pair.
const std::wstring kTruck = {wchar_t(0xD83D), wchar_t(0xDE9A)};
const wchar_t kHigh = wchar_t(0xD83D);
const wchar_t kLow = wchar_t(0xDE9A);

}  // namespace

TEST(DeskTyping, APairIsOneCharacterForTheLimitAndForBackspace) {
    struct Case {
        const char* label;
        std::wstring before;
        std::vector<std::uint32_t> codes;  // WM_CHAR messages in order
        std::size_t limit;
        std::wstring after;
    } cases[] = {
        {"both halves typed", L"ab", {kHigh, kLow}, 8, L"ab" + kTruck},
        {"no room for both halves", L"abcdefg", {kHigh, kLow}, 8, L"abcdefg"},
        {"room for exactly both", L"abcdef", {kHigh, kLow}, 8, L"abcdef" + kTruck},
        {"Backspace removes the pair", L"ab" + kTruck, {8}, 8, L"ab"},
        {"Backspace then a letter", kTruck + kTruck, {8, L'x'}, 8, kTruck + L"x"},
        {"a second half alone", L"ab", {kLow}, 8, L"ab"},
        {"a first half without its second", L"ab", {kHigh, L'c'}, 8, L"abc"},
        {"two first halves", L"ab", {kHigh, kHigh, kLow}, 8, L"ab" + kTruck},
        {"Backspace on a lone first half", L"ab", {kHigh, 8}, 8, L"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::wstring text = c.before;
        for (const std::uint32_t code : c.codes) desk::typeInto(text, code, c.limit);
        EXPECT_EQ(text, c.after);
        EXPECT_LE(text.size(), c.limit);
    }
}

TEST(DeskTyping, PasteTakesPairsWholeAndNeverAHalf) {
    struct Case {
        const char* label;
        std::wstring before;
        std::wstring clipboard;
        std::size_t limit;
        std::wstring after;
    } cases[] = {
        {"pairs fit", L"", L"a" + kTruck + L"b", 8, L"a" + kTruck + L"b"},
        {"the pair that does not fit ends the paste", L"abcdef", L"x" + kTruck + L"y", 8, L"abcdefx"},
        {"at the limit exactly", L"abcdef", kTruck + L"y", 8, L"abcdef" + kTruck},
        {"a lone first half is skipped", L"", std::wstring(L"a") + kHigh + L"b", 8, L"ab"},
        {"a lone second half is skipped", L"", std::wstring(L"a") + kLow + L"b", 8, L"ab"},
        {"a first half at the end", L"", std::wstring(L"a") + kHigh, 8, L"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::wstring text = c.before;
        desk::pasteInto(text, c.clipboard.c_str(), c.limit);
        EXPECT_EQ(text, c.after);
    }
}
