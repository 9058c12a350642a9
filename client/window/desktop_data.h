#pragma once
// Placeholder until the desk data loader lands: the kinds of desk load and an
// empty result record. The loader's own header replaces this file.
#include <cstdint>

namespace haulwyn::desktop {

enum class Fetch : std::int32_t {
    Company = 0,
    CreateCompany = 1,
    JoinCompany = 2,
    Profile = 3,
    Job = 4,
    SaveProfile = 5,
};

struct DeskData {};

}  // namespace haulwyn::desktop
