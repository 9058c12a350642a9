/*
 * Decides which trips the Logbook lists and what each row says, as plain functions of the entries
 * passed in. keptTrips applies the chip filter and then the search, and the painter cuts its
 * result into pages and asks for the texts and badge of each row it draws. The lower-casing
 * function and the translation are handed in, so nothing here depends on the window.
 */
#include "window/views/logbook_plan.h"

#include "window/kit/desk_format.h"

namespace haulwyn::ui::views {

using desk::Tr;
using desk::date;
using desk::km;

bool isVerifiedTrip(const HistoryEntry& entry) {
    return entry.lifecycleStatus == L"delivered" && entry.validationStatus == L"verified";
}

bool keptByFilter(const HistoryEntry& entry, int filter) {
    switch (filter) {
    case kFilterVerified: return isVerifiedTrip(entry);
    case kFilterOther: return !isVerifiedTrip(entry);
    // kFilterAll lands here, and so does an unknown number, which hides nothing.
    default: return true;
    }
}

std::wstring searchHaystack(const HistoryEntry& entry) {
    // The blanks let a search run across fields: "berlin praha" finds a trip from Berlin to Praha.
    // The game goes in as its raw key, not as the label drawn on the row.
    return entry.sourceCityName + L" " + entry.destinationCityName + L" " + entry.cargoName + L" " + entry.game;
}

std::vector<HistoryEntry> keptTrips(const std::vector<HistoryEntry>& history, int filter,
                                    const std::wstring& searchText, const Lower& lower) {
    // Lower-cased once, ahead of the loop, as it is the same for every trip.
    const std::wstring needle = searchText.empty() ? std::wstring{} : lower(searchText);
    std::vector<HistoryEntry> kept;
    for (const HistoryEntry& entry : history) {
        // The status check comes first, which spares building and lower-casing the haystack of a
        // trip the chip drops anyway.
        if (!keptByFilter(entry, filter)) continue;
        if (!needle.empty() && lower(searchHaystack(entry)).find(needle) == std::wstring::npos) continue;
        kept.push_back(entry);
    }
    return kept;
}

std::wstring countLine(std::size_t kept, const Tr& tr) {
    return tr(L"Z posledn\u00EDch 100 j\u00EDzd", L"From your latest 100 trips") + L"   \u00B7   " +
           std::to_wstring(kept);
}

std::wstring emptyListText(bool historyLoaded, const Tr& tr) {
    return historyLoaded ? tr(L"\u017D\u00E1dn\u00E9 odpov\u00EDdaj\u00EDc\u00ED j\u00EDzdy.", L"No matching trips.")
                         : tr(L"Historie zat\u00EDm nen\u00ED k dispozici.", L"Trip history unavailable.");
}

Badge badgeOf(const HistoryEntry& entry) {
    // Lifecycle outranks validation: a cancelled trip that was verified earlier still reads
    // "Cancelled".
    if (entry.lifecycleStatus == L"active") return {L"Na cest\u011B", L"On the road", BadgeLook::OnTheRoad};
    if (entry.lifecycleStatus == L"cancelled") return {L"Zru\u0161eno", L"Cancelled", BadgeLook::Cancelled};
    const std::wstring& v = entry.validationStatus;
    if (v == L"verified") return {L"Ov\u011B\u0159eno", L"Verified", BadgeLook::Verified};
    if (v == L"flagged") return {L"Ke kontrole", L"Flagged", BadgeLook::Attention};
    if (v == L"rejected") return {L"Zam\u00EDtnuto", L"Rejected", BadgeLook::Attention};
    if (v == L"pending") return {L"\u010Cek\u00E1", L"Pending", BadgeLook::Attention};
    return {L"Neov\u011B\u0159eno", L"Unverified", BadgeLook::Attention};
}

const wchar_t* gameLabel(const HistoryEntry& entry) {
    return entry.game == L"ats" ? L"ATS" : L"ETS2";
}

std::wstring rowSubline(const HistoryEntry& entry) {
    return entry.cargoName + L"   \u00B7   " + date(entry.when);
}

std::wstring distanceText(double distanceKm) {
    // NaN fails the comparison and gets the dash as well, while a short trip of 0.4 km goes to
    // km().
    return distanceKm > 0.0 ? km(distanceKm) : std::wstring(L"\u2014");
}

}  // namespace haulwyn::ui::views
