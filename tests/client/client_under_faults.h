#pragma once
// What the tests of the client program under faults share: a data folder
// and environment of their own, a stand-in service, a stored session, and
// the program's window driven from outside as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/base/utf16.h"
#include "core/service/http_client.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"
#include "support/client_process.h"
#include "support/scoped_environment.h"

namespace haulwyn::testing {

class ClientUnderFaults : public ::testing::Test {
protected:
    ClientUnderFaults()
        : language_(L"HAULWYN_LANG", L"en"), tab_(L"HAULWYN_TAB", std::nullopt),
          device_(L"HAULWYN_DEVICE_ID", L"faults-client-device"),
          base_(L"HAULWYN_TEST_API_BASE", widen(service_.baseUrl())) {}

    // Signs in to the stand-in as the client would and stores the session in
    // the data folder the child reads.
    void storeSession() {
        ASSERT_TRUE(fakes::storeDemoSession(service_.baseUrl()));
    }

    static bool sessionStored() {
        std::lock_guard<std::mutex> lock(sessionMutex);
        return std::filesystem::exists(sessionFilePath());
    }

    // The window of a started client, once shown.
    static HWND shownWindow(const ChildProcess& client) {
        HWND window = nullptr;
        waitFor([&] { return (window = client.window()) && IsWindowVisible(window); }, std::chrono::seconds(90));
        return window;
    }

    // The window still answers messages: its thread is not stuck in a request.
    static bool answers(HWND window) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 20000, &result) != 0;
    }

    static void press(HWND window, WPARAM key) {
        PostMessageW(window, WM_KEYDOWN, key, 0);
        PostMessageW(window, WM_KEYUP, key, 0);
    }

    // Every view of the desk in turn, each asked to load again.
    static void walkViews(HWND window, std::chrono::milliseconds dwell) {
        for (WPARAM key = '1'; key <= '7'; ++key) {
            press(window, key);
            press(window, VK_F5);
            std::this_thread::sleep_for(dwell);
        }
        press(window, '1');
    }

    bool requested(const std::string& piece) const {
        for (const auto& request : service_.requests())
            if (request.target.find(piece) != std::string::npos) return true;
        return false;
    }

    std::size_t eventsOfType(const std::string& type) const {
        std::size_t count = 0;
        for (const std::string& seen : service_.eventTypes()) count += seen == type;
        return count;
    }

    DataFolderScope data_;
    ScopedEnvironment language_;
    ScopedEnvironment tab_;
    ScopedEnvironment device_;
    fakes::StandinService service_;
    ScopedEnvironment base_;
};

}  // namespace haulwyn::testing
