#pragma once
// The desk's five edit fields, once: the member of the window that holds
// each text, the number a painter passes to field(), the focus id that
// focusedField takes while the field takes typed characters, the limit, and
// what Esc and typing do besides. Typing, paste, Esc and focusing a field
// all read this table; nothing else maps a number to a field.
#include <cstddef>
#include <string>

#include "window/shell/app_window.h"

namespace haulwyn::ui::desk {

struct EditField {
    int focusId;  // focusedField while the field is focused; 0 means none
    int index;    // field()'s argument
    std::wstring AppWindow::*text;
    std::size_t limit;  // UTF-16 units
    // Esc sets the text back to this member of the loaded desk data; null
    // keeps the typed text.
    std::wstring desktop::DeskData::*loaded;
    // page becomes 0 after every character message, paste, F5 and Enter
    // while the field is focused.
    bool backToFirstPage;
};

inline constexpr EditField kEditFields[5] = {
    {1, 1, &AppWindow::companyNameInput, 64, nullptr, false},
    {2, 2, &AppWindow::companyTagInput, 8, nullptr, false},
    {3, 3, &AppWindow::inviteCodeInput, 64, nullptr, false},
    {4, 4, &AppWindow::displayNameInput, 40, &desktop::DeskData::displayName, false},
    {5, 0, &AppWindow::searchText, 64, nullptr, true},  // Ctrl+F focuses it
};

inline constexpr int kSearchFocusId = 5;

// The field with that focus id; null for 0 or any other number.
constexpr const EditField* fieldWithFocusId(int focusId) {
    for (const EditField& field : kEditFields) {
        if (focusId != 0 && field.focusId == focusId) return &field;
    }
    return nullptr;
}

// The field a painter draws with field(index, ...); null for no such index.
constexpr const EditField* fieldAtIndex(int index) {
    for (const EditField& field : kEditFields) {
        if (field.index == index) return &field;
    }
    return nullptr;
}

static_assert(fieldWithFocusId(kSearchFocusId) != nullptr && fieldWithFocusId(kSearchFocusId)->backToFirstPage);

}  // namespace haulwyn::ui::desk
