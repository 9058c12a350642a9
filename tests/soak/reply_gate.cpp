#include "reply_gate.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace haulwyn::soak {
namespace {

SOCKET socketOf(std::uintptr_t s) { return static_cast<SOCKET>(s); }

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// The body of a complete request in `bytes`, or nullopt while incomplete.
std::optional<std::string> completeBody(const std::string& bytes) {
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    std::string head = bytes.substr(0, end);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t length = 0;
    const std::size_t at = head.find("\r\ncontent-length:");
    if (at != std::string::npos) length = std::strtoull(head.c_str() + at + 17, nullptr, 10);
    if (bytes.size() < end + 4 + length) return std::nullopt;
    return bytes.substr(end + 4, length);
}

bool sendAll(SOCKET s, const char* data, int size) {
    while (size > 0) {
        const int sent = send(s, data, size, 0);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

}  // namespace

ReplyGate::ReplyGate(std::uint16_t targetPort) : targetPort_(targetPort), listener_(INVALID_SOCKET) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("WSAStartup failed");
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = loopback(0);
    int size = sizeof address;
    if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, SOMAXCONN) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener != INVALID_SOCKET) closesocket(listener);
        WSACleanup();
        throw std::runtime_error("reply gate: no listener");
    }
    listener_ = static_cast<std::uintptr_t>(listener);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

ReplyGate::~ReplyGate() {
    stop();
    WSACleanup();
}

std::string ReplyGate::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ReplyGate::arm(Hold where) {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    where_ = where;
}

void ReplyGate::disarm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
}

bool ReplyGate::holding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return holding_;
}

std::string ReplyGate::heldRequestBody() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return holding_ ? heldBody_ : std::string();
}

void ReplyGate::hold(std::unique_lock<std::mutex>& lock) {
    armed_ = false;
    holding_ = true;
    released_.wait_for(lock, std::chrono::seconds(10), [this] { return !holding_ || stopping_; });
    holding_ = false;
    heldBody_.clear();
}

void ReplyGate::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
        armed_ = false;
    }
    released_.notify_all();
}

void ReplyGate::stop() {
    if (stopping_.exchange(true)) return;
    closesocket(socketOf(listener_));
    released_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) worker.join();
}

void ReplyGate::acceptLoop() {
    while (!stopping_) {
        const SOCKET client = accept(socketOf(listener_), nullptr, nullptr);
        if (client == INVALID_SOCKET) break;
        std::lock_guard<std::mutex> lock(mutex_);
        workers_.emplace_back([this, client] { relay(static_cast<std::uintptr_t>(client)); });
    }
}

void ReplyGate::relay(std::uintptr_t clientHandle) {
    const SOCKET client = socketOf(clientHandle);
    const SOCKET upstream = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in target = loopback(targetPort_);
    if (upstream == INVALID_SOCKET || connect(upstream, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        if (upstream != INVALID_SOCKET) closesocket(upstream);
        closesocket(client);
        return;
    }
    std::string head;     // the request's first bytes, to tell an upload
    std::string request;  // a request held whole, never forwarded
    bool holdRequest = false;
    bool clientOpen = true;
    bool answered = false;
    char buffer[16384];
    while (!stopping_) {
        fd_set readable;
        FD_ZERO(&readable);
        if (clientOpen) FD_SET(client, &readable);
        FD_SET(upstream, &readable);
        timeval wait{0, 200'000};
        if (select(0, &readable, nullptr, nullptr, &wait) == SOCKET_ERROR) break;
        if (clientOpen && FD_ISSET(client, &readable)) {
            const int n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                clientOpen = false;
                shutdown(upstream, SD_SEND);
                continue;
            }
            const bool first = head.empty();
            if (head.size() < 5) head.append(buffer, static_cast<std::size_t>(std::min(n, 5)));
            if (first && head.rfind("POST ", 0) == 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                holdRequest = armed_ && where_ == Hold::Request;
            }
            if (!holdRequest) {
                if (!sendAll(upstream, buffer, n)) break;
                continue;
            }
            request.append(buffer, static_cast<std::size_t>(n));
            if (const std::optional<std::string> body = completeBody(request)) {
                std::unique_lock<std::mutex> lock(mutex_);
                heldBody_ = *body;
                hold(lock);
                break;  // the service never sees it
            }
        }
        if (FD_ISSET(upstream, &readable)) {
            const int n = recv(upstream, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            if (!answered && head.rfind("POST ", 0) == 0) {
                std::unique_lock<std::mutex> lock(mutex_);
                if (armed_ && where_ == Hold::Answer) hold(lock);
            }
            answered = true;
            if (!sendAll(client, buffer, n)) break;
        }
    }
    closesocket(upstream);
    closesocket(client);
}

}  // namespace haulwyn::soak
