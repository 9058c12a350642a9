// The HTTP client against the in-process fake service.
#include "core/service/http_client.h"

#include "core/base/system_calls.h"
#include "fakes/fake_http_server.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <thread>
#include <vector>

namespace {

using haulwyn::HttpResult;
using haulwyn::HttpTimeouts;
using haulwyn::fakes::FakeHttpServer;
using haulwyn::fakes::FakeResponse;

const std::string kToken = "tok_0123456789abcdef0123456789abcdef0123456789abcdef0123456789ab";

FakeResponse reply(int status, std::string body) {
    FakeResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

class HttpClient : public ::testing::Test {
protected:
    FakeHttpServer server_;
};

TEST_F(HttpClient, SendsTheExactRequest) {
    server_.enqueue(reply(202, R"({"status":"accepted"})"));
    const std::string body = "{\"city\":\"Plze\xc5\x88\"}";
    // A trailing "/" on the base does not double the slash.
    const HttpResult result = haulwyn::postTelemetryBatch(server_.baseUrl() + "/", body, kToken);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 202);
    EXPECT_EQ(result.body, R"({"status":"accepted"})");
    EXPECT_EQ(result.error, "");

    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/api/v1/telemetry/batches");
    EXPECT_EQ(r.version, "HTTP/1.1");
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.header("Authorization"), "Bearer " + kToken);
    EXPECT_EQ(r.header("User-Agent"), "HaulwynClient/0.1");
    EXPECT_EQ(r.header("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(r.body, body);
}

TEST_F(HttpClient, TargetKeepsTheQueryAndDefaultsToRoot) {
    struct Case {
        std::string path;
        std::string target;
    };
    const Case cases[] = {
        {"/api/v1/jobs?limit=100", "/api/v1/jobs?limit=100"},
        {"", "/"},
        {"/api/v1/jobs/j%C3%A9?include=evidence&sampleLimit=160", "/api/v1/jobs/j%C3%A9?include=evidence&sampleLimit=160"},
    };
    for (const auto& c : cases) {
        server_.enqueue(reply(200, "{}"));
        const auto result = haulwyn::getJson(server_.baseUrl() + c.path, kToken);
        EXPECT_TRUE(result.ok) << result.error;
        const auto r = server_.requests().back();
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.body, "");
    }
}

TEST_F(HttpClient, NoAuthorizationWithoutAToken) {
    server_.enqueue(reply(200, R"({"sessionToken":"x"})"));
    server_.enqueue(reply(200, "{}"));
    EXPECT_TRUE(haulwyn::postLogin(server_.baseUrl(), R"({"login":"a"})").ok);
    EXPECT_TRUE(haulwyn::getJson(server_.baseUrl() + "/api/v1/auth/me", "").ok);
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/api/v1/auth/login");
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, R"({"login":"a"})");
    for (const auto& r : requests) {
        EXPECT_FALSE(r.header("Authorization")) << r.target;
        EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    }
}

TEST_F(HttpClient, StatusAndBodyPassThrough) {
    for (int status : {200, 400, 401, 403, 404, 409, 422, 500, 503}) {
        const std::string body = "{\"code\":" + std::to_string(status) + "}";
        server_.enqueue(reply(status, body));
        const auto result = haulwyn::getJson(server_.baseUrl() + "/x", kToken);
        EXPECT_TRUE(result.ok) << status;
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.body, body);
        EXPECT_EQ(result.error, "");
    }
}

TEST_F(HttpClient, RedirectIsReturnedNotFollowed) {
    FakeResponse redirect = reply(302, "moved");
    redirect.headers = {{"Location", server_.baseUrl() + "/elsewhere"}};
    server_.enqueue(redirect);
    server_.enqueue(reply(200, "followed"));
    const auto result = haulwyn::getJson(server_.baseUrl() + "/api/v1/auth/me", kToken);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 302);
    EXPECT_EQ(result.body, "moved");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(HttpClient, CutBodyKeepsWhatArrived) {
    FakeResponse cut = reply(200, R"({"jobs":[1,2,3,4,5,6,7,8,9]})");
    cut.closeAfterBodyBytes = 10;
    server_.enqueue(cut);
    const auto result = haulwyn::getJson(server_.baseUrl() + "/api/v1/jobs?limit=100", kToken);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"jobs":[1)");
}

TEST_F(HttpClient, RefusedBeforeAnyRequest) {
    const std::string port = std::to_string(server_.port());
    struct Case {
        std::string url;
        std::string token;
        const char* error;
    };
    const Case cases[] = {
        {"", kToken, "invalid_api_url"},
        {"/api/v1/auth/me", kToken, "invalid_api_url"},
        {"127.0.0.1:" + port + "/x", kToken, "invalid_api_url"},
        {"ftp://127.0.0.1:" + port + "/x", kToken, "invalid_api_url"},
        {"http://example.com/api/v1/auth/me", kToken, "https_required"},
        {"http://LOCALHOST:" + port + "/x", kToken, "https_required"},  // the comparison is case-sensitive
        {"http://127.0.0.2:" + port + "/x", kToken, "https_required"},
        {"http://127.0.0.1:" + port + "/x", "abc\r\nX-Injected: 1", "invalid_token"},
        {"http://127.0.0.1:" + port + "/x", "abc\n", "invalid_token"},
    };
    for (const auto& c : cases) {
        const auto result = haulwyn::requestJson("GET", c.url, "", c.token);
        EXPECT_FALSE(result.ok) << c.url;
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.body, "");
        EXPECT_EQ(result.error, c.error) << c.url;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server_.requestCount(), 0u);
}

// Whether this machine's resolver knows "localhost" as an IPv4 loopback
// address (a system without /etc/hosts does not).
bool localhostResolves() {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    bool loopback = false;
    if (getaddrinfo("localhost", nullptr, &hints, &found) == 0) {
        for (const addrinfo* a = found; a; a = a->ai_next)
            loopback |= (ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr) >> 24) == 127;
        freeaddrinfo(found);
    }
    WSACleanup();
    return loopback;
}

TEST_F(HttpClient, PlainHttpToLocalhostByName) {
    server_.enqueue(reply(200, "hi"));
    const auto result = haulwyn::getJson("http://localhost:" + std::to_string(server_.port()) + "/x", "");
    if (!localhostResolves()) {
        // Without a hosts entry the name lookup fails before any byte is sent:
        // the client must still take the loopback name (no "https_required")
        // and report the failed exchange, not succeed or refuse the address.
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "winhttp_request_failed")
            << "\"localhost\" does not resolve here; a failed lookup is no client fault";
        EXPECT_EQ(server_.requestCount(), 0u);
        return;
    }
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "hi");
}

TEST_F(HttpClient, HttpsToLoopbackSpeaksTls) {
    // The fake speaks plain HTTP only: a TLS hello is no request to it, so
    // nothing (least of all the token) reaches it in the clear.
    const auto result = haulwyn::getJson("https://127.0.0.1:" + std::to_string(server_.port()) + "/x", kToken);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "winhttp_request_failed");
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(HttpClient, NoAnswerIsARequestFailure) {
    FakeResponse hangUp;
    hangUp.closeWithoutResponse = true;
    server_.enqueue(hangUp);
    const auto result = haulwyn::getJson(server_.baseUrl() + "/x", kToken);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "winhttp_request_failed");
}

TEST(HttpClientOffline, RefusedPortIsARequestFailure) {
    std::uint16_t port;
    {
        FakeHttpServer probe;  // a port that was free a moment ago and now has no listener
        port = probe.port();
    }
    const auto result = haulwyn::getJson("http://127.0.0.1:" + std::to_string(port) + "/x", kToken);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "winhttp_request_failed");
}

TEST_F(HttpClient, ParallelRequestsEachGetTheirAnswer) {
    server_.setHandler([](const haulwyn::fakes::RecordedRequest& r) {
        FakeResponse answer = reply(200, r.target);
        answer.delay = std::chrono::milliseconds(100);
        return answer;
    });
    std::vector<HttpResult> results(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = haulwyn::getJson(server_.baseUrl() + "/n" + std::to_string(i), ""); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].ok);
        EXPECT_EQ(results[i].body, "/n" + std::to_string(i));
    }
}

TEST(JoinUrl, TrailingSlashesOfTheBaseAreDropped) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://api.example.test", "https://api.example.test/api/v1/auth/login"},
        {"https://api.example.test/", "https://api.example.test/api/v1/auth/login"},
        {"https://api.example.test///", "https://api.example.test/api/v1/auth/login"},
        {"///", "/api/v1/auth/login"},
        {"", "/api/v1/auth/login"},
    };
    for (const auto& [base, expected] : cases) EXPECT_EQ(haulwyn::detail::joinUrl(base, "/api/v1/auth/login"), expected);
}

// The edges: the time-outs each request sets, headers sent once each, a
// reply body that takes many reads, and the cap on a reply's size.

// Bytes that show any piece lost, doubled or moved.
std::string patterned(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    return body;
}

std::vector<HttpTimeouts> g_timeouts;
bool recordTimeouts(void* session, const HttpTimeouts& timeouts) {
    g_timeouts.push_back(timeouts);
    return haulwyn::defaultSystemCalls().setHttpTimeouts(session, timeouts);
}

// Wine's WinHTTP does not keep the receive time-out, so the values are
// checked where they are handed to the system.
TEST(HttpClientEdges, EachRequestSetsTheFourTimeOuts) {
    FakeHttpServer server;
    server.enqueue(reply(200, "{}"));
    server.enqueue(reply(202, "{}"));
    g_timeouts.clear();
    haulwyn::systemCalls().setHttpTimeouts = recordTimeouts;
    const HttpResult get = haulwyn::getJson(server.baseUrl() + "/api/v1/auth/me", kToken);
    const HttpResult post = haulwyn::postTelemetryBatch(server.baseUrl(), "{}", kToken);
    haulwyn::systemCalls().setHttpTimeouts = haulwyn::defaultSystemCalls().setHttpTimeouts;
    EXPECT_TRUE(get.ok);
    EXPECT_TRUE(post.ok);
    ASSERT_EQ(g_timeouts.size(), 2u);
    for (const HttpTimeouts& t : g_timeouts) {
        EXPECT_EQ(t.resolveMs, 4000);
        EXPECT_EQ(t.connectMs, 4000);
        EXPECT_EQ(t.sendMs, 6000);
        EXPECT_EQ(t.receiveMs, 8000);
    }
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(HttpClientEdges, NoHeaderIsSentTwice) {
    FakeHttpServer server;
    server.enqueue(reply(200, "{}"));
    server.enqueue(reply(200, "{}"));
    server.enqueue(reply(200, "{}"));
    haulwyn::getJson(server.baseUrl() + "/api/v1/jobs?limit=100", kToken);
    haulwyn::postTelemetryBatch(server.baseUrl(), R"({"events":[]})", kToken);
    haulwyn::postLogin(server.baseUrl(), R"({"login":"a"})");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        std::map<std::string, int> seen;
        for (const auto& [name, value] : r.headers) ++seen[lower(name)];
        for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << r.method << " " << r.target << ": " << name;
        EXPECT_EQ(seen["content-type"], 1);
        EXPECT_EQ(seen["authorization"], r.target == "/api/v1/auth/login" ? 0 : 1) << r.target;
    }
}

TEST(HttpClientEdges, ABodyOfManyReadsArrivesWholeAndInOrder) {
    FakeHttpServer server;
    for (std::size_t size : {std::size_t{65536 + 1}, std::size_t{3 * 65536 + 123}, std::size_t{2 << 20}}) {
        const std::string body = patterned(size);
        server.enqueue(reply(200, body));
        const HttpResult result = haulwyn::getJson(server.baseUrl() + "/big", kToken);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.status, 200);
        ASSERT_EQ(result.body.size(), size);
        EXPECT_TRUE(result.body == body) << size;
    }
}

// An endless reply must not take all memory: past 16 MiB it is a failure.
TEST(HttpClientEdges, AReplyOverTheCapIsRefused) {
    FakeHttpServer server;
    server.enqueue(reply(200, std::string(haulwyn::kMaxReplyBodyBytes, 'x')));
    const HttpResult atCap = haulwyn::getJson(server.baseUrl() + "/cap", kToken);
    EXPECT_TRUE(atCap.ok);
    EXPECT_EQ(atCap.body.size(), haulwyn::kMaxReplyBodyBytes);

    server.enqueue(reply(200, std::string(haulwyn::kMaxReplyBodyBytes + 1, 'x')));
    const HttpResult over = haulwyn::getJson(server.baseUrl() + "/over", kToken);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.status, 0);
    EXPECT_EQ(over.error, "reply_too_large");
    EXPECT_TRUE(over.body.empty());
}

}  // namespace
