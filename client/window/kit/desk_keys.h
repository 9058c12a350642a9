#pragma once
// The desk's keyboard as a table: which command a key-down stands for, and
// what a typed character or a pasted text does to an edit string. No Windows
// header; the window reads the modifier state and runs the command.

#include <cstddef>
#include <cstdint>
#include <string>

namespace haulwyn::ui::desk {

// The virtual-key codes the desk reacts to (the values of <winuser.h>).
inline constexpr std::uint32_t kKeyTab = 0x09;
inline constexpr std::uint32_t kKeyReturn = 0x0D;
inline constexpr std::uint32_t kKeyEscape = 0x1B;
inline constexpr std::uint32_t kKeyF5 = 0x74;
inline constexpr std::uint32_t kKeyF = 'F';
inline constexpr std::uint32_t kKeyV = 'V';

// Held modifiers at the moment the key message is handled.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

enum class DeskKeyCommand {
    None,      // not a desk key
    Escape,    // the focused field's Esc rule, else back to Logbook or Overview
    Refresh,   // F5
    Search,    // Ctrl+F
    Select,    // Tab or Shift+Tab (backwards)
    Activate,  // Enter
    Navigate,  // 1 to 7 with no field focused (tab says where)
    Paste,     // Ctrl+V into the focused field
};

struct DeskKeyDecision {
    DeskKeyCommand command = DeskKeyCommand::None;
    int tab = -1;           // for Navigate
    bool backwards = false; // for Select
};

// The command of a WM_KEYDOWN, tested in the desk's order. Ctrl counts only
// with Alt up: AltGr reports Ctrl and Alt together, and AltGr+V ("@" on the
// Czech layout) or AltGr+F ("[") must type their character, not paste or
// jump to the search. Digits are virtual keys, so they work on layouts whose
// digit row types letters; with a field focused they are left to WM_CHAR.
DeskKeyDecision deskKeyDown(std::uint32_t virtualKey, KeyModifiers modifiers, bool fieldFocused);

// A WM_CHAR code into an edit string of at most limit units: Backspace (8)
// removes the last character, other codes below 32 and 127 are ignored,
// anything else is appended while it fits the limit. A surrogate pair is one
// character: its first half is taken only with room for both, its second
// only right after its first, and Backspace removes both.
void typeInto(std::wstring& text, std::uint32_t code, std::size_t limit);

// A clipboard text (up to its terminating zero) into an edit string: codes
// below 32 and 127 are skipped, and so is half a pair without its other
// half; the others are appended until the text holds limit units, where
// reading stops (also before a pair that no longer fits whole).
void pasteInto(std::wstring& text, const wchar_t* clipboard, std::size_t limit);

}  // namespace haulwyn::ui::desk
