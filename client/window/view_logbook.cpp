// Placeholder bodies: the Logbook view replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::paintHistory() {}
void AppWindow::paintJobRow(const HistoryEntry&, float) {}
void AppWindow::openEntry(const HistoryEntry&) {}

}  // namespace haulwyn::ui
