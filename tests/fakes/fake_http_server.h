#pragma once
// An HTTP/1.1 server on 127.0.0.1 that runs on threads of the test program.
// Each request gets the next scripted response (or the handler's answer), and
// every request is recorded as it arrived.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace haulwyn::fakes {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct FakeResponse {
    int status = 200;
    std::string body;
    HeaderList headers;  // besides Content-Length and Connection, which are always sent
    // Waited before the response is sent.
    std::chrono::milliseconds delay{0};
    // Send the headers (with the full Content-Length), only this many body
    // bytes, then close the connection.
    std::optional<std::size_t> closeAfterBodyBytes;
    // Close the connection without sending anything.
    bool closeWithoutResponse = false;
};

struct RecordedRequest {
    std::string method;
    std::string target;
    std::string version;
    HeaderList headers;  // in the order received, names as sent
    std::string body;

    // The first header of that name (compared without regard to case).
    std::optional<std::string> header(std::string_view name) const;
};

class FakeHttpServer {
public:
    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    // Listens on 127.0.0.1; port 0 picks a free one. Throws std::runtime_error
    // when the socket cannot be set up.
    explicit FakeHttpServer(std::uint16_t port = 0);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    // Scripted responses are used first, in order; then the handler; then a
    // 404 with an empty body.
    void enqueue(FakeResponse response);
    void setHandler(Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // True once at least `count` requests have been recorded.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // Closes the listener and every open connection and joins the threads.
    void stop();

private:
    void acceptLoop();
    void serve(std::uintptr_t client);
    FakeResponse responseFor(const RecordedRequest& request);
    bool sleepUnlessStopped(std::chrono::milliseconds delay);

    std::uint16_t port_ = 0;
    std::uintptr_t listener_;
    bool winsockStarted_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<FakeResponse> script_;
    Handler handler_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::uintptr_t> openClients_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace haulwyn::fakes
