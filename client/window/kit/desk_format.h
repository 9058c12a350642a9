#pragma once
// Texts of the desk that need no window: distances, dates, routes, cuts of a
// text that never split a character, and the shortening of a line or an edit
// field to a width. No Windows header; the
// width of a text comes from a measure the caller passes in (the renderer's
// in the window, a fixed-width fake in the tests).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace haulwyn::ui::desk {

// Width of a text in canvas units.
using Measure = std::function<float(const std::wstring&)>;

// Every cut of a text below treats a surrogate pair as the one character it
// is: half of one would reach the screen as a box and the service as a
// broken UTF-8 sequence. A unit that is already unpaired counts as one.
bool isHighSurrogate(wchar_t unit);
bool isLowSurrogate(wchar_t unit);
// Units of the longest head of `text` of at most `units` units that does not
// end between the two halves of a pair.
std::size_t wholeHeadUnits(std::wstring_view text, std::size_t units);
// The first character: an initial, two units for a pair; empty for empty.
std::wstring firstCharacter(std::wstring_view text);
// Remove the last or the first character; nothing for an empty text.
void dropLastCharacter(std::wstring& text);
void dropFirstCharacter(std::wstring& text);

// A line is cut to this many UTF-16 units before it is measured (one fewer
// when the 160th is the first half of a pair).
inline constexpr std::size_t kMaxLineUnits = 160;

// "13 km" for 12.5: rounded half away from zero, no separators; -0.4 gives
// "0 km", never "-0 km". Values beyond ±1e15 (and infinities) are held
// there; not a number gives "0 km".
std::wstring km(double value);

// "07. 03. 2025" for "2025-03-07T14:05:00Z"; empty for fewer than 10 units.
// The characters are taken as they are, not checked.
std::wstring date(const std::wstring& isoDateTime);

// from + "  →  " + to, an empty side shown as "—".
std::wstring route(const std::wstring& from, const std::wstring& to);

// The text of a one-line box: cut to kMaxLineUnits, then, when it is wider
// than maxWidth, the longest head of it followed by "…" that fits (only "…"
// when no head does).
std::wstring shortenToWidth(const std::wstring& text, float maxWidth, const Measure& measure);

// The tail of an edit string that fits maxWidth: leading units are dropped
// while the rest is too wide, so the end stays visible. Stops at the empty
// text whatever the width (a box narrower than its padding gives a negative
// maxWidth, which not even the empty text meets).
std::wstring trimLeadingToWidth(const std::wstring& text, float maxWidth, const Measure& measure);

// Width of the filled part of the Sync view's batch bar on a track of
// trackWidth: samples / max(1, perBatch), at most the whole track and at
// least 6 units; 0 when nothing is in the batch. Divided in floating point:
// 3 of 10 fills 30 %.
float batchBarWidth(std::int32_t batchSamples, std::int32_t samplesPerBatch, float trackWidth);

}  // namespace haulwyn::ui::desk
