// Placeholder bodies: the My profile view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintProfile() {}

}  // namespace haulwyn::ui
