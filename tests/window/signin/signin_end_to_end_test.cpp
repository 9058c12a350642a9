// Sign-in and sign-out in the real main window under Wine and Xvfb, against
// the stand-in service on loopback: typed into with key and mouse messages
// through the window procedure, the sign-in thread's reply taken by the
// message loop, and checked by solid colour regions of the screen (never by
// text pixels, whose metrics differ between Wine and Windows).
#include <windows.h>
#include <d2d1.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/base/utf16.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "support/screen_pixels.h"
#include "support/window_driver.h"
#include "window/shell/app_window.h"
#include "window/shell/service_base.h"

namespace haulwyn::ui {
namespace {

using haulwyn::testing::closeTo;
using haulwyn::testing::ScreenFile;

constexpr std::uint32_t kPanel = 0x0C1E36;
constexpr std::uint32_t kMist = 0xF4F7FB;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kAhead = 0xBFD5F8;
constexpr std::uint32_t kButton = 0x0B57E3;
constexpr std::uint32_t kRed = 0xC4321A;

// Probes clear of every text: the panel right of the slogans, the submit
// button left of its label (at B = 369 and at B = 401 under an error line),
// the inside of the email box right of any text, the error glyph above its
// white bar, and the sidebar and content of the desk.
constexpr int kPanelX = 400, kPanelY = 250;
constexpr int kButtonX = 510, kButtonY = 391, kButtonErrorY = 423;
constexpr int kEmailInsideX = 868, kEmailInsideY = 253;
constexpr int kGlyphX = 503, kGlyphY = 364;
constexpr int kEmailBorderX = 494, kEmailBorderY = 253;

bool reddish(std::uint32_t colour) {
    const int r = static_cast<int>((colour >> 16) & 0xFF);
    const int g = static_cast<int>((colour >> 8) & 0xFF);
    const int b = static_cast<int>(colour & 0xFF);
    return r > g + 50 && r > b + 50;
}

class SigninEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        service = new fakes::StandinService();
        SetEnvironmentVariableW(L"HAULWYN_TEST_API_BASE", widen(service->baseUrl()).c_str());
    }
    static void TearDownTestSuite() {
        delete service;
        service = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(screen.available()) << "HAULWYN_SCREEN_FILE is not set: run through wine-run.sh";
        ASSERT_EQ(serviceApiBase(), service->baseUrl());
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        dataRoot = std::filesystem::path(temp) / (L"haulwyn-signin-e2e-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(dataRoot);
        std::filesystem::create_directories(dataRoot);
        SetEnvironmentVariableW(L"LOCALAPPDATA", dataRoot.c_str());
        SetEnvironmentVariableW(L"HAULWYN_LANG", L"en");
        SetEnvironmentVariableW(L"HAULWYN_TAB", nullptr);
        SetEnvironmentVariableW(L"HAULWYN_DEVICE_ID", L"signin-e2e-device");

        ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
        ASSERT_TRUE(window.signinMode);  // nothing stored
        ASSERT_TRUE(haulwyn::testing::showAtScaleOne(window.hwnd, originX, originY));
    }

    void TearDown() override {
        if (window.hwnd) DestroyWindow(window.hwnd);
        pump();
        std::error_code ignored;
        std::filesystem::remove_all(dataRoot, ignored);
    }

    static void pump() { haulwyn::testing::pumpMessages(); }
    static bool pumpUntil(const std::function<bool()>& done, ULONGLONG milliseconds = 60000) {
        return haulwyn::testing::pumpUntil(done, milliseconds);
    }

    void click(int x, int y) {
        PostMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        pump();
    }
    void type(const std::wstring& text) {
        for (wchar_t c : text) PostMessageW(window.hwnd, WM_CHAR, c, 0);
        pump();
    }
    void key(WPARAM virtualKey) {
        PostMessageW(window.hwnd, WM_KEYDOWN, virtualKey, 0);
        pump();
    }

    void fillForm(const std::wstring& email, const std::wstring& password) {
        click(684, 253);
        type(email);
        click(650, 331);
        type(password);
        ASSERT_EQ(window.email, email);
        ASSERT_EQ(window.password, password);
    }

    std::size_t requestsTo(const std::string& target) const {
        std::size_t n = 0;
        for (const auto& request : service->requests()) n += request.target == target ? 1 : 0;
        return n;
    }

    ::testing::AssertionResult showsAll(std::initializer_list<haulwyn::testing::ColourProbe> probes) {
        return haulwyn::testing::screenShowsAll(screen, originX, originY, probes);
    }

    // The colour of one canvas point once the screen has settled on the
    // sign-in screen's panel colour.
    std::uint32_t pixel(int x, int y) {
        pump();
        screen.read();
        return screen.at(originX + x, originY + y);
    }

    static fakes::StandinService* service;
    ScreenFile screen;
    std::filesystem::path dataRoot;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};
    int originX = 0;
    int originY = 0;
};

fakes::StandinService* SigninEndToEnd::service = nullptr;

TEST_F(SigninEndToEnd, SignInShowsTheDeskAndSignOutBringsTheSigninScreenBack) {
    ASSERT_TRUE(showsAll({{kPanelX, kPanelY, kPanel}, {kButtonX, kButtonY, kAhead},
                          {kEmailInsideX, kEmailInsideY, kWhite}}));
    fillForm(L"driver@example.com", L"demo");
    EXPECT_TRUE(showsAll({{kButtonX, kButtonY, kButton}}));
    key(VK_RETURN);

    ASSERT_TRUE(pumpUntil([&] { return !window.signinMode; })) << "the desk did not open";
    EXPECT_TRUE(showsAll({{190, 300, kPanel}, {205, 600, kMist}}));
    EXPECT_TRUE(window.password.empty());
    const Session stored = readSession(serviceApiBase());
    ASSERT_TRUE(static_cast<bool>(stored));
    EXPECT_EQ(window.DeskKey, stored.scope());
    // The recording engine took the new session: it asks who signed in.
    EXPECT_TRUE(pumpUntil([&] { return requestsTo("/api/v1/auth/me") > 0; }));
    // The desk stays over a few timer ticks.
    pumpUntil([] { return false; }, 1500);
    EXPECT_FALSE(window.signinMode);

    // Sign out as the settings' row does, then repaint as a click would.
    const std::size_t notices = requestsTo("/api/v1/auth/logout");
    window.onSettingsRowClick(8);
    window.repaint();
    EXPECT_TRUE(window.signinMode);
    EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
    EXPECT_TRUE(window.email.empty());
    EXPECT_TRUE(showsAll({{kPanelX, kPanelY, kPanel}, {kButtonX, kButtonY, kAhead}}));
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("/api/v1/auth/logout") > notices; }));
    for (const auto& request : service->requests()) {
        if (request.target != "/api/v1/auth/logout") continue;
        EXPECT_EQ(request.body, "{}");
        EXPECT_EQ(request.header("Authorization").value_or(""), "Bearer " + service->account().token);
    }
    // And it stays signed out over the next ticks.
    pumpUntil([] { return false; }, 1500);
    EXPECT_TRUE(window.signinMode);
}

TEST_F(SigninEndToEnd, AWrongPasswordShowsTheCredentialsErrorWithRedBorders) {
    fakes::FakeResponse refused;
    refused.status = 401;
    refused.body = R"({"error":"invalid_credentials"})";
    service->scriptReply("POST", "/api/v1/auth/login", refused);
    fillForm(L"driver@example.com", L"wrong");
    key(VK_RETURN);
    ASSERT_TRUE(pumpUntil([&] { return !window.signinBusy; }));
    EXPECT_TRUE(window.signinError);
    EXPECT_FALSE(window.signinNetworkError);
    EXPECT_TRUE(window.signinMode);
    // The error line moves the button down to B = 401.
    EXPECT_TRUE(showsAll({{kGlyphX, kGlyphY, kRed}, {kButtonX, kButtonErrorY, kButton}}));
    EXPECT_TRUE(reddish(pixel(kEmailBorderX, kEmailBorderY)));
    EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
}

TEST_F(SigninEndToEnd, AnUnreachableServiceShowsTheNetworkErrorWithNormalBorders) {
    fakes::FakeResponse dropped;
    dropped.closeWithoutResponse = true;
    service->scriptReply("POST", "/api/v1/auth/login", dropped);
    fillForm(L"driver@example.com", L"demo");
    key(VK_RETURN);
    ASSERT_TRUE(pumpUntil([&] { return !window.signinBusy; }));
    EXPECT_TRUE(window.signinError);
    EXPECT_TRUE(window.signinNetworkError);
    EXPECT_TRUE(showsAll({{kGlyphX, kGlyphY, kRed}, {kButtonX, kButtonErrorY, kButton}}));
    EXPECT_FALSE(reddish(pixel(kEmailBorderX, kEmailBorderY)));
}

TEST_F(SigninEndToEnd, FlagsAndPicturesAreDrawnAgainAfterALostRenderTarget) {
    // The lower half of the Polish flag, and the road near the photograph's
    // bottom edge (the panel colour shows where no picture is drawn).
    constexpr int kFlagX = 626, kFlagY = 72;
    constexpr int kRoadX = 219, kRoadY = 736;
    ASSERT_TRUE(showsAll({{kPanelX, kPanelY, kPanel}}));
    ASSERT_TRUE(pumpUntil([&] {
        const std::uint32_t flag = pixel(kFlagX, kFlagY);
        const std::uint32_t road = pixel(kRoadX, kRoadY);
        return reddish(flag) && !closeTo(road, kPanel, 8);
    }, 30000)) << "the flags or the photograph never showed";
    const std::uint32_t flag = pixel(kFlagX, kFlagY);
    const std::uint32_t road = pixel(kRoadX, kRoadY);

    // A lost device: the renderer makes a new target, and the window drops
    // its pictures as its paint does when a frame reports the loss.
    const std::uint32_t generation = window.renderer.targetGeneration;
    window.renderer.finishFrame(D2DERR_RECREATE_TARGET);
    ASSERT_NE(window.renderer.targetGeneration, generation);
    window.photoBitmap.reset();
    window.brandBitmap.reset();
    window.repaint();
    EXPECT_TRUE(showsAll({{kFlagX, kFlagY, flag}, {kRoadX, kRoadY, road}, {kPanelX, kPanelY, kPanel}}));
    EXPECT_TRUE(window.photoBitmap);
    EXPECT_TRUE(window.brandBitmap);
}

}  // namespace
}  // namespace haulwyn::ui
