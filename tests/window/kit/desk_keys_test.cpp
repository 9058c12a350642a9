#include "window/kit/desk_keys.h"

#include <gtest/gtest.h>

#include <string>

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
