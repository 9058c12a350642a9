#pragma once
// One job of the account as the service lists it, as the windows show it.

#include <string>

namespace haulwyn::ui {

struct HistoryEntry {
    std::string jobId;  // UTF-8, the service's id
    std::wstring game;
    std::wstring sourceCityName;
    std::wstring destinationCityName;
    std::wstring sourceCityId;
    std::wstring destinationCityId;
    std::wstring cargoName;
    std::wstring lifecycleStatus;
    std::wstring validationStatus;
    double distanceKm = 0.0;
    std::wstring when;

    bool operator==(const HistoryEntry&) const = default;
};

}  // namespace haulwyn::ui
