#include "faults_flaky_front.h"

#include <optional>

#include "core/service/http_client.h"

namespace haulwyn::testing {
namespace {

using namespace std::chrono_literals;

// Past the client's receive time-out (8 s).
constexpr auto kBeyondTimeOut = 9500ms;

// The match is case-sensitive: "Bearer abc" gives "abc", while a missing header or another scheme
// gives an empty token.
std::string bearerOf(const fakes::RecordedRequest& request) {
    const std::optional<std::string> header = request.header("Authorization");
    const std::string prefix = "Bearer ";
    if (!header || header->compare(0, prefix.size(), prefix) != 0) return {};
    return header->substr(prefix.size());
}

// A failed upstream exchange becomes a closed connection, not an invented status. Otherwise only
// status and body carry over; the content type is set here.
fakes::FakeResponse responseOf(const HttpResult& result) {
    fakes::FakeResponse r;
    if (!result.ok) {
        r.closeWithoutResponse = true;
        return r;
    }
    r.status = result.status;
    r.body = result.body;
    r.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    return r;
}

}  // namespace

const char* flapName(Flap flap) {
    switch (flap) {
    case Flap::ServerError: return "ServerError";
    case Flap::BadGateway: return "BadGateway";
    case Flap::Reset: return "Reset";
    case Flap::Slow: return "Slow";
    case Flap::TimeOut: return "TimeOut";
    case Flap::StoredThenReset: return "StoredThenReset";
    case Flap::StoredThenCut: return "StoredThenCut";
    case Flap::StoredThenTimeOut: return "StoredThenTimeOut";
    }
    return "?";
}

// Must agree with handle(): these are the flaps that leave its first switch and reach the service.
// Slow belongs here although its reply arrives whole.
bool flapStores(Flap flap) {
    return flap == Flap::Slow || flap == Flap::StoredThenReset || flap == Flap::StoredThenCut ||
           flap == Flap::StoredThenTimeOut;
}

FlakyFront::FlakyFront(fakes::StandinService& service) : service_(service) {
    server_.setHandler([this](const fakes::RecordedRequest& request) { return handle(request); });
}

void FlakyFront::spoil(Flap flap, std::string bodyContains) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.push_back(Fault{flap, std::move(bodyContains)});
}

std::size_t FlakyFront::pendingFaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_.size();
}

std::size_t FlakyFront::batchPosts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posts_;
}

std::size_t FlakyFront::spoiled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return spoiled_;
}

fakes::FakeResponse FlakyFront::handle(const fakes::RecordedRequest& request) {
    const std::string token = bearerOf(request);
    const std::string upstream = service_.baseUrl() + request.target;
    const bool batch = request.method == "POST" && request.target == kTelemetryBatchPath;
    if (!batch) return responseOf(requestJson(request.method, upstream, request.body, token));

    std::optional<Flap> flap;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++posts_;
        // Only the front fault is examined. While it waits for its text, other uploads pass
        // unspoiled and the faults behind it wait too, even one that matches any body.
        if (!faults_.empty() && (faults_.front().bodyContains.empty() ||
                                 request.body.find(faults_.front().bodyContains) != std::string::npos)) {
            flap = faults_.front().flap;
            faults_.pop_front();
            ++spoiled_;
        }
    }
    // Forwarding happens after the lock is released, so the counters stay readable during a slow
    // exchange.
    if (!flap) return responseOf(postTelemetryBatch(service_.baseUrl(), request.body, token));

    fakes::FakeResponse r;
    switch (*flap) {
    case Flap::ServerError: r.status = 503; r.body = R"({"error":"unavailable"})"; return r;
    case Flap::BadGateway: r.status = 502; r.body = "<html>bad gateway</html>"; return r;
    case Flap::Reset: r.closeWithoutResponse = true; return r;
    // The 503 is held back for 9.5 s, so a client that gives up after 8 s never reads it.
    case Flap::TimeOut:
        r.status = 503;
        r.delay = kBeyondTimeOut;
        return r;
    default: break;
    }
    // The service stores the batch; what it answers may not make it back.
    r = responseOf(postTelemetryBatch(service_.baseUrl(), request.body, token));
    switch (*flap) {
    case Flap::Slow: r.delay = 2s; break;
    // Starting from a fresh response discards the service's status and body.
    case Flap::StoredThenReset: r = fakes::FakeResponse{}; r.closeWithoutResponse = true; break;
    case Flap::StoredThenCut: r.closeAfterBodyBytes = 5; break;
    case Flap::StoredThenTimeOut: r.delay = kBeyondTimeOut; break;
    default: break;
    }
    return r;
}

}  // namespace haulwyn::testing
