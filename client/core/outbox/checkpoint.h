#pragma once
// Where an account's recording stands, as the outbox keeps it beside the
// batches: a plain value, so the tick works on it without the database.

#include <cstdint>
#include <string>

namespace haulwyn {

struct Checkpoint {
    std::string game;          // game key of the last active tick; empty in a new checkpoint
    std::string job;           // client job id being tracked; empty when none
    std::uint32_t cursor = 0;  // gameplay event ring write count consumed last

    bool operator==(const Checkpoint&) const = default;
};

}  // namespace haulwyn
