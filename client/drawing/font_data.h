#pragma once
// The four built-in TrueType files (assets/fonts), compiled into the program
// as read-only data by the build.

#include <cstddef>

namespace haulwyn::ui::fonts {

extern const unsigned char kFontSofiaRegular[];
extern const std::size_t kFontSofiaRegularSize;
extern const unsigned char kFontSofiaSemiBold[];
extern const std::size_t kFontSofiaSemiBoldSize;
extern const unsigned char kFontSofiaBold[];
extern const std::size_t kFontSofiaBoldSize;
extern const unsigned char kFontSofiaCondensedExtraBold[];
extern const std::size_t kFontSofiaCondensedExtraBoldSize;

}  // namespace haulwyn::ui::fonts
