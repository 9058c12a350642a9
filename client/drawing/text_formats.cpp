// Face choice and cache keys of the renderer's text formats, and
// Renderer::formatFor, which makes and caches the formats.
#include "drawing/text_formats.h"

#include <cmath>

#include "drawing/font_fallback.h"
#include "drawing/ui_renderer.h"

namespace haulwyn::ui {

namespace {
constexpr std::int32_t kDisplayKeyOffset = 100000;
constexpr float kMaxFontSize = 10000.0f;
constexpr int kStretchNormal = 5;        // DWRITE_FONT_STRETCH_NORMAL
constexpr int kStretchSemiCondensed = 4; // DWRITE_FONT_STRETCH_SEMI_CONDENSED
}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> formatKey(float size, int weight, FontFamily family) {
    if (!(size > 0.0f && size < kMaxFontSize)) return std::nullopt;  // also rejects NaN
    // Size 13.25 gives 132.5 + 0.5, so 133, or 100133 for Display. Sizes rounding to the same
    // tenth share one format, made at the size asked for first.
    auto tenths = static_cast<std::int32_t>(size * 10.0f + 0.5f);
    if (family == FontFamily::Display) tenths += kDisplayKeyOffset;
    return std::make_pair(tenths, static_cast<std::int32_t>(weight));
}

FaceChoice chooseFace(int weight, FontFamily family) {
    // One face whatever the weight, which only decides how bold the fallback is.
    if (family == FontFamily::Display)
        return {L"Sofia Sans Semi Condensed ExtraBold", 400, weight >= 600 ? 700 : 400, 800, kStretchSemiCondensed};
    if (weight < 600) return {L"Sofia Sans", 400, 400, 400, kStretchNormal};
    // Weight 650 lands here: SemiBold is a family of its own, asked for at 400, and only the
    // shared family needs its real 600.
    if (weight < 700) return {L"Sofia Sans SemiBold", 400, 700, 600, kStretchNormal};
    return {L"Sofia Sans", 700, 700, 700, kStretchNormal};
}

// The returned pointer is borrowed from the cache, so the caller must not release it. It is null
// without a factory, without a key for the size, or when the fallback cannot be created either.
IDWriteTextFormat* Renderer::formatFor(float size, int weight, FontFamily family,
                                       DWRITE_TEXT_ALIGNMENT textAlignment,
                                       DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment) {
    if (!dwriteFactory) return nullptr;
    const auto key = formatKey(size, weight, family);
    if (!key) return nullptr;

    IDWriteTextFormat* format = nullptr;
    if (auto it = formats.find(*key); it != formats.end()) {
        format = it->second.get();
    } else {
        const FaceChoice face = chooseFace(weight, family);
        const wchar_t* name = face.family;
        auto faceWeight = static_cast<DWRITE_FONT_WEIGHT>(face.weight);
        auto faceStretch = DWRITE_FONT_STRETCH_NORMAL;
        if (fontCollection) {
            UINT32 index = 0;
            BOOL exists = FALSE;
            // Only a lookup that succeeds and finds nothing switches to the shared family; Display
            // then becomes Sofia Sans at 800, semi-condensed. A failed lookup keeps the separate
            // name.
            if (SUCCEEDED(fontCollection->FindFamilyName(name, &index, &exists)) && !exists) {
                name = kSharedFamily;
                faceWeight = static_cast<DWRITE_FONT_WEIGHT>(face.sharedFamilyWeight);
                faceStretch = static_cast<DWRITE_FONT_STRETCH>(face.sharedFamilyStretch);
            }
        }
        HRESULT hr = dwriteFactory->CreateTextFormat(name, fontCollection.get(), faceWeight, DWRITE_FONT_STYLE_NORMAL,
                                                     faceStretch, size, L"en-us", &format);
        if (FAILED(hr) || !format) {
            format = nullptr;
            // A null collection means the system's fonts.
            hr = dwriteFactory->CreateTextFormat(kFallbackFamily, nullptr,
                                                 static_cast<DWRITE_FONT_WEIGHT>(face.fallbackWeight),
                                                 DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, size, L"en-us",
                                                 &format);
            if (FAILED(hr) || !format) return nullptr;  // not cached: the next request tries again
        }
        setTextFallback(format, fontFallback.get());
        formats.emplace(*key, ComPtr<IDWriteTextFormat>(format));  // the map owns it now
    }
    // The key holds no alignment, so a cached format still carries the last caller's and is set
    // again each time. This also changes it for anyone holding the same format from an earlier
    // call.
    format->SetTextAlignment(textAlignment);
    format->SetParagraphAlignment(paragraphAlignment);
    format->SetWordWrapping(DWRITE_WORD_WRAPPING_WRAP);
    return format;
}

}  // namespace haulwyn::ui
