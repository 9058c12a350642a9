#pragma once
// The values one session run shares between the collector's worker and its
// uploader thread. The worker creates them before it starts the uploader and
// destroys them after it has joined it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/outbox/outbox.h"
#include "core/recording/collector.h"
#include "core/recording/ui_state.h"
#include "core/service/session.h"

namespace haulwyn {

struct SessionRunState {
    SessionRunState(const CollectorOptions& runOptions, Collector& engine, std::string base, Session runSession,
                    Outbox& runOutbox)
        : options(runOptions),
          collector(engine),
          apiBase(std::move(base)),
          session(std::move(runSession)),
          owner(session.scope()),
          outbox(runOutbox) {}

    const CollectorOptions options;
    Collector& collector;
    const std::string apiBase;
    const Session session;
    std::atomic<bool> authFailed{false};
    std::atomic<bool> uploadError{false};
    const std::string owner;
    std::mutex runMutex;  // guards username and history
    std::wstring username;
    std::atomic<bool> profileLoaded{false};
    std::atomic<bool> historyLoaded{false};
    std::vector<ui::HistoryEntry> history;
    Outbox& outbox;
    std::atomic<std::uint64_t> uploadedCount{0};
    // Raised by the uploader when SQLite reported the file damaged; the
    // worker ends the run at its next tick.
    std::atomic<bool> outboxDamaged{false};
};

}  // namespace haulwyn
