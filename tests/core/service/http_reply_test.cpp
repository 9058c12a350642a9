// The HTTP client's edges: the time-outs it sets, headers sent once each, a
// reply body that takes many reads, and the cap on a reply's size.
#include "core/base/system_calls.h"
#include "core/service/http_client.h"

#include "fakes/fake_http_server.h"

#include <gtest/gtest.h>

#include <winsock2.h>

#include <algorithm>
#include <cctype>
#include <map>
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
