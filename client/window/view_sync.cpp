// Placeholder bodies: the Sync view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintSync() {}

}  // namespace haulwyn::ui
