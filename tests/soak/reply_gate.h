#pragma once
// A loopback TCP relay in front of the stand-in service that can hold the
// service's answer to a batch upload: the service has stored the batch, the
// engine has not heard so. The crash-safety test kills the engine right
// there, so the next engine must upload the same batch again.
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

    // Holds the next batch upload's answer until release().
    void arm();
    void disarm();
    // True while an answer is held.
    bool holding() const;
    // Lets a held answer go on (to an engine that may be gone) and disarms.
    void release();

    void stop();

private:
    void acceptLoop();
    void relay(std::uintptr_t client);

    std::uint16_t targetPort_;
    std::uint16_t port_ = 0;
    std::uintptr_t listener_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool armed_ = false;
    bool holding_ = false;
    std::vector<std::uintptr_t> sockets_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace haulwyn::soak
