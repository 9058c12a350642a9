// The count of the window's detached threads that the end of the program
// waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "window/shell/detached_threads.h"

namespace haulwyn::ui {
namespace {

using namespace std::chrono_literals;

TEST(DetachedThreads, CountFromTheTicketUntilTheThreadEnds) {
    ASSERT_TRUE(detachedThreadsEnded(0ms));
    std::optional<DetachedThread> ticket{std::in_place};
    EXPECT_FALSE(detachedThreadsEnded(0ms));
    // Moved into the thread, it still counts once.
    std::thread worker([running = std::move(*ticket)] { std::this_thread::sleep_for(300ms); });
    ticket.reset();
    EXPECT_FALSE(detachedThreadsEnded(50ms));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(detachedThreadsEnded(30s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "the wait outlasted the thread";
    worker.join();
}

TEST(DetachedThreads, TheWaitEndsAtItsBoundWhileAThreadStillRuns) {
    DetachedThread stuck;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(detachedThreadsEnded(200ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

}  // namespace
}  // namespace haulwyn::ui
