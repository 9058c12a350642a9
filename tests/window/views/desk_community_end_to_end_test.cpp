// The Company and My profile views in the real main window under Wine and
// Xvfb, signed in to the stand-in service on loopback: created as the program
// creates it, driven by key, character and mouse messages through its window
// procedure, and checked by solid colour regions of the screen (never by text
// pixels) and by the stand-in's request log. The window's own timer collects
// the desk loads, as it does for a user.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/base/utf16.h"
#include "support/scoped_environment.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "support/screen_pixels.h"
#include "support/window_driver.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"

namespace haulwyn::ui {
namespace {

using fakes::RecordedRequest;
using fakes::StandinService;
using haulwyn::testing::ScreenFile;

constexpr std::uint32_t kSidebar = 0x0C1E36;
constexpr std::uint32_t kMist = 0xF4F7FB;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRoad = 0x0B57E3;
constexpr std::uint32_t kGreen = 0x0C7A4D;
constexpr std::uint32_t kControl = 0x6C809A;
constexpr std::uint32_t kLine = 0xD3DFEC;

// Points clear of every text, in canvas units (one pixel each at this size).
constexpr int kCardEdgeX = 235;           // inside the cards, left of their contents
constexpr int kJoinCardY = 290;           // join card; between the company card and the list otherwise
constexpr int kCreateCardY = 450;         // create card; below the first member rows otherwise
constexpr int kCompanyCardY = 200;        // join card or company card
constexpr int kToastX = 230, kToastY = 705;

// Where the forms' fields and buttons are.
constexpr int kInviteField[2] = {400, 241};
constexpr int kJoinButton[2] = {795, 241};
constexpr int kNameField[2] = {400, 457};
constexpr int kTagField[2] = {795, 457};
constexpr int kCreateButton[2] = {795, 528};
constexpr int kDisplayNameField[2] = {400, 216};
constexpr int kSaveButton[2] = {810, 216};

class CommunityEndToEnd : public ::testing::Test {
protected:
    // The window's API base is fixed at its first use in the process: one
    // service and one data folder for every test here.
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        service_ = std::make_unique<StandinService>();
        folder_ = std::make_unique<haulwyn::testing::DataFolderScope>(L"-community");
        device_ = std::make_unique<haulwyn::testing::ScopedEnvironment>(L"HAULWYN_DEVICE_ID", L"e2e-community");
        language_ = std::make_unique<haulwyn::testing::ScopedEnvironment>(L"HAULWYN_LANG", L"en");
        tab_ = std::make_unique<haulwyn::testing::ScopedEnvironment>(L"HAULWYN_TAB", std::nullopt);
        apiBase_ = std::make_unique<haulwyn::testing::ScopedEnvironment>(L"HAULWYN_TEST_API_BASE",
                                                                         widen(service_->baseUrl()));
        ASSERT_EQ(serviceApiBase(), service_->baseUrl());
    }
    static void TearDownTestSuite() {
        apiBase_.reset();
        tab_.reset();
        language_.reset();
        device_.reset();
        folder_.reset();
        service_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(screen.available()) << "HAULWYN_SCREEN_FILE is not set: run through wine-run.sh";
        ASSERT_TRUE(fakes::storeDemoSession(service().baseUrl()));

        ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
        ASSERT_FALSE(window.signinMode);  // the stored session opens the desk
        ASSERT_TRUE(haulwyn::testing::showAtScaleOne(window.hwnd, originX, originY));
    }

    void TearDown() override {
        if (window.hwnd) DestroyWindow(window.hwnd);
        pump();
    }

    static StandinService& service() { return *service_; }

    static void pump() { haulwyn::testing::pumpMessages(); }

    // Pumps the window's messages (its timer collects the loads) until
    // `done` holds; generous, the machine is shared.
    static bool pumpUntil(const std::function<bool()>& done, ULONGLONG milliseconds = 60000) {
        return haulwyn::testing::pumpUntil(done, milliseconds);
    }

    void key(WPARAM virtualKey) {
        PostMessageW(window.hwnd, WM_KEYDOWN, virtualKey, 0);
        pump();
    }
    void click(const int (&at)[2]) {
        PostMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at[0], at[1]));
        PostMessageW(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at[0], at[1]));
        pump();
    }
    void type(const std::wstring& text) {
        for (wchar_t unit : text) PostMessageW(window.hwnd, WM_CHAR, unit, 0);
        pump();
    }
    void erase(int count) {
        for (int i = 0; i < count; ++i) PostMessageW(window.hwnd, WM_CHAR, 8, 0);
        pump();
    }
    // Focuses a field, empties it and types into it.
    void fill(const int (&at)[2], const std::wstring& text) {
        click(at);
        erase(80);
        type(text);
    }

    // Index of the first request of that method and path (query dropped)
    // at or after `from`; -1 for none.
    static int requestIndex(const std::string& method, const std::string& path, std::size_t from = 0) {
        const std::vector<RecordedRequest> log = service().requests();
        for (std::size_t i = from; i < log.size(); ++i) {
            if (log[i].method == method && log[i].target.substr(0, log[i].target.find('?')) == path) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    static std::size_t requestCount() { return service().requests().size(); }
    static std::string bodyAt(int index) { return service().requests().at(static_cast<std::size_t>(index)).body; }

    // Opens a view by its key and waits for its load to be collected.
    void openAndLoad(WPARAM digit, const char* firstPath) {
        const std::size_t before = requestCount();
        key(digit);
        ASSERT_TRUE(pumpUntil([&] { return requestIndex("GET", firstPath, before) >= 0 && !window.deskBusy; }));
        ASSERT_FALSE(window.deskStale);
    }

    // Waits until a change of `method path` was sent after `from` and its
    // outcome applied.
    int awaitChange(const std::string& method, const std::string& path, std::size_t from) {
        int index = -1;
        EXPECT_TRUE(pumpUntil([&] { return (index = requestIndex(method, path, from)) >= 0 && !window.deskBusy; }))
            << method << " " << path << " was not sent";
        return index;
    }

    using Probe = haulwyn::testing::ColourProbe;

    ::testing::AssertionResult showsAll(std::initializer_list<Probe> probes) {
        return haulwyn::testing::screenShowsAll(screen, originX, originY, probes);
    }

    ::testing::AssertionResult showsForms() {
        return showsAll({{kCardEdgeX, kJoinCardY, kWhite}, {kCardEdgeX, kCreateCardY, kWhite}});
    }
    ::testing::AssertionResult showsToast() { return showsAll({{kToastX, kToastY, kSidebar}}); }

    ScreenFile screen;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
    int originX = 0;
    int originY = 0;

private:
    static inline std::unique_ptr<StandinService> service_;
    static inline std::unique_ptr<haulwyn::testing::DataFolderScope> folder_;
    static inline std::unique_ptr<haulwyn::testing::ScopedEnvironment> device_;
    static inline std::unique_ptr<haulwyn::testing::ScopedEnvironment> language_;
    static inline std::unique_ptr<haulwyn::testing::ScopedEnvironment> tab_;
    static inline std::unique_ptr<haulwyn::testing::ScopedEnvironment> apiBase_;
};

TEST_F(CommunityEndToEnd, WithoutACompanyTheFormsRefuseJoinAndCreateThenCreate) {
    const std::size_t start = requestCount();
    openAndLoad('5', "/api/v1/companies/my");
    EXPECT_EQ(requestIndex("GET", "/api/v1/companies/my/live", start), -1) << "no company, no live positions";
    ASSERT_TRUE(showsForms());

    // Join without a code only focuses the field; a wrong code is refused.
    std::size_t before = requestCount();
    click(kJoinButton);
    EXPECT_EQ(window.focusedField, 3);
    type(L"BAD-CODE");
    click(kJoinButton);
    int join = awaitChange("POST", "/api/v1/companies/join", before);
    ASSERT_GE(join, 0);
    EXPECT_EQ(bodyAt(join), R"({"inviteCode":"BAD-CODE"})");
    EXPECT_EQ(window.toastText, L"Invalid invite");
    EXPECT_TRUE(showsToast());
    EXPECT_TRUE(showsForms());
    EXPECT_EQ(window.inviteCodeInput, L"BAD-CODE");

    // A one-character tag is refused here, before any request.
    fill(kNameField, L"Nordic Haulers");
    fill(kTagField, L"N");
    before = requestCount();
    click(kCreateButton);
    EXPECT_EQ(window.toastText, L"Use at least 3 characters for the name and 2\u20138 for the tag.");
    EXPECT_EQ(requestIndex("POST", "/api/v1/companies", before), -1);

    // A name that is taken: the service's 409, its toast, and the form stays
    // with what was typed.
    fill(kTagField, L"NX");
    before = requestCount();
    click(kCreateButton);
    int create = awaitChange("POST", "/api/v1/companies", before);
    ASSERT_GE(create, 0);
    EXPECT_EQ(bodyAt(create), R"({"name":"Nordic Haulers","tag":"NX"})");
    EXPECT_EQ(window.toastText, L"Name or tag already exists");
    EXPECT_TRUE(showsToast());
    EXPECT_TRUE(showsForms());
    EXPECT_EQ(window.companyNameInput, L"Nordic Haulers");
    EXPECT_EQ(window.companyTagInput, L"NX");
    EXPECT_EQ(requestIndex("GET", "/api/v1/companies/my", static_cast<std::size_t>(create)), -1);

    // A free name: created, the company loaded again, the form gone.
    fill(kNameField, L"Baltic Fr\u00E6ight");
    fill(kTagField, L"BF");
    before = requestCount();
    click(kCreateButton);
    create = awaitChange("POST", "/api/v1/companies", before);
    ASSERT_GE(create, 0);
    EXPECT_EQ(bodyAt(create), "{\"name\":\"Baltic Fr\xC3\xA6ight\",\"tag\":\"BF\"}");
    const int my = requestIndex("GET", "/api/v1/companies/my", static_cast<std::size_t>(create));
    ASSERT_GE(my, 0);
    EXPECT_GE(requestIndex("GET", "/api/v1/companies/my/live", static_cast<std::size_t>(my)), 0);
    EXPECT_EQ(window.desk.companyName, L"Baltic Fr\u00E6ight");
    EXPECT_EQ(window.companyNameInput, L"");
    // The company card, the list below it, one member row with a grey dot
    // (the owner has no live position).
    EXPECT_TRUE(showsAll({{kCardEdgeX, kCompanyCardY, kWhite},
                          {kCardEdgeX, kJoinCardY, kMist},
                          {kCardEdgeX, 371, kWhite},
                          {246, 371, kControl},
                          {kCardEdgeX, kCreateCardY, kMist}}));
}

TEST_F(CommunityEndToEnd, MembersInTheGameHaveGreenDotsAlsoWhenReversing) {
    ASSERT_TRUE(service().placeInCompany(StandinService::seededInviteCode(), "driver"));
    openAndLoad('5', "/api/v1/companies/my");
    ASSERT_TRUE(window.desk.liveLoaded);
    // Freya drives, Ole backs onto a dock (a negative speed), the others are
    // not in the game; rows by weekly distance.
    EXPECT_TRUE(showsAll({{kCardEdgeX, kCompanyCardY, kWhite},
                          {246, 371, kGreen},
                          {246, 439, kGreen},
                          {246, 507, kControl},
                          {246, 575, kControl}}));
}

TEST_F(CommunityEndToEnd, TheProfileShowsBarsAndSavesTheDisplayName) {
    fakes::FakeResponse achievements;
    achievements.body = R"({"stats":{"verifiedJobs":3,"verifiedKm":1200.4,"perfectJobs":1,"convoyJobs":0},
        "achievements":[
          {"id":"first_verified","title":"First verified trip","progress":1,"target":1,"unlocked":true},
          {"id":"km_1000","title":"1,000 verified km","progress":10,"target":1000,"unlocked":false},
          {"id":"convoy_5","title":"Convoy regular","progress":0,"target":5,"unlocked":false}]})";
    service().scriptReply("GET", "/api/v1/achievements", achievements);
    const std::size_t start = requestCount();
    openAndLoad('6', "/api/v1/auth/me");
    EXPECT_GE(requestIndex("GET", "/api/v1/achievements", start), 0);
    EXPECT_EQ(window.displayNameInput, window.desk.displayName);
    // The avatar; a full green bar, a bar of the least width and a bare
    // track, a bare track on the second row.
    EXPECT_TRUE(showsAll({{255, 152, kSidebar},
                          {400, 476, kGreen},
                          {594, 476, kRoad},
                          {800, 476, kLine},
                          {400, 567, kLine}}));

    // An empty name only focuses the field.
    click(kDisplayNameField);
    erase(80);
    std::size_t before = requestCount();
    click(kSaveButton);
    EXPECT_EQ(window.focusedField, 4);
    EXPECT_EQ(requestIndex("POST", "/api/v1/auth/profile", before), -1);

    type(L"Jana Nov\u00E1kov\u00E1");
    before = requestCount();
    click(kSaveButton);
    const int save = awaitChange("POST", "/api/v1/auth/profile", before);
    ASSERT_GE(save, 0);
    EXPECT_EQ(bodyAt(save), "{\"displayName\":\"Jana Nov\xC3\xA1kov\xC3\xA1\"}");
    // Saved, then the profile loaded again (the engine asks auth/me too, so
    // the achievements tell the desk's reload).
    EXPECT_GE(requestIndex("GET", "/api/v1/achievements", static_cast<std::size_t>(save)), 0);
    EXPECT_EQ(window.toastText, L"Profile saved");
    EXPECT_TRUE(showsToast());
    EXPECT_EQ(service().displayName(), "Jana Nov\xC3\xA1kov\xC3\xA1");
    EXPECT_EQ(window.desk.displayName, L"Jana Nov\u00E1kov\u00E1");
    EXPECT_EQ(window.displayNameInput, L"Jana Nov\u00E1kov\u00E1");
    EXPECT_EQ(window.focusedField, 0);
}

}  // namespace
}  // namespace haulwyn::ui
