#pragma once
// Reply numbers as the desk's views show them: rounded through
// desktop::roundForDisplay first, so a huge or broken value from the service
// is held, never undefined. No Windows header.
#include <string>

#include "window/data/desktop_data.h"
#include "window/kit/desk_format.h"

namespace haulwyn::ui::views {

// "13" for 12.5.
inline std::wstring wholeNumber(double value) {
    return std::to_wstring(desktop::roundForDisplay(value));
}

// "13 km" for 12.5.
inline std::wstring kmFigure(double value) {
    return desk::km(static_cast<double>(desktop::roundForDisplay(value)));
}

}  // namespace haulwyn::ui::views
