// Placeholder bodies: the sign-in screen replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::paintSigninArt() {}
void AppWindow::paintSigninScreen(float, float) {}
void AppWindow::paintPhoto(float, float, float, float, float) {}
void AppWindow::paintBrand(float, float) {}

}  // namespace haulwyn::ui
