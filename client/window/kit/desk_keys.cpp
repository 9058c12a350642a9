#include "window/kit/desk_keys.h"

#include "window/kit/desk_format.h"
#include "window/kit/desk_layout.h"

namespace haulwyn::ui::desk {

namespace {

// A WM_CHAR code is one UTF-16 unit; anything wider is not text.
bool acceptable(std::uint32_t code) {
    return code >= 32 && code != 127 && code <= 0xFFFF;
}

}  // namespace

DeskKeyDecision deskKeyDown(std::uint32_t virtualKey, KeyModifiers modifiers, bool fieldFocused) {
    const bool ctrl = modifiers.ctrl && !modifiers.alt;
    DeskKeyDecision decision;
    if (virtualKey == kKeyEscape) {
        decision.command = DeskKeyCommand::Escape;
    } else if (virtualKey == kKeyF5) {
        decision.command = DeskKeyCommand::Refresh;
    } else if (virtualKey == kKeyF && ctrl) {
        decision.command = DeskKeyCommand::Search;
    } else if (virtualKey == kKeyTab) {
        decision.command = DeskKeyCommand::Select;
        decision.backwards = modifiers.shift;
    } else if (virtualKey == kKeyReturn) {
        decision.command = DeskKeyCommand::Activate;
    } else if (tabForDigitKey(virtualKey) >= 0 && !fieldFocused) {
        decision.command = DeskKeyCommand::Navigate;
        decision.tab = tabForDigitKey(virtualKey);
    } else if (virtualKey == kKeyV && ctrl && fieldFocused) {
        decision.command = DeskKeyCommand::Paste;
    }
    return decision;
}

void typeInto(std::wstring& text, std::uint32_t code, std::size_t limit) {
    if (code == 8) {
        dropLastCharacter(text);
        return;
    }
    if (!acceptable(code)) {
        return;
    }
    const wchar_t unit = static_cast<wchar_t>(code);
    // A character beyond the first 65536 comes as two messages, its halves.
    // The second is taken only after the first, which kept room for it.
    if (isLowSurrogate(unit)) {
        if (!text.empty() && isHighSurrogate(text.back())) {
            text.push_back(unit);
        }
        return;
    }
    // A first half whose second never came is no character.
    if (!text.empty() && isHighSurrogate(text.back())) {
        text.pop_back();
    }
    const std::size_t units = isHighSurrogate(unit) ? 2 : 1;
    if (text.size() + units <= limit) {
        text.push_back(unit);
    }
}

void pasteInto(std::wstring& text, const wchar_t* clipboard, std::size_t limit) {
    if (clipboard == nullptr) {
        return;
    }
    for (const wchar_t* p = clipboard; *p != L'\0' && text.size() < limit; ++p) {
        if (isHighSurrogate(*p) && isLowSurrogate(p[1])) {
            // A pair goes in whole or ends the paste: the field takes a head
            // of the clipboard text, never a text with a character left out.
            if (text.size() + 2 > limit) {
                break;
            }
            text.append(p, 2);
            ++p;
        } else if (acceptable(static_cast<std::uint32_t>(*p)) && !isHighSurrogate(*p) && !isLowSurrogate(*p)) {
            text.push_back(*p);
        }
    }
}

}  // namespace haulwyn::ui::desk
