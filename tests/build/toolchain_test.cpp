// The posix-thread toolchain and the static runtime: std::thread and friends
// must work in a binary that needs no runtime DLL beside it.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

TEST(Toolchain, ThreadsMutexesAndFuturesWork) {
    std::mutex m;
    std::condition_variable cv;
    bool ready = false;
    std::atomic<int> sum{0};
    std::thread worker([&] {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return ready; });
        sum += 40;
    });
    {
        std::lock_guard lock(m);
        ready = true;
    }
    cv.notify_one();
    worker.join();
    auto answer = std::async(std::launch::async, [] { return 2; });
    EXPECT_EQ(sum + answer.get(), 42);
}
