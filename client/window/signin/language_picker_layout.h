#pragma once
// The language picker as values: one slot per entry of i18n::kLanguages with
// its flag, frame and click box, and the width of a city's flag. No Windows
// header.

#include <string>
#include <string_view>
#include <vector>

#include "window/signin/signin_layout.h"

namespace haulwyn::ui::picker {

using signin::Box;

struct FlagSlot {
    std::string code;      // the language code the click chooses
    std::string flagCode;  // the image drawn: "gb" for "en", "cz" for "cs"
    bool bands = false;    // "ua": two coloured halves instead of an image
    Box flag;              // 30 x 20
    Box upperBand;         // for bands
    Box lowerBand;
    Box frame;             // the rounded outline, 34 x 24
    bool current = false;  // the language in use: the road-blue frame
    float frameWidth = 1.0f;
    Box click;             // the click area
};

inline constexpr float kSlotPitch = 38.0f;

// The ten slots from (x, y), with the one of currentLanguage (compared
// exactly) marked.
std::vector<FlagSlot> slots(float x, float y, std::string_view currentLanguage);

// Width of a city flag drawn `height` high from an image of that size in
// device-independent units; 0 for an image without a height.
float cityFlagWidth(float imageWidth, float imageHeight, float height);

}  // namespace haulwyn::ui::picker
