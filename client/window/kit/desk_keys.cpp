#include "window/kit/desk_keys.h"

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
        if (!text.empty()) {
            text.pop_back();
        }
        return;
    }
    if (acceptable(code) && text.size() < limit) {
        text.push_back(static_cast<wchar_t>(code));
    }
}

void pasteInto(std::wstring& text, const wchar_t* clipboard, std::size_t limit) {
    if (clipboard == nullptr) {
        return;
    }
    for (const wchar_t* p = clipboard; *p != L'\0' && text.size() < limit; ++p) {
        if (acceptable(static_cast<std::uint32_t>(*p))) {
            text.push_back(*p);
        }
    }
}

}  // namespace haulwyn::ui::desk
