#pragma once
// The desk's caption lookup as a value: AppWindow::tr in the window, a plain
// pick of one of the two literals in the tests. No Windows header.
#include <functional>
#include <string>

namespace haulwyn::ui::desk {

// (Czech literal, English literal) to the text to draw.
using Tr = std::function<std::wstring(const wchar_t* czech, const wchar_t* english)>;

}  // namespace haulwyn::ui::desk
