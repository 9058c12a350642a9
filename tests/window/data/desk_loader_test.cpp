// The desk data loader against the stand-in service, checked on the
// service's request log: which requests go out, in which order, with which
// bodies, and what each status does to the load.
#include "window/data/desktop_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/service/http_client.h"
#include "fakes/standin_jobs.h"
#include "fakes/standin_service.h"

namespace haulwyn::desktop {
namespace {

using fakes::FakeResponse;
using fakes::StandinService;

class DeskLoader : public ::testing::Test {
protected:
    StandinService service;
    // Initialised from service, as base is, so service has to stay declared above both: members
    // are initialised in declaration order.
    std::string token = service.account().token;
    std::string base = service.baseUrl();

    DeskData run(Fetch kind, const std::string& argument = {}) { return load(kind, argument, token, base); }

    // The status the load raised; -1 when it raised none.
    int statusRaised(Fetch kind, const std::string& argument = {}) {
        // Only a thrown int counts as a status. A std::runtime_error, as raised for an unreadable
        // reply, passes through and fails the test. The 0 raised when no response came stays
        // distinct from the -1 for no throw.
        try {
            run(kind, argument);
        } catch (int status) {
            return status;
        }
        return -1;
    }

    // "METHOD target" of every request so far.
    std::vector<std::string> log() const {
        // Covers the whole life of the fixture, setup posts included. Tests that make several
        // loads therefore compare the request count with one taken beforehand.
        std::vector<std::string> lines;
        for (const auto& r : service.requests()) lines.push_back(r.method + " " + r.target);
        return lines;
    }

    void expectBearerEverywhere() const {
        // Compares with the current token, so it suits tests that leave token unchanged between
        // their requests and this check.
        for (const auto& r : service.requests()) EXPECT_EQ(r.header("Authorization"), "Bearer " + token) << r.target;
    }

    // One delivered job with 200 samples alternating 10 m/s and no speed,
    // recorded from after its pickup; returns its service id.
    std::string recordJob() {
        nlohmann::json samples = nlohmann::json::array();
        // Even samples carry 10 m/s and odd ones an explicit null, so the first two speeds read
        // back are 36 and 0 km/h.
        for (int i = 0; i < 200; ++i) {
            nlohmann::json s = {{"clientJobId", "cj-1"}, {"capturedAt", "2026-12-31T10:00:00Z"}};
            s["speedMps"] = i % 2 ? nlohmann::json(nullptr) : nlohmann::json(10.0);
            samples.push_back(s);
        }
        // The details test reads these values back: revenue 4980 returns as 498000 minor units,
        // and attachedMidJob goes with the validation message about the unrecorded start.
        const nlohmann::json job = {{"attachedMidJob", true}, {"sourceCityName", "Brno"},
                                    {"destinationCityName", "Wien"}, {"sourceCompanyName", "Tradeaux"},
                                    {"destinationCompanyName", "Posped"}, {"cargoName", "Beer"},
                                    {"income", 5200}, {"revenue", 4980}, {"earnedXp", 310},
                                    {"deliveredDistanceKm", 141.5}, {"deliveredCargoDamage", 0.034}};
        const HttpResult posted = fakes::postDeliveredJob(base, token, "b-1", job, samples);
        // EXPECT rather than ASSERT, because ASSERT macros need a function returning void. A
        // failure shows up as an empty id, which the caller asserts on.
        EXPECT_EQ(posted.status, 202);
        const auto jobs = nlohmann::json::parse(service.jobsJson())["jobs"];
        EXPECT_EQ(jobs.size(), 1u);
        return jobs.empty() ? std::string() : jobs[0]["jobId"].get<std::string>();
    }
};

TEST_F(DeskLoader, ADriverWithoutACompanyGetsNoLiveRequest) {
    const DeskData d = run(Fetch::Company);
    // The exact list also proves the absence of a live request, which a search for the first entry
    // would not.
    EXPECT_EQ(log(), std::vector<std::string>{"GET /api/v1/companies/my"});
    EXPECT_EQ(d.companyName, L"");
    EXPECT_TRUE(d.members.empty());
    EXPECT_FALSE(d.liveLoaded);
    EXPECT_TRUE(service.requests()[0].body.empty());
    expectBearerEverywhere();
}

TEST_F(DeskLoader, ACompanyComesWithItsMembersAndTheirLivePositions) {
    // The placement adds nothing to the request log, so the list below holds the load's own two
    // requests.
    ASSERT_TRUE(service.placeInCompany(StandinService::seededInviteCode(), "driver"));
    const DeskData d = run(Fetch::Company);
    EXPECT_EQ(log(), (std::vector<std::string>{"GET /api/v1/companies/my", "GET /api/v1/companies/my/live"}));
    expectBearerEverywhere();
    EXPECT_EQ(d.companyName, L"Nordic Haulers");
    EXPECT_EQ(d.companyTag, L"NH");
    EXPECT_EQ(d.inviteCode, L"NH-7K2Q-9");
    EXPECT_EQ(d.companyRole, L"driver");
    EXPECT_TRUE(d.liveLoaded);
    ASSERT_EQ(d.members.size(), 4u);
    EXPECT_EQ(d.members[0].username, L"Freya");
    EXPECT_EQ(d.members[0].location, L"Oslo \u2192 Bergen");
    EXPECT_NEAR(d.members[0].speedKmh, 81.0, 1e-9);
    EXPECT_EQ(d.members[1].username, L"Ole");
    EXPECT_TRUE(d.members[1].hasLiveEntry);
    // A reversing driver's speed is negative, and so is the -1 of a member without a live row. The
    // sign cannot tell them apart; hasLiveEntry does.
    EXPECT_LT(d.members[1].speedKmh, 0.0);  // backing up, and still in game
    EXPECT_EQ(d.members[1].location, L"G\u00f6teborg \u2192 Malm\u00f6");
    // Members without a live row stay in the list with their default speed and no route.
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_FALSE(d.members[i].hasLiveEntry);
        EXPECT_DOUBLE_EQ(d.members[i].speedKmh, -1);
        EXPECT_EQ(d.members[i].location, L"");
    }
}

TEST_F(DeskLoader, ALiveRequestThatFailsLeavesTheCompanyWithoutPositions) {
    ASSERT_TRUE(service.placeInCompany(StandinService::seededInviteCode(), "owner"));
    FakeResponse refused;
    refused.status = 500;
    FakeResponse silent;
    silent.closeWithoutResponse = true;
    FakeResponse garbled;
    garbled.body = "<html>oops</html>";
    // Covers an error status, a dropped connection and a body that is not JSON. run() is called
    // without a try, so the test also proves that none of the three throws: the company and its
    // four members survive a failed live request.
    for (const FakeResponse& live : {refused, silent, garbled}) {
        service.scriptReply("GET", "/api/v1/companies/my/live", live);
        const DeskData d = run(Fetch::Company);
        EXPECT_FALSE(d.liveLoaded);
        ASSERT_EQ(d.members.size(), 4u);
        for (const DeskMember& m : d.members) {
            EXPECT_DOUBLE_EQ(m.speedKmh, -1);
            EXPECT_FALSE(m.hasLiveEntry);
        }
    }
}

TEST_F(DeskLoader, CreatingACompanySendsTheBodyThenLoadsIt) {
    const std::string body = R"({"name":"Bohemia Freight","tag":"BHF"})";
    const DeskData d = run(Fetch::CreateCompany, body);  // answered 201
    EXPECT_EQ(log(), (std::vector<std::string>{"POST /api/v1/companies", "GET /api/v1/companies/my",
                                               "GET /api/v1/companies/my/live"}));
    // The argument goes out unchanged as the request body; the loader does not rebuild the JSON.
    EXPECT_EQ(service.requests()[0].body, body);
    EXPECT_EQ(service.requests()[0].header("Content-Type"), "application/json; charset=utf-8");
    expectBearerEverywhere();
    EXPECT_EQ(d.companyName, L"Bohemia Freight");
    EXPECT_EQ(d.companyRole, L"owner");
    ASSERT_EQ(d.members.size(), 1u);
    EXPECT_TRUE(d.liveLoaded);
}

TEST_F(DeskLoader, RefusedChangesRaiseTheirStatusAndLoadNothing) {
    struct Case {
        Fetch kind;
        std::string body;
        int status;
    };
    // The first name differs from the seeded "Nordic Haulers" in case only and still conflicts.
    // The four cases span three kinds of change, each with its own endpoint.
    const Case cases[] = {
        {Fetch::CreateCompany, R"({"name":"nordic haulers","tag":"XY"})", 409},
        {Fetch::CreateCompany, R"({"name":"ab","tag":"X"})", 400},
        {Fetch::JoinCompany, R"({"inviteCode":"NOPE-0"})", 404},
        {Fetch::SaveProfile, R"({"displayName":""})", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The log grows across the cases, so each one is measured from its own starting count.
        const std::size_t before = service.requests().size();
        EXPECT_EQ(statusRaised(c.kind, c.body), c.status);
        const auto requests = service.requests();
        // One more request means that no GET followed the refused change. It is an ASSERT because
        // back() needs an entry to read.
        ASSERT_EQ(requests.size(), before + 1);  // the change alone
        EXPECT_EQ(requests.back().method, "POST");
        EXPECT_EQ(requests.back().body, c.body);
    }
}

TEST_F(DeskLoader, JoiningTakesTheInviteCodeAndLoadsTheCompany) {
    const std::string body = R"({"inviteCode":"NH-7K2Q-9"})";
    const DeskData d = run(Fetch::JoinCompany, body);
    EXPECT_EQ(log(), (std::vector<std::string>{"POST /api/v1/companies/join", "GET /api/v1/companies/my",
                                               "GET /api/v1/companies/my/live"}));
    EXPECT_EQ(service.requests()[0].body, body);
    EXPECT_EQ(d.companyName, L"Nordic Haulers");
    EXPECT_EQ(d.companyRole, L"driver");
    // A second join finds the driver already in a company.
    EXPECT_EQ(statusRaised(Fetch::JoinCompany, body), 409);
}

TEST_F(DeskLoader, SavingTheDisplayNameAcceptsOnly200ThenLoadsTheProfile) {
    const std::string body = R"({"displayName":"Jana Nov\u00e1kov\u00e1"})";
    const DeskData d = run(Fetch::SaveProfile, body);
    EXPECT_EQ(log(), (std::vector<std::string>{"POST /api/v1/auth/profile", "GET /api/v1/auth/me",
                                               "GET /api/v1/achievements"}));
    EXPECT_EQ(service.requests()[0].body, body);
    EXPECT_EQ(d.displayName, L"Jana Nov\u00e1kov\u00e1");
    EXPECT_EQ(d.username, L"Driver");
    ASSERT_EQ(d.achievements.size(), 4u);
    EXPECT_EQ(d.achievements[0].id, L"first_delivery");
    EXPECT_EQ(d.achievements[1].id, L"trusted_driver");
    EXPECT_DOUBLE_EQ(d.achievements[1].target, 20);

    // A 201 is accepted when a company is created but raised as an error here, and the profile is
    // not fetched after it: the log grows by the POST alone.
    FakeResponse created;
    created.status = 201;
    service.scriptReply("POST", "/api/v1/auth/profile", created);
    const std::size_t before = service.requests().size();
    EXPECT_EQ(statusRaised(Fetch::SaveProfile, body), 201);
    EXPECT_EQ(service.requests().size(), before + 1);
}

// Unlike the live positions of a company, achievements are a required part of the profile: their
// 500 fails the whole load even though the first request succeeded.
TEST_F(DeskLoader, AProfileFailsWhenItsAchievementsDo) {
    FakeResponse broken;
    broken.status = 500;
    service.scriptReply("GET", "/api/v1/achievements", broken);
    EXPECT_EQ(statusRaised(Fetch::Profile), 500);
    EXPECT_EQ(log(), (std::vector<std::string>{"GET /api/v1/auth/me", "GET /api/v1/achievements"}));
}

TEST_F(DeskLoader, JobDetailsWithEvidence) {
    const std::string id = recordJob();
    ASSERT_FALSE(id.empty());
    // recordJob() has already posted to the service, so the load is counted from here.
    const std::size_t before = service.requests().size();
    const DeskData d = run(Fetch::Job, id);
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().method, "GET");
    // The cap is part of the request: 160 of the 200 recorded samples are asked for, while
    // sampleCount below still reports all 200.
    EXPECT_EQ(requests.back().target, "/api/v1/jobs/" + id + "?include=evidence&sampleLimit=160");
    EXPECT_EQ(d.speedsKmh.size(), 160u);
    EXPECT_FLOAT_EQ(d.speedsKmh[0], 36.0f);
    EXPECT_FLOAT_EQ(d.speedsKmh[1], 0.0f);
    EXPECT_DOUBLE_EQ(d.sampleCount, 200);
    EXPECT_DOUBLE_EQ(d.eventCount, 2);
    EXPECT_DOUBLE_EQ(d.cargoDamage, 0.034);
    EXPECT_DOUBLE_EQ(d.earnedXp, 310);
    EXPECT_DOUBLE_EQ(d.revenueMinor, 498000);
    EXPECT_EQ(d.sourceCompany, L"Tradeaux");
    EXPECT_EQ(d.destinationCompany, L"Posped");
    EXPECT_EQ(d.validationMessage, L"job start was never recorded by the client");
}

TEST_F(DeskLoader, AJobIdIsCheckedBeforeAnythingIsSent) {
    // Near misses around the accepted form: hexadecimal digits and hyphens, up to kMaxJobIdLength.
    // The id with a zero byte is built with an explicit length of 8, since a plain C string would
    // end at the zero, and its literal is split so that the digits after \0 are not read as part
    // of an octal escape.
    const std::string refused[] = {
        "",
        " ",
        "a11ce000 0000",
        "a11ce000_0000",
        "a11ce00g",
        std::string("a11ce\0" "00", 8),
        "../companies/my",
        "a11ce000?x=1",
        "a11ce000%2F",
        std::string(kMaxJobIdLength + 1, 'a'),
    };
    for (const std::string& id : refused) {
        SCOPED_TRACE(id);
        EXPECT_EQ(statusRaised(Fetch::Job, id), 400);
    }
    // With nothing in the log, the 400s above must have come from the loader's own check and not
    // from the service.
    EXPECT_TRUE(service.requests().empty());

    // Both cases of hexadecimal digits and the longest id go out (the
    // stand-in knows none of them).
    const std::string sent[] = {"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
                                std::string(kMaxJobIdLength, 'A')};
    // The 404 is the service's answer, so these ids passed the check and were sent.
    for (const std::string& id : sent) EXPECT_EQ(statusRaised(Fetch::Job, id), 404) << id;
    EXPECT_EQ(service.requests().size(), std::size(sent));
}

// Even a 204, a success in HTTP terms, is raised, because a load needs a body to read. A
// connection closed without a response is raised as 0.
TEST_F(DeskLoader, StatusesOtherThan200AreRaised) {
    FakeResponse noContent;
    noContent.status = 204;
    service.scriptReply("GET", "/api/v1/companies/my", noContent);
    EXPECT_EQ(statusRaised(Fetch::Company), 204);

    FakeResponse gone;
    gone.closeWithoutResponse = true;
    service.scriptReply("GET", "/api/v1/auth/me", gone);
    EXPECT_EQ(statusRaised(Fetch::Profile), 0);

    token = std::string(64, 'X');  // a session the service does not know
    EXPECT_EQ(statusRaised(Fetch::Company), 401);
}

TEST_F(DeskLoader, NoServiceRaisesZero) {
    StandinService closed;
    // The address is taken while this second service is running and the service is then stopped,
    // so the loads go where nothing answers.
    base = closed.baseUrl();
    closed.stop();
    EXPECT_EQ(statusRaised(Fetch::Company), 0);
    EXPECT_EQ(statusRaised(Fetch::CreateCompany, "{}"), 0);
}

TEST_F(DeskLoader, AReplyThatIsNotJsonFailsTheLoad) {
    FakeResponse html;
    html.body = "<html><body>Service Unavailable</body></html>";
    service.scriptReply("GET", "/api/v1/companies/my", html);
    // Written out instead of using statusRaised(), which catches ints only; an unreadable body
    // raises a std::runtime_error.
    try {
        run(Fetch::Company);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid server response");
    }
    EXPECT_EQ(log(), std::vector<std::string>{"GET /api/v1/companies/my"});
}

}  // namespace
}  // namespace haulwyn::desktop
