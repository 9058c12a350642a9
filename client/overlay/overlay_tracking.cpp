#include "overlay/overlay_tracking.h"

#include <algorithm>

namespace haulwyn::ui {
namespace {

SettledEntry settledKey(const HistoryEntry& e) {
    return SettledEntry{e.jobId, e.when, e.sourceCityId, e.destinationCityId};
}

}  // namespace

std::wstring routeText(const std::wstring& source, const std::wstring& destination) {
    return source + L" \u2192 " + destination;
}

bool cardTimeLeft(std::chrono::steady_clock::time_point shownAt, std::chrono::steady_clock::time_point now) {
    return now - shownAt <= kCardLasts;
}

std::vector<SettledEntry> settledEntries(const std::vector<HistoryEntry>& history) {
    std::vector<SettledEntry> settled;
    for (const HistoryEntry& e : history)
        if (e.lifecycleStatus == L"delivered") settled.push_back(settledKey(e));
    return settled;
}

std::wstring findVerdict(const std::vector<HistoryEntry>& history, const std::wstring& sourceCityId,
                         const std::wstring& destinationCityId, const std::vector<SettledEntry>& settled) {
    for (std::size_t i = 0; i < history.size(); ++i) {
        const HistoryEntry& e = history[i];
        // Without a source city id only the newest entry can be the delivery.
        if (sourceCityId.empty() && i > 0) break;
        if (!sourceCityId.empty() && (e.sourceCityId != sourceCityId || e.destinationCityId != destinationCityId))
            continue;
        if (std::find(settled.begin(), settled.end(), settledKey(e)) != settled.end()) continue;
        // Still "active": the service has not got the delivery yet.
        if (e.lifecycleStatus != L"delivered") continue;
        if (e.validationStatus.empty() || e.validationStatus == L"pending") return {};
        return e.validationStatus;
    }
    return {};
}

}  // namespace haulwyn::ui
