// Placeholder bodies: the desk widgets replaces this whole file.
#include "window/app_window.h"

namespace haulwyn::ui {


// Stores edges rather than a size: x 10 with width 30 gives a right edge of 40. No selection ring
// is drawn.
void AppWindow::clickArea(float x, float y, float w, float h, std::function<void()> action) {
    clickAreas.push_back(ClickArea{x, y, x + w, y + h, std::move(action)});
}
// Reports every click as unhandled and leaves the list of areas unread.
bool AppWindow::dispatchClick(int, int) { return false; }
void AppWindow::button(float, float, float, float, const std::wstring&, std::function<void()>, int) {}
void AppWindow::textLine(const std::wstring&, float, float, float, float, float, int, D2D1_COLOR_F, bool) {}
void AppWindow::metric(float, float, float, const std::wstring&, const std::wstring&) {}
void AppWindow::pages(int, int, float) {}
void AppWindow::field(int, float, float, float, const std::wstring&) {}
// The chosen pointer must not be null, because the returned string is built straight from it.
std::wstring AppWindow::tr(const wchar_t* czech, const wchar_t* english) const {
    return lang == i18n::Lang::Czech ? czech : english;
}
void AppWindow::copy(const std::wstring&) {}
std::wstring AppWindow::km(double) const { return {}; }
std::wstring AppWindow::date(const std::wstring& isoTime) const { return isoTime; }
// An empty side stays empty: no origin and "Brno" give " - Brno".
std::wstring AppWindow::route(const std::wstring& from, const std::wstring& to) const { return from + L" - " + to; }
std::string utf8(const std::wstring& text) { return narrow(text); }

}  // namespace haulwyn::ui
