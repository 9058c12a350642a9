// The language flags of the sign-in screen and the Preferences view, the
// flag of a city's country, and the cache of decoded flag images they share.
#include <windows.h>

#include <map>
#include <string>

#include "drawing/flags.h"
#include "drawing/i18n_translate.h"
#include "ui/theme.h"
#include "window/shell/app_window.h"
#include "window/signin/language_picker_layout.h"

namespace haulwyn::ui {

namespace {

namespace colors = theme::colors;
constexpr D2D1_COLOR_F kUkraineBlue = theme::rgb(0x0057B7);
constexpr D2D1_COLOR_F kUkraineYellow = theme::rgb(0xFFD700);

D2D1_RECT_F rectOf(const picker::Box& box) { return D2D1_RECT_F{box.left, box.top, box.right, box.bottom}; }

// The decoded flags, by code, of one render target. Bitmaps belong to the
// target that made them: when the renderer has made a new target (a lost
// device) or another renderer asks, every bitmap is released and decoded
// again, or DrawBitmap would fail each frame from then on. Holding the target
// keeps its address from being reused by the next one.
struct FlagCache {
    ComPtr<ID2D1HwndRenderTarget> target;
    std::uint32_t generation = 0;
    std::map<std::string, ComPtr<ID2D1Bitmap>> bitmaps;  // null: the image did not decode

    void dropUnlessFor(const Renderer& renderer) {
        if (target.get() == renderer.target.get() && generation == renderer.targetGeneration) return;
        bitmaps.clear();
        ID2D1HwndRenderTarget* current = renderer.target.get();
        if (current) current->AddRef();
        target.reset(current);
        generation = renderer.targetGeneration;
    }
};

ID2D1Bitmap* flagBitmap(Renderer& renderer, const std::string& code) {
    // Lives until the process ends; never destroyed, so nothing is released
    // after Direct2D is gone.
    static FlagCache& cache = *new FlagCache();
    cache.dropUnlessFor(renderer);
    if (const auto cached = cache.bitmaps.find(code); cached != cache.bitmaps.end()) return cached->second.get();
    const auto& images = flags::all();
    const auto image = images.find(code);
    if (image == images.end()) return nullptr;
    // Without a target there is nothing to decode for; try again next time.
    if (!renderer.target) return nullptr;
    return cache.bitmaps.emplace(code, renderer.loadPng(image->second.data, image->second.size)).first->second.get();
}

}  // namespace

void AppWindow::languageFlags(float x, float y) {
    for (const picker::FlagSlot& slot : picker::slots(x, y, i18n::g_language)) {
        if (slot.bands) {
            renderer.fillRect(rectOf(slot.upperBand), kUkraineBlue);
            renderer.fillRect(rectOf(slot.lowerBand), kUkraineYellow);
        } else if (ID2D1Bitmap* bitmap = flagBitmap(renderer, slot.flagCode)) {
            renderer.drawImage(bitmap, rectOf(slot.flag), 1.0f);
        }
        renderer.strokeRoundedRect(rectOf(slot.frame), 4.0f, slot.current ? colors::road : colors::line,
                                   slot.frameWidth);
        const std::string code = slot.code;
        clickArea(slot.click.left, slot.click.top, slot.click.right - slot.click.left,
                  slot.click.bottom - slot.click.top, [this, code] {
                      i18n::g_language = code;
                      lang = code == "cs" ? i18n::Lang::Czech : i18n::Lang::English;
                      strings = i18n::stringsFor(lang);
                      persistConfig();
                  });
    }
}

float drawCityFlag(Renderer& renderer, const std::wstring& cityId, float x, float y, float height) {
    const auto& cities = flags::cityCountries();
    const auto city = cities.find(utf8(cityId));
    if (city == cities.end()) return 0.0f;
    ID2D1Bitmap* bitmap = flagBitmap(renderer, city->second);
    if (!bitmap) return 0.0f;
    const D2D1_SIZE_F size = bitmap->GetSize();
    const float w = picker::cityFlagWidth(size.width, size.height, height);
    if (!(w > 0.0f)) return 0.0f;
    renderer.fillRoundedRect(D2D1_RECT_F{x - 1.0f, y - 1.0f, x + w + 1.0f, y + height + 1.0f}, 1.5f, colors::line);
    renderer.drawImage(bitmap, D2D1_RECT_F{x, y, x + w, y + height}, 1.0f);
    return w;
}

}  // namespace haulwyn::ui
