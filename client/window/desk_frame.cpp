// Placeholder bodies: the desk frame and navigation replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::paintDesktop() {}
void AppWindow::navigate(Tab target) { tab = target; }
void AppWindow::refresh() {}
void AppWindow::resetDesk() { clickAreas.clear(); }

}  // namespace haulwyn::ui
