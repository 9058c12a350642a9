// The client program ended at random moments, as a crash or a killed task
// ends it, and started again: a delivery driven meanwhile reaches the
// service once, and the files the client and setup write are never left
// half-written. Two clients started at once: one records, the other's
// engine stands down ("Haulwyn is already recording.") while its window
// stays usable.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "client/client_under_faults.h"
#include "window/signin/language_picker_layout.h"

namespace haulwyn::testing {
namespace {

using namespace std::chrono_literals;

unsigned seedFromEnvironmentOrClock() {
    char text[32] = {};
    if (GetEnvironmentVariableA("HAULWYN_KILL_SEED", text, sizeof text)) return static_cast<unsigned>(std::atoi(text));
    return static_cast<unsigned>(GetTickCount64());
}

class ClientKills : public ClientUnderFaults {
protected:
    // A file the client or setup writes: absent, or a whole JSON object.
    ::testing::AssertionResult wholeOrAbsent(const wchar_t* name) const {
        const std::filesystem::path path = data_.dataFolder() / name;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return ::testing::AssertionSuccess();
        std::ifstream file(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a broken file of " << text.size() << " bytes: \"" << text << "\"";
    }

    static void clickAt(HWND window, float x, float y) { postClick(window, canvasScale(window), x, y); }

    std::mt19937 random_{seedFromEnvironmentOrClock()};
};

TEST_F(ClientKills, ADeliveryDrivenAcrossKillsReachesTheServiceOnce) {
    storeSession();
    const unsigned seed = random_();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);

    ChildProcess game(L"eurotrucks2.exe", L"--frame-ms 60 --keep-running --seconds 400");
    ASSERT_TRUE(game) << "eurotrucks2.exe did not start";
    std::uniform_int_distribution<int> lifetimeMs(1500, 9000);
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        {
            ChildProcess client(L"haulwyn-client-test.exe");
            ASSERT_TRUE(client);
            HWND window = shownWindow(client);
            ASSERT_TRUE(window);
            // Preferences, "Keep running when closed" switched over and over:
            // config.json is being rewritten when the end comes.
            press(window, '7');
            // Clicks go to the areas of the last paint: the view's first.
            std::this_thread::sleep_for(1500ms);
            for (int click = 0; click < 300; ++click) clickAt(window, 796.0f, 281.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
            if (!client.running()) ADD_FAILURE() << "the client ended by itself";
        }  // ended here at once, as TerminateProcess ends it
        ASSERT_TRUE(wholeOrAbsent(L"config.json"));
        ASSERT_TRUE(wholeOrAbsent(L"plugins.json"));
    }
    {
        // The last start runs until the delivery is in.
        ChildProcess client(L"haulwyn-client-test.exe");
        ASSERT_TRUE(client);
        ASSERT_TRUE(waitFor([&] { return eventsOfType("job_delivered") >= 1; }, 240s))
            << "seed " << seed << "\n" << service_.jobsJson();
        std::this_thread::sleep_for(10s);
        EXPECT_TRUE(client.running());
    }
    EXPECT_EQ(eventsOfType("job_delivered"), 1u) << "seed " << seed;
    EXPECT_EQ(eventsOfType("job_started"), 1u) << "seed " << seed;
    EXPECT_TRUE(std::filesystem::exists(data_.dataFolder() / L"config.json")) << "no click reached the switch";
    EXPECT_TRUE(wholeOrAbsent(L"config.json"));
    EXPECT_TRUE(wholeOrAbsent(L"plugins.json"));
}

// The language picker of the sign-in screen rewrites "config.json" on every
// click; the client is ended in the middle of a run of them.
TEST_F(ClientKills, ConfigJsonIsWholeWhereverTheClientIsEndedWhileWritingIt) {
    const unsigned seed = random_();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMs(0, 400);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        {
            ChildProcess client(L"haulwyn-client-test.exe");
            ASSERT_TRUE(client);
            HWND window = shownWindow(client);
            ASSERT_TRUE(window);
            // English and Czech, the first two flags, in turn.
            for (int click = 0; click < 400; ++click)
                clickAt(window, 495.0f + (click % 2) * ui::picker::kSlotPitch + 17.0f, 66.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + lifetimeMs(random)));
        }
        ASSERT_TRUE(wholeOrAbsent(L"config.json"));
        ASSERT_TRUE(wholeOrAbsent(L"plugins.json"));
    }
    EXPECT_TRUE(std::filesystem::exists(data_.dataFolder() / L"config.json")) << "no click reached the picker";
}

TEST_F(ClientKills, OfTwoClientsStartedAtOnceOneRecords) {
    storeSession();
    ChildProcess first(L"haulwyn-client-test.exe");
    ChildProcess second(L"haulwyn-client-test.exe");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    HWND firstWindow = shownWindow(first);
    HWND secondWindow = shownWindow(second);
    ASSERT_TRUE(firstWindow);
    ASSERT_TRUE(secondWindow);

    ChildProcess game(L"eurotrucks2.exe", L"--frame-ms 60 --keep-running --seconds 300");
    ASSERT_TRUE(game) << "eurotrucks2.exe did not start";
    ASSERT_TRUE(waitFor([&] { return eventsOfType("job_delivered") >= 1; }, 240s)) << service_.jobsJson();
    std::this_thread::sleep_for(15s);
    // Two recording engines would have sent the drive twice, under batch
    // ids of their own.
    EXPECT_EQ(eventsOfType("job_delivered"), 1u);
    EXPECT_EQ(eventsOfType("job_started"), 1u);
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(second.running());
    EXPECT_TRUE(answers(firstWindow));
    EXPECT_TRUE(answers(secondWindow));
    walkViews(secondWindow, 300ms);
    EXPECT_TRUE(answers(secondWindow));
}

}  // namespace
}  // namespace haulwyn::testing
