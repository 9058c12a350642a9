// Placeholder bodies: the desk keyboard replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


bool AppWindow::handleDeskKey(unsigned, unsigned long long) { return false; }

}  // namespace haulwyn::ui
