// Placeholder bodies: the Preferences view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {

void AppWindow::paintPreferences() {}

}  // namespace haulwyn::ui
