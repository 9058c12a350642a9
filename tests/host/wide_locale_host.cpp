// glibc's wide-character case mapping knows only ASCII in the "C" locale,
// where Windows' knows every letter: give the host tests the UTF-8 one.
#include <clocale>

namespace {
const bool kWideLocale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
}
