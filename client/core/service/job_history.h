#pragma once
// The account's recent jobs as the service lists them (GET
// "/api/v1/jobs?limit=100"), read into the records the windows show.

#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/service/history_entry.h"

namespace haulwyn {

// The "jobs" array of the reply, in its order, at most 100 entries. Throws
// what desktop::query throws for a reply that is not JSON.
std::vector<ui::HistoryEntry> parseJobHistory(std::string_view body);

// The uploader's history step for one reply. A status other than 200 keeps
// what was there. A 200 reply replaces `history` under `historyMutex`: with
// the parsed list and historyLoaded true, or, when the body cannot be parsed,
// with an empty list and historyLoaded false. Never throws.
void applyJobHistoryReply(int status, std::string_view body, std::atomic<bool>& historyLoaded,
                          std::mutex& historyMutex, std::vector<ui::HistoryEntry>& history);

}  // namespace haulwyn
