#pragma once
// Which built-in face a text of a given size, weight and family uses, and the
// key under which the renderer caches its text format. No Windows header: the
// choice is plain data, so it can be checked without DirectWrite.

#include <cstdint>
#include <optional>
#include <utility>

namespace haulwyn::ui {

// The two text families of the renderer's text calls.
enum class FontFamily : int {
    Body = 0,     // the Sofia Sans faces chosen by weight
    Display = 1,  // Sofia Sans Semi Condensed ExtraBold
};

// Cache key of a text format: (size in tenths rounded half up, +100000 for
// Display; the requested weight). Empty when the size is not a finite
// positive number below 10000: beyond that the tenths would overflow the
// integer or run into the Display range.
std::optional<std::pair<std::int32_t, std::int32_t>> formatKey(float size, int weight, FontFamily family);

// The face asked of DirectWrite for one request.
struct FaceChoice {
    const wchar_t* family;  // family name in the built-in collection
    int weight;             // weight asked for
    int fallbackWeight;     // weight of the "Segoe UI" fallback
    // Some DirectWrite versions (Wine's) group all four files into the one
    // family "Sofia Sans"; there the same face is found by its real weight
    // and stretch.
    int sharedFamilyWeight;
    int sharedFamilyStretch;  // DWRITE_FONT_STRETCH value
};

inline constexpr const wchar_t* kSharedFamily = L"Sofia Sans";
inline constexpr const wchar_t* kFallbackFamily = L"Segoe UI";

FaceChoice chooseFace(int weight, FontFamily family);

}  // namespace haulwyn::ui
