#pragma once
// What the Logbook draws: which trips the search and the chip keep, the count
// line, and each row's texts and badge. The Overview's recent trips use the
// same rows. No Windows header; logbook_paint.cpp paints it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/service/history_entry.h"
#include "window/kit/desk_tr.h"

namespace haulwyn::ui::views {

inline constexpr int kFilterAll = 0;
inline constexpr int kFilterVerified = 1;
inline constexpr int kFilterOther = 2;

inline constexpr int kTripsPerPage = 7;
inline constexpr float kFirstRowTop = 198.0f;
inline constexpr float kRowPitch = 70.0f;

// Lower-cases a text as the window does (CharLowerBuffW).
using Lower = std::function<std::wstring(std::wstring)>;

// A delivered trip that the service verified; every other trip is "Other".
bool isVerifiedTrip(const HistoryEntry& entry);
bool keptByFilter(const HistoryEntry& entry, int filter);
// Source city, destination city, cargo and game key, one blank apart.
std::wstring searchHaystack(const HistoryEntry& entry);
// The trips of `history`, in its order, that the chip `filter` and the
// search text keep: the lower-cased search text must occur as one piece in
// the lower-cased haystack; an empty search keeps every trip.
std::vector<HistoryEntry> keptTrips(const std::vector<HistoryEntry>& history, int filter,
                                    const std::wstring& searchText, const Lower& lower);

// "From your latest 100 trips   ·   N"; 100 is part of the caption.
std::wstring countLine(std::size_t kept, const desk::Tr& tr);
// Shown in place of the rows when nothing is kept.
std::wstring emptyListText(bool historyLoaded, const desk::Tr& tr);

// Top of row i (0 … 6) of a Logbook page.
inline float rowTop(int i) { return kFirstRowTop + kRowPitch * static_cast<float>(i); }

enum class BadgeLook {
    OnTheRoad,  // sub box, road text
    Cancelled,  // mist box, tx text
    Verified,   // okbg box, grn text
    Attention,  // yelbg box, tx text
};

struct Badge {
    const wchar_t* czech;
    const wchar_t* english;
    BadgeLook look;
};

// The first matching row of lifecycle, then validation; "Unverified" for
// anything else.
Badge badgeOf(const HistoryEntry& entry);

// "ATS" for American Truck Simulator, "ETS2" for everything else.
const wchar_t* gameLabel(const HistoryEntry& entry);
// Cargo, "   ·   ", then the date.
std::wstring rowSubline(const HistoryEntry& entry);
// A trip's distance wherever it is shown: "—" when the service gave none
// (0, or anything not above 0), else its km text.
std::wstring distanceText(double distanceKm);

}  // namespace haulwyn::ui::views
