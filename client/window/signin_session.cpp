// Placeholder bodies: the sign-in and sign-out code replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::submitSignin() {}
void AppWindow::finishSignin(bool, bool) {}
void AppWindow::logoutSessionFile() {}
void AppWindow::onSigninResult(LPARAM) {}
void AppWindow::onSigninKey(WPARAM) {}
void AppWindow::onSigninChar(WPARAM) {}
void openWebPage(const std::string&) {}

}  // namespace haulwyn::ui
