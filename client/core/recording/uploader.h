#pragma once
// The uploader thread of a session run: account check, job history, and the
// oldest ready batch of the account, one per pass.

#include <stop_token>
#include <string_view>

#include "core/recording/collector_run.h"
#include "core/service/http_client.h"

namespace haulwyn {

enum class UploadOutcome {
    Accepted,        // 202 with "status" "accepted": delete the row
    Rejected,        // 400, 409, 413, 422: the row is set aside, never sent again
    SessionRefused,  // 401, 403: the run's session is no longer good
    Retry,           // anything else: try again after a wait
};

UploadOutcome classifyUpload(const HttpResult& result);

enum class AccountCheck {
    Confirmed,  // 200 for the run's own account
    Refused,    // 401, 403, or 200 for another account
    Failed,     // anything else
};

AccountCheck classifyAccountCheck(const HttpResult& result, std::string_view apiBase, std::string_view token,
                                  std::string_view owner);

// Whether an accepted batch changes the job list the service shows.
bool batchTouchesJobs(std::string_view json);

// The thread body. Ends on the thread's stop request, authChanged or
// stopRequested of the collector, or after setting authFailed.
void uploaderLoop(std::stop_token stop, SessionRunState& run);

}  // namespace haulwyn
