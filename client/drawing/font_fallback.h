#pragma once
// Where the built-in faces lack a character (arrows, ticks, Cyrillic...),
// the renderer's texts take it from the system's fonts through a font
// fallback set on every text format.

#include <dwrite_2.h>

namespace haulwyn::ui {

// A font fallback for the renderer's text formats: the system's own
// mappings, then a last resort for what they leave out (Wine 8's map only
// Latin and some Asian scripts: no Greek, Cyrillic or symbols).
// One reference owned by the caller; null where DirectWrite has no fallback
// interfaces (before Windows 8.1): formats then keep DirectWrite's default.
IDWriteFontFallback* createTextFallback(IDWriteFactory* factory);

// Sets the fallback on a format that takes one (IDWriteTextFormat1); does
// nothing for a null fallback or an older format. The layouts made from the
// format, DrawText's and measureText's, inherit it.
void setTextFallback(IDWriteTextFormat* format, IDWriteFontFallback* fallback);

}  // namespace haulwyn::ui
