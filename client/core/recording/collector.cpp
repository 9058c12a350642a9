/*
 * Runs the recording thread and steers it through atomic flags that it polls.
 */
#include "core/recording/collector.h"

#include <utility>

namespace haulwyn {

Collector::Collector(ui::StateCell* stateCell) : cell(stateCell) {}

Collector::~Collector() { stop(); }

void Collector::start(CollectorOptions options) {
    stopRequested.exchange(true);
    if (worker.joinable()) worker.join();
    // Cleared only after the join; earlier, the old worker could miss the request and never end.
    stopRequested.exchange(false);
    worker = std::thread([this, options = std::move(options)]() mutable { run(std::move(options)); });
}

void Collector::stop() {
    stopRequested.exchange(true);
    if (worker.joinable()) worker.join();
}

void Collector::refreshAuth() { authChanged.exchange(true); }

}  // namespace haulwyn
