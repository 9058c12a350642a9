// Placeholder bodies: the Trip details view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintDetail() {}

}  // namespace haulwyn::ui
