#pragma once
// A flapping service for the tests: an HTTP server on loopback in front of
// the stand-in service. It passes every request on, except the batch
// uploads it has been told to spoil, in the order they arrive. Some faults
// happen before the service sees the batch (it is not stored), some after
// it stored it (the answer is lost on the way back).
#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "fakes/fake_http_server.h"
#include "fakes/standin_service.h"

namespace haulwyn::testing {

enum class Flap {
    ServerError,     // 503 at once, not stored
    BadGateway,      // 502, not stored
    Reset,           // the connection closes without a reply, not stored
    Slow,            // answered after 2 s (within the client's time-outs), stored
    TimeOut,         // no reply until after the client's receive time-out, not stored
    StoredThenReset, // stored, then the connection closes without a reply
    StoredThenCut,   // stored, then the 202 arrives with its body cut short
    StoredThenTimeOut,  // stored, then no reply until after the client gave up
};

const char* flapName(Flap flap);
// Whether the service keeps the batch before the fault hits.
bool flapStores(Flap flap);

class FlakyFront {
public:
    explicit FlakyFront(fakes::StandinService& service);
    ~FlakyFront() { server_.stop(); }

    std::string baseUrl() const { return server_.baseUrl(); }

    // The next batch upload whose body holds `bodyContains` (any upload when
    // empty) gets `flap`; faults are used in the order they were added.
    void spoil(Flap flap, std::string bodyContains = {});
    std::size_t pendingFaults() const;
    // Batch uploads that reached the front, and how many it spoiled.
    std::size_t batchPosts() const;
    std::size_t spoiled() const;

    void stop() { server_.stop(); }

private:
    fakes::FakeResponse handle(const fakes::RecordedRequest& request);

    struct Fault {
        Flap flap;
        std::string bodyContains;
    };
    fakes::StandinService& service_;
    mutable std::mutex mutex_;
    std::deque<Fault> faults_;
    std::size_t posts_ = 0;
    std::size_t spoiled_ = 0;
    fakes::FakeHttpServer server_;  // last: its threads stop first
};

}  // namespace haulwyn::testing
