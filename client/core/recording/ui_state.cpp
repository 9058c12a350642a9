#include "core/recording/ui_state.h"

namespace haulwyn::ui {

void StateCell::publish(const StateSnapshot& next) {
    std::lock_guard<std::mutex> lock(mutex);
    snapshot = next;
    ++version;
}

}  // namespace haulwyn::ui
