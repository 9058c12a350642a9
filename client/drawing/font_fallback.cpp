// The renderer's font fallback: the system's mappings, then a last resort.
#include "drawing/font_fallback.h"

#include <array>

#include "drawing/com_ptr.h"

namespace haulwyn::ui {

namespace {

struct Mapping {
    UINT32 first;
    UINT32 last;
    const WCHAR* family;
};

// The families Windows itself draws these characters with, tried in this
// order: punctuation, arrows, maths, technical signs, box drawing, shapes,
// symbols and dingbats (→ ✓ ⚠ ⎘ ∞ │) first; everything else, Cyrillic among
// it, from the interface face.
constexpr std::array<Mapping, 2> kLastResort{{
    {0x2000, 0x2BFF, L"Segoe UI Symbol"},
    {0x0000, 0x10FFFF, L"Segoe UI"},
}};

}  // namespace

IDWriteFontFallback* createTextFallback(IDWriteFactory* factory) {
    if (!factory) return nullptr;
    ComPtr<IDWriteFactory2> factory2;
    if (FAILED(factory->QueryInterface(__uuidof(IDWriteFactory2), reinterpret_cast<void**>(factory2.put()))))
        return nullptr;
    ComPtr<IDWriteFontFallback> system;
    if (FAILED(factory2->GetSystemFontFallback(system.put()))) system.reset();
    ComPtr<IDWriteFontFallbackBuilder> builder;
    if (FAILED(factory2->CreateFontFallbackBuilder(builder.put()))) return system.release();
    // The system's mappings come first, so that on Windows every character
    // they cover falls back just as in any other program. Wine 8 cannot copy
    // them (E_NOTIMPL): there the last resort is all there is, which still
    // beats its own, which leaves Cyrillic and the symbols as boxes.
    if (system) builder->AddMappings(system.get());
    for (const Mapping& m : kLastResort) {
        const DWRITE_UNICODE_RANGE range{m.first, m.last};
        const WCHAR* family = m.family;
        if (FAILED(builder->AddMapping(&range, 1, &family, 1, nullptr, nullptr, nullptr, 1.0f)))
            return system.release();
    }
    ComPtr<IDWriteFontFallback> fallback;
    if (FAILED(builder->CreateFontFallback(fallback.put()))) return system.release();
    return fallback.release();
}

void setTextFallback(IDWriteTextFormat* format, IDWriteFontFallback* fallback) {
    if (!format || !fallback) return;
    ComPtr<IDWriteTextFormat1> format1;
    if (SUCCEEDED(format->QueryInterface(__uuidof(IDWriteTextFormat1), reinterpret_cast<void**>(format1.put()))))
        format1->SetFontFallback(fallback);
}

}  // namespace haulwyn::ui
