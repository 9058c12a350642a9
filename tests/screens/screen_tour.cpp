// A tour of every screen of the real client: the test build of the program
// (which takes its API base from HAULWYN_TEST_API_BASE) against a stand-in
// service in this process, with a delivery driven through the real plug-in
// by the fake game. At each screen it waits for that screen's solid colour
// regions and, as asked, checks them and the left edges of its texts and
// saves the window as a PNG.
//
//   screen_tour [--check] [--save DIR] [--window WxH] [--language en|cs|ru]
//               [--only NAME,NAME...]
//
// --window: the main window's client size that this screen must give (its
//   work area and DPI decide it): checked at every screen of the window.
// --language: en (default) shows the sign-in screen in Czech and English
//   (HAULWYN_LANG) and the desk in English; cs takes Czech from the Windows
//   user's language (the run's Wine processes have LC_ALL=cs_CZ.UTF-8); ru
//   takes Russian from the stored setting. Each shows its own sign-in screen.
// --only: the screens to show, by name; the others are passed by.
//
// Runs under Wine on an Xvfb whose frame buffer file HAULWYN_SCREEN_FILE
// names (the Wine runner of a prefix: ctest, tools/screenshots.sh); its exit
// code is the number of screens that differed (with --check).
#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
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

struct Options {
    bool check = false;
    std::optional<std::filesystem::path> saveTo;
    std::optional<SIZE> window;
    std::string language = "en";
    std::set<std::string> only;  // empty: every screen
};

class Tour {
public:
    explicit Tour(const Options& options) : options_(options) {}

    int failures() const { return failures_; }
    bool wanted(const std::string& name) const { return options_.only.empty() || options_.only.count(name) > 0; }

    // Waits for the window to show the screen's regions (at most `waitMs`),
    // then checks and saves it. `scale` turns the screen's units into pixels.
    // A screen not wanted is passed by, unless the tour must wait for it to
    // go on (`waitAnyway`): then it is waited for and nothing more.
    void shoot(const std::string& name, HWND window, float scale, ULONGLONG waitMs = 60000, bool waitAnyway = false) {
        const bool report = wanted(name);
        if (!report && !waitAnyway) return;
        const TourScreen& screen = tourScreen(name);
        RECT client{};
        POINT origin{0, 0};
        std::string wrong, texts;
        const ULONGLONG deadline = GetTickCount64() + waitMs;
        // Once the regions show, the texts get a little longer to come
        // right (a frame still settling), no more: a text cut at its left
        // stays cut.
        std::optional<ULONGLONG> textsBy;
        for (bool settled = false;;) {
            Sleep(250);
            // The overlay changes its size with its mode: read it afresh.
            GetClientRect(window, &client);
            origin = POINT{0, 0};
            ClientToScreen(window, &origin);
            wrong = sizeDifference(screen, client, scale) + regionDifferences(screen_, screen, origin, scale);
            texts = wrong.empty() ? textEdgeDifferences(screen_, screen, origin, scale) : std::string();
            const ULONGLONG now = GetTickCount64();
            if (!wrong.empty()) {
                if (now < deadline) continue;
                break;
            }
            if (!textsBy) textsBy = now + 10000;
            if (!texts.empty()) {
                if (now < *textsBy) continue;
                break;
            }
            // A frame may still be settling (texts after a load): the
            // picture is one more look a moment later.
            if (settled) break;
            settled = true;
            Sleep(700);
        }
        wrong += texts;
        if (!report) return;
        if (options_.check && !wrong.empty()) {
            ++failures_;
            std::printf("FAIL %s:%s\n", name.c_str(), wrong.c_str());
        } else {
            std::printf("ok   %s\n", name.c_str());
        }
        std::fflush(stdout);
        if (options_.saveTo) save(*options_.saveTo / (name + ".png"), origin, client.right, client.bottom);
    }

    // A failure of the run itself, not of a screen.
    void fail(const char* what) {
        ++failures_;
        std::printf("FAIL %s\n", what);
        std::fflush(stdout);
    }

private:
    // The overlay's size in its units; the main window's the size asked for.
    std::string sizeDifference(const TourScreen& screen, const RECT& client, float scale) const {
        int width = 0, height = 0;
        if (screen.width) {
            width = static_cast<int>(screen.width * scale);
            height = static_cast<int>(screen.height * scale);
        } else if (options_.window) {
            width = options_.window->cx;
            height = options_.window->cy;
        } else {
            return {};
        }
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

    const Options& options_;
    ScreenFile screen_;
    int failures_ = 0;
};

// The client program with its windows found. `language` is its
// HAULWYN_LANG; none leaves the choice to the stored setting and the Windows
// user's language.
struct Client {
    explicit Client(std::optional<std::wstring> language)
        : language_(L"HAULWYN_LANG", std::move(language)), process(L"haulwyn-client-test.exe") {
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

// A stored Russian interface language, as the language picker leaves it;
// the rest are the settings' defaults.
void storeRussian(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / L"config.json", std::ios::binary)
        << "{\r\n  \"server\":\"local\",\r\n  \"language\":\"ru\",\r\n  \"startWithWindows\":false,\r\n"
           "  \"trayMinimize\":true,\r\n  \"diagLogs\":false\r\n}\r\n";
}

int run(const Options& options) {
    DataFolderScope data(L"-tour");
    ScopedEnvironment tab(L"HAULWYN_TAB", std::nullopt);
    ScopedEnvironment device(L"HAULWYN_DEVICE_ID", L"screen-tour-device");
    fakes::StandinService service;
    ScopedEnvironment base(L"HAULWYN_TEST_API_BASE", widen(service.baseUrl()));
    Tour tour(options);
    // The pointer, which the frame buffer shows, away from both windows.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    // The overlay's unit is one pixel at 96 DPI.
    const float overlayScale = static_cast<float>(GetDpiForSystem()) / 96.0f;

    // The desk's HAULWYN_LANG, and the sign-in screens: by HAULWYN_LANG, or
    // by the language the client finds itself.
    std::optional<std::wstring> deskLanguage;
    std::vector<std::pair<std::optional<std::wstring>, std::string>> signins;
    if (options.language == "cs") {
        if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_CZECH)
            tour.fail("the Windows user's language is not Czech (LC_ALL=cs_CZ.UTF-8 for every Wine process)");
        signins = {{std::nullopt, "signin-cs"}};
    } else if (options.language == "ru") {
        storeRussian(data.dataFolder());
        signins = {{std::nullopt, "signin-ru"}};
    } else {
        deskLanguage = L"en";
        signins = {{L"cs", "signin-cs"}, {L"en", "signin-en"}};
    }

    for (const auto& [language, name] : signins) {
        if (!tour.wanted(name)) continue;
        Client client(language);
        if (!client.window) return std::printf("the client showed no window\n"), 100;
        tour.shoot(name, client.window, client.scale);
        if (!client.close()) std::printf("the client did not end from the sign-in screen\n");
    }

    if (!fakes::storeDemoSession(service.baseUrl())) return std::printf("no session from the stand-in\n"), 100;
    Client client(deskLanguage);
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
    tour.shoot("overlay-full-drive", client.overlay, overlayScale);
    // The card shows for 20 s once the delivery is recorded: the views
    // after it show the delivered trip.
    tour.shoot("overlay-full-card", client.overlay, overlayScale, 180000, true);
    if (tour.wanted("overlay-compact")) {
        client.nextOverlayMode();
        tour.shoot("overlay-compact", client.overlay, overlayScale);
        client.nextOverlayMode();  // hidden
        client.nextOverlayMode();  // full again, as the user had it
    }
    game.reset();

    client.key('3');
    tour.shoot("logbook", client.window, client.scale);
    if (tour.wanted("trip-detail")) {
        client.click(600, 208);
        tour.shoot("trip-detail", client.window, client.scale);
    }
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
    if (tour.wanted("company")) {
        service.placeInCompany(fakes::StandinService::seededInviteCode(), "member");
        client.key('5');
        tour.shoot("company", client.window, client.scale);
    }
    return tour.failures();
}

// "894x712"; nothing when it is not two positive numbers.
std::optional<SIZE> sizeOf(const std::string& text) {
    long width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%ld%c%ld%c", &width, &x, &height, &rest) != 3 || x != 'x' || width <= 0 ||
        height <= 0)
        return std::nullopt;
    return SIZE{width, height};
}

}  // namespace
}  // namespace haulwyn::testing

int main(int argc, char** argv) {
    haulwyn::testing::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--save" && hasValue) {
            options.saveTo = std::filesystem::path(argv[++i]);
        } else if (arg == "--window" && hasValue) {
            options.window = haulwyn::testing::sizeOf(argv[++i]);
            if (!options.window) return std::printf("--window needs a size such as 894x712\n"), 2;
        } else if (arg == "--language" && hasValue) {
            options.language = argv[++i];
            if (options.language != "en" && options.language != "cs" && options.language != "ru")
                return std::printf("--language is en, cs or ru\n"), 2;
        } else if (arg == "--only" && hasValue) {
            std::stringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');)
                if (!name.empty()) options.only.insert(name);
        } else {
            return std::printf("unknown argument %s\n", arg.c_str()), 2;
        }
    }
    // Pixels as the screen has them, at any DPI: the client is aware of the
    // DPI too.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (options.saveTo) std::filesystem::create_directories(*options.saveTo);
    const int failures = haulwyn::testing::run(options);
    CoUninitialize();
    return failures;
}
