// The main window's fetch and checkInbox against the stand-in service: a
// load runs on its own thread while a timer on this thread polls it, and
// what its reply does to the desk. The window is constructed but never
// created; the desk loads need no window handle.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/recording/ui_state.h"
#include "core/service/device_identity.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "support/scoped_environment.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"

namespace haulwyn::ui {
namespace {

using desktop::Fetch;
using fakes::FakeResponse;
using fakes::StandinService;

class DeskLoadsWindow : public ::testing::Test {
protected:
    // The window's API base is fixed at its first use in the process, so one
    // service and one data folder serve every test here.
    static void SetUpTestSuite() {
        service_ = std::make_unique<StandinService>();
        folder_ = std::make_unique<testing::DataFolderScope>(L"-desk");
        const std::string base = service_->baseUrl();
        apiBase_ = std::make_unique<testing::ScopedEnvironment>(L"HAULWYN_TEST_API_BASE",
                                                                std::wstring(base.begin(), base.end()));
        ASSERT_EQ(serviceApiBase(), service_->baseUrl());
    }
    static void TearDownTestSuite() {
        apiBase_.reset();
        folder_.reset();
        service_.reset();
    }

    void SetUp() override {
        session = Session{service_->account().token, service_->baseUrl(), service_->account().userId,
                          service_->account().deviceId, deviceId()};
        ASSERT_TRUE(saveSession(session));
        window.DeskKey = session.scope();
    }

    // Runs a 500 ms thread timer that calls checkInbox, as the window's timer
    // does, until no load is busy (or a generous deadline passes). Returns
    // the ticks that found the load still running.
    int collect() {
        const UINT_PTR timer = SetTimer(nullptr, 0, 500, nullptr);
        EXPECT_NE(timer, 0u);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int runningTicks = 0;
        MSG msg;
        while (window.deskBusy && std::chrono::steady_clock::now() < deadline &&
               GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message != WM_TIMER) continue;
            window.checkInbox();
            if (window.deskBusy) ++runningTicks;
        }
        KillTimer(nullptr, timer);
        EXPECT_FALSE(window.deskBusy);
        return runningTicks;
    }

    static StandinService& service() { return *service_; }

    Session session;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};

private:
    static inline std::unique_ptr<StandinService> service_;
    static inline std::unique_ptr<testing::DataFolderScope> folder_;
    static inline std::unique_ptr<testing::ScopedEnvironment> apiBase_;
};

TEST_F(DeskLoadsWindow, ACompanyLoadIsCollectedByTheTimer) {
    ASSERT_TRUE(service().placeInCompany(StandinService::seededInviteCode(), "owner"));
    FakeResponse slow;
    slow.body = R"({"company":{"name":"Nordic Haulers","tag":"NH","inviteCode":"NH-7K2Q-9","role":"owner"},
                    "members":[{"username":"Freya","weeklyDistanceKm":1284.5}]})";
    slow.delay = std::chrono::milliseconds(1200);
    service().scriptReply("GET", "/api/v1/companies/my", slow);
    window.tab = Tab::Company;
    window.focusedField = 1;
    window.companyNameInput = L"typed";
    window.inviteCodeInput = L"code";

    window.fetch(Fetch::Company, "");
    ASSERT_TRUE(window.deskBusy);
    EXPECT_EQ(window.fetchKind, Fetch::Company);
    EXPECT_GE(collect(), 1);

    EXPECT_FALSE(window.deskStale);
    EXPECT_EQ(window.desk.companyName, L"Nordic Haulers");
    ASSERT_EQ(window.desk.members.size(), 1u);
    EXPECT_TRUE(window.desk.members[0].hasLiveEntry);
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_EQ(window.companyNameInput, L"");
    EXPECT_EQ(window.inviteCodeInput, L"");
}

TEST_F(DeskLoadsWindow, ATakenNameKeepsTheFormAndSaysWhy) {
    window.tab = Tab::Company;
    window.desk.companyTag = L"before";
    window.companyNameInput = L"Nordic Haulers";
    window.companyTagInput = L"NX";
    window.fetch(Fetch::CreateCompany, R"({"name":"Nordic Haulers","tag":"NX"})");
    collect();
    EXPECT_EQ(window.toastText, L"Name or tag already exists");
    EXPECT_FALSE(window.deskStale);  // the form, not "Could not load data."
    EXPECT_EQ(window.desk.companyTag, L"before");
    EXPECT_EQ(window.companyNameInput, L"Nordic Haulers");
    EXPECT_EQ(window.companyTagInput, L"NX");
}

TEST_F(DeskLoadsWindow, ASavedNameIsNotLostToAReloadAskedMeanwhile) {
    window.tab = Tab::Profile;
    window.focusedField = 4;
    window.displayNameInput = L"Jana";
    window.collector.refreshRequested = false;
    window.fetch(Fetch::SaveProfile, R"({"displayName":"Jana"})");
    ASSERT_TRUE(window.deskBusy);
    window.fetch(Fetch::Profile, "");  // F5 while the save runs: not queued
    EXPECT_TRUE(window.deskStale);
    EXPECT_EQ(window.fetchKind, Fetch::SaveProfile);
    collect();
    EXPECT_EQ(window.toastText, L"Profile saved");
    EXPECT_EQ(window.desk.displayName, L"Jana");
    EXPECT_EQ(window.displayNameInput, L"Jana");
    EXPECT_EQ(window.focusedField, 0);
    EXPECT_TRUE(window.collector.refreshRequested.load());
    EXPECT_EQ(service().displayName(), "Jana");
}

TEST_F(DeskLoadsWindow, NothingStartsForAnotherAccountThanTheDesks) {
    const std::size_t before = service().requests().size();
    window.DeskKey = "another account";
    window.fetch(Fetch::Company, "");
    EXPECT_FALSE(window.deskBusy);
    EXPECT_TRUE(window.deskStale);
    EXPECT_FALSE(window.deskFuture.valid());
    window.checkInbox();  // nothing to collect
    EXPECT_EQ(service().requests().size(), before);
}

TEST_F(DeskLoadsWindow, AReplyAfterSignOutIsDropped) {
    FakeResponse slow;
    slow.body = R"({"company":{"name":"Late Freight"}})";
    slow.delay = std::chrono::milliseconds(1200);
    service().scriptReply("GET", "/api/v1/companies/my", slow);
    window.tab = Tab::Company;
    window.fetch(Fetch::Company, "");
    ASSERT_TRUE(window.deskBusy);
    std::filesystem::remove(sessionFilePath());  // signed out while it ran
    collect();
    EXPECT_EQ(window.desk.companyName, L"");
    // Not the blank record painted as loaded (a member would see the join
    // and create forms): without a session the view shows its failed state.
    EXPECT_TRUE(window.deskStale);
    EXPECT_FALSE(window.deskFuture.valid());
}

TEST_F(DeskLoadsWindow, AViewOpenedAgainAfterASignOutMidLoadShowsItsData) {
    // The first load runs with the session of the first sign-in; the driver
    // signs out and in again (a new token) and opens Company while it runs:
    // that fetch is refused as busy. The old reply is dropped, and the view
    // then loads for the new session instead of saying that it failed.
    ASSERT_TRUE(service().placeInCompany(StandinService::seededInviteCode(), "member"));
    Session earlier = session;
    earlier.token = std::string(64, 'E');
    ASSERT_TRUE(saveSession(earlier));
    FakeResponse slow;
    slow.body = R"({"company":{"name":"Gone Freight"}})";
    slow.delay = std::chrono::milliseconds(1200);
    service().scriptReply("GET", "/api/v1/companies/my", slow);
    window.tab = Tab::Company;
    window.fetch(Fetch::Company, "");
    ASSERT_TRUE(window.deskBusy);

    ASSERT_TRUE(saveSession(session));  // signed in again
    window.navigate(Tab::Company);
    EXPECT_TRUE(window.deskBusy);
    EXPECT_TRUE(window.deskStale);  // refused while the old load runs
    collect();
    EXPECT_FALSE(window.deskStale);
    EXPECT_EQ(window.desk.companyName, L"Nordic Haulers");
    const auto requests = service().requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.back().header("Authorization").value_or(""), "Bearer " + session.token);
}

TEST_F(DeskLoadsWindow, OpeningAnEntryLoadsTheJobByTheIdItKept) {
    const std::string id = "0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0";
    window.tab = Tab::Logbook;
    window.page = 2;
    window.desk.companyName = L"left over";
    {
        // The row's copy of the entry goes away as soon as the click is handled.
        HistoryEntry row;
        row.jobId = id;
        row.lifecycleStatus = L"delivered";
        window.openEntry(row);
    }
    EXPECT_EQ(window.tab, Tab::TripDetail);
    EXPECT_EQ(window.openedEntry.jobId, id);
    EXPECT_EQ(window.page, 2);
    EXPECT_EQ(window.desk.companyName, L"");
    ASSERT_TRUE(window.deskBusy);
    EXPECT_EQ(window.fetchKind, Fetch::Job);
    collect();
    const auto requests = service().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/api/v1/jobs/" + id + "?include=evidence&sampleLimit=160");
    EXPECT_TRUE(window.deskStale);  // the stand-in knows no such job: "Could not load data."

    // Reopening the entry that is already open keeps its id.
    window.openEntry(window.openedEntry);
    EXPECT_EQ(window.openedEntry.jobId, id);
    collect();
    EXPECT_EQ(service().requests().back().target, "/api/v1/jobs/" + id + "?include=evidence&sampleLimit=160");
}

TEST_F(DeskLoadsWindow, AnActiveEntryOnTheRoadOpensTheCurrentTrip) {
    const std::size_t before = service().requests().size();
    window.tab = Tab::Logbook;
    window.snapshot.job.onJob = true;
    HistoryEntry active;
    active.jobId = "0f1e2d3c";
    active.lifecycleStatus = L"active";
    window.openEntry(active);
    EXPECT_EQ(window.tab, Tab::CurrentTrip);
    EXPECT_FALSE(window.deskBusy);
    EXPECT_EQ(service().requests().size(), before);
}

}  // namespace
}  // namespace haulwyn::ui
