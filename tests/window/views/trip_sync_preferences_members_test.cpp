// The Sync, Preferences and Current trip views as members of a window that
// was never created: which areas they register and what their actions do.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_environment.h"
#include "ui/ui_handles.h"
#include "window/shell/app_window.h"

namespace haulwyn::ui {
namespace {

class TripSyncPreferencesMembers : public ::testing::Test {
protected:
    haulwyn::testing::DataFolderScope data;
    StateCell cell;
    AppWindow window{cell, i18n::Lang::English};

    // A frame as the paint cycle draws it: the areas of the last frame go.
    template <typename Paint>
    void frame(Paint paint) {
        window.clickAreas.clear();
        paint();
    }

    // The action of the last area registered with that top-left corner.
    std::function<void()> areaAt(float left, float top) const {
        for (auto it = window.clickAreas.rbegin(); it != window.clickAreas.rend(); ++it) {
            if (it->left == left && it->top == top) return it->action;
        }
        return {};
    }
};

TEST_F(TripSyncPreferencesMembers, SyncRegistersItsThreeButtonsAndSyncNowAsksForAReload) {
    frame([&] { window.paintSync(); });
    ASSERT_EQ(window.clickAreas.size(), 3u);
    EXPECT_EQ(window.clickAreas[0].left, 690.0f);  // Sync now
    EXPECT_EQ(window.clickAreas[1].left, 224.0f);  // Copy summary
    EXPECT_EQ(window.clickAreas[2].left, 440.0f);  // Open data folder
    EXPECT_EQ(window.clickAreas[2].right, 655.0f);

    window.collector.refreshRequested = false;
    window.clickAreas[0].action();
    EXPECT_TRUE(window.collector.refreshRequested.load());
    EXPECT_EQ(window.toastText, L"Checking connection and queued batches\u2026");
}

TEST_F(TripSyncPreferencesMembers, TheCopiedSummaryIsTheOneOfThePaintThatRegisteredIt) {
    // The clipboard needs a window of this thread to own it.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    window.hwnd = owner;
    window.snapshot.queuedBatches = 5;
    frame([&] { window.paintSync(); });
    const std::function<void()> copySummary = window.clickAreas[1].action;
    window.snapshot.queuedBatches = 9;  // a later publication, not yet painted
    copySummary();
    std::wstring text;
    if (const ClipboardSession clipboard(owner); clipboard) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            const GlobalLockView view(data);
            text = static_cast<const wchar_t*>(view.data());
        }
    }
    window.hwnd = nullptr;
    DestroyWindow(owner);
    EXPECT_EQ(text, L"Haulwyn 0.2.0\r\nAPI: offline\r\nSDK: Game not running\r\nQueue: 5\r\nRejected: 0\r\nUploaded: 0");
    EXPECT_EQ(window.toastText, L"Copied to clipboard");
}

TEST_F(TripSyncPreferencesMembers, PreferencesButtonsAndTheirActions) {
    frame([&] { window.paintPreferences(); });
    // Ten language flags, two switches, the update button, sign-out, quit.
    ASSERT_EQ(window.clickAreas.size(), 15u);
    EXPECT_EQ(window.clickAreas[10].left, 702.0f);
    EXPECT_EQ(window.clickAreas[10].top, 190.0f);
    EXPECT_EQ(window.clickAreas[11].top, 262.0f);
    EXPECT_EQ(window.clickAreas[12].left, 678.0f);  // Check for updates
    EXPECT_EQ(window.clickAreas[13].top, 552.0f);   // Sign out
    EXPECT_EQ(window.clickAreas[14].left, 714.0f);  // Quit
    EXPECT_EQ(window.clickAreas[14].bottom, 718.0f);

    // Keep running when closed, as the second switch.
    ASSERT_TRUE(window.trayMinimize);
    areaAt(702.0f, 262.0f)();
    EXPECT_FALSE(window.trayMinimize);
    EXPECT_TRUE(std::filesystem::exists(data.dataFolder() / "config.json"));
    // The update check of a checker that never started does nothing.
    areaAt(678.0f, 404.0f)();
    EXPECT_EQ(window.updateChecker.snapshot().state, velopack::UpdateState::Idle);
}

TEST_F(TripSyncPreferencesMembers, TheCurrentTripRegistersNoArea) {
    window.snapshot.job.onJob = true;
    window.snapshot.job.sourceCityId = L"prague";
    window.snapshot.speedTrace = {{0.0, 50.0}, {1.0, -20.0}};
    frame([&] { window.paintJobTab(680.0f, 718.0f); });
    EXPECT_TRUE(window.clickAreas.empty());
}

}  // namespace
}  // namespace haulwyn::ui
