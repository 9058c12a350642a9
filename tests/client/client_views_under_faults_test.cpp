// What the views of the client program show while the replies their data
// comes in go wrong: a failed desk load is "Could not load data." with "Try
// again" in Company, My profile and Trip details, a reply that reads as no
// data is the view's empty state, and a trip history that never loaded is
// the Overview's empty card and the Logbook's empty list. Checked on the
// screen by solid colour regions; once the replies come right again, "Try
// again" and the views show the data.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "client/client_under_faults.h"
#include "client/spoiled_replies.h"
#include "fakes/standin_jobs.h"
#include "screens/region_check.h"

namespace haulwyn::testing {
namespace {

using namespace std::chrono_literals;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The requests of the desk's own loads (the account check aside, which the
// recording engine shares) and of the trip history.
bool isDeskLoad(const fakes::RecordedRequest& request) {
    return startsWith(request.target, "/api/v1/companies") || startsWith(request.target, "/api/v1/achievements") ||
           startsWith(request.target, "/api/v1/jobs/");
}
bool isHistory(const fakes::RecordedRequest& request) { return startsWith(request.target, "/api/v1/jobs?"); }

// A kind of spoiled reply and what the views show under it: a failed load,
// an empty state, or the view itself when the reply reads as a record
// whose values are missing or odd. A reply that never ends is left out: it
// ends as a closed connection once the stand-in drops it, after minutes of
// "Loading…" over five loads (client_faults_test keeps the window
// answering meanwhile).
struct ViewsCase {
    Spoil spoil;
    const char* name;
    const char* overview;
    const char* logbook;
    const char* company;
    const char* profile;
    const char* detail;
};

const ViewsCase kCases[] = {
    {Spoil::Status500, "Status500", "overview-empty", "logbook-empty", "company-error", "profile-error",
     "trip-detail-error"},
    {Spoil::Status401, "Status401", "overview-empty", "logbook-empty", "company-error", "profile-error",
     "trip-detail-error"},
    {Spoil::Status404, "Status404", "overview-empty", "logbook-empty", "company-error", "profile-error",
     "trip-detail-error"},
    {Spoil::Status409, "Status409", "overview-empty", "logbook-empty", "company-error", "profile-error",
     "trip-detail-error"},
    {Spoil::CutBody, "CutBody", "overview-empty", "logbook-empty", "company-error", "profile-error",
     "trip-detail-error"},
    // No company, no achievements, no job figures: the views with nothing.
    {Spoil::WrongJsonType, "WrongJsonType", "overview-empty", "logbook-empty", "company-none", "profile",
     "trip-detail"},
    // The trip of a history reply without its values is a row all the same.
    {Spoil::NullFields, "NullFields", "overview-unverified", "logbook-unverified", "company-none", "profile",
     "trip-detail"},
    {Spoil::WildNumbers, "WildNumbers", "overview", "logbook", "company", "profile", "trip-detail"},
    {Spoil::HostileTexts, "HostileTexts", "overview-unverified", "logbook-unverified", "company", "profile",
     "trip-detail"},
    {Spoil::ClosedConnection, "ClosedConnection", "overview-empty", "logbook-empty", "company-error",
     "profile-error", "trip-detail-error"},
};

class ClientViewsUnderFaults : public ClientUnderFaults {
protected:
    // One delivered, verified job on the service, so that a history that
    // loads shows a trip row and one that does not shows the empty state.
    void recordDeliveredJob() {
        const nlohmann::json job = {{"sourceCityName", "Brno"}, {"destinationCityName", "Wien"},
                                    {"cargoName", "Beer"}, {"plannedDistanceKm", 141.0},
                                    {"revenue", 4980}, {"earnedXp", 310}, {"deliveredDistanceKm", 141.5},
                                    {"deliveredCargoDamage", 0.034}};
        const nlohmann::json samples = nlohmann::json::array(
            {{{"clientJobId", "cj-1"}, {"capturedAt", "2026-12-31T11:00:00Z"}, {"speedMps", 20.0}}});
        const HttpResult posted = fakes::postDeliveredJob(service_.baseUrl(), service_.account().token,
                                                          "views-under-faults-1", job, samples);
        ASSERT_EQ(posted.status, 202);
    }

    // Starts the client with its window at the screen's top left, clear of
    // the overlay, and the pointer away from both.
    void start() {
        client_.emplace(L"haulwyn-client-test.exe");
        ASSERT_TRUE(*client_);
        window_ = shownWindow(*client_);
        ASSERT_TRUE(window_) << "the client showed no window";
        SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        scale_ = canvasScale(window_);
        ASSERT_GT(scale_, 0.0f);
    }

    // A click where a user would make it, then the pointer away again, so
    // that no button under it shows its hover colour.
    void click(float x, float y) const {
        postClick(window_, scale_, x, y);
        PostMessageW(window_, WM_MOUSEMOVE, 0,
                     MAKELPARAM(static_cast<int>(935 * scale_), static_cast<int>(745 * scale_)));
    }

    // Empty when the window shows the screen's regions within the wait.
    std::string shows(const std::string& screen) {
        return waitForScreen(screen_, window_, deskScreen(screen), scale_);
    }

    std::size_t requestsOf(bool (*kind)(const fakes::RecordedRequest&)) const {
        std::size_t count = 0;
        for (const auto& request : service_.requests()) count += kind(request);
        return count;
    }

    ScreenFile screen_;
    std::optional<ChildProcess> client_;
    HWND window_ = nullptr;
    float scale_ = 1.0f;
};

class ClientViewsUnderSpoiledReplies : public ClientViewsUnderFaults,
                                       public ::testing::WithParamInterface<ViewsCase> {};

TEST_P(ClientViewsUnderSpoiledReplies, ShowTheFailedLoadOrTheEmptyState) {
    const ViewsCase& c = GetParam();
    ASSERT_TRUE(screen_.available()) << "HAULWYN_SCREEN_FILE is not set";
    storeSession();
    ASSERT_TRUE(service_.placeInCompany(fakes::StandinService::seededInviteCode(), "member"));
    recordDeliveredJob();
    // The account check stays sound: the session stands, and the views meet
    // the fault in their own loads.
    const Spoil spoil = c.spoil;
    service_.alterReplies([spoil](const fakes::RecordedRequest& request, fakes::FakeResponse& response) {
        if (isDeskLoad(request) || isHistory(request)) spoilReply(spoil, response);
    });
    start();
    if (HasFatalFailure()) return;

    // The history was asked for, and its answer spoiled, more than once.
    ASSERT_TRUE(waitFor([&] { return requestsOf(isHistory) >= 1; }, 90s));
    press(window_, '3');
    ASSERT_TRUE(waitFor([&] { return requestsOf(isHistory) >= 2; }, 60s));
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(shows(c.logbook), "") << c.name;
    press(window_, '1');
    EXPECT_EQ(shows(c.overview), "") << c.name;

    press(window_, '5');
    EXPECT_EQ(shows(c.company), "") << c.name;
    press(window_, '6');
    EXPECT_EQ(shows(c.profile), "") << c.name;

    // The history comes right, the job's details do not.
    service_.alterReplies([spoil](const fakes::RecordedRequest& request, fakes::FakeResponse& response) {
        if (isDeskLoad(request)) spoilReply(spoil, response);
    });
    press(window_, '3');
    ASSERT_EQ(shows("logbook"), "") << c.name << ": the history did not load once its replies came right";
    click(600, 208);
    EXPECT_EQ(shows(c.detail), "") << c.name;

    // Every reply comes right: "Try again" loads the details, and the
    // other views show their data.
    service_.alterReplies(nullptr);
    if (std::string(c.detail) == "trip-detail-error") click(300, 211);
    EXPECT_EQ(shows("trip-detail"), "") << c.name << " after Try again";
    press(window_, '5');
    EXPECT_EQ(shows("company"), "") << c.name << " after the fault";
    press(window_, '6');
    EXPECT_EQ(shows("profile"), "") << c.name << " after the fault";
    EXPECT_TRUE(client_->running());
    EXPECT_TRUE(sessionStored());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClientViewsUnderSpoiledReplies, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ViewsCase>& info) { return std::string(info.param.name); });

// A service that refuses the session everywhere ends it: the sign-in
// screen shows, not a desk of failed loads.
TEST_F(ClientViewsUnderFaults, ARefusedSessionShowsTheSignInScreen) {
    ASSERT_TRUE(screen_.available()) << "HAULWYN_SCREEN_FILE is not set";
    storeSession();
    service_.alterReplies([](const fakes::RecordedRequest& request, fakes::FakeResponse& response) {
        if (startsWith(request.target, "/api/")) spoilReply(Spoil::Status401, response);
    });
    start();
    if (HasFatalFailure()) return;
    press(window_, '5');
    ASSERT_TRUE(waitFor([] { return !sessionStored(); }, 90s)) << "the refused session was kept";
    EXPECT_EQ(shows("signin-en"), "");
    EXPECT_TRUE(client_->running());
}

}  // namespace
}  // namespace haulwyn::testing
