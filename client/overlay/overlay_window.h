#pragma once
// Placeholder until the status overlay lands: the interface the entry point
// uses, making no window. The overlay's own header replaces this file.
#include <windows.h>

#include "core/recording/ui_state.h"
#include "drawing/i18n.h"

namespace haulwyn::ui {

class OverlayWindow {
public:
    OverlayWindow(StateCell&, i18n::Lang) {}
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    bool create(HINSTANCE) { return false; }
};

}  // namespace haulwyn::ui
