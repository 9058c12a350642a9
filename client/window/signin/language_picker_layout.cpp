#include "window/signin/language_picker_layout.h"

#include "drawing/i18n_translate.h"

namespace haulwyn::ui::picker {

std::vector<FlagSlot> slots(float x, float y, std::string_view currentLanguage) {
    std::vector<FlagSlot> result;
    float xi = x;
    for (const i18n::LanguageEntry& entry : i18n::kLanguages) {
        FlagSlot slot;
        slot.code = entry.code;
        slot.flagCode = slot.code == "en" ? "gb" : slot.code == "cs" ? "cz" : slot.code;
        slot.bands = slot.code == "ua";
        slot.flag = Box{xi + 2.0f, y + 4.0f, xi + 32.0f, y + 24.0f};
        slot.upperBand = Box{xi + 2.0f, y + 4.0f, xi + 32.0f, y + 14.0f};
        slot.lowerBand = Box{xi + 2.0f, y + 14.0f, xi + 32.0f, y + 24.0f};
        slot.frame = Box{xi, y + 2.0f, xi + 34.0f, y + 26.0f};
        slot.current = currentLanguage == slot.code;
        slot.frameWidth = slot.current ? 2.5f : 1.0f;
        slot.click = Box{xi, y + 2.0f, xi + 34.0f, y + 26.0f};
        result.push_back(std::move(slot));
        xi += kSlotPitch;
    }
    return result;
}

float cityFlagWidth(float imageWidth, float imageHeight, float height) {
    if (!(imageHeight > 0.0f)) return 0.0f;
    return imageWidth / imageHeight * height;
}

}  // namespace haulwyn::ui::picker
