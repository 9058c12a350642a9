#pragma once
// A delivered job put on the stand-in as the client's uploader puts one: a
// batch with the job's start and its delivery, so that the trip history and
// the trip details have a trip to show.
#include <nlohmann/json.hpp>

#include <string>

#include "core/service/http_client.h"

namespace haulwyn::fakes {

// `job` is the payload's job record of both events; the job's client id is
// "cj-1".
inline HttpResult postDeliveredJob(const std::string& apiBase, const std::string& token, const std::string& batchId,
                                   const nlohmann::json& job, const nlohmann::json& samples) {
    const nlohmann::json batch = {
        {"clientBatchId", batchId},
        {"game", "ets2"},
        {"events",
         {{{"type", "job_started"}, {"clientJobId", "cj-1"}, {"occurredAt", "2026-12-31T10:00:00Z"},
           {"payload", {{"job", job}}}},
          {{"type", "job_delivered"}, {"clientJobId", "cj-1"}, {"occurredAt", "2026-12-31T12:00:00Z"},
           {"payload", {{"job", job}}}}}},
        {"samples", samples}};
    return postJson(apiBase + "/api/v1/telemetry/batches", batch.dump(), token);
}

}  // namespace haulwyn::fakes
