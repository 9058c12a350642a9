// The client program against a service whose every desk, sign-in, account,
// history and update reply goes wrong in one of the ways a network and a
// faulty server produce. The client keeps running and answering, and a
// delivery driven in the fake game meanwhile reaches the service once.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "client/client_under_faults.h"
#include "client/spoiled_replies.h"

namespace haulwyn::testing {
namespace {

using namespace std::chrono_literals;

bool isUpload(const fakes::RecordedRequest& request) {
    return request.method == "POST" && request.target == "/api/v1/telemetry/batches";
}
bool isApi(const fakes::RecordedRequest& request) { return request.target.rfind("/api/", 0) == 0; }

class ClientFaults : public ClientUnderFaults, public ::testing::WithParamInterface<SpoilKind> {};

TEST_P(ClientFaults, KeepsRunningAndAnsweringThroughEveryView) {
    const Spoil spoil = GetParam().spoil;
    storeSession();
    service_.alterReplies([spoil](const fakes::RecordedRequest& request, fakes::FakeResponse& response) {
        if (isApi(request) && !isUpload(request)) spoilReply(spoil, response);
    });

    ChildProcess client(L"haulwyn-client-test.exe");
    ASSERT_TRUE(client);
    HWND window = shownWindow(client);
    ASSERT_TRUE(window) << "the client showed no window";

    // The account check meets the fault first; then each view asks for its
    // data and meets it again.
    ASSERT_TRUE(waitFor([&] { return requested("/api/v1/auth/me"); }, 60s));
    walkViews(window, 1500ms);
    walkViews(window, 500ms);
    EXPECT_TRUE(client.running()) << "the client ended under " << GetParam().name;
    EXPECT_TRUE(answers(window)) << "the window stopped answering under " << GetParam().name;

    // A refused session is the sign-in screen, which must stand as well.
    if (!sessionStored()) {
        RecordProperty("session", "ended");
        std::this_thread::sleep_for(3s);
        EXPECT_TRUE(client.running());
        EXPECT_TRUE(answers(window));
    } else {
        EXPECT_TRUE(requested("/api/v1/companies/my") || requested("/api/v1/achievements"))
            << "no view asked for its data";
    }

    // Replies come right again: the window still works, and it ends on
    // request (a WM_CLOSE from the sign-in screen ends it; from the desk it
    // hides, and the test's end stops it).
    service_.alterReplies(nullptr);
    walkViews(window, 300ms);
    EXPECT_TRUE(answers(window));
    EXPECT_TRUE(client.running());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ClientFaults, ::testing::ValuesIn(spoilKinds()),
                         [](const ::testing::TestParamInfo<SpoilKind>& info) { return std::string(info.param.name); });

// The outbox does not depend on the desk: while every other reply is spoiled
// in turn (the account check aside, whose refusal ends the session as it
// should), a delivery reaches the service, once.
TEST_F(ClientUnderFaults, ADeliveryDrivenWhileRepliesAreSpoiledReachesTheServiceOnce) {
    storeSession();
    ChildProcess client(L"haulwyn-client-test.exe");
    ASSERT_TRUE(client);
    HWND window = shownWindow(client);
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitFor([&] { return requested("/api/v1/auth/me"); }, 60s));

    std::atomic<int> current{0};
    service_.alterReplies([&current](const fakes::RecordedRequest& request, fakes::FakeResponse& response) {
        if (isApi(request) && !isUpload(request) && request.target != "/api/v1/auth/me")
            spoilReply(spoilKinds()[current.load() % spoilKinds().size()].spoil, response);
    });
    // The first uploads fail too: the outbox keeps them for the next try.
    service_.failBatches(2, 503);

    ChildProcess game(L"eurotrucks2.exe", L"--frame-ms 60 --keep-running --seconds 300");
    ASSERT_TRUE(game) << "eurotrucks2.exe did not start";

    const auto deadline = std::chrono::steady_clock::now() + 240s;
    int rounds = 0;
    while (std::chrono::steady_clock::now() < deadline &&
           (eventsOfType("job_delivered") == 0 || rounds < static_cast<int>(spoilKinds().size()))) {
        current = rounds++;
        walkViews(window, 600ms);
        ASSERT_TRUE(client.running()) << "the client ended under " << spoilKinds()[current % spoilKinds().size()].name;
    }
    service_.alterReplies(nullptr);
    EXPECT_TRUE(answers(window));

    ASSERT_TRUE(waitFor([&] { return eventsOfType("job_delivered") == 1; }, 120s)) << service_.jobsJson();
    // Whatever the outbox still held went out by now; nothing arrives twice.
    std::this_thread::sleep_for(10s);
    EXPECT_EQ(eventsOfType("job_delivered"), 1u);
    EXPECT_EQ(eventsOfType("job_started"), 1u);
    EXPECT_TRUE(sessionStored());
}

}  // namespace
}  // namespace haulwyn::testing
