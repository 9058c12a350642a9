// Placeholder bodies: the Company view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintCompany() {}

}  // namespace haulwyn::ui
