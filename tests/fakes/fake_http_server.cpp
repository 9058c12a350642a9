/*
 * Runs a small HTTP/1.1 server on the loopback address that records requests and gives prepared
 * answers. One thread accepts connections and starts a worker for each; the worker reads one
 * request, gets its answer from responseFor and closes the connection. Answers come from the
 * queued script first, then from the handler, and otherwise are a 404. One mutex guards the
 * script, the handler, the recorded requests, the lists of workers and sockets and the stop flag,
 * while the condition variable wakes those waiting for a request or for the stop. Shutdown has a
 * fixed order: acceptor, workers, then Winsock.
 */
#include "fakes/fake_http_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace haulwyn::fakes {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Applies to each single receive or send, not to the whole request.
constexpr DWORD kClientTimeoutMs = 15000;

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed since tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// A send may take only part of the bytes, so the loop goes on from where it stopped. Pieces of at
// most 1 MiB keep the length within an int. Empty input sends nothing and counts as success.
bool sendAll(SOCKET s, std::string_view bytes) {
    while (!bytes.empty()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
        const int sent = ::send(s, bytes.data(), chunk, 0);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Parses the request head; false when it is not HTTP.
bool parseHead(std::string_view head, RecordedRequest& request) {
    auto lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    // In "GET /a HTTP/1.1" the first and last spaces enclose the target. If they are the same
    // space, a part is missing and the line is refused.
    const auto firstSpace = line.find(' ');
    const auto lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return false;
    request.method = std::string(line.substr(0, firstSpace));
    request.target = std::string(line.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    request.version = std::string(line.substr(lastSpace + 1));
    while (lineEnd != std::string_view::npos) {
        // Each pass starts after the previous line break. The caller cuts the head before its
        // final blank line, so the last header has no break after it and runs to the end.
        const auto start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        line = head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        if (line.empty()) continue;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1))));
    }
    return true;
}

}  // namespace

// Returns the first match when a header is repeated. A header with an empty value gives an empty
// string, not nullopt.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name)) return value;
    return std::nullopt;
}

// With port 0 the system picks a free port, which getsockname reads back. The destructor does not
// run when a constructor throws, so each failure after WSAStartup has to clean up by itself.
FakeHttpServer::FakeHttpServer(std::uint16_t port) : listener_(INVALID_SOCKET) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("WSAStartup failed");
    winsockStarted_ = true;
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        WSACleanup();
        throw std::runtime_error("socket failed");
    }
    listener_ = s;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int length = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, SOMAXCONN) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(s);
        WSACleanup();
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener and port are set. Clients can connect even before the first
    // accept, because the socket is already listening.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FakeHttpServer::~FakeHttpServer() {
    stop();
    if (winsockStarted_) WSACleanup();
}

std::string FakeHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeHttpServer::enqueue(FakeResponse response) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(response));
}

// The handler is called without the lock and possibly by several workers at once, so it must guard
// its own state.
void FakeHttpServer::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Counts all requests since the start, not since this call, and returns at once if there are
// already enough.
bool FakeHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

// Closing the listener ends a blocked accept, and the notification ends delayed answers. The
// threads are joined without the lock because they need it themselves to finish. A call after a
// completed stop returns early.
void FakeHttpServer::stop() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !acceptor_.joinable() && workers_.empty()) return;
        stopping_ = true;
        if (listener_ != INVALID_SOCKET) {
            closesocket(static_cast<SOCKET>(listener_));
            listener_ = INVALID_SOCKET;
        }
        // The workers close their own sockets; shutting them down ends any
        // blocking receive.
        for (auto client : openClients_) ::shutdown(static_cast<SOCKET>(client), SD_BOTH);
    }
    changed_.notify_all();
    // The acceptor must be gone before the workers are taken over, as it is the one that adds
    // them.
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
}

void FakeHttpServer::acceptLoop() {
    for (;;) {
        SOCKET listener;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            listener = static_cast<SOCKET>(listener_);
        }
        SOCKET client = ::accept(listener, nullptr, nullptr);
        // From here the lock is held until the worker is listed. Either stop() finds the socket in
        // the list and shuts it down, or this loop sees the flag and closes it.
        std::lock_guard lock(mutex_);
        if (client == INVALID_SOCKET) {
            if (stopping_) return;
            continue;
        }
        if (stopping_) {
            closesocket(client);
            return;
        }
        openClients_.push_back(client);
        workers_.emplace_back([this, client] { serve(client); });
    }
}

// True when the full delay has passed, false when the server was stopped meanwhile.
bool FakeHttpServer::sleepUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, delay, [&] { return stopping_; });
}

FakeResponse FakeHttpServer::responseFor(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recording and taking the next scripted answer share one lock, so answers go out in the
        // order of the recorded requests.
        requests_.push_back(request);
        if (!script_.empty()) {
            FakeResponse next = std::move(script_.front());
            script_.pop_front();
            changed_.notify_all();
            return next;
        }
        // Copied so that it can run unlocked and may itself call methods that take the mutex.
        handler = handler_;
    }
    changed_.notify_all();
    if (handler) return handler(request);
    FakeResponse notFound;
    notFound.status = 404;
    return notFound;
}

void FakeHttpServer::serve(std::uintptr_t clientHandle) {
    const SOCKET client = static_cast<SOCKET>(clientHandle);
    const DWORD timeout = kClientTimeoutMs;
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);

    // Leaving the list and closing happen under one lock; otherwise stop() could shut down a
    // handle that has been closed and given to another socket. A graceful end first tells the
    // client that no more data follows.
    auto finish = [&](bool graceful) {
        if (graceful) ::shutdown(client, SD_SEND);
        std::lock_guard lock(mutex_);
        openClients_.erase(std::remove(openClients_.begin(), openClients_.end(), clientHandle), openClients_.end());
        closesocket(client);
    };

    std::string received;
    char buffer[16 * 1024];
    std::size_t headEnd = std::string::npos;
    // The whole buffer is searched each time, so a blank line split between two reads is still
    // found.
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        if (received.size() > kMaxHeaderBytes) return finish(false);
        const int n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return finish(false);
        received.append(buffer, static_cast<std::size_t>(n));
        // A request line starts with a method in capitals; anything else (a
        // TLS hello, say) is no HTTP/1.1 request.
        if (received[0] < 'A' || received[0] > 'Z') return finish(false);
    }

    RecordedRequest request;
    if (!parseHead(std::string_view(received).substr(0, headEnd), request)) return finish(false);
    std::size_t contentLength = 0;
    if (auto value = request.header("Content-Length")) {
        // A length that is no number or is too large throws, and the connection closes without an
        // answer.
        try {
            contentLength = std::stoul(*value);
        } catch (...) {
            return finish(false);
        }
    }
    // The last read may already hold the start of the body, right after the four bytes of the
    // blank line.
    request.body = received.substr(headEnd + 4);
    while (request.body.size() < contentLength) {
        const int n = ::recv(client, buffer, sizeof buffer, 0);
        // A client that stops early still gets its shorter body recorded and answered.
        if (n <= 0) break;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    if (request.body.size() > contentLength) request.body.resize(contentLength);

    // The request is recorded before any delay, so waitForRequests can return while the answer is
    // still pending.
    FakeResponse response = responseFor(request);
    if (response.delay.count() > 0 && !sleepUnlessStopped(response.delay)) return finish(false);
    if (response.closeWithoutResponse) return finish(false);

    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    // Gives the full size even when the body is cut: with 100 bytes and a cut at 10, the client is
    // promised 100 and receives 10.
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    std::string_view body = response.body;
    // A limit equal to or above the body size cuts nothing.
    const bool cut = response.closeAfterBodyBytes && *response.closeAfterBodyBytes < body.size();
    if (cut) body = body.substr(0, *response.closeAfterBodyBytes);
    if (!sendAll(client, head) || !sendAll(client, body)) return finish(false);
    finish(!cut);
}

}  // namespace haulwyn::fakes
