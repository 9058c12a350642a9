// Placeholder bodies: the background desk loads replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::fetch(desktop::Fetch kind, std::string) { fetchKind = kind; }
void AppWindow::checkInbox() {}

}  // namespace haulwyn::ui
