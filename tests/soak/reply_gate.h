#pragma once
// A loopback TCP relay in front of the stand-in service that can hold one
// batch upload at either end: the whole request before the service sees it
// (then the connection is dropped), or the service's answer after it has
// stored the batch, before the engine hears so. The crash-safety test kills
// the engine while an upload is held: the batch must still be in the outbox,
// and the next engine uploads it again.
//
// The service closes every connection after one answer, so a connection
// carries one request; the engine's only POST is the batch upload.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace haulwyn::soak {

class ReplyGate {
public:
    // Relays 127.0.0.1:<free port> to 127.0.0.1:targetPort. Throws
    // std::runtime_error when the listener cannot be set up.
    explicit ReplyGate(std::uint16_t targetPort);
    ~ReplyGate();
    ReplyGate(const ReplyGate&) = delete;
    ReplyGate& operator=(const ReplyGate&) = delete;

    std::string baseUrl() const;

    enum class Hold { Request, Answer };
    // Holds the next batch upload at `where` until release().
    void arm(Hold where);
    void disarm();
    // True while an upload is held.
    bool holding() const;
    // The body of a held request (empty while an answer is held).
    std::string heldRequestBody() const;
    // Lets a held answer go on (to an engine that may be gone), drops a held
    // request, and disarms.
    void release();

    void stop();

private:
    void acceptLoop();
    void relay(std::uintptr_t client);
    // Waits, under `lock`, until release() or stop().
    void hold(std::unique_lock<std::mutex>& lock);

    std::uint16_t targetPort_;
    std::uint16_t port_ = 0;
    std::uintptr_t listener_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool armed_ = false;
    Hold where_ = Hold::Answer;
    bool holding_ = false;
    std::string heldBody_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace haulwyn::soak
