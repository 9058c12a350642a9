// Placeholder bodies: the Overview view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintOverview() {}

}  // namespace haulwyn::ui
