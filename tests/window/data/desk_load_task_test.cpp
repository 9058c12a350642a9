// One desk load on its own thread, collected by a Win32 timer on this thread
// the way the window's timer collects it, and the task body's mapping of
// failures to the reply's error.
#include "window/data/desk_load_task.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "fakes/standin_service.h"

namespace haulwyn::ui {
namespace {

using desktop::Fetch;
using fakes::FakeResponse;
using fakes::StandinService;

Session sessionFor(const StandinService& service) {
    return Session{service.account().token, service.baseUrl(), service.account().userId, service.account().deviceId,
                   "0d9c1c1e-5d2a-4b1e-9a57-3f7c2b8e6a10"};
}

TEST(DeskLoadTask, AReplyIsCollectedByTheTimerWithoutWaitingForIt) {
    StandinService service;
    ASSERT_TRUE(service.placeInCompany(StandinService::seededInviteCode(), "owner"));  // so that live answers
    FakeResponse slow;
    slow.body = R"({"company":{"name":"Slow Freight","tag":"SF","inviteCode":"SF-1","role":"owner"},
                    "members":[{"username":"Driver","role":"owner","weeklyDistanceKm":12}]})";
    slow.delay = std::chrono::milliseconds(1500);
    service.scriptReply("GET", "/api/v1/companies/my", slow);

    std::future<DeskReply> future = startDeskLoad(Fetch::Company, std::string(), sessionFor(service));
    ASSERT_TRUE(future.valid());

    // The window's timer: a tick polls, never blocks, and the loop goes on
    // until the reply is there (or a generous deadline passes).
    const UINT_PTR timer = SetTimer(nullptr, 0, 500, nullptr);
    ASSERT_NE(timer, 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int emptyPolls = 0;
    std::optional<DeskReply> reply;
    MSG msg;
    while (!reply && std::chrono::steady_clock::now() < deadline && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message != WM_TIMER) continue;
        reply = takeFinishedLoad(future);
        if (!reply) ++emptyPolls;
    }
    KillTimer(nullptr, timer);

    ASSERT_TRUE(reply.has_value());
    EXPECT_GE(emptyPolls, 1);  // the load was still running at the first ticks
    EXPECT_FALSE(future.valid());
    EXPECT_FALSE(takeFinishedLoad(future).has_value());  // nothing left to take
    EXPECT_EQ(reply->error, 0);
    EXPECT_EQ(reply->token, service.account().token);
    EXPECT_EQ(reply->data.companyName, L"Slow Freight");
    ASSERT_EQ(reply->data.members.size(), 1u);
    EXPECT_TRUE(reply->data.liveLoaded);
}

TEST(DeskLoadTask, FailuresBecomeTheReplysError) {
    StandinService service;
    const Session session = sessionFor(service);
    FakeResponse refused;
    refused.status = 503;
    service.scriptReply("GET", "/api/v1/auth/me", refused);
    FakeResponse html;
    html.body = "<html></html>";
    service.scriptReply("GET", "/api/v1/companies/my", html);

    struct Case {
        const char* label;
        Fetch kind;
        std::string argument;
        Session session;
        int error;
    };
    Session unknownToken = session;
    unknownToken.token = std::string(64, 'Z');
    StandinService closed;
    Session nobody = sessionFor(closed);
    closed.stop();
    const Case cases[] = {
        {"status raised", Fetch::Profile, "", session, 503},
        {"unreadable reply", Fetch::Company, "", session, -1},
        {"refused job id", Fetch::Job, "not a job id", session, 400},
        {"taken name", Fetch::CreateCompany, R"({"name":"Nordic Haulers","tag":"NX"})", session, 409},
        {"unknown session", Fetch::Company, "", unknownToken, 401},
        {"no response is -1, not 0", Fetch::Company, "", nobody, -1},
        {"success", Fetch::Profile, "", session, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DeskReply reply = runDeskLoad(c.kind, c.argument, c.session);
        EXPECT_EQ(reply.error, c.error);
        EXPECT_EQ(reply.token, c.session.token);
        if (c.error != 0) {
            EXPECT_EQ(reply.data.username, L"");  // a failure carries the default record
        }
    }
    EXPECT_EQ(runDeskLoad(Fetch::Profile, "", session).data.username, L"Driver");
}

}  // namespace
}  // namespace haulwyn::ui
