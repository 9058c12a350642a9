// Placeholder bodies: the language picker and flags replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::languageFlags(float, float) {}
float drawCityFlag(Renderer&, const std::wstring&, float, float, float) { return 0.0f; }

}  // namespace haulwyn::ui
