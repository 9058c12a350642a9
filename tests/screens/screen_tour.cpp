// A tour of every screen of the real client: the test build of the program
// (which takes its API base from HAULWYN_TEST_API_BASE) against a stand-in
// service in this process, with a delivery driven through the real plug-in
// by the fake game. At each screen it waits for that screen's solid colour
// regions and, as asked, checks them and saves the window as a PNG.
//
//   screen_tour [--check] [--save DIR]
//
// Runs under Wine on an Xvfb whose frame buffer file HAULWYN_SCREEN_FILE
// names (the Wine runner of a prefix: ctest, tools/screenshots.sh); its exit
// code is the number of screens whose regions differed (with --check).
#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/utf16.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "png_file.h"
#include "region_check.h"
#include "screen_regions.h"
#include "support/client_process.h"
#include "support/scoped_environment.h"
#include "support/screen_pixels.h"

namespace haulwyn::testing {
namespace {

using namespace std::chrono_literals;

class Tour {
public:
    Tour(bool check, std::optional<std::filesystem::path> saveTo) : check_(check), saveTo_(std::move(saveTo)) {}

    int failures() const { return failures_; }

    // Waits for the window to show the screen's regions (at most `waitMs`),
    // then checks and saves it. `scale` turns the screen's units into pixels.
    void shoot(const std::string& name, HWND window, float scale, ULONGLONG waitMs = 60000) {
        const TourScreen& screen = tourScreen(name);
        RECT client{};
        POINT origin{0, 0};
        std::string wrong;
        const ULONGLONG deadline = GetTickCount64() + waitMs;
        for (bool settled = false;;) {
            Sleep(250);
            // The overlay changes its size with its mode: read it afresh.
            GetClientRect(window, &client);
            origin = POINT{0, 0};
            ClientToScreen(window, &origin);
            wrong = sizeDifference(screen, client, scale) + regionDifferences(screen_, screen, origin, scale);
            if (!wrong.empty() && GetTickCount64() < deadline) continue;
            // A frame may still be settling (texts after a load): the
            // picture is one more look a moment later.
            if (!wrong.empty() || settled) break;
            settled = true;
            Sleep(700);
        }
        if (check_ && !wrong.empty()) {
            ++failures_;
            std::printf("FAIL %s:%s\n", name.c_str(), wrong.c_str());
        } else {
            std::printf("ok   %s\n", name.c_str());
        }
        std::fflush(stdout);
        if (saveTo_) save(*saveTo_ / (name + ".png"), origin, client.right, client.bottom);
    }

private:
    static std::string sizeDifference(const TourScreen& screen, const RECT& client, float scale) {
        if (!screen.width) return {};
        const int width = static_cast<int>(screen.width * scale), height = static_cast<int>(screen.height * scale);
        if (client.right == width && client.bottom == height) return {};
        char text[120];
        std::snprintf(text, sizeof text, " [window %ld x %ld, not %d x %d]", client.right, client.bottom, width, height);
        return text;
    }

    void save(const std::filesystem::path& file, POINT origin, int width, int height) {
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(screen_.at(origin.x + x, origin.y + y));
        if (!writePng(file.wstring(), width, height, pixels))
            std::printf("could not write %s\n", file.string().c_str());
    }

    bool check_;
    std::optional<std::filesystem::path> saveTo_;
    ScreenFile screen_;
    int failures_ = 0;
};

// The client program with its windows found.
struct Client {
    explicit Client(const wchar_t* language) : language_(L"HAULWYN_LANG", language), process(L"haulwyn-client-test.exe") {
        waitFor([&] { return (window = process.window()) && IsWindowVisible(window); }, 120s);
        if (!window) return;
        // Left of the overlay, which keeps to the top-right corner.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        waitFor([&] { return (overlay = windowOfClass(process.id(), L"HaulwynOverlayWindow")) != nullptr; }, 30s);
        scale = canvasScale(window);
    }
    void key(WPARAM virtualKey) const { PostMessageW(window, WM_KEYDOWN, virtualKey, 0); }
    void click(float x, float y) const { postClick(window, scale, x, y); }
    // Shift+F9 as the overlay receives it: the next mode.
    void nextOverlayMode() const { PostMessageW(overlay, WM_HOTKEY, 1, 0); }
    bool close() {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return process.waitExit(60s).has_value();
    }

    ScopedEnvironment language_;
    ChildProcess process;
    HWND window = nullptr;
    HWND overlay = nullptr;
    float scale = 1.0f;
};

int run(bool check, std::optional<std::filesystem::path> saveTo) {
    DataFolderScope data(L"-tour");
    ScopedEnvironment tab(L"HAULWYN_TAB", std::nullopt);
    ScopedEnvironment device(L"HAULWYN_DEVICE_ID", L"screen-tour-device");
    fakes::StandinService service;
    ScopedEnvironment base(L"HAULWYN_TEST_API_BASE", widen(service.baseUrl()));
    Tour tour(check, std::move(saveTo));
    // The pointer, which the frame buffer shows, away from both windows.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);

    for (const auto& [language, name] : {std::pair{L"cs", "signin-cs"}, std::pair{L"en", "signin-en"}}) {
        Client client(language);
        if (!client.window) return std::printf("the client showed no window\n"), 100;
        tour.shoot(name, client.window, client.scale);
        if (!client.close()) std::printf("the client did not end from the sign-in screen\n");
    }

    if (!fakes::storeDemoSession(service.baseUrl())) return std::printf("no session from the stand-in\n"), 100;
    Client client(L"en");
    if (!client.window || !client.overlay) return std::printf("the client showed no desk or overlay\n"), 100;

    // Drives of about 20 s, slow enough to be seen on the job, one after
    // another so that a loaded machine that misses one catches the next. The
    // 40 s parked between them outlast the overlay's 20 s card, so the next
    // drive shows as a drive, and the game is ended within them, on no job.
    std::optional<ChildProcess> game;
    game.emplace(L"eurotrucks2.exe", L"--frame-ms 100 --loop --rest-ms 40000");
    if (!*game) return std::printf("eurotrucks2.exe did not start\n"), 100;
    client.key('2');
    tour.shoot("current-trip", client.window, client.scale, 180000);
    tour.shoot("overlay-full-drive", client.overlay, 1.0f);
    // The card shows for 20 s once the delivery is recorded.
    tour.shoot("overlay-full-card", client.overlay, 1.0f, 180000);
    client.nextOverlayMode();
    tour.shoot("overlay-compact", client.overlay, 1.0f);
    client.nextOverlayMode();  // hidden
    client.nextOverlayMode();  // full again, as the user had it
    game.reset();

    client.key('3');
    tour.shoot("logbook", client.window, client.scale);
    client.click(600, 208);
    tour.shoot("trip-detail", client.window, client.scale);
    client.key('1');
    tour.shoot("overview", client.window, client.scale);
    client.key('4');
    tour.shoot("sync", client.window, client.scale);
    client.key('5');
    tour.shoot("company-none", client.window, client.scale);
    client.key('6');
    tour.shoot("profile", client.window, client.scale);
    client.key('7');
    tour.shoot("preferences", client.window, client.scale);
    service.placeInCompany(fakes::StandinService::seededInviteCode(), "member");
    client.key('5');
    tour.shoot("company", client.window, client.scale);
    return tour.failures();
}

}  // namespace
}  // namespace haulwyn::testing

int main(int argc, char** argv) {
    bool check = false;
    std::optional<std::filesystem::path> saveTo;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--save" && i + 1 < argc) saveTo = std::filesystem::path(argv[++i]);
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (saveTo) std::filesystem::create_directories(*saveTo);
    const int failures = haulwyn::testing::run(check, saveTo);
    CoUninitialize();
    return failures;
}
