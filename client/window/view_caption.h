#pragma once
// The text of a caption that the program carries in Czech and English, as the
// window's `tr` gives it: the Czech literal in Czech, otherwise the English
// literal translated. The views' "what to draw" values take it as a function
// so that they need no window; the tests pass one that keeps the English.
#include <functional>
#include <string>

namespace haulwyn::ui::desk {

using Tr = std::function<std::wstring(const wchar_t* czech, const wchar_t* english)>;

}  // namespace haulwyn::ui::desk
