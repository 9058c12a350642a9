#pragma once

#include <string>

namespace haulwyn {

// The cities and cargo that tell one job of the game from another. Kept with
// the tracked client job id, so a job the game resumes after a restart is
// recognised as the one already tracked.
struct JobIdentity {
    std::string sourceCityId;
    std::string destinationCityId;
    std::string cargoId;

    bool empty() const { return sourceCityId.empty() && destinationCityId.empty() && cargoId.empty(); }
    bool operator==(const JobIdentity&) const = default;
};

}  // namespace haulwyn
