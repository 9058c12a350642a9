// Placeholder bodies: the Current trip view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintJobTab(float, float) {}

}  // namespace haulwyn::ui
