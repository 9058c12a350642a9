// The signed-in desk's keyboard: view keys, reload, search, the keyboard
// selection over the click areas of the last paint, and typing and pasting
// into the five edit fields. The decisions are the table of desk_keys.h and
// the fields those of desk_fields.h; this file reads the modifiers and the
// clipboard and changes the window.
#include <windows.h>

#include "ui/ui_handles.h"
#include "window/desk/desk_fields.h"
#include "window/kit/desk_keys.h"
#include "window/kit/desk_layout.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {

namespace {

bool held(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// Ctrl+V: the clipboard's text into the focused field. A clipboard that
// cannot be opened, has no text or cannot be locked pastes nothing.
void pasteClipboard(AppWindow& window, std::wstring& text, std::size_t limit) {
    ClipboardSession clipboard(window.hwnd);
    if (!clipboard) {
        return;
    }
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) {
        return;
    }
    GlobalLockView view(data);
    if (view.data() == nullptr) {
        return;
    }
    desk::pasteInto(text, static_cast<const wchar_t*>(view.data()), limit);
}

}  // namespace

bool AppWindow::handleDeskKey(unsigned message, unsigned long long key) {
    // The focused field's row (desk_fields.h); null while no field is focused.
    const auto focused = [this] { return desk::fieldWithFocusId(focusedField); };
    const auto backToFirstPage = [this, &focused] {
        if (const desk::EditField* field = focused(); field != nullptr && field->backToFirstPage) {
            page = 0;
        }
    };
    bool used = false;
    if (message == WM_CHAR) {
        if (const desk::EditField* field = focused()) {
            desk::typeInto(this->*field->text, static_cast<std::uint32_t>(key), field->limit);
            backToFirstPage();
        }
        used = true;
    } else if (message == WM_KEYDOWN) {
        const desk::KeyModifiers modifiers{held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU)};
        const desk::DeskKeyDecision decision =
            desk::deskKeyDown(static_cast<std::uint32_t>(key), modifiers, focusedField != 0);
        switch (decision.command) {
        case desk::DeskKeyCommand::Escape:
            if (focusedField != 0) {
                if (const desk::EditField* field = focused(); field != nullptr && field->loaded != nullptr) {
                    this->*field->text = desk.*field->loaded;
                }
                focusedField = 0;
            } else {
                navigate(tab == Tab::TripDetail ? Tab::Logbook : Tab::Overview);
            }
            used = true;
            break;
        case desk::DeskKeyCommand::Refresh:
            refresh();
            backToFirstPage();
            used = true;
            break;
        case desk::DeskKeyCommand::Search:
            navigate(Tab::Logbook);
            if (tab == Tab::Logbook) {
                focusedField = desk::kSearchFocusId;
                page = 0;
            } else {
                focusedField = 0;
            }
            used = true;
            break;
        case desk::DeskKeyCommand::Select:
            if (!clickAreas.empty()) {
                selectedArea = desk::nextSelection(selectedArea, static_cast<int>(clickAreas.size()),
                                                   decision.backwards);
                const ClickArea& chosen = clickAreas[static_cast<std::size_t>(selectedArea)];
                selectedBox = D2D1::RectF(chosen.left, chosen.top, chosen.right, chosen.bottom);
                focusedField = 0;
                used = true;
            }
            break;
        case desk::DeskKeyCommand::Activate:
            // Only the area that Tab chose: after a paint that moved it, the
            // index names it again (clickArea), and one that is gone runs
            // nothing rather than whatever took its place.
            if (desk::selectionHolds(clickAreas, selectedArea, selectedBox)) {
                desk::runAreaAction(clickAreas, selectedArea);
                backToFirstPage();
                used = true;
            }
            break;
        case desk::DeskKeyCommand::Navigate:
            navigate(static_cast<Tab>(decision.tab));
            used = true;
            break;
        case desk::DeskKeyCommand::Paste:
            if (const desk::EditField* field = focused()) {
                pasteClipboard(*this, this->*field->text, field->limit);
            }
            backToFirstPage();
            used = true;
            break;
        case desk::DeskKeyCommand::None:
            break;
        }
    }
    if (used) {
        repaint();
    }
    return used;
}

}  // namespace haulwyn::ui
